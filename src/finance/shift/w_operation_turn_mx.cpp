/*
 * Lists the movements of a period in a read-only DataWindow and hands that list to the print
 * preview. On opening, the list covers the current shift: by terminal through listShift when both
 * a terminal and an operator on duty are known, otherwise by operator through list. The confirm
 * button goes through apply, which uses list with the chosen period and operator. Both ways fill
 * the store of dw_1 over the connection that onOpen sets, so onOpen has to run before the confirm
 * button is used.
 */
#include "finance/shift/w_operation_turn_mx.h"

#include "finance/shift/names.h"
#include "finance/shift/period_movements_data.h"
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
#include "uikit/text_room.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace {

// Serves both as the text of st_3 and as the caption given to the skin loader, so the two cannot
// drift apart.
const QString kCaption = QStringLiteral("重设查询时间段");

// Makes a button of the window's one size, 320 by 104 units; callers choose only its place. The
// parent owns it.
uo_commandbutton *button(QWidget *parent, const char *name, const QString &caption, int x, int y)
{
    auto *b = ui::named(new uo_commandbutton(caption, parent), name);
    b->place(x, y, 320, 104);
    b->setAutoDefault(false);
    return b;
}

// The width a time field needs to show a time whole (its digits are of one width): its edit
// field's room less the two pixels the field's line keeps clear on each side.
int timeWidth(nvo_color_editmask *field)
{
    // Style and font are settled when a widget is polished, normally just before it is first
    // shown. Measuring in the constructor without this could use the wrong font.
    field->ensurePolished();
    QStyleOptionSpinBox option;
    option.initFrom(field);
    option.rect = field->rect();
    option.frame = field->hasFrame();
    option.buttonSymbols = field->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const QRect room = field->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, field);
    // Everything that is not text room, plus the width of the text. With a field of 100 pixels, an
    // edit room of 76 and a text of 35, the result is 100 - (76 - 4) + 35 = 63.
    return field->width() - (room.width() - 4) + field->fontMetrics().horizontalAdvance(QStringLiteral("00:00"));
}

} // namespace

w_operation_turn_mx::w_operation_turn_mx(QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_operation_turn_mx), parent)
{
    setWindowTitle(QStringLiteral("期内发生额明细"));
    setFixedSize(units::toPixelsX(2834), units::toPixelsY(1928));

    // The query row at y 128; the group box around it ends above the list.
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(37, 24, 2743, 240));
    st_3 = ui::label(this, "st_3", kCaption, units::rect(165, 40, 420, 64));
    st_1 = ui::label(this, "st_1", QStringLiteral("从"), units::rect(59, 128, 64, 92));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1", units::rect(128, 128, 512, 92));
    // The time fields take the room the row leaves them before the next label.
    em_1 = minuteField(this, "em_1", units::rect(645, 128, 255, 92));
    st_2 = ui::label(this, "st_2", QStringLiteral("到"), units::rect(905, 128, 64, 92));
    uo_2 = ui::make<uo_comctl_datetime>(this, "uo_2", units::rect(974, 128, 512, 92));
    em_2 = minuteField(this, "em_2", units::rect(1486, 128, 255, 92));
    st_4 = ui::label(this, "st_4", QStringLiteral("操作员："), units::rect(1755, 140, 202, 64));
    ddlb_1 = ui::make<nvo_color_dropdownlist>(this, "ddlb_1", units::rect(1957, 128, 411, 92));
    cb_4 = button(this, "cb_4", QStringLiteral("确定(&Y)"), 2391, 104);

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(37, 276, 2743, 1408));
    dw_1->setDataObject(period_movements::dw_qnmx());
    dw_1->setReadOnly(true);
    cb_1 = button(this, "cb_1", QStringLiteral("打印"), 951, 1728);
    cb_2 = button(this, "cb_2", QStringLiteral("退出"), 1499, 1728);
    ole_1 = ui::named(new ole_skin(this), "ole_1");
    // Has to come after the controls are created and placed, since timeWidth measures each field
    // at its present size.
    text_room::grow(this, {{uo_1, text_room::datesWidth(uo_1)}, {em_1, timeWidth(em_1)},
                           {uo_2, text_room::datesWidth(uo_2)}, {em_2, timeWidth(em_2)},
                           {st_4, st_4->sizeHint().width()}});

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
    // If the names cannot be read the list stays empty and the window opens all the same; the
    // period can still be listed for everyone.
    ddlb_1->addItems(period_movements::operatorNames(t).value_or(QStringList()));
    // Undoes the combo box's automatic choice of the first entry, because apply() takes an empty
    // choice to mean everyone.
    ddlb_1->setCurrentIndex(-1);
    dw_1->setTransObject(t);
    // The terminal's shift since it began, whoever wrote at it: what its cash account holds. A PC
    // of no terminal lists the operator on duty's; nobody on duty lists nothing.
    const Session &s = session::current();
    // A terminal with nobody on duty also takes this branch. The name is passed even when empty,
    // so the optional holds a value and still filters; that is different from the nullopt apply()
    // sends for everyone.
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
    // This never filters by terminal: once a period is confirmed, the opening list by terminal
    // comes back only when the window is opened again.
    list(from, to, chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
}

void w_operation_turn_mx::list(const QDateTime &from, const QDateTime &to, const std::optional<QString> &operatorName)
{
    dw_1->store().setText(QStringLiteral("t_2"), period_movements::title(from, to));
    // Only a negative result is an error, explained by the store's own text. Zero rows pass
    // silently and show as an empty list under the new title.
    if (period_movements::retrieve(dw_1->store(), dw_1->transObject(), from, to, operatorName) < 0)
        msg::messageBox(QStringLiteral("错误"), dw_1->store().errorText(), msg::Icon::StopSign);
}

void w_operation_turn_mx::listShift(const QString &terminal, const QDateTime &from, const QDateTime &to)
{
    dw_1->store().setText(QStringLiteral("t_2"), period_movements::title(from, to));
    // Differs from list() only in its filter, the terminal in place of an operator; failure is
    // reported the same way.
    if (period_movements::retrieveShift(dw_1->store(), dw_1->transObject(), terminal, from, to) < 0)
        msg::messageBox(QStringLiteral("错误"), dw_1->store().errorText(), msg::Icon::StopSign);
}

void w_operation_turn_mx::preview()
{
    print_preview::open(dw_1);
}
