#include "reports/flow/w_search_gbcx.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "reports/flow/flow_report_frame.h"
#include "reports/flow/names.h"
#include "reports/flow/nationality_data.h"
#include "uikit/uo_comctl_datetime.h"

#include <QGroupBox>
#include <QLabel>

namespace {

const QSize kSize{2313, 2104};
constexpr int kButtonWidth = 288;
constexpr int kButtonHeight = 92;
constexpr int kButtonGap = 5;

reports::Options windowOptions()
{
    reports::Options o =
        flow_reports::frameOptions({.title = QString::fromUtf8(nationality::kTitle), .sizeUnits = kSize});
    o.spanCaption = QStringLiteral("结帐时间");
    return o;
}

} // namespace

w_search_gbcx::w_search_gbcx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_gbcx), windowOptions(), nationality::d_gbfx(), parent)
{
    // The pickers one above the other in gb_1 with the query button; the buttons beside it.
    gb_3->setObjectName(QStringLiteral("gb_1"));
    gb_3->setGeometry(units::rect(41, 0, 1120, 290));
    st_6->setObjectName(QStringLiteral("st_1"));
    st_6->setGeometry(units::rect(64, 84, 91, 60));
    uo_1->setGeometry(units::rect(160, 68, 720, 96));
    st_4->setObjectName(QStringLiteral("st_2"));
    st_4->setGeometry(units::rect(64, 190, 91, 60));
    uo_2->setGeometry(units::rect(160, 172, 720, 96));
    runButton->setGeometry(units::rect(900, 108, 238, kButtonHeight));
    int x = 1180;
    for (QWidget *button : {printButton, exportButton, closeButton}) {
        button->setGeometry(units::rect(x, 112, kButtonWidth, kButtonHeight));
        x += kButtonWidth + kButtonGap;
    }
    setFixedSize(units::toPixelsX(kSize.width()), units::toPixelsY(kSize.height()));
    result()->setGeometry(units::rect(37, 308, 2226, 1680));
}

void w_search_gbcx::run()
{
    Transaction &t = result()->transObject();
    // The title before the rows; no span or print-time line.
    store().setText(QStringLiteral("t_1"),
                    reports::titleText(reports::currentHeading(), QString::fromUtf8(nationality::kTitle)));
    if (!nationality::build(t, span(), store()))
        failedRead(t);
}
