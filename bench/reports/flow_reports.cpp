// The guest-flow and cash reports against their floors: the deposits taken and refunded over the
// month; the hand-over records of every kind and operator over the month's days and over the
// whole history; the nationality analysis and the travel-agency performance over the twelve
// months before the end, as whole days (00:00:00 to 23:59:59).
#include "report_families.h"
#include "report_floor.h"

#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "reports/flow/agency_performance_data.h"
#include "reports/flow/cash_journal_data.h"
#include "reports/flow/handover_records_data.h"
#include "reports/flow/nationality_data.h"

#include <QHash>
#include <tuple>

namespace report_floor {

namespace {

using bench::out;

// The deposits taken and refunded, bare: the journal's rows of the span, the columns the report
// shows (its key it keeps hidden).
Reads bareDeposits(Transaction &t, const reports::Span &span)
{
    return bare(t, QStringLiteral("SELECT krbh, xm, fjh, je AS f_je, rq, czr, sm FROM jd_yjb WHERE rq BETWEEN ? AND ?"),
                spanBinds(span), true);
}

// The hand-over records, bare: the journal's rows of the days from `first` to `last`, every kind
// and operator, bound here as whole days (the first's 00:00:00 to the last's 23:59:59), apart
// from the span the window makes of its dates.
Reads bareHandOverRecords(Transaction &t, const QDate &first, const QDate &last)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return bare(t,
                QStringLiteral("SELECT 交缴编号, 交缴时间, 交缴方式 AS type, 交班人员, 接班人员, 预付款 AS f_预付款, 营业款 AS f_营业款, 说明 "
                               "FROM 交缴接表 WHERE 交缴时间 BETWEEN ? AND ?"),
                {QDateTime(first, QTime(0, 0)).toString(format), QDateTime(last, QTime(23, 59, 59)).toString(format)}, true);
}

// The nationality analysis, bare: the stays settled in the span with their guest's nationality
// ("其他" for none), grouped by it in SQL: the stays counted and their room fees (the lines, in
// no order: the comparison takes them in any); and, in a statement of its own, the fees of the
// guests of those stays summed once per guest by the nationality (a guest's stays share his):
// each statement groups in parallel on PostgreSQL, and on the embedded database the guests of the
// span are found once for the fees (one statement reads the stays twice).
Reads bareNationality(Transaction &t, const reports::Span &span)
{
    const QVariantList binds = QVariantList{QStringLiteral("其他")} + spanBinds(span);
    const QString gb = QStringLiteral("COALESCE(NULLIF(g.gb, ''), ?)");
    const QString lines = QStringLiteral(
        "SELECT %1 AS gb, COUNT(*) AS f_rc, SUM(h.应付价格) AS f_kff FROM 客房客人入住历史表 h "
        "LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号 WHERE h.结帐时间 BETWEEN ? AND ? GROUP BY 1").arg(gb);
    const QString fees = QStringLiteral(
        "SELECT %1 AS gb, SUM(a.电话费) AS f_dhf, SUM(a.餐饮费) AS f_cyf, SUM(a.杂费) AS f_zf "
        "FROM 附加费用表 a LEFT JOIN 客人信息表 g ON g.客人编号 = a.客人编号 WHERE a.客人编号 IN "
        "(SELECT h.客人编号 FROM 客房客人入住历史表 h WHERE h.结帐时间 BETWEEN ? AND ?) GROUP BY 1").arg(gb);
    return bareAll(t, {{lines, binds}, {fees, binds}});
}

// The nationality analysis' lines as the floor's reads give them: a line a nationality, its stays
// counted, their room fees and its guests' fees (read apart, by nationality).
Checked nationalityCheck(const dw::DataStore &, const Reads &reads)
{
    Read mapped;
    mapped.names = QStringLiteral("gb rc kff dhf cyf zf").split(QLatin1Char(' '));
    QHash<QString, QVariantList> fees;
    for (const QVariantList &row : reads.reads.value(1).rows)
        fees.insert(row.at(0).toString(), row.mid(1, 3));
    for (const QVariantList &row : reads.reads.value(0).rows)
        mapped.rows << QVariantList{row.at(0), row.at(1), row.at(2)} + fees.value(row.at(0).toString(), QVariantList(3));
    return mapped;
}

// The travel-agency performance, bare: the accounts of an agency settled and left in the span,
// each with its stays' room fees and its other charges summed per account, grouped by agency in
// SQL; the lines in the order of their first account (by departure).
Reads bareAgencyPerformance(Transaction &t, const reports::Span &span)
{
    const QString sql = QStringLiteral(
        "SELECT p.lxs, COUNT(*) AS f_zcs, SUM(p.persons) AS f_zrs, SUM(p.ff) AS f_ff, SUM(p.dhf) AS f_dhf, SUM(p.cyf) AS f_cyf, "
        "SUM(p.zf) AS f_zf FROM ("
        "SELECT g.客人编号 AS krbh, g.离开时间 AS departed, g.lxs, COALESCE(g.随行人数, 0) AS persons, "
        "(SELECT SUM(x.应付价格) FROM 客房客人入住历史表 x WHERE x.客人编号 = g.客人编号) AS ff, "
        "SUM(a.电话费) AS dhf, SUM(a.餐饮费) AS cyf, SUM(a.杂费) AS zf "
        "FROM 客人信息表 g LEFT JOIN 附加费用表 a ON a.客人编号 = g.客人编号 "
        "WHERE g.离开 = 1 AND g.lxs <> '' AND g.离开时间 BETWEEN ? AND ? GROUP BY g.客人编号, g.离开时间, g.lxs, g.随行人数) p "
        "GROUP BY p.lxs ORDER BY MIN(p.departed), MIN(p.krbh)");
    return bare(t, sql, spanBinds(span), true);
}

} // namespace

