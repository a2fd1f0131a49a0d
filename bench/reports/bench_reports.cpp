// The room-revenue, income, occupancy, daily, credit, guest-flow and cash reports on five years of
// seeded front-desk history (shift_history.h: 2,000 rooms, about a million stays and three million
// charge lines; the consumption lines and items of vip_history.h and cash_point_history.h), on
// SQLite and on PostgreSQL: each report's builder against the least SQL that reads its figures,
// written here by hand and run prepared on the same connection; the figures it reads are compared
// with the report's, and a difference fails the run: the report's lines on every column its layout
// shows (bench::difference: the floor gives each under the layout's name, as its statements read it
// or, where the report reckons over the rows or groups them into its lines, as reckoned here from
// the floor's rows after the timing), and its columns' totals the floor names; one file a family
// of reports (report_families.h). The month is the
// last whole one before the end, its bounds as the windows give them (00:00 to 23:59); revenue by
// time runs over the five years by month (its floor the fastest of several forms) and by day with
// the nine figures its window shows, the occupancy rate and the occupancy revenue (by month and
// type) over the twelve months before the end, the multi-store summary over the month on three
// stores each reached at the history's own database, the day's guest consumption over the last
// whole day before the end on the house as it stands, the guest consumption summary over the last
// three registration days; the deposits taken and refunded
// over the month, the hand-over records (every kind and operator) over the month's days and over
// the whole history, the nationality analysis and the travel-agency performance over the twelve
// months before the end, as whole days (00:00:00 to 23:59:59).
//
//     bench_reports [--rounds N] [--only sqlite|postgres] [--seed S] [--days D] [--rooms R] [--fresh] [--report TEXT]
//
// --report measures only the reports whose name holds TEXT.
//
// The history is the kept one (shift_history.h says where, and --fresh makes it anew); the
// reports only read it. Each report gives a line as it is measured, and at the end one table of
// all (report, backend, builder ms, bare ms, ratio, rows) in Markdown. Where the figures differ or
// a read fails it says so (bench::sayFailure: "<backend>: FAILED: <report>: ...") and the program
// ends with status 1.
// HOTEL_BENCH_FAULT=column:<name> plants a wrong value in the column <name> of a floor's first line
// that gives it (the judge's tests).

#include "report_families.h"
#include "report_floor.h"

#include "bench_support.h"
#include "platform/transaction.h"
#include "shift_history.h"

#include <QCoreApplication>

namespace {

using bench::out;
using namespace report_floor;

void runBackend(const bench::Backend &backend, const shift_history::Options &options)
{
    writeCheckOutTimes();
    const std::optional<shift_history::Summary> summary =
        shift_history::generateOn(backend, options, [&](const shift_history::Summary &s, double seconds) {
            out() << backend.name << ": " << s.rows() << " rows, generated in " << QString::number(seconds, 'f', 1) << " s: " << s.stays
                  << " stays (" << s.hourlyStays << " by the hour, " << s.settledStays << " settled, " << s.unsettledStays << " not, "
                  << s.inHouse << " in house), " << s.historyRows << " history rows, " << s.sundries << " sundry lines, "
                  << s.telephoneLines << " telephone and " << s.diningLines << " dining postings, " << s.charges
                  << " charge rows, " << s.postings << " room fees posted, " << s.roomChanges << " room changes, " << s.signBills
                  << " sign bills, " << s.transfers << " transfers, " << s.cancellations << " cancelled check-ins, " << s.runAways
                  << " run-aways, " << s.bookLines << " income and expense lines" << Qt::endl;
        });
    if (!summary)
        return;
    const ReportRun run{backend,
                        options,
                        options.common.rounds,
                        summary->first,
                        summary->end,
                        monthBefore(summary->end),
                        {QStringLiteral("酒店"), QStringLiteral("本店"), summary->operators.first(), summary->end}};
    measureRevenueReports(run);
    measureIncomeReports(run);
    measureOccupancyReports(run);
    measureDailyReports(run);
    measureCreditReports(run);
    measureGuestReports(run);
    measureListReports(run);
    measureFlowReports(run);
    db::sqlca().disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const qsizetype filter = app.arguments().indexOf(QStringLiteral("--report"));
    if (filter > 0 && filter + 1 < app.arguments().size())
        reportFilter() = app.arguments().at(filter + 1);
    shift_history::runReadingBench(app.arguments(), QStringLiteral("Room-revenue and income reports"), QStringLiteral("builder ÷ bare SQL"), runBackend);
    bench::printTable(table(), QStringLiteral("report"), QStringLiteral("builder ms"), 1);
    return anyFailed() || bench::failureSaid() ? 1 : 0;
}
