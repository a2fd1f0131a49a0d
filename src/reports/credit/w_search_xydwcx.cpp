#include "reports/credit/w_search_xydwcx.h"

#include "hotel/report_heading.h"
#include "platform/transaction.h"
#include "reports/credit/contract_units_data.h"
#include "reports/credit/credit_report_frame.h"
#include "reports/credit/names.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QGroupBox>
#include <QLabel>

namespace {

reports::Options windowOptions()
{
    reports::Options o = credit_reports::frameOptions(QStringLiteral("协议单位消费报表"));
    o.spanCaption = QStringLiteral("结帐时间");
    o.commandButtons.runCaption = QStringLiteral("查询");
    o.resultName = QStringLiteral("dw_1");
    o.rowHighlight = false;
    return o;
}

} // namespace

w_search_xydwcx::w_search_xydwcx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_xydwcx), windowOptions(),
                            contract_units::dw_search_xydwpayoff(), parent)
{
    gb_3->setObjectName(QStringLiteral("gb_1"));
    st_6->setObjectName(QStringLiteral("st_1"));
    st_4->setObjectName(QStringLiteral("st_2"));
    // Whole days: no time boxes; the run button takes the end box's place inside the group box.
    em_1->hide();
    em_2->hide();
    runButton->setObjectName(QStringLiteral("cb_1"));
    runButton->setGeometry(em_2->geometry());
}

void w_search_xydwcx::run()
{
    const reports::Span days = reports::Span::of(f_getdata(uo_1), QStringLiteral("00:00:00"), f_getdata(uo_2),
                                                 QStringLiteral("23:59:59"), reports::TimeBox::Seconds);
    // A failed read shows nothing: the list stays empty under its headings.
    contract_units::build(db::sqlca(), days, reports::currentHeading(), store());
}