void measureFlowReports(const ReportRun &run)
{
    const QString name = run.backend.name;
    const int rounds = run.rounds;
    const QDateTime &first = run.first, &end = run.end;
    const reports::Heading &heading = run.heading;
    Transaction &sqlca = db::sqlca();
    const reports::Span month = monthBefore(end);
    {
        dw::DataStore store(cash_journal::d_yjstcx());
        measureReport(name, rounds, QStringLiteral("deposits (1 month)"), store,
                      [&] { return cash_journal::build(sqlca, cash_journal::kDeposits, month, heading, store); },
                      [&] { return bareDeposits(sqlca, month); }, bench::Covers::OneMonth);
    }
    const QList<std::tuple<QString, QDate, QDate, bench::Covers>> handOverDays{
        {QStringLiteral("hand-over records (1 month)"), month.start.date(), month.end.date(), bench::Covers::OneMonth},
        {QStringLiteral("hand-over records (5 years)"), first.date(), end.date(), bench::Covers::Other}};
    for (const auto &[report, firstDay, lastDay, covers] : handOverDays) {
        dw::DataStore store(handover_records::dw_search_affair());
        const handover_records::Filter filter{std::nullopt, reports::Span::ofDays(firstDay, lastDay), QString()};
        measureReport(name, rounds, report, store, [&] { return handover_records::retrieve(sqlca, filter, store); },
                      [&] { return bareHandOverRecords(sqlca, firstDay, lastDay); }, covers);
    }
    const reports::Span twelveMonths = yearBefore(end);
    const reports::Span year = reports::Span::ofDays(twelveMonths.start.date(), twelveMonths.end.date());
    {
        dw::DataStore store(nationality::d_gbfx());
        measureReport(name, rounds, QStringLiteral("nationality analysis (1 year)"), store,
                      [&] { return nationality::build(sqlca, year, store); }, [&] { return bareNationality(sqlca, year); },
                      bench::Covers::Other, nationalityCheck);
    }
    {
        dw::DataStore store(agency_performance::d_lxsbb());
        measureReport(name, rounds, QStringLiteral("travel-agency performance (1 year)"), store,
                      [&] { return agency_performance::build(sqlca, year, store); },
                      [&] { return bareAgencyPerformance(sqlca, year); });
    }
}

} // namespace report_floor
