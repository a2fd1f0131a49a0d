/*
 * Presents the business income report in the common report window. The options choose the buttons,
 * the note and a first run at open; the constructor then gives the inherited controls this
 * window's object names. Each run refills the store from the current span, and a failed read is
 * reported from the same transaction.
 */
#include "reports/income/w_report_yysr.h"

#include "hotel/report_heading.h"
#include "platform/transaction.h"
#include "reports/income/business_income_data.h"
#include "reports/income/names.h"

#include <QGroupBox>
#include <QLabel>

namespace {

reports::Options windowOptions()
{
    reports::Options o;
    o.title = QStringLiteral("营业收入统计报表");
    // The print button set below ends at 3730 + 219 = 3949, beyond this width of 2900, which is
    // why the window has to widen.
    o.sizeUnits = {2900, 2000};
    o.placement = reports::Placement::TopLevel;
    o.buttons = reports::Buttons::Command;
    // Designated initialisers must keep the order in which the struct declares its members. The
    // export and close entries are left empty, as this window names no such buttons.
    o.commandButtons = {.run = QStringLiteral("cb_2"),
                        .runCaption = QStringLiteral("确定(&Y)"),
                        .print = QStringLiteral("cb_3"),
                        .printCaption = QStringLiteral("打  印"),
                        .exportButton = {},
                        .exportCaption = {},
                        .close = {},
                        .closeCaption = {}};
    // The print button at the right of the top row; the window widens to hold it.
    o.layout.print = {3730, 128, 219, 96};
    o.resultName = QStringLiteral("dw_1");
    o.spanCaption = QStringLiteral("结帐时间");
    o.exportKind = reports::Export::None;
    o.rowHighlight = false;
    o.skin = true;
    o.runAtOpen = true;
    // With 1000 consumed, 200 put on account and 50 of account bills paid off, the formula gives
    // 1000 - 200 + 50 = 850.
    o.note = QStringLiteral("注:实收总金=消费总金 -挂帐 +挂帐结帐");
    return o;
}

} // namespace

w_report_yysr::w_report_yysr(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_report_yysr), windowOptions(), business_income::dw_yysr(), parent)
{
    // This window's names: the span box gb_1 with st_1 "从" and st_3 "到", the note st_2.
    st_1->setObjectName(QStringLiteral("st_2"));
    // The object names are shifted against the members: member st_6 is now called st_1, while
    // member st_1 is the note.
    gb_3->setObjectName(QStringLiteral("gb_1"));
    st_6->setObjectName(QStringLiteral("st_1"));
    st_4->setObjectName(QStringLiteral("st_3"));
}

void w_report_yysr::run()
{
    Transaction &t = db::sqlca();
    if (!business_income::build(t, span(), reports::currentHeading(), store()))
        failedRead(t);
}
