/*
 * Runs either cashier query in one window class, with the differences taken from the Query it is
 * given. The constructor adds a row for choosing the mode to the common report window and shifts
 * the result list down; onOpen() then loads the drop-downs and sets the transaction. run() reads
 * the whole span first and narrows the rows afterwards, so the mode and value in force at that
 * moment decide what stays.
 */
#include "charges/business_centre/w_cashier_query.h"

#include "charges/business_centre/cashier_queries_data.h"
#include "charges/business_centre/service_items_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_predicate.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "settings/operators/photos_data.h"
#include "uikit/nvo_color_edits.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

reports::Options windowOptions(const cashier_queries::Query &query)
{
    reports::Options o;
    o.title = query.title;
    o.sizeUnits = query.sizeUnits;
    o.resultName = QStringLiteral("dw_1");
    o.spanCaption = QStringLiteral("选择查询时间");
    // With the end at 00:00 one day ahead, a window opened on 5 March proposes 5 March 00:00 to 6
    // March 00:00. As both bounds count, a line stamped exactly 6 March 00:00 is listed too.
    o.endDaysAhead = 1;
    o.endTime = QStringLiteral("00:00");
    o.buttons = reports::Buttons::BySkin;
    o.commandButtons = {.run = QStringLiteral("cb_1"),
                        .runCaption = QStringLiteral("确定"),
                        .print = QStringLiteral("cb_2"),
                        .printCaption = QStringLiteral("打印"),
                        .exportButton = QStringLiteral("cb_4"),
                        .exportCaption = QStringLiteral("保存(&S)"),
                        .close = QStringLiteral("cb_3"),
                        .closeCaption = QStringLiteral("退出")};
    o.skin = true;
    o.exportKind = reports::Export::Text;
    return o;
}

// The mode row below the strip, in layout units.
constexpr int kModeTop = 206;
constexpr int kModeHeight = 120;

} // namespace

w_cashier_query::w_cashier_query(const cashier_queries::Query &query, QWidget *parent)
    : reports::ReportWindow(query.window, windowOptions(query), cashier_queries::definition(query), parent),
      m_query(query)
{
    em_1->setText(QStringLiteral("00:00"));
    gb_2 = ui::make<QGroupBox>(this, "gb_2", units::rect(5, kModeTop, 900, kModeHeight));
    rb_2 = ui::make<QRadioButton>(gb_2, "rb_2", units::rect(40, 30, 400, 72));
    rb_2->setText(QStringLiteral("按客人编号"));
    rb_2->setChecked(true);
    rb_3 = ui::make<QRadioButton>(gb_2, "rb_3", units::rect(470, 30, 400, 72));
    rb_3->setText(QStringLiteral("按收银员"));
    modeLabel = ui::label(this, "st_1", QStringLiteral("输入客人编号："), units::rect(950, kModeTop + 36, 420, 64));
    sle_1 = ui::make<QLineEdit>(this, "sle_1", units::rect(1380, kModeTop + 24, 700, 84));
    // Takes the same rectangle as sle_1, so only one of the two may be visible at a time;
    // showMode() swaps them.
    ddlb_1 = ui::make<QComboBox>(this, "ddlb_1", units::rect(1380, kModeTop + 24, 700, 84));
    ddlb_1->setEditable(false);
    ddlb_1->hide();

    // The list moves below the mode row.
    const QRect list = result()->geometry();
    const int top = units::toPixelsY(kModeTop + kModeHeight + 16);
    // Moves the top edge and shortens the list by as much, so that it does not grow downwards.
    // With y 100, height 500 and top 180, bottom() is 599 and the new height 419.
    result()->setGeometry(list.x(), top, list.width(), list.bottom() - top);

    // After the span: the modes and the value, then the buttons and the list.
    ui::setTabOrder({em_2, rb_2, rb_3, sle_1, ddlb_1});

    // clicked fires for the user's clicks but not for setChecked(), so the constructor sets the
    // label and the hidden combo box for the initial mode itself.
    connect(rb_2, &QRadioButton::clicked, this, [this] { showMode(rb_2->isChecked()); });
    connect(rb_3, &QRadioButton::clicked, this, [this] { showMode(!rb_3->isChecked()); });
}

void w_cashier_query::onOpen()
{
    reports::ReportWindow::onOpen();
    Transaction &t = db::sqlca();
    // The constructor had no item names yet, so the definition is made again with them. If they
    // cannot be read, the drop-down is left empty and the window still opens.
    if (!m_query.itemColumn.isEmpty())
        result()->setDataObject(cashier_queries::definition(m_query, service_items::readNames(t).value_or(QStringList())));
    result()->setTransObject(t);

    ddlb_1->clear();
    QStringList cashiers;
    for (const QString &name : photos::operatorNames(t).value_or(QStringList()))
        cashiers << text::trimSpaces(name);
    cashiers.sort();
    ddlb_1->addItems(cashiers);
    // Filling an empty combo box selects its first entry. Clearing that keeps currentText() empty
    // until a cashier is chosen, so no cashier is filtered for by accident.
    ddlb_1->setCurrentIndex(-1);
}

void w_cashier_query::showMode(bool byGuest)
{
    modeLabel->setText(byGuest ? QStringLiteral("输入客人编号:") : QStringLiteral("输入收银员:"));
    sle_1->setVisible(byGuest);
    ddlb_1->setVisible(!byGuest);
}

void w_cashier_query::run()
{
    Transaction &t = result()->transObject();
    // Each run replaces the rows, so lines dropped by an earlier narrowing come back before the
    // next one is applied.
    if (cashier_queries::retrieve(t, span(), store()) < 0) {
        failedRead(t);
        return;
    }
    if (rb_2->isChecked())
        dw::keepEqual(store(), QStringLiteral("krbh"), sle_1->text());
    else if (rb_3->isChecked())
        dw::keepEqual(store(), QStringLiteral("syy"), ddlb_1->currentText());
}
