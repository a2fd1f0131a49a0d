/*
 * Charts the room-fee revenue of a span that is cut off at the server's present time. The base
 * window supplies the span, the breakdown, the split and the store; run() passes them to
 * room_fee_revenue::build() and reports a failed read.
 */
#include "reports/occupancy/w_search_jyfxkfsy.h"

#include "platform/clock.h"
#include "platform/transaction.h"
#include "reports/occupancy/names.h"
#include "reports/occupancy/occupancy_feedback.h"
#include "reports/occupancy/room_fee_revenue_data.h"

#include <algorithm>

w_search_jyfxkfsy::w_search_jyfxkfsy(QWidget *parent)
    : AnalysisChartWindow(QString::fromLatin1(names::w_search_jyfxkfsy),
                          {.title = QStringLiteral("客房房费收益分析报表"),
                           .spanCaption = QStringLiteral("选择结帐时间"),
                           .noteEnabled = false},
                          room_fee_revenue::d_jyfxsy(), room_fee_revenue::d_jyfxsy2(), parent)
{
}

void w_search_jyfxkfsy::run()
{
    // Nothing is settled after the server's present moment.
    reports::Span s = span();
    // With an end of 23:59 today and a server clock at 14:05, the span ends at 14:05.
    s.end = std::min(s.end, f_getdate());
    Transaction &t = db::sqlca();
    bool built = false;
    {
        occupancy_feedback::BusyPointer busy;
        built = room_fee_revenue::build(t, s, breakdown(), split(), store());
    }
    // Called after the block, so the busy pointer is gone before the failure is reported.
    if (!built)
        failedRead(t);
}
