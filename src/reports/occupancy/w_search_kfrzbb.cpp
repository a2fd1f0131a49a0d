/*
 * Shows the room occupancy analysis for a span of whole days. run() first reads the occupancy
 * shares, then lets room_occupancy::build() fill the emptied store and its header from them. A
 * failure in either step is reported once the busy pointer is gone.
 */
#include "reports/occupancy/w_search_kfrzbb.h"

#include "hotel/report_heading.h"
#include "platform/clock.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/occupancy/names.h"
#include "reports/occupancy/occupancy_days.h"
#include "reports/occupancy/occupancy_feedback.h"
#include "reports/occupancy/room_occupancy_data.h"
#include "uikit/nvo_color_edits.h"

namespace {

// A free function, since the constructor needs the options before the base window exists.
reports::Options windowOptions()
{
    reports::Options o;
    o.title = QStringLiteral("客房入住分析报表");
    o.sizeUnits = QSize(3600, 2000);
    o.placement = reports::Placement::TopLevel;
    o.note = QStringLiteral("注:该报表统计需要启用后台自动取房费入报表系统");
    return o;
}

} // namespace

w_search_kfrzbb::w_search_kfrzbb(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_kfrzbb), windowOptions(), room_occupancy::d_kfhzb5(),
                            parent)
{
    // With the time fields out of reach the operator changes dates only, which fits a day count
    // taken from the dates alone.
    em_1->hide();
    em_2->hide();
}

void w_search_kfrzbb::run()
{
    Transaction &t = db::sqlca();
    const reports::Span span = this->span();
    bool built = false;
    store().reset();
    {
        occupancy_feedback::BusyPointer busy;
        const std::optional<occupancy_days::Occupancy> days =
            occupancy_days::read(t, span, f_getdate(), occupancy_feedback::checkOutSettings());
        // The days from the first picker's date to the last's, both counted.
        const int dayCount = int(span.start.date().daysTo(span.end.date())) + 1;
        // From the 3rd to the 5th, daysTo() gives 2 and dayCount is 3; a single day gives 1.
        // Without the occupancy, build() is skipped.
        built = days && room_occupancy::build(t, span, dayCount, *days, reports::currentHeading(), store());
    }
    if (!built)
        failedRead(t);
}
