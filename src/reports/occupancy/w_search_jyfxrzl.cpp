/*
 * Charts occupancy rates in two steps: occupancy_days::read() works out the occupancy of the span,
 * and occupancy_rate::build() turns it into the chart's rows. Either step failing ends in
 * failedRead().
 */
#include "reports/occupancy/w_search_jyfxrzl.h"

#include "platform/clock.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/occupancy/names.h"
#include "reports/occupancy/occupancy_days.h"
#include "reports/occupancy/occupancy_feedback.h"
#include "reports/occupancy/occupancy_rate_data.h"

#include <algorithm>

w_search_jyfxrzl::w_search_jyfxrzl(QWidget *parent)
    : AnalysisChartWindow(QString::fromLatin1(names::w_search_jyfxrzl),
                          {.title = QStringLiteral("客房入住率分析报表"), .spanCaption = QStringLiteral("选择条件")},
                          occupancy_rate::d_jyfxrzl(), occupancy_rate::d_jyfxrzl2(), parent)
{
}

void w_search_jyfxrzl::run()
{
    Transaction &t = db::sqlca();
    // No day after the server's present moment is walked.
    const QDateTime now = f_getdate();
    // this-> is needed because the local variable hides the method of the same name.
    reports::Span span = this->span();
    span.end = std::min(span.end, now);
    bool built = false;
    // Emptied here because build() is not reached when the first read fails; the previous run's
    // rows would otherwise stay on show.
    store().reset();
    {
        occupancy_feedback::BusyPointer busy;
        const std::optional<occupancy_days::Occupancy> days = occupancy_days::read(
            t, span, now, occupancy_feedback::checkOutSettings(), occupancy_days::Guests::NotCounted);
        // The && keeps *days from being used when nothing was read.
        built = days && occupancy_rate::build(t, span, *days, breakdown(), split(), store());
    }
    if (!built)
        failedRead(t);
}
