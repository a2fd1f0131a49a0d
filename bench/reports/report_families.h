// The report benchmark's families, one a folder of src/reports/: each measures its reports on the
// history the run is connected to, each against its floor (report_floor.h).
#pragma once

#include "bench_support.h"
#include "platform/report_span.h"
#include "shift_history.h"

#include <QDateTime>

namespace report_floor {

// What every family is measured on: the backend and the history's settings, the rounds, the
// history's first and last moments, its last whole month and the reports' heading.
struct ReportRun {
    const bench::Backend &backend;
    const shift_history::Options &options;
    int rounds = 0;
    QDateTime first;
    QDateTime end;
    reports::Span month;
    reports::Heading heading;
};

// The room journal, the per-room summary, revenue by time (by month, and by day with its
// figures), the rate discounts, revenue by room and the complimentary rooms.
void measureRevenueReports(const ReportRun &run);
// The guest check-out summary, the business income statistics and the operators' performance.
void measureIncomeReports(const ReportRun &run);
// The occupancy analysis and rate, the occupancy revenue and the multi-store summary.
void measureOccupancyReports(const ReportRun &run);
// The room consumption detail, the guest consumption summary and the day's guest consumption.
void measureDailyReports(const ReportRun &run);
// The room business credit summary.
void measureCreditReports(const ReportRun &run);
// The guest query, in house and over a month of registrations.
void measureGuestReports(const ReportRun &run);
// The in-house list and the deposit-short reminder.
void measureListReports(const ReportRun &run);
// The deposits, the hand-over records, the nationality analysis and the travel-agency performance.
void measureFlowReports(const ReportRun &run);

} // namespace report_floor
