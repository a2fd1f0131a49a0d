#include "members/onecard/w_hyxxxx.h"

#include "members/onecard/caption_buttons.h"
#include "members/onecard/names.h"
#include "members/onecard/current_row_cells.h"
#include "members/onecard/onecard_reports_data.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/print_tool/print_tool_data.h"
#include "uikit/uo_comctl_datetime.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

w_hyxxxx::w_hyxxxx(QWidget *parent) : w_renskin(QString::fromLatin1(names::w_hyxxxx), parent)
{
    setWindowTitle(QStringLiteral("一卡通消费查询"));
    setFixedSize(units::toPixelsX(3214), units::toPixelsY(1864));
    ole_1->hide();

    st_1 = ui::label(this, "st_1", QStringLiteral("开始日期："), units::rect(23, 40, 274, 64));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1", units::rect(301, 28, 800, 92));
    st_2 = ui::label(this, "st_2", QStringLiteral("结束日期："), units::rect(1130, 40, 274, 64));
    uo_2 = ui::make<uo_comctl_datetime>(this, "uo_2", units::rect(1408, 28, 800, 92));
    cb_1 = caption_buttons::caption(this, "cb_1", QStringLiteral("会员卡号:"), units::rect(23, 140, 274, 92));
    sle_1 = ui::make<QLineEdit>(this, "sle_1", units::rect(301, 144, 622, 84));
    cb_2 = caption_buttons::command(this, "cb_2", QStringLiteral("查询"), units::rect(951, 140, 247, 92));
    cb_3 = caption_buttons::command(this, "cb_3", QStringLiteral("刷新"), units::rect(1225, 140, 247, 92));
    cb_4 = caption_buttons::command(this, "cb_4", QStringLiteral("导出"), units::rect(1499, 140, 247, 92));
    cb_5 = caption_buttons::command(this, "cb_5", QStringLiteral("打印"), units::rect(1773, 140, 247, 92));
    cb_6 = caption_buttons::command(this, "cb_6", QStringLiteral("退出"), units::rect(2047, 140, 247, 92));
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(23, 260, 3168, 1580));
    dw_1->setDataObject(onecard_reports::dataw_hyxxxx());
    // The card number of the current row stands out.
    highlightCurrentCells(dw_1, {QStringLiteral("hykh")});

    ui::setTabOrder({uo_1, uo_2, sle_1, cb_2, cb_3, cb_4, cb_5, cb_6, dw_1});

    // The box's modified event: Enter, or leaving it, after a change.
    connect(sle_1, &QLineEdit::editingFinished, this, [this] {
        if (sle_1->isModified())
            narrow();
        sle_1->setModified(false);
    });
    connect(cb_2, &QPushButton::clicked, this, &w_hyxxxx::query);
    connect(cb_3, &QPushButton::clicked, this, &w_hyxxxx::retrieve);
    connect(cb_4, &QPushButton::clicked, this, [this] {
        // An empty list is saved too; what became of the file is not reported.
        dw::saveAsTextChosen(dw_1->store(), this);
    });
    connect(cb_5, &QPushButton::clicked, this, &w_hyxxxx::print);
    connect(cb_6, &QPushButton::clicked, this, [this] { closeLater(); });
}

void w_hyxxxx::onOpen()
{
    w_renskin::onOpen();
    for (QLabel *label : {st_1, st_2})
        ole_1->applyskinbyname(label, skin_loading::kLabelElement);
    uo_1->of_setdatetime(pcNow().addDays(-30));
    retrieve();
    dw_1->setReadOnly(true);
}

// The days of the pickers, from the first's 00:00:00 to the last's 23:59:59, every card; a
// failed read shows nothing of its own.
void w_hyxxxx::retrieve()
{
    dw::DataStore &rows = dw_1->store();
    rows.setFilter(dw::Predicate());
    const QDateTime day1(onecard_reports::pickedDate(f_getdata(uo_1)), QTime(0, 0));
    const QDateTime day2(onecard_reports::pickedDate(f_getdata(uo_2)), QTime(23, 59, 59));
    rows.retrieve(db::sqlhy(), {day1, day2});
}

// The rows retrieved narrowed to the card as typed, an empty box to the rows whose card number
// is the empty text; the condition stays until the next retrieval.
void w_hyxxxx::narrow()
{
    dw::DataStore &rows = dw_1->store();
    rows.setFilter(onecard_reports::ofCard(QStringLiteral("hykh"), sle_1->text()));
    rows.filter();
}

void w_hyxxxx::query()
{
    retrieve();
    if (!sle_1->text().isEmpty())
        onecard_reports::keepCard(dw_1->store(), QStringLiteral("hykh"), sle_1->text());
}

void w_hyxxxx::print()
{
    if (dw_1->rowCount() > 0)
        gf_print(dw_1);
}
