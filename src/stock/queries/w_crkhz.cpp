/*
 * Builds an in/out summary for one warehouse and a span of days, and shows it as a read-only
 * report. The constructor lays out the controls and wires the buttons, and onOpen() fills the
 * warehouse list. summarise() takes the choices, reads the rows through in_out_summary and swaps a
 * newly filled store into dw_1. Printing works from dw_1 alone, so it shows the last report built,
 * whatever has been chosen since.
 */
#include "stock/queries/w_crkhz.h"

#include "charges/cash_points/cash_points_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "stock/queries/in_out_summary.h"
#include "stock/queries/names.h"
#include "stock/queries/query_controls.h"
#include "uikit/text_room.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <memory>

using stock_queries::commandButton;
using stock_queries::pickedDay;

w_crkhz::w_crkhz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_crkhz), parent)
{
    setWindowTitle(QStringLiteral("出入库汇总查询"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(2546), units::toPixelsY(1740));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(41, 12, 2437, 168));
    st_2 = ui::label(this, "st_2", QStringLiteral("从"), units::rect(78, 64, 69, 60));
    uo_6 = ui::make<uo_comctl_datetime>(this, "uo_6", units::rect(151, 56, 485, 80));
    st_3 = ui::label(this, "st_3", QStringLiteral("到"), units::rect(645, 64, 69, 60));
    uo_7 = ui::make<uo_comctl_datetime>(this, "uo_7", units::rect(718, 60, 485, 80));
    st_7 = ui::label(this, "st_7", QStringLiteral("选择仓库："), units::rect(1198, 64, 288, 68));
    ddlb_ck = ui::make<QComboBox>(this, "ddlb_ck", units::rect(1486, 60, 366, 88));
    cb_1 = commandButton(this, "cb_1", QStringLiteral("统计"), QRect(1851, 60, 197, 92));
    cb_3 = commandButton(this, "cb_3", QStringLiteral("打印"), QRect(2048, 60, 197, 92));
    cb_5 = commandButton(this, "cb_5", QStringLiteral("退出"), QRect(2245, 60, 197, 92));
    // The box is a sibling of the controls it frames, not their parent; at the bottom of the
    // stacking order it cannot cover them or take their clicks.
    gb_1->lower();
    st_2->setBuddy(uo_6);
    st_3->setBuddy(uo_7);
    st_7->setBuddy(ddlb_ck);

    dw_1 = ui::named(new dw::DataWindow(this), "dw_1");
    dw_1->setDataObject(in_out_summary::d_crkhz());
    dw_1->setReadOnly(true);
    dw_1->setGeometry(units::rect(41, 184, 2437, 1440));
    text_room::growDates(this, {uo_6, uo_7});

    // Tab: the first day, 打印, the last day, the warehouse, 退出, 统计, then the report.
    ui::setTabOrder({uo_6, cb_3, uo_7, ddlb_ck, cb_5, cb_1, dw_1});
    connect(cb_1, &QPushButton::clicked, this, &w_crkhz::summarise);
    connect(cb_3, &QPushButton::clicked, this, [this] { print_preview::open(dw_1); });
    connect(cb_5, &QPushButton::clicked, this, [this] { closeLater(); });
    centre();
}

void w_crkhz::onOpen()
{
    ddlb_ck->clear();
    // A failed read leaves the choice empty.
    ddlb_ck->addItems(cash_points::readWarehouseNames(db::sqlca()).value_or(QStringList()));
    // Adding items to an empty QComboBox selects the first one; -1 takes that back, so no
    // warehouse counts as chosen until the user picks one.
    ddlb_ck->setCurrentIndex(-1);
}

void w_crkhz::summarise()
{
    const QDate from = pickedDay(uo_6);
    const QDate to = pickedDay(uo_7);
    Transaction &t = db::sqlca();
    // No value means the read failed; an empty list means it worked and found nothing.
    const auto rows = in_out_summary::read(t, ddlb_ck->currentText(), from, to);
    // Filled aside and shown at once: the view takes the rows in one go, not cell by cell.
    auto report = std::make_shared<dw::DataStore>(in_out_summary::d_crkhz());
    // Runs after a failed read too: dw_1 then gets a report filled from an empty list, so the
    // figures of an earlier run do not stay on show.
    in_out_summary::fill(*report, rows.value_or(QList<in_out_summary::Row>()), in_out_summary::dateLine(from, to));
    dw_1->setStore(std::move(report));
    // A report with some of its lines missing would read as whole: the failure is said.
    if (!rows)
        msg::messageBox(QStringLiteral("错误"), t.failureReason(), msg::Icon::StopSign);
}
