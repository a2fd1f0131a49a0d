#include "finance/shift/w_operation_turn_mx.h"

#include "finance/shift/names.h"
#include "finance/shift/period_movements_data.h"
#include "finance/shift/shift_detail_data.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/report_span.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>

namespace {

const QString kCaption = QStringLiteral("重设查询时间段");

uo_commandbutton *button(QWidget *parent, const char *name, const QString &caption, int x, int y)
{
    auto *b = ui::named(new uo_commandbutton(caption, parent), name);
    b->place(x, y, 320, 104);
    b->setAutoDefault(false);
    return b;
}

} // namespace

w_operation_turn_mx::w_operation_turn_mx(QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_operation_turn_mx), parent)
{
    setWindowTitle(QStringLiteral("期内发生额明细"));
    setFixedSize(units::toPixelsX(2834), units::toPixelsY(1928));

    // The query bar as designed, at y 128. The date pickers are wider than designed (512) so that
    // the long date shows whole, and the controls right of them move with them; the operator
    // choice and 确定 no longer fit beside the period and stand at their places one line lower,
    // the list's top below them and its bottom where designed.
    constexpr int kPickerWidth = 720;
    constexpr int kGrown = kPickerWidth - 512;
    constexpr int kLine = 108;
    // The time fields' width is not designed: 300 shows "00:00" beside the spin buttons.
    constexpr int kTimeWidth = 300;
    constexpr int kTimeGrown = kTimeWidth - 255;
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(37, 24, 2743, 308));
    st_3 = ui::label(this, "st_3", kCaption, units::rect(165, 40, 420, 64));
    st_1 = ui::label(this, "st_1", QStringLiteral("从"), units::rect(59, 140, 64, 64));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1", units::rect(128, 128, kPickerWidth, 92));
    em_1 = minuteField(this, "em_1", units::rect(645 + kGrown, 128, kTimeWidth, 92));
    st_2 = ui::label(this, "st_2", QStringLiteral("到"), units::rect(905 + kGrown + kTimeGrown, 140, 64, 64));
    uo_2 = ui::make<uo_comctl_datetime>(this, "uo_2", units::rect(974 + kGrown + kTimeGrown, 128, kPickerWidth, 92));
    // Clear of uo_2 as em_1 of uo_1.
    em_2 = minuteField(this, "em_2", units::rect(1491 + 2 * kGrown + kTimeGrown, 128, kTimeWidth, 92));
    // The label's text needs 220 units: it ends where designed, just before ddlb_1.
    st_4 = ui::label(this, "st_4", QStringLiteral("操作员："), units::rect(1735, 140 + kLine, 220, 64));
    ddlb_1 = ui::make<nvo_color_dropdownlist>(this, "ddlb_1", units::rect(1957, 128 + kLine, 411, 92));
    cb_4 = button(this, "cb_4", QStringLiteral("确定(&Y)"), 2391, 104 + kLine);

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(37, 340, 2743, 276 + 1408 - 340));
    dw_1->setDataObject(period_movements::dw_qnmx());
    dw_1->setReadOnly(true);
    cb_1 = button(this, "cb_1", QStringLiteral("打印"), 951, 1728);
    cb_2 = button(this, "cb_2", QStringLiteral("退出"), 1499, 1728);
    ole_1 = ui::named(new ole_skin(this), "ole_1");

    ui::setTabOrder({uo_1, em_1, uo_2, em_2, ddlb_1, cb_4, dw_1, cb_1, cb_2});
    connect(cb_4, &QPushButton::clicked, this, &w_operation_turn_mx::apply);
    connect(cb_1, &QPushButton::clicked, this, &w_operation_turn_mx::preview);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

w_operation_turn_mx::~w_operation_turn_mx() = default;

void w_operation_turn_mx::onOpen()
{
    skin_loading::loadWithFramedCaptions(this, ole_1, {{gb_1, st_3, kCaption}});
    Transaction &t = db::sqlca();
    ddlb_1->clear();
    ddlb_1->addItems(shift_detail::operatorNames(t).value_or(QStringList()));
    ddlb_1->setCurrentIndex(-1);
    dw_1->setTransObject(t);
    // The terminal's shift since it began, whoever wrote at it: what its cash account holds. A PC
    // of no terminal lists the operator on duty's; nobody on duty lists nothing.
    const Session &s = session::current();
    if (s.g_zd.isEmpty() || s.login_front_name.isEmpty())
        list(s.login_front_time, f_getdate(), s.login_front_name);
    else
        listShift(s.g_zd, s.login_front_time, f_getdate());
}

void w_operation_turn_mx::apply()
{
    const QDateTime from = reports::bound(f_getdata(uo_1), em_1->text());
    const QDateTime to = reports::bound(f_getdata(uo_2), em_2->text());
    const QString chosen = ddlb_1->currentText();
    list(from, to, chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
}

void w_operation_turn_mx::list(const QDateTime &from, const QDateTime &to, const std::optional<QString> &operatorName)
{
    dw_1->store().setText(QStringLiteral("t_2"), period_movements::title(from, to));
    if (period_movements::retrieve(dw_1->store(), dw_1->transObject(), from, to, operatorName) < 0)
        msg::messageBox(QStringLiteral("错误"), dw_1->store().errorText(), msg::Icon::StopSign);
}

void w_operation_turn_mx::listShift(const QString &terminal, const QDateTime &from, const QDateTime &to)
{
    dw_1->store().setText(QStringLiteral("t_2"), period_movements::title(from, to));
    if (period_movements::retrieveShift(dw_1->store(), dw_1->transObject(), terminal, from, to) < 0)
        msg::messageBox(QStringLiteral("错误"), dw_1->store().errorText(), msg::Icon::StopSign);
}

void w_operation_turn_mx::preview()
{
    print_preview::open(dw_1);
}
