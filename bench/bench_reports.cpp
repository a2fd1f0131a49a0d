// The room-revenue, income, occupancy, daily, credit, guest-flow and cash reports on five years of
// seeded front-desk history (shift_history.h: 2,000 rooms, about a million stays and three million
// charge lines; the consumption lines and items of vip_history.h and cash_point_history.h), on
// SQLite and on PostgreSQL: each report's builder against the least SQL that reads its figures,
// written here by hand and run prepared on the same connection; the figures it reads are compared
// with the report's, and a difference fails the run: the report's lines on every column its layout
// shows (bench::difference: the floor gives each under the layout's name, as its statements read it
// or, where the report reckons over the rows or groups them into its lines, as reckoned here from
// the floor's rows after the timing), and its columns' totals the floor names. The month is the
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

#include "bench_support.h"
#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/report_span.h"
#include "platform/transaction.h"
#include "history_extension.h"
#include "shift_history.h"

#include "reports/revenue/room_journal_data.h"
#include "reports/revenue/room_takings_data.h"
#include "reports/revenue/income_by_time_data.h"
#include "reports/revenue/rate_discount_data.h"
#include "reports/revenue/room_revenue_data.h"
#include "reports/revenue/complimentary_data.h"
#include "reports/occupancy/occupancy_days.h"
#include "reports/occupancy/occupancy_rate_data.h"
#include "reports/occupancy/room_fee_revenue_data.h"
#include "reports/occupancy/room_occupancy_data.h"
#include "reports/occupancy/store_link.h"
#include "reports/occupancy/store_summary_data.h"
#include "reports/income/business_income_data.h"
#include "reports/income/guest_checkout_data.h"
#include "reports/income/operator_performance_data.h"
#include "reports/daily/room_consumption_data.h"
#include "cash_point_history.h"
#include "vip_history.h"
#include "reports/daily/guest_summary_data.h"
#include "reports/daily/guest_consumption_data.h"
#include "reports/credit/room_credit_data.h"
#include "reports/guests/guest_query_data.h"
#include "reports/lists/deposit_short_data.h"
#include "reports/lists/inhouse_list_data.h"
#include "reports/flow/agency_performance_data.h"
#include "reports/flow/cash_journal_data.h"
#include "reports/flow/handover_records_data.h"
#include "reports/flow/nationality_data.h"
#include "hotel/behaviour.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>
#include <QSqlRecord>
#include <array>
#include <cmath>
#include <functional>

namespace {

using bench::out;

QList<bench::Measured> &table()
{
    static QList<bench::Measured> rows;
    return rows;
}

// --report: the text a measured report's name must hold (empty: every report).
QString &reportFilter()
{
    static QString text;
    return text;
}

// What one statement of the bare SQL read: its columns' names (as the server gives them, in lower
// case) and every value of every row; `lines` when each row is a line of the report.
struct Read {
    QStringList names;
    QList<QVariantList> rows;
    bool lines = false;
};

// The bare SQL's reads in order; `failed` when a statement failed.
struct Reads {
    QList<Read> reads;
    bool failed = false;
};

Reads operator+(Reads a, const Reads &b)
{
    a.reads += b.reads;
    a.failed = a.failed || b.failed;
    return a;
}

// The statement through the driver alone, every value of every row read.
Reads bare(Transaction &t, const QString &sql, const QVariantList &binds, bool lines = false)
{
    QSqlDatabase db = t.database();
    QSqlQuery *query = bench::preparedBare(db, sql);
    if (!query)
        return Reads{{}, true};
    for (qsizetype i = 0; i < binds.size(); ++i)
        query->bindValue(int(i), bench::boundAsTheProgram(binds.at(i)));
    if (!query->exec()) {
        query->finish();
        return Reads{{}, true};
    }
    Read read;
    read.lines = lines;
    // The names while the statement is active: a finished one has none.
    const QSqlRecord record = query->record();
    for (int c = 0; c < record.count(); ++c)
        read.names << record.fieldName(c).toLower();
    read.rows = bench::readAllRows(*query);
    return Reads{{read}, false};
}

// A statement of the bare SQL: its text, its values, and whether its rows are the report's lines.
struct Statement {
    QString sql;
    QVariantList binds;
    bool lines = false;
};

// Several statements, bare, in order; it stops at one that fails.
Reads bareAll(Transaction &t, const QList<Statement> &statements)
{
    Reads all;
    for (const Statement &statement : statements) {
        all = all + bare(t, statement.sql, statement.binds, statement.lines);
        if (all.failed)
            break;
    }
    return all;
}

// The totals of a report's columns its lines are checked by besides. The bare SQL gives a total
// by naming a column "f_<the report's column>": its values over all the rows of every statement
// are added up.
struct Figures {
    QMap<QString, Money> totals;
};

Figures figuresOf(const Reads &bareReads)
{
    Figures figures;
    for (const Read &read : bareReads.reads) {
        for (qsizetype c = 0; c < read.names.size(); ++c) {
            if (!read.names.at(c).startsWith(QLatin1String("f_")))
                continue;
            Money &total = figures.totals[read.names.at(c).mid(2)];
            for (const QVariantList &row : read.rows)
                total += Money::fromVariant(row.at(c));
        }
    }
    return figures;
}

// The same figures of the report's rows; a column the report does not have is said.
Figures figuresOf(const dw::DataStore &store, const Figures &asked, QStringList &unknown)
{
    Figures figures;
    for (auto it = asked.totals.cbegin(); it != asked.totals.cend(); ++it) {
        if (store.columnNumber(it.key()) == 0) {
            unknown << it.key();
            continue;
        }
        Money &total = figures.totals[it.key()];
        for (int row = 1; row <= store.rowCount(); ++row)
            total += store.itemMoney(row, it.key());
    }
    return figures;
}

// Set when something failed (said by bench::sayFailure: a bare SQL that read other figures than
// its report, a read that failed): the run then fails.
bool &anyFailed()
{
    static bool failed = false;
    return failed;
}

// The first line where two lists differ, as a difference of `what` ("what: <line>, bare <line>"),
// or none when they are the same.
QStringList firstDifference(const QString &what, const QStringList &program, const QStringList &bare)
{
    if (program == bare)
        return {};
    qsizetype i = 0;
    while (i < program.size() && i < bare.size() && program.at(i) == bare.at(i))
        ++i;
    return {QStringLiteral("%1 (%2 lines, bare %3): %4, bare %5")
                .arg(what)
                .arg(program.size())
                .arg(bare.size())
                .arg(program.value(i, QStringLiteral("(none)")), bare.value(i, QStringLiteral("(none)")))};
}

using bench::comparable;

QVariant moneyValue(Money m)
{
    return QVariant::fromValue(m);
}

// n ÷ d (d above 0) to a whole number, halves away from zero.
qint64 halfAwayFromZero(qint64 n, qint64 d)
{
    const qint64 whole = (2 * (n < 0 ? -n : n) + d) / (2 * d);
    return n < 0 ? -whole : whole;
}

// The check-out times the history's stays are reckoned by, written for the program as the desk's
// PC holds them (writeCheckOutTimes) and given to the occupancy reports: leaving after 12:00 adds
// half a day, after 18:00 a whole day; no early check-in rule.
const QTime kLeaveBy(12, 0), kLateUntil(18, 0);

// The settings those are, written before the reports run. HOTEL_BENCH_FAULT=rules writes the early
// check-in rule on besides (a check-in up to 23:59:59 counts from the night before), so that the
// program reckons the fees by other rules than the history's.
void writeCheckOutTimes()
{
    behaviour::write(QStringLiteral("leavetime"), kLeaveBy.toString(QStringLiteral("hh:mm")));
    behaviour::write(QStringLiteral("moreleavetime"), kLateUntil.toString(QStringLiteral("hh:mm")));
    const bool otherRules = bench::plantedFault() == QLatin1String("rules");
    behaviour::write(QStringLiteral("ifstarttime"), otherRules ? QStringLiteral("1") : QStringLiteral("0"));
    if (otherRules)
        behaviour::write(QStringLiteral("starttime"), QStringLiteral("23:59:59"));
}

// 记价方式 of a stay priced by the day.
const QString kByTheDay = QStringLiteral("1");

// A stay's room fee so far at `now` as the reports reckon it, by hand from its 预住天数, 预定价格,
// 入住时间 and 记价方式 (`stay` from `first` on): none without a price or a check-in time. The
// price of a unit is the booked price over the planned days, to the cent half away from zero (0
// below a day). By the day: the calendar days from the check-in's to today's (one on the day of
// the check-in, when the times of day do not count), half a day more when it is now later than
// kLeaveBy up to kLateUntil, a whole day more when later than that. By the hour: every hour begun
// since the check-in. The fee is the unit's price times the count, to the cent half away from zero.
std::optional<Money> roomFeeSoFar(const QVariantList &stay, qsizetype first, const QDateTime &now)
{
    const QVariant &plannedDays = stay.at(first), &price = stay.at(first + 1), &checkIn = stay.at(first + 2), &pricing = stay.at(first + 3);
    if (price.isNull() || checkIn.isNull())
        return std::nullopt;
    const qint64 planned = plannedDays.toLongLong();
    const Money unit = planned >= 1 ? Money::fromVariant(price).times(1, planned) : Money();
    const QDateTime from = Dialect::toDateTime(checkIn);
    const qint64 days = from.date().daysTo(now.date());
    const auto second = [](const QTime &time) { return qint64(time.msecsSinceStartOfDay() / 1000); };
    qint64 halves = 0;
    if (!pricing.isNull() && pricing.toString() == kByTheDay) {
        halves = 2 * (days == 0 ? 1 : days);
        if (days != 0 && second(now.time()) > second(kLateUntil))
            halves += 2;
        else if (days != 0 && second(now.time()) > second(kLeaveBy))
            halves += 1;
    } else {
        const qint64 seconds = second(now.time()) - second(from.time());
        const qint64 begun = seconds / 3600 + (seconds % 3600 > 0 ? 1 : 0);
        halves = 2 * (24 * days + begun);
    }
    return unit.times(halves, 2);
}

// A read's rows as lines of the report: each column under the report's name (less "f_").
bench::FloorLines floorLines(const Read &read)
{
    bench::FloorLines lines{{}, read.rows};
    for (const QString &name : read.names)
        lines.names << (name.startsWith(QLatin1String("f_")) ? name.mid(2) : name);
    return lines;
}

// With HOTEL_BENCH_FAULT=column:<name> in the environment the floor's first line that gives the
// column <name> has a wrong value in it: the judge's tests make a shown column differ with it.
void plantColumnFault(QList<bench::FloorLines> &parts)
{
    for (bench::FloorLines &part : parts) {
        if (bench::plantColumnFault(part.names, part.rows))
            return;
    }
}

// The report's lines against the floor's, on every column its layout shows (bench::difference):
// the rows of the floor's statements read as lines, after one another, and the lines a check
// reckoned from its reads.
QStringList sameLines(const dw::DataStore &store, const QList<Read> &lines)
{
    QList<bench::FloorLines> parts;
    for (const Read &read : lines)
        parts << floorLines(read);
    plantColumnFault(parts);
    const QString differs = bench::difference(store, parts);
    return differs.isEmpty() ? QStringList{} : QStringList{QStringLiteral("the lines: ") + differs};
}

// What a check makes of the floor's reads beyond its statements' lines and its columns' totals:
// the report's lines as it reckons them from the reads (named by the report's columns), and the
// differences it found itself.
struct Checked {
    Checked(Read reckoned) : lines{std::move(reckoned)} {}
    Checked(QStringList found, Read reckoned) : lines{std::move(reckoned)}, differences(std::move(found)) {}
    QList<Read> lines;
    QStringList differences;
};
using Check = std::function<Checked(const dw::DataStore &, const Reads &)>;

// Lines whose open stays' room fees run on with the server's clock, as `reckon` gives them at a
// time: each line as at `before` (the start of the measurement) where the report's `column` there
// is as then, else as now (the last build lies between), in the report's order.
Read atEitherTime(const dw::DataStore &shown, const QString &column, const std::function<Read(const QDateTime &)> &reckon,
                  const QDateTime &before)
{
    const Read atStart = reckon(before);
    Read lines = reckon(f_getdate());
    const qsizetype c = lines.names.indexOf(column);
    const dw::Column *type = shown.definition().findColumn(column);
    for (qsizetype row = 0; type && row < std::min<qsizetype>({lines.rows.size(), atStart.rows.size(), shown.rowCount()}); ++row) {
        if (comparable(shown.item(int(row) + 1, column), type->type) == comparable(atStart.rows.at(row).at(c), type->type))
            lines.rows[row] = atStart.rows.at(row);
    }
    return lines;
}

// Says where the bare SQL's figures and the report's differ; true when they agree. Every report's
// lines are compared: a floor that gives none differs.
bool sameFigures(const QString &backend, const QString &report, const dw::DataStore &store, const Reads &bareReads,
                 const Check &check)
{
    const Figures fromBare = figuresOf(bareReads);
    QStringList unknown;
    const Figures fromReport = figuresOf(store, fromBare, unknown);
    QStringList differences;
    for (const QString &column : unknown)
        differences << QStringLiteral("the report has no column %1").arg(column);
    for (auto it = fromReport.totals.cbegin(); it != fromReport.totals.cend(); ++it)
        if (it.value() != fromBare.totals.value(it.key()))
            differences << QStringLiteral("%1 %2, bare %3")
                               .arg(it.key(), it.value().toPlain(), fromBare.totals.value(it.key()).toPlain());
    QList<Read> lines;
    for (const Read &read : bareReads.reads) {
        if (read.lines)
            lines << read;
    }
    if (check) {
        const Checked checked = check(store, bareReads);
        lines += checked.lines;
        differences += checked.differences;
    }
    differences += sameLines(store, lines);
    if (!bench::saidDifference(backend, report, differences.join(QStringLiteral("; "))))
        return true;
    anyFailed() = true;
    return false;
}

QVariantList spanBinds(const reports::Span &span)
{
    return {Dialect::canonical(span.start), Dialect::canonical(span.end)};
}

// The last whole month before the end, 00:00 of its first day to 23:59 of its last.
reports::Span monthBefore(const QDateTime &end)
{
    const QDate first(end.date().addMonths(-1).year(), end.date().addMonths(-1).month(), 1);
    return {QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1).addDays(-1), QTime(23, 59))};
}

// The room journal, bare: the history rows settled in the span with their guest's type looked up
// row by row (the lines), and the charges of their guest and room pairs over all time, the three charge tables'
// lines of the pairs summed by pair in one grouping (the report shows them on the pair's first line).
Reads bareRoomJournal(Transaction &t, const reports::Span &span)
{
    const QString settled = QStringLiteral("FROM 客房客人入住历史表 h WHERE h.结帐时间 BETWEEN ? AND ?");
    const QString lines = QStringLiteral("SELECT h.客人编号 AS krbh, h.房间名称 AS fjh, h.姓名 AS xm, h.应付价格 AS f_zff, "
                                         "(SELECT g.客人类型 FROM 客人信息表 g WHERE g.客人编号 = h.客人编号) AS krlx "
                                         "FROM 客房客人入住历史表 h WHERE h.结帐时间 BETWEEN ? AND ? ORDER BY h.结帐时间, h.历史编号");
    // Each pair's lines looked up through the pair's index: on PostgreSQL by LATERAL (a join would
    // hash whole charge tables), on the embedded database by joins whose outer loop the pairs
    // stay (CROSS JOIN), in one grouping per table.
    const QString sundries = QStringLiteral(
        "SUM(CASE WHEN z.xmmc NOT IN (?, ?, ?) THEN z.je END) AS zf, SUM(CASE WHEN z.xmmc = ? THEN z.je END) AS swf, "
        "SUM(CASE WHEN z.xmmc = ? THEN z.je END) AS hcf, SUM(CASE WHEN z.xmmc = ? THEN z.je END) AS csf");
    const QString pairs = QStringLiteral("WITH p AS (SELECT DISTINCT h.客人编号 AS krbh, h.房间名称 AS fjh %1) ").arg(settled);
    const QString charges =
        t.dialect().backend() == Dialect::Backend::Postgres
            ? pairs
                  + QStringLiteral(
                      "SELECT p.krbh, p.fjh, d.je AS f_dhf, c.je AS f_cyf, z.zf AS f_zf, z.swf AS f_swf, z.hcf AS f_hcf, z.csf AS f_csf "
                      "FROM p CROSS JOIN LATERAL (SELECT SUM(d.je) AS je FROM u_dhfqd d WHERE d.krbh = p.krbh AND d.fjh = p.fjh) d "
                      "CROSS JOIN LATERAL (SELECT SUM(c.je) AS je FROM u_cyfqd c WHERE c.krbh = p.krbh AND c.fjh = p.fjh) c "
                      "CROSS JOIN LATERAL (SELECT %1 FROM 杂费详单表 z WHERE z.krbh = p.krbh AND z.fjh = p.fjh) z")
                        .arg(sundries)
            : pairs
                  + QStringLiteral(
                      "SELECT d.krbh, d.fjh, SUM(d.je) AS f_dhf, 0 AS f_cyf, 0 AS f_zf, 0 AS f_swf, 0 AS f_hcf, 0 AS f_csf "
                      "FROM p CROSS JOIN u_dhfqd d WHERE d.krbh = p.krbh AND d.fjh = p.fjh GROUP BY d.krbh, d.fjh "
                      "UNION ALL SELECT c.krbh, c.fjh, 0, SUM(c.je), 0, 0, 0, 0 "
                      "FROM p CROSS JOIN u_cyfqd c WHERE c.krbh = p.krbh AND c.fjh = p.fjh GROUP BY c.krbh, c.fjh "
                      "UNION ALL SELECT z.krbh, z.fjh, 0, 0, %1 "
                      "FROM p CROSS JOIN 杂费详单表 z WHERE z.krbh = p.krbh AND z.fjh = p.fjh GROUP BY z.krbh, z.fjh")
                        .arg(sundries);
    const QString business = QStringLiteral("商务费"), meeting = QStringLiteral("会场费"), shop = QStringLiteral("超市费");
    return bareAll(t, {{lines, spanBinds(span)},
                       {charges, spanBinds(span) + QVariantList{business, meeting, shop, business, meeting, shop}}});
}

// The room journal's lines as the floor's reads give them: a line a history row, in their order;
// the charges of its guest and room summed on the pair's first line (0 on the others), the total
// its room fee and those charges (empty with the fee).
Checked roomJournalCheck(const dw::DataStore &, const Reads &reads)
{
    using Key = std::pair<QString, QString>;  // guest, room
    QHash<Key, std::array<Money, 6>> charges;  // dhf, cyf, zf, swf, hcf, csf
    for (const QVariantList &row : reads.reads.value(1).rows) {
        std::array<Money, 6> &pair = charges[Key{row.at(0).toString(), row.at(1).toString()}];
        for (int c = 0; c < 6; ++c)
            pair[c] += Money::fromVariant(row.at(2 + c));
    }
    Read mapped;
    mapped.names = QStringLiteral("krbh fjh xm zff krlx dhf cyf zf swf hcf csf hj").split(QLatin1Char(' '));
    for (const QVariantList &row : reads.reads.value(0).rows) {
        const std::array<Money, 6> pair = charges.take(Key{row.at(0).toString(), row.at(1).toString()});
        QVariantList line = row.mid(0, 5);
        Money total = Money::fromVariant(row.at(3));
        for (const Money &charge : pair) {
            line << moneyValue(charge);
            total += charge;
        }
        line << (row.at(3).isNull() ? QVariant() : moneyValue(total));
        mapped.rows << line;
    }
    return mapped;
}

// The rooms' takings, bare: every room (the lines), and the room fees posted and the charges in
// the span summed by room, one grouping per table.
Reads bareRoomTakings(Transaction &t, const reports::Span &span)
{
    const QString sql = QStringLiteral("%1 UNION ALL %2 UNION ALL %3 UNION ALL %4")
                            .arg(QStringLiteral("SELECT fjh, SUM(ff) AS f_zff, 0 AS f_dhf, 0 AS f_cyf, 0 AS f_zf "
                                                "FROM jd_gffb WHERE rzrq BETWEEN ? AND ? GROUP BY fjh"),
                                 QStringLiteral("SELECT fjh, 0, SUM(je), 0, 0 FROM u_dhfqd WHERE rq BETWEEN ? AND ? GROUP BY fjh"),
                                 QStringLiteral("SELECT fjh, 0, 0, SUM(je), 0 FROM u_cyfqd WHERE rq BETWEEN ? AND ? GROUP BY fjh"),
                                 QStringLiteral("SELECT fjh, 0, 0, 0, SUM(je) FROM 杂费详单表 WHERE rq BETWEEN ? AND ? GROUP BY fjh"));
    const QVariantList span2 = spanBinds(span);
    return bareAll(t, {{QStringLiteral("SELECT 房间名称 AS lb, 规格名称 AS fjlb FROM 客房信息表 ORDER BY 房间名称"), {}},
                       {sql, span2 + span2 + span2 + span2}});
}

// The rooms' takings as the floor's reads give them: a line a room, its room fees and charges
// summed and their total.
Checked roomTakingsCheck(const dw::DataStore &, const Reads &reads)
{
    QHash<QString, std::array<Money, 4>> sums;  // zff, dhf, cyf, zf
    for (const QVariantList &row : reads.reads.value(1).rows) {
        std::array<Money, 4> &room = sums[row.at(0).toString()];
        for (int c = 0; c < 4; ++c)
            room[c] += Money::fromVariant(row.at(1 + c));
    }
    Read mapped;
    mapped.names = QStringLiteral("lb fjlb zff dhf cyf zf hj").split(QLatin1Char(' '));
    for (const QVariantList &row : reads.reads.value(0).rows) {
        const std::array<Money, 4> room = sums.value(row.at(0).toString());
        mapped.rows << (row + QVariantList{moneyValue(room[0]), moneyValue(room[1]), moneyValue(room[2]), moneyValue(room[3]),
                                           moneyValue(room[0] + room[1] + room[2] + room[3])});
    }
    return mapped;
}

// The forms of revenue by time's floor: the months grouped in SQL (the embedded database by the
// month's text, PostgreSQL by the days' dates and then their months), or the days by their date,
// the days by their text in order, or the months by their first moment, each group's amount in
// ten-thousandths, gathered into months here after the timing (incomeMonthsCheck).
enum class IncomeForm { Months, Days, DaysAsText, MonthStarts };

IncomeForm &incomeForm()
{
    static IncomeForm form = IncomeForm::Months;
    return form;
}

// Revenue by time, bare, in the form `form`: the settled stays of the span summed by a key cheap to
// take from each row; with the months grouped in SQL the month's name as the report gives it
// ("2024年5月") made of each group's key.
Reads bareIncomeByMonth(Transaction &t, const reports::Span &span, IncomeForm form)
{
    const bool sqlite = t.dialect().backend() == Dialect::Backend::Sqlite;
    const QString stays = QStringLiteral("FROM 客房客人入住历史表 WHERE 已结账 = 1 AND 退房时间 BETWEEN ? AND ?");
    if (form == IncomeForm::Months) {
        const QString sql =
            sqlite ? QStringLiteral("SELECT CAST(substr(m, 1, 4) AS INTEGER) || '年' || CAST(substr(m, 6, 2) AS INTEGER) || '月' AS timed,"
                                    " first_out, income AS f_income, stays AS f_hisno FROM (SELECT substr(退房时间, 1, 7) AS m,"
                                    " MIN(退房时间) AS first_out, SUM(应付价格) AS income, COUNT(历史编号) AS stays %1 GROUP BY m) g")
                         .arg(stays)
                   : QStringLiteral("SELECT to_char(date_trunc('month', CAST(d AS TIMESTAMP)), 'YYYY\"年\"FMMM\"月\"') AS timed,"
                                    " MIN(first_out), SUM(income) AS f_income, SUM(stays) AS f_hisno FROM (SELECT CAST(退房时间 AS DATE) AS d,"
                                    " MIN(退房时间) AS first_out, SUM(应付价格) AS income, COUNT(历史编号) AS stays %1 GROUP BY d) g"
                                    " GROUP BY date_trunc('month', CAST(d AS TIMESTAMP))")
                         .arg(stays);
        return bare(t, sql, spanBinds(span), true);
    }
    QString key;
    switch (form) {
    case IncomeForm::Months:
    case IncomeForm::Days: key = sqlite ? QStringLiteral("substr(退房时间, 1, 10)") : QStringLiteral("CAST(退房时间 AS DATE)"); break;
    case IncomeForm::DaysAsText: key = QStringLiteral("to_char(退房时间, 'YYYY-MM-DD')"); break;
    case IncomeForm::MonthStarts: key = QStringLiteral("date_trunc('month', 退房时间)"); break;
    }
    return bare(t,
                QStringLiteral("SELECT %1 AS k, CAST(ROUND(SUM(应付价格) * 10000) AS BIGINT) AS exact, COUNT(*) AS stays %2 GROUP BY 1%3")
                    .arg(key, stays, form == IncomeForm::DaysAsText ? QStringLiteral(" ORDER BY 1") : QString()),
                spanBinds(span));
}

// Revenue by time's lines by month from groups of days or months: each group's amount (in
// ten-thousandths) and stays added up by its month, the month's amount to the cent half away from
// zero, the month named "2024年5月".
Checked incomeMonthsCheck(const dw::DataStore &, const Reads &reads)
{
    QMap<QDate, std::pair<qint64, qint64>> months;
    for (const QVariantList &row : reads.reads.value(0).rows) {
        const QVariant &key = row.at(0);
        const QDate day = key.typeId() == QMetaType::QDate       ? key.toDate()
                          : key.typeId() == QMetaType::QDateTime ? key.toDateTime().date()
                                                                 : QDate::fromString(key.toString().left(7) + QStringLiteral("-01"), Qt::ISODate);
        std::pair<qint64, qint64> &month = months[QDate(day.year(), day.month(), 1)];
        month.first += row.at(1).toLongLong();
        month.second += row.at(2).toLongLong();
    }
    Read lines;
    lines.names = QStringLiteral("timed income hisno").split(QLatin1Char(' '));
    for (auto it = months.cbegin(); it != months.cend(); ++it)
        lines.rows << QVariantList{QStringLiteral("%1年%2月").arg(it.key().year()).arg(it.key().month()),
                                   moneyValue(Money::fromCents(halfAwayFromZero(it->first, 100))), it->second};
    return Checked{lines};
}

// The rate discounts, bare: the history rows checked out in the span with their guest's category,
// the signer of the guest's latest sign bill for the room and the list price of the row's pricing
// mode (the lines as rateDiscountCheck reckons them).
Reads bareRateDiscount(Transaction &t, const reports::Span &span)
{
    const QString sql = QStringLiteral(
        "SELECT h.客人编号 AS krbh, h.姓名, g.客人类别 AS lb, h.房间名称 AS fjmc, h.应付价格, "
        "CASE WHEN h.记价方式 = '1' THEN p.价格一 ELSE p.价格四 END AS f_yfj, "
        "(SELECT s.签单人 FROM 签单结账表 s WHERE s.客人编号 = h.客人编号 AND s.房间号 = h.房间名称 AND TRIM(s.签单人) <> '' "
        "ORDER BY s.签单编号 DESC LIMIT 1) AS sqr, "
        "h.实住天数 AS f_实住天数, h.开房处理服务员, h.退房处理服务员, h.入住时间, h.退房时间, "
        "h.预住天数, h.折扣, h.预定价格 AS f_预定价格, h.已结账, h.记价方式, h.历史编号, "
        "h.已提成, h.预付款 AS f_预付款, h.床位使用数 "
        "FROM 客房客人入住历史表 h LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号 "
        "LEFT JOIN 客房规格表 p ON p.规格名称 = h.规格名称 "
        "WHERE h.退房时间 BETWEEN ? AND ? ORDER BY h.历史编号");
    return bare(t, sql, spanBinds(span));
}

// The rate discounts' lines as the floor's read gives them: a line a history row, its charge a
// day (the amount due over the days stayed, kept to a tenth, when they are not 0), the list price
// (empty when 0) and the rate of the two to two places, half away from zero.
Checked rateDiscountCheck(const dw::DataStore &, const Reads &reads)
{
    Read mapped;
    mapped.names = QStringLiteral("krbh 姓名 lb fjmc fj yfj zk sqr").split(QLatin1Char(' '));
    for (const QVariantList &row : reads.reads.value(0).rows) {
        const Money list = Money::fromVariant(row.at(5));
        QVariant paid, rate;
        if (!row.at(4).isNull()) {
            const qint64 tenths = row.at(7).isNull() ? 0 : std::llround(row.at(7).toDouble() * 10.0);
            const Money due = Money::fromVariant(row.at(4));
            const Money perDay = tenths == 0 ? due : due.times(10, tenths);
            paid = moneyValue(perDay);
            if (!list.isZero())
                rate = moneyValue(perDay.times(100, list.cents()));
        }
        mapped.rows << QVariantList{row.at(0), row.at(1), row.at(2), row.at(3), paid,
                                    list.isZero() ? QVariant() : moneyValue(list), rate, row.at(6)};
    }
    return mapped;
}

// Revenue by room, bare: the settled stays checked out in the span, grouped by room.
Reads bareRevenueByRoom(Transaction &t, const reports::Span &span)
{
    const QString sql = QStringLiteral("SELECT 房间名称, MIN(规格名称) AS 规格名称, SUM(应付价格) AS f_应付价格, SUM(实住天数) AS f_实住天数, "
                                       "COUNT(*) AS f_总人次 FROM 客房客人入住历史表 "
                                       "WHERE 已结账 = 1 AND 退房时间 BETWEEN ? AND ? GROUP BY 房间名称 ORDER BY 房间名称");
    return bare(t, sql, spanBinds(span));
}

// Revenue by room as the floor's read gives it: a line a room, with the average of its amount
// over its units (to the cent; 0 without units).
Checked revenueByRoomCheck(const dw::DataStore &, const Reads &reads)
{
    Read mapped;
    mapped.names = QStringLiteral("房间名称 规格名称 应付价格 实住天数 总人次 均价").split(QLatin1Char(' '));
    for (const QVariantList &row : reads.reads.value(0).rows) {
        const Money amount = Money::fromVariant(row.at(2)), units = Money::fromVariant(row.at(3));
        mapped.rows << (row + QVariantList{moneyValue(units.cents() <= 0 ? Money() : amount.times(100, units.cents()))});
    }
    return mapped;
}

// The complimentary rooms, bare: the stays settled in the span at no charge (折扣 0 or none), the
// lines, read once; the first line of each guest and room pair (by a window over the pairs)
// with the settled other charges of the pair over all time, each a look-up of the pair.
Reads bareComplimentary(Transaction &t, const reports::Span &span)
{
    const QString extra = QStringLiteral("CASE WHEN c.k = 1 THEN (SELECT SUM(a.%1) FROM 附加费用表 a WHERE a.客人编号 = c.客人编号 "
                                         "AND a.房间名称 = c.房间名称 AND a.结账 = 1) END");
    const QString sql = QStringLiteral(
        "SELECT c.历史编号, c.房间名称 AS fjmc, c.规格名称, c.客人编号 AS krbh, c.姓名, c.退房处理服务员, c.入住时间, c.退房时间, "
        "c.结帐时间, c.实住天数 AS f_实住天数, c.折扣, c.预定价格, c.应付价格 AS f_应付价格, c.已结账, c.记价方式, c.预付款, c.说明, "
        "%1 AS f_dhf, %2 AS f_cyf, %3 AS f_zf FROM ("
        "SELECT h.历史编号, h.房间名称, h.规格名称, h.客人编号, h.姓名, h.退房处理服务员, h.入住时间, h.退房时间, h.结帐时间, "
        "h.实住天数, h.折扣, h.预定价格, h.应付价格, h.已结账, h.记价方式, h.预付款, h.说明, "
        "ROW_NUMBER() OVER (PARTITION BY h.客人编号, h.房间名称 ORDER BY h.结帐时间, h.历史编号) AS k "
        "FROM 客房客人入住历史表 h WHERE h.结帐时间 BETWEEN ? AND ? AND (h.折扣 = 0 OR h.折扣 IS NULL)) c "
        "ORDER BY c.结帐时间, c.历史编号")
                            .arg(extra.arg(QStringLiteral("电话费")), extra.arg(QStringLiteral("餐饮费")), extra.arg(QStringLiteral("杂费")));
    return bare(t, sql, spanBinds(span), true);
}

// The guests who left in the span paying by cash, bank card, one-card or a combination.
const QString kLeftPaying = QStringLiteral("g.离开 = 1 AND g.离开时间 BETWEEN ? AND ? AND g.付费方式 IN (1, 5, 6, 7)");

// The guest check-out summary, bare: the leaving guests' stay rows, each with the settled extras
// of its guest and room summed; their room changes with the settled extras of the room left; the
// sign bills paid off in the span with their guest's name.
Reads bareGuestCheckout(Transaction &t, const reports::Span &span)
{
    const QString stays =
        QStringLiteral("SELECT g.客人编号, g.姓名, g.离开时间, g.付费方式, g.xj, g.ykt, g.yhk, "
                       "h.房间名称, h.入住时间, h.退房时间, h.实住天数, h.应付价格 AS f_kff, SUM(x.电话费), SUM(x.餐饮费), SUM(x.杂费) "
                       "FROM 客人信息表 g JOIN 客房客人入住历史表 h ON h.客人编号 = g.客人编号 "
                       "LEFT JOIN 附加费用表 x ON x.客人编号 = h.客人编号 AND x.房间名称 = h.房间名称 AND x.结账 = 1 "
                       "WHERE %1 GROUP BY g.客人编号, h.历史编号 ORDER BY g.离开时间, g.客人编号, h.入住时间, h.历史编号")
            .arg(kLeftPaying);
    const QString changes =
        QStringLiteral("SELECT c.krbh, c.new_fjh, c.old_fjh, MIN(c.sj), SUM(x.电话费), SUM(x.餐饮费), SUM(x.杂费) "
                       "FROM 客人信息表 g JOIN 客人换房表 c ON c.krbh = g.客人编号 "
                       "LEFT JOIN 附加费用表 x ON x.客人编号 = c.krbh AND x.房间名称 = c.old_fjh AND x.结账 = 1 "
                       "WHERE %1 GROUP BY c.krbh, c.new_fjh, c.old_fjh")
            .arg(kLeftPaying);
    const QString bills = QStringLiteral("SELECT s.客人编号, g.姓名, s.房间号, s.结账日期, s.签单金额 "
                                         "FROM 签单结账表 s LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 "
                                         "WHERE s.已结账 = 1 AND s.结账日期 BETWEEN ? AND ? ORDER BY s.结账日期");
    const QVariantList binds = spanBinds(span);
    return bareAll(t, {{stays, binds}, {changes, binds}, {bills, binds}});
}

// The guest check-out summary's lines as the floor's reads give them: for a guest paying by one
// kind a line a stay row, his room's settled extras on his first row there, the row's total under
// the kind's column, followed by the room he left for it (his first change into it) when that
// room has settled extras and no row of his own; one line a guest paying combined, his rooms the
// latest first; then a line a sign bill paid off, as cash.
Checked guestCheckoutCheck(const dw::DataStore &, const Reads &reads)
{
    enum { krbh, xm, fjmc, rzsj, tfsj, jzsj, szts, kff, dhf, cyf, zf, xj, ykt, yhk, hj, columns };
    Read mapped;
    mapped.names = QStringLiteral("krbh xm fjmc rzsj tfsj jzsj szts kff dhf cyf zf xj ykt yhk hj").split(QLatin1Char(' '));
    using Key = std::pair<QString, QString>;  // guest, room
    const auto extrasOf = [](const QVariantList &row, int first) {
        return std::array<Money, 3>{Money::fromVariant(row.at(first)), Money::fromVariant(row.at(first + 1)),
                                    Money::fromVariant(row.at(first + 2))};
    };
    QHash<Key, std::pair<QDateTime, QVariantList>> firstChange;  // into a room: when, the change
    for (const QVariantList &row : reads.reads.value(1).rows) {
        const Key key{row.at(0).toString(), row.at(1).toString()};
        const QDateTime at = Dialect::toDateTime(row.at(3));
        const auto it = firstChange.constFind(key);
        if (it == firstChange.cend() || at < it->first)
            firstChange.insert(key, {at, row});
    }
    const auto paid = [](QVariantList &line, qint64 kind, const QVariant &total) {
        line[xj] = kind == 1 ? total : moneyValue(Money());
        line[yhk] = kind == 5 ? total : moneyValue(Money());
        line[ykt] = kind == 6 ? total : moneyValue(Money());
        line[hj] = total;
    };
    const QList<QVariantList> &stays = reads.reads.value(0).rows;
    for (qsizetype first = 0; first < stays.size();) {
        qsizetype end = first;
        while (end < stays.size() && stays.at(end).at(0) == stays.at(first).at(0))
            ++end;
        const QVariantList &guest = stays.at(first);
        const qint64 kind = guest.at(3).toLongLong();
        QVariantList line(columns);
        line[krbh] = guest.at(0).toString();
        line[xm] = guest.at(1);
        line[jzsj] = guest.at(2);
        QSet<QString> rooms;
        for (qsizetype i = first; i < end; ++i)
            rooms.insert(stays.at(i).at(7).toString());
        QSet<QString> seen;
        QStringList roomsLatestFirst;
        Money charges;
        bool chargesKnown = true;
        std::array<Money, 3> all{};
        for (qsizetype i = first; i < end; ++i) {
            const QVariantList &stay = stays.at(i);
            const QString room = stay.at(7).toString();
            std::array<Money, 3> extras{};
            if (!seen.contains(room))
                extras = extrasOf(stay, 12);
            seen.insert(room);
            if (kind == 7) {
                roomsLatestFirst.prepend(room);
                chargesKnown = chargesKnown && !stay.at(11).isNull();
                charges += Money::fromVariant(stay.at(11));
                for (int e = 0; e < 3; ++e)
                    all[e] += extras[e];
                continue;
            }
            QVariantList row = line;
            row[fjmc] = room;
            row[rzsj] = stay.at(8);
            row[tfsj] = stay.at(9);
            row[szts] = stay.at(10).isNull() ? QVariant() : QVariant(qint64(std::llround(stay.at(10).toDouble())));
            row[kff] = stay.at(11);
            row[dhf] = moneyValue(extras[0]);
            row[cyf] = moneyValue(extras[1]);
            row[zf] = moneyValue(extras[2]);
            paid(row, kind, stay.at(11).isNull() ? QVariant()
                                                  : moneyValue(Money::fromVariant(stay.at(11)) + extras[0] + extras[1] + extras[2]));
            mapped.rows << row;
            const auto change = firstChange.constFind({guest.at(0).toString(), room});
            if (change == firstChange.cend())
                continue;
            const QVariantList &moved = change->second;
            const std::array<Money, 3> left = extrasOf(moved, 4);
            const Money leftTotal = left[0] + left[1] + left[2];
            if (moved.at(2).toString().isEmpty() || rooms.contains(moved.at(2).toString()) || leftTotal.isZero())
                continue;
            QVariantList leftRow = line;
            leftRow[fjmc] = moved.at(2).toString();
            leftRow[tfsj] = moved.at(3);
            leftRow[kff] = moneyValue(Money());
            leftRow[dhf] = moneyValue(left[0]);
            leftRow[cyf] = moneyValue(left[1]);
            leftRow[zf] = moneyValue(left[2]);
            paid(leftRow, kind, moneyValue(leftTotal));
            mapped.rows << leftRow;
        }
        if (kind == 7) {
            line[fjmc] = roomsLatestFirst.join(QLatin1Char(';'));
            line[kff] = chargesKnown ? moneyValue(charges) : QVariant();
            line[dhf] = moneyValue(all[0]);
            line[cyf] = moneyValue(all[1]);
            line[zf] = moneyValue(all[2]);
            const Money cash = Money::fromVariant(guest.at(4)), oneCard = Money::fromVariant(guest.at(5)),
                        card = Money::fromVariant(guest.at(6));
            line[xj] = moneyValue(cash);
            line[ykt] = moneyValue(oneCard);
            line[yhk] = moneyValue(card);
            line[hj] = moneyValue(cash + oneCard + card);
            mapped.rows << line;
        }
        first = end;
    }
    for (const QVariantList &bill : reads.reads.value(2).rows) {
        QVariantList line(columns);
        line[krbh] = bill.at(0);
        line[xm] = bill.at(1);
        line[fjmc] = bill.at(2);
        line[jzsj] = bill.at(3);
        paid(line, 1, moneyValue(Money::fromVariant(bill.at(4))));
        mapped.rows << line;
    }
    return mapped;
}

// The business income statistics, bare: the rows behind its sums as they stand, the leaving
// guests (kinds 1, 2, 5, 6, 7) with each of their stay rows and each of their settled extras rows,
// the sign bills paid off in the span with their guest's category, the hourly stays settled in it
// and the settled extras of their rooms booked in it. Its lines are reckoned from them after the
// timing (businessIncomeCheck).
Reads bareBusinessIncome(Transaction &t, const reports::Span &span)
{
    const QString leaving = QStringLiteral("g.离开 = 1 AND g.离开时间 BETWEEN ? AND ? AND g.付费方式 IN (1, 2, 5, 6, 7)");
    // PostgreSQL hashes whole charge tables for the joins: there each guest's stays and extras are
    // summed through the guest's index by LATERAL, in one statement.
    const bool postgres = t.dialect().backend() == Dialect::Backend::Postgres;
    const QString stays =
        (postgres ? QStringLiteral("SELECT g.客人编号, g.客人类别, g.付费方式, g.xj, g.ykt, g.qd, g.yhk, h.je, "
                                   "f.dh, f.cy, f.za FROM 客人信息表 g "
                                   "CROSS JOIN LATERAL (SELECT SUM(h.应付价格) AS je FROM 客房客人入住历史表 h WHERE h.客人编号 = g.客人编号) h "
                                   "CROSS JOIN LATERAL (SELECT SUM(f.电话费) AS dh, SUM(f.餐饮费) AS cy, SUM(f.杂费) AS za "
                                   "FROM 附加费用表 f WHERE f.客人编号 = g.客人编号 AND f.结账 = 1) f WHERE %1")
                  : QStringLiteral("SELECT g.客人编号, g.客人类别, g.付费方式, g.xj, g.ykt, g.qd, g.yhk, h.应付价格 "
                                   "FROM 客人信息表 g LEFT JOIN 客房客人入住历史表 h ON h.客人编号 = g.客人编号 WHERE %1"))
            .arg(leaving);
    const QString extras = QStringLiteral("SELECT f.客人编号, f.电话费, f.餐饮费, f.杂费 "
                                          "FROM 客人信息表 g JOIN 附加费用表 f ON f.客人编号 = g.客人编号 WHERE f.结账 = 1 AND %1")
                               .arg(leaving);
    const QString bills = QStringLiteral("SELECT g.客人类别, s.签单金额 FROM 签单结账表 s LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 "
                                         "WHERE s.已结账 = 1 AND s.结账日期 BETWEEN ? AND ?");
    const QString hourly = QStringLiteral("SELECT h.应付价格 FROM 客房客人入住历史表 h "
                                          "WHERE h.结帐时间 BETWEEN ? AND ? AND h.已结账 + 0 = 1 AND h.记价方式 = '0'");
    const QString hourlyExtras = QStringLiteral("SELECT f.电话费, f.餐饮费, f.杂费 FROM 附加费用表 f "
                                                "JOIN 客房客人入住历史表 h ON h.客人编号 = f.客人编号 AND h.房间名称 = f.房间名称 "
                                                "WHERE f.结账日期 BETWEEN ? AND ? AND f.结账 = 1 AND h.记价方式 = '0'");
    const QVariantList binds = spanBinds(span);
    QList<Statement> statements{{stays, binds}};
    if (!postgres)
        statements.append({extras, binds});
    return bareAll(t, statements + QList<Statement>{{bills, binds}, {hourly, binds}, {hourlyExtras, binds}});
}

// The business income statistics' lines as the floor's reads give them: each guest's room
// charges and extras summed, his payment under his kind's column (a combined one by its shares);
// the 汇总 line of all guests (消费总金额 the payments), after an empty line those of 团体 and of
// the others (消费总金额 the charges), each with the bills paid off of its category (团体, 散客;
// all on 汇总) and 实收 = 消费总金额 − 挂帐 + the bills; after an empty line the hourly stays' room
// fees and extras. No line when no guest left and no bill was paid off.
Checked businessIncomeCheck(const dw::DataStore &, const Reads &reads)
{
    enum { lb, kff, dhf, cyf, zf, xj, gz, ykt, yhk, hj, qdjz, ysje, columns };
    Read mapped;
    mapped.names = QStringLiteral("lb kff dhf cyf zf xj gz ykt yhk hj qdjz ysje").split(QLatin1Char(' '));
    // The guests' extras in their own read on the embedded database, in the guests' on PostgreSQL.
    const bool extrasApart = reads.reads.size() == 5;
    struct Guest {
        QString category;
        qint64 kind = 0;
        std::array<Money, 4> shares{};  // xj, ykt, qd, yhk
        std::array<Money, 4> charges{};  // kff, dhf, cyf, zf
    };
    QMap<QString, Guest> guests;
    for (const QVariantList &row : reads.reads.value(0).rows) {
        Guest &g = guests[row.at(0).toString()];
        g.category = row.at(1).toString();
        g.kind = row.at(2).toLongLong();
        for (int s = 0; s < 4; ++s)
            g.shares[s] = Money::fromVariant(row.at(3 + s));
        for (int c = 0; c < (extrasApart ? 1 : 4); ++c)
            g.charges[c] += Money::fromVariant(row.at(7 + c));
    }
    if (extrasApart) {
        for (const QVariantList &row : reads.reads.value(1).rows) {
            Guest &g = guests[row.at(0).toString()];
            for (int c = 1; c < 4; ++c)
                g.charges[c] += Money::fromVariant(row.at(c));
        }
    }
    const int bills = extrasApart ? 2 : 1;
    Money paidOff, paidOffGroup, paidOffIndividual;
    for (const QVariantList &row : reads.reads.value(bills).rows) {
        const Money amount = Money::fromVariant(row.at(1));
        paidOff += amount;
        if (row.at(0).toString() == QStringLiteral("团体"))
            paidOffGroup += amount;
        if (row.at(0).toString() == QStringLiteral("散客"))
            paidOffIndividual += amount;
    }
    QVariantList all(columns), group(columns), individual(columns);
    std::array<Money, 12> sums{}, groupSums{}, individualSums{};  // by column
    for (const Guest &g : std::as_const(guests)) {
        std::array<Money, 12> &category = g.category == QStringLiteral("团体") ? groupSums : individualSums;
        const Money consumed = g.charges[0] + g.charges[1] + g.charges[2] + g.charges[3];
        std::array<Money, 12> figures{};
        for (int c = 0; c < 4; ++c)
            figures[kff + c] = g.charges[c];
        switch (g.kind) {
        case 1: figures[xj] = consumed; break;
        case 2: figures[gz] = consumed; break;
        case 5: figures[yhk] = consumed; break;
        case 6: figures[ykt] = consumed; break;
        default:
            figures[xj] = g.shares[0];
            figures[ykt] = g.shares[1];
            figures[gz] = g.shares[2];
            figures[yhk] = g.shares[3];
        }
        for (int c = kff; c <= yhk; ++c) {
            sums[c] += figures[c];
            category[c] += figures[c];
        }
    }
    sums[hj] = sums[xj] + sums[gz] + sums[ykt] + sums[yhk];
    for (std::array<Money, 12> *category : {&groupSums, &individualSums})
        (*category)[hj] = (*category)[kff] + (*category)[dhf] + (*category)[cyf] + (*category)[zf];
    sums[qdjz] = paidOff;
    groupSums[qdjz] = paidOffGroup;
    individualSums[qdjz] = paidOffIndividual;
    const auto line = [&](const QString &label, std::array<Money, 12> figures, bool payments) {
        QVariantList row(columns);
        row[lb] = label;
        figures[ysje] = figures[hj] - figures[gz] + figures[qdjz];
        for (int c = kff; c <= ysje; ++c) {
            if (payments || c <= zf || c == hj)
                row[c] = moneyValue(figures[c]);
        }
        mapped.rows << row;
    };
    if (!guests.isEmpty() || !paidOff.isZero()) {
        line(QStringLiteral("汇总"), sums, true);
        mapped.rows << QVariantList(columns);
        line(QStringLiteral("团体"), groupSums, true);
        line(QStringLiteral("散客"), individualSums, true);
        mapped.rows << QVariantList(columns);
        std::array<Money, 12> hourly{};
        for (const QVariantList &row : reads.reads.value(bills + 1).rows)
            hourly[kff] += Money::fromVariant(row.at(0));
        for (const QVariantList &row : reads.reads.value(bills + 2).rows) {
            for (int c = 0; c < 3; ++c)
                hourly[dhf + c] += Money::fromVariant(row.at(c));
        }
        hourly[hj] = hourly[kff] + hourly[dhf] + hourly[cyf] + hourly[zf];
        line(QStringLiteral("钟点房"), hourly, false);
    }
    return mapped;
}

// The operators' performance, bare: the operators (the lines), and each of the four tables' rows
// of the span counted or summed per operator's name, one grouping each.
Reads bareOperatorPerformance(Transaction &t, const reports::Span &span)
{
    const QVariantList binds = spanBinds(span);
    return bareAll(
        t, {{QStringLiteral("SELECT 姓名 FROM 操作员工表"), {}},
            {QStringLiteral("SELECT 入住处理服务员, COUNT(*) AS f_kfcs FROM 客房客人入住表 WHERE 入住时间 BETWEEN ? AND ? "
                            "GROUP BY 入住处理服务员"),
             binds},
            {QStringLiteral("SELECT 开房处理服务员, COUNT(*) AS f_kfcs FROM 客房客人入住历史表 WHERE 入住时间 BETWEEN ? AND ? "
                            "GROUP BY 开房处理服务员"),
             binds},
            {QStringLiteral("SELECT 退房处理服务员, COUNT(*) AS f_tfcs FROM 客房客人入住历史表 WHERE 退房时间 BETWEEN ? AND ? "
                            "GROUP BY 退房处理服务员"),
             binds},
            {QStringLiteral("SELECT 操作人员, SUM(预付款) AS f_skyj, SUM(营业款) AS f_skyy FROM 期内发生明细表 WHERE 发生时间 BETWEEN ? AND ? "
                            "GROUP BY 操作人员"),
             binds}});
}

// The operators' performance lines as the floor's reads give them: a line an operator (by name),
// the stays opened in the span (open ones and history rows), those closed, the deposits and the
// takings he handled, and the two added.
Checked operatorPerformanceCheck(const dw::DataStore &, const Reads &reads)
{
    Read mapped;
    mapped.names = QStringLiteral("yyyxm kfcs tfcs skyj skyy zje").split(QLatin1Char(' '));
    QHash<QString, qint64> opened, closed;
    for (int read = 1; read <= 2; ++read) {
        for (const QVariantList &row : reads.reads.value(read).rows)
            opened[row.at(0).toString()] += row.at(1).toLongLong();
    }
    for (const QVariantList &row : reads.reads.value(3).rows)
        closed[row.at(0).toString()] += row.at(1).toLongLong();
    QHash<QString, std::pair<Money, Money>> handled;  // deposits, takings
    for (const QVariantList &row : reads.reads.value(4).rows)
        handled[row.at(0).toString()] = {Money::fromVariant(row.at(1)), Money::fromVariant(row.at(2))};
    for (const QVariantList &row : reads.reads.value(0).rows) {
        const QString name = row.at(0).toString();
        const auto [deposits, takings] = handled.value(name);
        mapped.rows << QVariantList{name, opened.value(name), closed.value(name), moneyValue(deposits), moneyValue(takings),
                                    moneyValue(deposits + takings)};
    }
    return mapped;
}

// A run that takes longer than this is not repeated: its one time is reported with one of the
// bare SQL, so that a report gone slow still gives its figure in reasonable time.
constexpr qint64 kRepeatBelowMs = 20000;

using Options = shift_history::Options;

// One report: its builder filling `store` (false on a failed read) against its bare SQL, whose
// figures must be the report's (and pass `check`, when given).
void measureReport(const QString &backend, int rounds, const QString &report, dw::DataStore &store,
                   const std::function<bool()> &build, const std::function<Reads()> &bareWork,
                   bench::Covers covers = bench::Covers::Other, const Check &check = {})
{
    if (!report.contains(reportFilter()))
        return;
    bool failed = false;
    Reads bareReads;
    const bench::Timing timing = bench::measureAgainstBareUnlessSlow(
        rounds, kRepeatBelowMs,
        [&] {
            failed = !build() || failed;
            return int(store.rowCount());
        },
        [&] { bareReads = bareWork(); });
    bench::report(backend, report, QStringLiteral("build"), timing, covers);
    if (failed)
        bench::sayFailure(backend, report, QStringLiteral("the report's build failed: ") + db::sqlca().sqlerrtext);
    if (bareReads.failed)
        bench::sayFailure(backend, report, QStringLiteral("the bare SQL failed"));
    if (!failed && !bareReads.failed)
        sameFigures(backend, report, store, bareReads, check);
    else
        anyFailed() = true;
    table() << bench::Measured{report, backend, timing};
}

// The occupancy reports' stays, bare, in two forms of one statement each over the history rows
// and the stays in house overlapping the span, each with its room's type and, for the analysis,
// whether its guest is of a group (the guests joined on the embedded database and looked up stay
// by stay on PostgreSQL, where a join hashes the whole guest table; the rates read no guest;
// COALESCE keeps the embedded database on the 退房时间 index). "rows": a row a stay, its arrival
// and departure (none for a stay in house). "walks": the stays counted by what their walks visit,
// as the server reckons it from how their days and times of day compare with each other and with
// the span's bounds: the walk's first and last day (days after the span start's), the last day's
// halves (by leavetime and moreleavetime on the departure day of a stay that began on an earlier
// day, else 2), the type and the group. Then the rooms in service by type and the room types.
enum class StaysForm { Rows, Walks };

Reads bareOccupiedStays(Transaction &t, const reports::Span &span, StaysForm form, const occupancy_days::CheckOutTimes &times,
                        occupancy_days::Guests guests)
{
    const bool postgres = t.dialect().backend() == Dialect::Backend::Postgres;
    const bool counted = guests == occupancy_days::Guests::Counted;
    const QString group = !counted ? QString()
                          : postgres ? QStringLiteral(", (SELECT CASE WHEN g.客人类别 = '团体' THEN 1 ELSE 0 END FROM 客人信息表 g "
                                                      "WHERE g.客人编号 = x.客人编号) AS grp")
                                     : QStringLiteral(", CASE WHEN g.客人类别 = '团体' THEN 1 ELSE 0 END AS grp");
    const QString joins = QStringLiteral("%1 LEFT JOIN 客房信息表 r ON r.房间名称 = x.房间名称")
                              .arg(counted && !postgres ? QStringLiteral(" LEFT JOIN 客人信息表 g ON g.客人编号 = x.客人编号") : QString());
    const QString end = Dialect::canonical(span.end);
    const QVariantList binds{end, Dialect::canonical(span.start), end};
    const QString rows = QStringLiteral("SELECT x.入住时间 AS arrived, x.退房时间 AS departed, r.规格名称 AS type%1 FROM 客房客人入住历史表 x%2 "
                                        "WHERE COALESCE(x.入住时间, x.入住时间) < ? AND x.退房时间 > ? UNION ALL "
                                        "SELECT x.入住时间, NULL, r.规格名称%1 FROM 客房客人入住表 x%2 WHERE x.入住时间 < ?")
                             .arg(group, joins);
    Reads stays;
    if (form == StaysForm::Rows) {
        stays = bare(t, rows, binds);
    } else {
        // Days after the span start's, times of day, and the span's bounds with the two settings.
        const auto day = [&](const QString &e) {
            return postgres ? QStringLiteral("(CAST(%1 AS DATE) - CAST(p.s AS DATE))").arg(e)
                            : QStringLiteral("(CAST(julianday(%1) + 0.5 AS INTEGER) - CAST(julianday(p.s) + 0.5 AS INTEGER))").arg(e);
        };
        const auto timeOf = [&](const QString &e) {
            return postgres ? QStringLiteral("CAST(%1 AS TIME)").arg(e) : QStringLiteral("substr(%1, 12, 8)").arg(e);
        };
        const QString bounds = postgres ? QStringLiteral("SELECT CAST(? AS TIMESTAMP) AS s, CAST(? AS TIMESTAMP) AS e, "
                                                         "CAST(? AS TIME) AS lb, CAST(? AS TIME) AS lu")
                                        : QStringLiteral("SELECT ? AS s, ? AS e, ? AS lb, ? AS lu");
        // PostgreSQL's LEAST passes over a null (a stay in house); the embedded database's min() does not.
        const QString walkStart = postgres ? QStringLiteral("GREATEST(x.arrived, p.s)") : QStringLiteral("max(x.arrived, p.s)");
        const QString walkEnd = postgres ? QStringLiteral("LEAST(x.departed, p.e)")
                                         : QStringLiteral("CASE WHEN x.departed IS NULL OR x.departed > p.e THEN p.e ELSE x.departed END");
        const QString grp = counted ? QStringLiteral(", grp") : QString();
        const QString sql =
            QStringLiteral("SELECT first_day, last_day, CASE WHEN departed_day = last_day AND arrived_day <> last_day THEN part ELSE 2 END "
                           "AS share, type, COUNT(*) AS n%1 FROM (SELECT arrived_day, departed_day, first_day, %11(first_day, end_day - early) "
                           "AS last_day, part, type%1 FROM (SELECT %2 AS arrived_day, "
                           "%3 AS departed_day, %4 AS first_day, %5 AS end_day, CASE WHEN %6 < %7 THEN 1 ELSE 0 END AS early, "
                           "CASE WHEN %8 <= p.lb THEN 0 WHEN %8 <= p.lu THEN 1 ELSE 2 END AS part, x.type%1 FROM (%9) x CROSS JOIN (%10) p) q) "
                           "z GROUP BY first_day, last_day, share, type%1")
                .arg(grp, day(QStringLiteral("x.arrived")), day(QStringLiteral("x.departed")), day(walkStart), day(walkEnd),
                     timeOf(walkEnd), timeOf(walkStart), timeOf(QStringLiteral("x.departed")), rows)
                .arg(bounds, postgres ? QStringLiteral("GREATEST") : QStringLiteral("max"));
        const QTime leaveBy = times.leaveBy.value_or(QTime(12, 0)), lateUntil = times.lateUntil.value_or(QTime(18, 0));
        stays = bare(t, sql,
                     binds + QVariantList{Dialect::canonical(span.start), end, leaveBy.toString(QStringLiteral("HH:mm:ss")),
                                          lateUntil.toString(QStringLiteral("HH:mm:ss"))});
    }
    const Reads rooms = bare(t, QStringLiteral("SELECT 规格名称, COUNT(*) FROM 客房信息表 WHERE 当前状态 IN (0, 1, 2) GROUP BY 规格名称"), {});
    const Reads types = bare(t, QStringLiteral("SELECT 规格名称 FROM 客房规格表"), {});
    return stays + rooms + types;
}

// The occupied room-days of the stays the bare SQL read, walked here (the halves of each day by
// room type; the whole days of groups and of the others), one line each that is not 0, for the
// span cut to the server's time: "day|type|halves", "group|days", "others|days".
struct Days {
    QMap<QDate, QMap<QString, qint64>> halves;
    qint64 groupDays = 0;
    qint64 otherDays = 0;
};

QStringList linesOf(const Days &days)
{
    QStringList lines;
    for (auto day = days.halves.cbegin(); day != days.halves.cend(); ++day) {
        for (auto type = day->cbegin(); type != day->cend(); ++type) {
            if (type.value() != 0)
                lines << QStringLiteral("%1|%2|%3").arg(day.key().toString(Qt::ISODate), type.key()).arg(type.value());
        }
    }
    return lines << QStringLiteral("group|%1").arg(days.groupDays) << QStringLiteral("others|%1").arg(days.otherDays);
}

// A time of day to the second, as PostgreSQL gives it or as the embedded database's text holds it.
QTime secondOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QTime time = value.typeId() == QMetaType::QTime ? value.toTime()
                                                          : QTime::fromString(value.toString().left(8), QStringLiteral("HH:mm:ss"));
    return QTime(time.hour(), time.minute(), time.second());
}

// "rows": each stay walked from its first moment in the cut a day at a time, at that moment's
// time of day, while the moment is not after the stay's end in the cut (at least its first day).
// "walks": each count of walks from its first day to its last, 2 halves a day but the last.
Days walkedDays(const Read &stays, StaysForm form, const reports::Span &cut, const occupancy_days::CheckOutTimes &times)
{
    const QTime leaveBy = times.leaveBy.value_or(QTime(12, 0)), lateUntil = times.lateUntil.value_or(QTime(18, 0));
    Days days;
    for (const QVariantList &row : stays.rows) {
        const QString type = row.at(form == StaysForm::Rows ? 2 : 3).toString();
        const qsizetype groupColumn = form == StaysForm::Rows ? 3 : 5;
        const bool group = row.size() > groupColumn && row.at(groupColumn).toLongLong() == 1;
        qint64 &wholeDays = group ? days.groupDays : days.otherDays;
        if (form == StaysForm::Walks) {
            const QDate first = cut.start.date().addDays(row.at(0).toLongLong()), last = cut.start.date().addDays(row.at(1).toLongLong());
            const qint64 lastDay = row.at(2).toLongLong(), count = row.at(4).toLongLong();
            for (QDate day = first; day <= last; day = day.addDays(1)) {
                const qint64 share = day == last ? lastDay : 2;
                days.halves[day][type] += share * count;
                if (share == 2)
                    wholeDays += count;
            }
            continue;
        }
        const QDateTime at = Dialect::toDateTime(row.at(0)), left = Dialect::toDateTime(row.at(1));
        const QDateTime arrived(at.date(), secondOf(at.time()));
        QDateTime departed;
        qint64 lastDay = 2;
        if (left.isValid()) {
            departed = QDateTime(left.date(), secondOf(left.time()));
            lastDay = left.time() <= leaveBy ? 0 : left.time() <= lateUntil ? 1 : 2;
        }
        const QDateTime until = departed.isValid() ? std::min(cut.end, departed) : cut.end;
        QDateTime moment = std::max(cut.start, arrived);
        do {
            const QDate day = moment.date();
            const qint64 share = departed.isValid() && day == departed.date() && day != arrived.date() ? lastDay : 2;
            days.halves[day][type] += share;
            if (share == 2)
                ++wholeDays;
            moment = moment.addDays(1);
        } while (moment <= until);
    }
    return days;
}

// The same lines of the program's reckoning.
QStringList linesOf(const occupancy_days::Occupancy &occupancy)
{
    Days days;
    for (auto day = occupancy.halves.cbegin(); day != occupancy.halves.cend(); ++day) {
        for (auto type = day->cbegin(); type != day->cend(); ++type)
            days.halves[day.key()][type.key()] = type.value();
    }
    days.groupDays = occupancy.groupDays;
    days.otherDays = occupancy.otherDays;
    return linesOf(days);
}

// halves / 2 of `rooms` over `days`, in hundredths of a percent, half up; 0 without rooms.
qint64 ratePercentCents(qint64 halves, qint64 rooms, qint64 days)
{
    const qint64 of = rooms * days;
    return of == 0 ? 0 : (2 * halves * 5000 + of) / (2 * of);
}

// What the occupancy floor read of the rooms: in service by type.
QHash<QString, qint64> roomsByType(const Reads &reads)
{
    QHash<QString, qint64> rooms;
    for (const QVariantList &row : reads.reads.value(1).rows)
        rooms[row.at(0).toString()] += row.at(1).toLongLong();
    return rooms;
}

QStringList roomTypes(const Reads &reads)
{
    QStringList types;
    for (const QVariantList &row : reads.reads.value(2).rows)
        types << row.at(0).toString();
    types.sort();
    return types;
}

// The stays' room-days walked from the floor's read (in `form`) against those the program
// reckons over the same span; the walked days, for the report's own figures.
Days checkedDays(const Reads &reads, StaysForm form, const reports::Span &span, const occupancy_days::CheckOutTimes &times,
                 occupancy_days::Guests guests, QStringList &differences)
{
    reports::Span cut = span;
    cut.end = std::min(cut.end, f_getdate());
    const Days days = walkedDays(reads.reads.value(0), form, cut, times);
    const auto program = occupancy_days::read(db::sqlca(), span, f_getdate(), occupancy_days::givenSettings(times), guests);
    differences += firstDifference(QStringLiteral("room-days"), program ? linesOf(*program) : QStringList{QStringLiteral("(not read)")},
                                   linesOf(days));
    return days;
}

// The room occupancy analysis, bare: the stays with their guests as above, and the fees and
// stays of the span by room type and by guest category.
Reads bareOccupancyAnalysis(Transaction &t, const reports::Span &span, StaysForm form, const occupancy_days::CheckOutTimes &times)
{
    const QVariantList bounds = spanBinds(span);
    const QStringList grouped{
        QStringLiteral("SELECT gg, SUM(ff) AS f_cyf FROM jd_gffb WHERE rzrq BETWEEN ? AND ? GROUP BY gg"),
        QStringLiteral("SELECT g.客人类别, SUM(f.ff) AS f_cyf FROM jd_gffb f, 客人信息表 g WHERE g.客人编号 = f.krbh "
                       "AND f.rzrq BETWEEN ? AND ? GROUP BY g.客人类别"),
        QStringLiteral("SELECT r.规格名称, COUNT(*) AS f_hcf FROM 客房客人入住历史表 h, 客房信息表 r WHERE r.房间名称 = h.房间名称 "
                       "AND h.退房时间 BETWEEN ? AND ? GROUP BY r.规格名称"),
        QStringLiteral("SELECT g.客人类别, COUNT(*) AS f_hcf FROM 客房客人入住历史表 h, 客人信息表 g WHERE g.客人编号 = h.客人编号 "
                       "AND h.退房时间 BETWEEN ? AND ? GROUP BY g.客人类别"),
    };
    Reads reads = bareOccupiedStays(t, span, form, times, occupancy_days::Guests::Counted);
    for (const QString &sql : grouped) {
        reads = reads + bare(t, sql, bounds);
    }
    for (const QString &sql : {QStringLiteral("SELECT r.规格名称, COUNT(*) AS f_hcf FROM 客房客人入住表 s, 客房信息表 r "
                                              "WHERE r.房间名称 = s.房间名称 GROUP BY r.规格名称"),
                               QStringLiteral("SELECT g.客人类别, COUNT(*) AS f_hcf FROM 客房客人入住表 s, 客人信息表 g "
                                              "WHERE g.客人编号 = s.客人编号 GROUP BY g.客人类别")}) {
        reads = reads + bare(t, sql, {});
    }
    return reads;
}

// The twelve whole months before the end, 00:00 of the first day to 23:59 of the last.
reports::Span yearBefore(const QDateTime &end)
{
    const reports::Span last = monthBefore(end);
    return {QDateTime(last.start.date().addMonths(-11), QTime(0, 0)), last.end};
}

// The analysis' lines as the floor's reads give them over the span's `dayCount` days: a line of
// each type and of each category, its room-days, rate, stays (closed and open), room fees and
// their average a room-day.
Read analysisLines(const Reads &reads, const Days &days, int dayCount)
{
    const QHash<QString, qint64> rooms = roomsByType(reads);
    qint64 allRooms = 0;
    for (const qint64 n : rooms)
        allRooms += n;
    // The grouped reads after the stays, the rooms and the types: fees by type and by category,
    // closed stays by type and by category, open stays by type and by category.
    const auto byKey = [&](int read) {
        QHash<QString, Money> sums;
        for (const QVariantList &row : reads.reads.value(read).rows)
            sums[row.at(0).toString()] += Money::fromVariant(row.at(1));
        return sums;
    };
    const QHash<QString, Money> typeFees = byKey(3), categoryFees = byKey(4), typeClosed = byKey(5),
                                categoryClosed = byKey(6), typeOpen = byKey(7), categoryOpen = byKey(8);
    Read mapped;
    mapped.names = QStringLiteral("lb zff dhf hcf cyf zf").split(QLatin1Char(' '));
    const auto line = [&](const QString &label, qint64 halves, qint64 roomCount, Money stays, Money fees) {
        const Money average = halves == 0 ? Money() : fees.times(2, halves);
        mapped.rows << QVariantList{label, moneyValue(Money::fromCents(halves * 50)),
                                    moneyValue(Money::fromCents(ratePercentCents(halves, roomCount, dayCount))), moneyValue(stays),
                                    moneyValue(fees), moneyValue(average)};
    };
    for (const QString &type : roomTypes(reads)) {
        qint64 halves = 0;
        for (const QMap<QString, qint64> &day : days.halves)
            halves += day.value(type);
        line(type, halves, rooms.value(type), typeClosed.value(type) + typeOpen.value(type), typeFees.value(type));
    }
    for (const QString &category : {QStringLiteral("团体"), QStringLiteral("散客")}) {
        const qint64 halves = 2 * (category == QStringLiteral("团体") ? days.groupDays : days.otherDays);
        line(category, halves, allRooms, categoryClosed.value(category) + categoryOpen.value(category), categoryFees.value(category));
    }
    return mapped;
}

// The rates by month and type as the floor's reads give them: a month's halves over its rooms
// and its whole length.
Read rateLines(const Reads &reads, const Days &days, const reports::Span &span)
{
    const QHash<QString, qint64> rooms = roomsByType(reads);
    Read mapped;
    mapped.names = QStringLiteral("rq gg rzl").split(QLatin1Char(' '));
    for (QDate month(span.start.date().year(), span.start.date().month(), 1); month <= span.end.date(); month = month.addMonths(1)) {
        for (const QString &type : roomTypes(reads)) {
            qint64 halves = 0;
            for (QDate day = std::max(month, span.start.date()); day <= span.end.date() && day.month() == month.month();
                 day = day.addDays(1))
                halves += days.halves.value(day).value(type);
            mapped.rows << QVariantList{month.toString(QStringLiteral("yyMM")), type,
                                        moneyValue(Money::fromCents(ratePercentCents(halves, rooms.value(type), month.daysInMonth())))};
        }
    }
    return mapped;
}

// The occupancy analysis for a month and the occupancy rate by month over a year split by room
// type, each with its reading of the stays (with their guests for the analysis): the floor's form
// of the stays the fastest on its span; every form's room-days checked against the program's.
void measureOccupancy(const QString &backend, int rounds, const QDateTime &end, const reports::Heading &heading)
{
    using occupancy_days::Guests;
    Transaction &sqlca = db::sqlca();
    const occupancy_days::CheckOutTimes times{kLeaveBy, kLateUntil};
    const occupancy_days::CheckOutSettings settings = occupancy_days::givenSettings(times);
    reports::Span year = yearBefore(end);
    year.end = std::min(year.end, f_getdate());
    reports::Span month = monthBefore(end);
    month.end = std::min(month.end, f_getdate());
    if (!QStringLiteral("occupancy analysis, 1 month").contains(reportFilter())
        && !QStringLiteral("occupancy rate, 1 year by month by type").contains(reportFilter()))
        return;
    const QList<std::pair<QString, StaysForm>> forms{{QStringLiteral("rows"), StaysForm::Rows},
                                                     {QStringLiteral("walks"), StaysForm::Walks}};
    const QList<std::pair<reports::Span, Guests>> checked{{month, Guests::Counted}, {year, Guests::NotCounted}};
    for (const auto &[name, form] : forms) {
        for (const auto &[span, guests] : checked) {
            QStringList differences;
            checkedDays(bareOccupiedStays(sqlca, span, form, times, guests), form, span, times, guests, differences);
            if (bench::saidDifference(backend, QStringLiteral("the occupied stays (%1)").arg(name), differences.join(QStringLiteral("; "))))
                anyFailed() = true;
        }
    }
    const auto fastestOn = [&](const QString &what, const reports::Span &span, Guests guests) {
        QList<bench::FloorForm> timed;
        for (const auto &[name, form] : forms)
            timed << bench::FloorForm{name, [&, form] { return !bareOccupiedStays(sqlca, span, form, times, guests).failed; }};
        const int fastest = bench::fastestForm(backend, what, rounds, [] {}, timed);
        anyFailed() = anyFailed() || fastest < 0;
        return forms.value(std::max(fastest, 0)).second;
    };
    {
        const StaysForm form = fastestOn(QStringLiteral("the occupied stays and their guests, 1 month"), month, Guests::Counted);
        const int dayCount = int(month.start.date().daysTo(month.end.date())) + 1;
        dw::DataStore store(room_occupancy::d_kfhzb5());
        measureReport(backend, rounds, QStringLiteral("occupancy analysis, 1 month"), store,
                      [&] {
                          const auto days = occupancy_days::read(sqlca, month, f_getdate(), settings, Guests::Counted);
                          return days && room_occupancy::build(sqlca, month, dayCount, *days, heading, store);
                      },
                      [&] { return bareOccupancyAnalysis(sqlca, month, form, times); }, bench::Covers::OneMonth,
                      [&](const dw::DataStore &, const Reads &reads) {
                          QStringList differences;
                          const Days days = checkedDays(reads, form, month, times, Guests::Counted, differences);
                          return Checked{differences, analysisLines(reads, days, dayCount)};
                      });
    }
    {
        const StaysForm form = fastestOn(QStringLiteral("the occupied stays, 1 year"), year, Guests::NotCounted);
        dw::DataStore store(occupancy_rate::d_jyfxrzl());
        measureReport(backend, rounds, QStringLiteral("occupancy rate, 1 year by month by type"), store,
                      [&] {
                          const auto days = occupancy_days::read(sqlca, year, f_getdate(), settings, Guests::NotCounted);
                          return days
                                 && occupancy_rate::build(sqlca, year, *days, period_walk::Breakdown::Month, true, store);
                      },
                      [&] { return bareOccupiedStays(sqlca, year, form, times, Guests::NotCounted); }, bench::Covers::Other,
                      [&](const dw::DataStore &, const Reads &reads) {
                          QStringList differences;
                          const Days days = checkedDays(reads, form, year, times, Guests::NotCounted, differences);
                          return Checked{differences, rateLines(reads, days, year)};
                      });
    }
}

// The income reports and the operators' performance, each for the month.
void measureIncomeReports(const QString &name, int rounds, const reports::Span &month, const reports::Heading &heading)
{
    Transaction &sqlca = db::sqlca();
    {
        dw::DataStore store(guest_checkout::dw_jzbb());
        measureReport(name, rounds, QStringLiteral("guest check-out summary, 1 month"), store,
                      [&] { return guest_checkout::build(sqlca, month, heading, store); },
                      [&] { return bareGuestCheckout(sqlca, month); }, bench::Covers::OneMonth, guestCheckoutCheck);
    }
    {
        dw::DataStore store(business_income::dw_yysr());
        measureReport(name, rounds, QStringLiteral("business income statistics, 1 month"), store,
                      [&] { return business_income::build(sqlca, month, heading, store); },
                      [&] { return bareBusinessIncome(sqlca, month); }, bench::Covers::OneMonth, businessIncomeCheck);
    }
    {
        dw::DataStore store(operator_performance::d_yjcx());
        measureReport(name, rounds, QStringLiteral("operator performance, 1 month"), store,
                      [&] { return operator_performance::build(sqlca, month, store); },
                      [&] { return bareOperatorPerformance(sqlca, month); }, bench::Covers::OneMonth,
                      operatorPerformanceCheck);
    }
}

// The room consumption detail, bare: the categories and the items' categories; the month's open
// and checked-out stays, the latter with their guest's deposit and paid amount and, for a guest
// owed a refund, his history rows counted and the last of them; the extras of the stays' guest
// and room pairs; the consumption lines of the stays' guests as they stand; their sign bills, the
// hand-ups and hand-downs. PostgreSQL looks the extras up stay by stay and is given the guests as
// an array; the embedded database reads the extras of the pairs and walks each sub-selected
// guest's index. The lines as roomConsumptionCheck reckons them.
Reads bareRoomConsumption(Transaction &t, const reports::Span &span)
{
    const QVariantList b = spanBinds(span);
    const bool postgres = t.dialect().backend() == Dialect::Backend::Postgres;
    const QString open = QStringLiteral("FROM 客房客人入住表 s WHERE s.入住时间 BETWEEN ? AND ?");
    const QString left = QStringLiteral("FROM 客房客人入住历史表 h WHERE h.退房时间 BETWEEN ? AND ?");
    const QString guests = QStringLiteral("SELECT s.客人编号 %1 UNION SELECT h.客人编号 %2").arg(open, left);
    const auto ofGuests = [&](const QString &column, const QString &selected) {
        return postgres ? QStringLiteral("%1 = ANY (ARRAY(%2))").arg(column, selected)
                        : QStringLiteral("%1 IN (%2)").arg(column, selected);
    };
    const QString counted = QStringLiteral("CASE WHEN g.预付款 > g.实付款 THEN (SELECT %1 FROM 客房客人入住历史表 o"
                                           " WHERE o.客人编号 = h.客人编号) END");
    const QString leftRows = QStringLiteral("SELECT h.客人编号, h.房间名称, h.姓名, h.预付款 AS f_yj, h.应付价格 AS f_fj, h.退房处理服务员,"
                                            " h.历史编号, g.预付款, g.实付款, %1, %2")
                                 .arg(counted.arg(QStringLiteral("COUNT(*)")), counted.arg(QStringLiteral("MAX(o.历史编号)")));
    // PostgreSQL looks each stay's guest up by his key: joined, the planner hashes every guest.
    const QString guestJoin = postgres ? QStringLiteral(" LEFT JOIN LATERAL (SELECT g.预付款, g.实付款 FROM 客人信息表 g"
                                                        " WHERE g.客人编号 = h.客人编号 LIMIT 1) g ON true ")
                                       : QStringLiteral(" LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号 ");
    QList<Statement> statements{{QStringLiteral("SELECT xmlb FROM u_xmlb ORDER BY xmlb"), {}},
                                {QStringLiteral("SELECT u_id, xmlb FROM u_xfxmb WHERE xmlb IS NOT NULL"), {}}};
    if (postgres) {
        const QString extras = QStringLiteral(
            " LEFT JOIN LATERAL (SELECT SUM(a.电话费) AS dh, SUM(a.餐饮费) AS cy, SUM(a.杂费) AS za FROM 附加费用表 a"
            " WHERE a.客人编号 = %1.客人编号 AND a.房间名称 = %1.房间名称) a ON true ");
        statements << Statement{QStringLiteral("SELECT s.客人编号, s.房间名称, s.姓名, s.预付款 AS f_yj, a.* FROM 客房客人入住表 s")
                                    + extras.arg(QLatin1Char('s')) + QStringLiteral("WHERE s.入住时间 BETWEEN ? AND ?"),
                                b}
                   << Statement{leftRows + QStringLiteral(", a.* FROM 客房客人入住历史表 h") + guestJoin + extras.arg(QLatin1Char('h'))
                                    + QStringLiteral("WHERE h.退房时间 BETWEEN ? AND ?"),
                                b};
    } else {
        statements << Statement{QStringLiteral("SELECT s.客人编号, s.房间名称, s.姓名, s.预付款 AS f_yj ") + open, b}
                   << Statement{leftRows + QStringLiteral(" FROM 客房客人入住历史表 h") + guestJoin
                                    + QStringLiteral("WHERE h.退房时间 BETWEEN ? AND ?"),
                                b}
                   << Statement{QStringLiteral("SELECT a.客人编号, a.房间名称, a.电话费, a.餐饮费, a.杂费 FROM (SELECT s.客人编号, s.房间名称 %1"
                                               " UNION SELECT h.客人编号, h.房间名称 %2) x"
                                               " JOIN 附加费用表 a ON a.客人编号 = x.客人编号 AND a.房间名称 = x.房间名称")
                                    .arg(open, left),
                                b + b};
    }
    statements << Statement{QStringLiteral("SELECT krbh, fjmc, xfxmid, je FROM u_xfsyb WHERE %1").arg(ofGuests(QStringLiteral("krbh"), guests)),
                            b + b}
               << Statement{QStringLiteral("SELECT 客人编号, 房间号, 已结账 FROM 签单结账表 WHERE %1")
                                .arg(ofGuests(QStringLiteral("客人编号"), QStringLiteral("SELECT h.客人编号 ") + left)),
                            b}
               << Statement{QStringLiteral("SELECT 交缴方式, SUM(营业款) FROM 交缴接表 WHERE 交缴时间 BETWEEN ? AND ? AND 交缴方式 IN (1, 2)"
                                           " GROUP BY 交缴方式"),
                            b};
    return bareAll(t, statements);
}

// The room consumption detail's lines as the floor's reads give them: a line an open stay, then a
// line a checked-out one. Each: its room, name and deposit; its guest and room's extras (phone,
// dining); their consumption lines by the column of their item's category (the first twelve
// categories listed; any other item under 其他); the subtotal of those and, checked out, its room
// fee. A checked-out line also: its fee, who checked it out, its share of the guest's deposit
// over what he paid (split over his history rows, the last row the rest), and where a sign bill of
// the guest names the room and the fee is set, its fee and extras as credit (收街帐 too when such
// a bill is paid off). 上缴 and 下放 stay empty on the lines.
// The room consumption detail's category columns (lb_1 … lb_12; the rest under 其他).
constexpr int kCategoryColumns = 12;

Checked roomConsumptionCheck(const dw::DataStore &, const Reads &reads)
{
    const bool extrasApart = reads.reads.size() == 8;  // the embedded database's own read of the extras
    const int openAt = 2, leftAt = 3, extrasAt = 4, linesAt = extrasApart ? 5 : 4, billsAt = linesAt + 1;
    QHash<QString, int> columnOf;  // category: its column, 1 … 12
    const QList<QVariantList> &categories = reads.reads.value(0).rows;
    for (int n = 1; n <= kCategoryColumns && n <= categories.size(); ++n)
        columnOf.insert(categories.at(n - 1).at(0).toString(), n);
    QHash<qint64, int> columnOfItem;
    for (const QVariantList &row : reads.reads.value(1).rows) {
        if (const int n = columnOf.value(row.at(1).toString()))
            columnOfItem.insert(row.at(0).toLongLong(), n);
    }
    using Key = std::pair<QString, QString>;  // guest, room
    struct Consumed {
        std::array<Money, kCategoryColumns + 1> byColumn{};  // 0: 其他
        Money phone, dining, extras;
    };
    QHash<Key, Consumed> consumed;
    for (const QVariantList &row : reads.reads.value(linesAt).rows) {
        const int n = row.at(2).isNull() ? 0 : columnOfItem.value(row.at(2).toLongLong());
        consumed[Key{row.at(0).toString(), row.at(1).toString()}].byColumn[n] += Money::fromVariant(row.at(3));
    }
    const auto addExtras = [](Consumed &c, const QVariant &phone, const QVariant &dining, const QVariant &sundry) {
        c.phone += Money::fromVariant(phone);
        c.dining += Money::fromVariant(dining);
        c.extras += Money::fromVariant(phone) + Money::fromVariant(dining) + Money::fromVariant(sundry);
    };
    if (extrasApart) {
        for (const QVariantList &row : reads.reads.value(extrasAt).rows)
            addExtras(consumed[Key{row.at(0).toString(), row.at(1).toString()}], row.at(2), row.at(3), row.at(4));
    }
    struct Signed {
        bool named = false, settled = false;
    };
    QHash<Key, Signed> signedRooms;
    for (const QVariantList &bill : reads.reads.value(billsAt).rows) {
        for (const QString &room : bill.at(1).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            Signed &s = signedRooms[Key{bill.at(0).toString(), room}];
            s.named = true;
            s.settled = s.settled || bill.at(2).toLongLong() == 1;
        }
    }
    Read mapped;
    mapped.names = QStringLiteral("fh krxm yj fj dhf cyf qt tyj gz sj xf sgz tfr compute_1").split(QLatin1Char(' '));
    for (int n = 1; n <= kCategoryColumns; ++n)
        mapped.names << QStringLiteral("lb_%1").arg(n);
    // A stay's line: guest, room, name and deposit its first four values; its extras from
    // `extrasFrom` when read with it; `due` its room fee, checked out.
    const auto lineOf = [&](const QVariantList &stay, qsizetype extrasFrom, const std::optional<Money> &due) {
        Consumed c = consumed.value(Key{stay.at(0).toString(), stay.at(1).toString()});
        if (!extrasApart)
            addExtras(c, stay.at(extrasFrom), stay.at(extrasFrom + 1), stay.at(extrasFrom + 2));
        Money subtotal = c.phone + c.dining + due.value_or(Money());
        for (const Money &amount : c.byColumn)
            subtotal += amount;
        QVariantList line{stay.at(1), stay.at(2), stay.at(3), QVariant(), moneyValue(c.phone), moneyValue(c.dining),
                          moneyValue(c.byColumn[0]), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                          moneyValue(subtotal)};
        for (int n = 1; n <= kCategoryColumns; ++n)
            line << moneyValue(c.byColumn[n]);
        return std::pair{line, c};
    };
    for (const QVariantList &stay : reads.reads.value(openAt).rows)
        mapped.rows << lineOf(stay, 4, std::nullopt).first;
    enum { fj = 3, tyj = 7, gz = 8, sgz = 11, tfr = 12 };
    for (const QVariantList &stay : reads.reads.value(leftAt).rows) {
        const std::optional<Money> due = stay.at(4).isNull() ? std::nullopt : std::optional(Money::fromVariant(stay.at(4)));
        auto [line, c] = lineOf(stay, 11, due);
        line[fj] = due ? moneyValue(*due) : QVariant();
        line[tfr] = stay.at(5);
        const Money deposit = Money::fromVariant(stay.at(7)), paid = Money::fromVariant(stay.at(8));
        const qint64 rows = stay.at(9).toLongLong();
        Money refund;
        if (!stay.at(7).isNull() && !stay.at(8).isNull() && deposit > paid && rows > 0) {
            const QList<Money> shares = (deposit - paid).split(int(rows));
            refund = stay.at(6).toLongLong() == stay.at(10).toLongLong() ? shares.last() : shares.first();
        }
        line[tyj] = moneyValue(refund);
        const Signed s = signedRooms.value(Key{stay.at(0).toString(), stay.at(1).toString()});
        if (s.named && due) {
            line[gz] = moneyValue(*due + c.extras);
            if (s.settled)
                line[sgz] = line[gz];
        }
        mapped.rows << line;
    }
    return mapped;
}

// The daily room consumption detail on the history with its consumption lines over the cash
// points' items (vip_history.h, cash_point_history.h: found in the kept history, made there
// only when missing, as bench_cash_point_reports makes them).
void measureDailyRoomConsumption(const bench::Backend &backend, const Options &options, int rounds,
                                 const reports::Span &month)
{
    if (!QStringLiteral("room consumption detail, 1 month").contains(reportFilter()))
        return;
    vip_history::Settings lineSettings;
    lineSettings.seed = options.settings.seed;
    cash_point_history::Settings settings;
    settings.seed = options.settings.seed;
    settings.end = options.settings.end;
    settings.days = options.settings.size.days;
    if (!vip_history::ensureOn(backend, lineSettings) || !cash_point_history::ensureOn(backend, settings))
        return;
    Transaction &sqlca = db::sqlca();
    // The kept history has no category list (u_xmlb) and the items' categories are the 20 cash
    // points: 13 of them are listed for the measurement, in a transaction rolled back after it,
    // so that 12 columns and "其他" are filled and nothing stays in the history.
    const bool listed = sqlca.begin()
                        && sqlca.execute(QStringLiteral("INSERT INTO u_xmlb (xmlb) SELECT xmlb FROM (SELECT DISTINCT xmlb"
                                                        " FROM u_xfxmb WHERE xmlb IS NOT NULL ORDER BY xmlb LIMIT 13) c"));
    if (!listed) {
        bench::sayFailure(backend.name, QStringLiteral("room consumption detail, 1 month"),
                          QStringLiteral("no categories listed: ") + sqlca.sqlerrtext);
        anyFailed() = true;
    }
    dw::DataStore store(room_consumption::d_xfmx());
    measureReport(backend.name, rounds, QStringLiteral("room consumption detail, 1 month"), store,
                  [&] { return room_consumption::build(sqlca, month, QStringLiteral("酒店"), store); },
                  [&] { return bareRoomConsumption(sqlca, month); }, bench::Covers::OneMonth, roomConsumptionCheck);
    if (!sqlca.rollback()) {
        bench::sayFailure(backend.name, QStringLiteral("room consumption detail, 1 month"),
                          QStringLiteral("the listed categories were not rolled back: ") + sqlca.sqlerrtext);
        anyFailed() = true;
    }
}

// The guest consumption summary, bare: the accounts registered in the span, then their history
// rows, their charges summed per guest and their open stays, each joined to the accounts.
Reads bareGuestSummary(Transaction &t, const reports::Span &days)
{
    const QString chosen = QStringLiteral("g.离开 <> 3 AND g.登记时间 BETWEEN ? AND ?");
    const QString guests = QStringLiteral("SELECT g.客人编号, g.姓名, g.性别, g.登记时间, g.离开时间, g.离开 FROM 客人信息表 g "
                                          "WHERE %1 ORDER BY g.客人编号")
                               .arg(chosen);
    const QString history = QStringLiteral("SELECT h.客人编号, h.房间名称, h.应付价格 FROM 客人信息表 g "
                                           "JOIN 客房客人入住历史表 h ON h.客人编号 = g.客人编号 WHERE %1 ORDER BY h.历史编号")
                                .arg(chosen);
    const QString extras = QStringLiteral("SELECT f.客人编号, SUM(f.电话费) AS f_dhf, SUM(f.餐饮费) AS f_cyf, SUM(f.杂费) AS f_cf FROM 客人信息表 g "
                                          "JOIN 附加费用表 f ON f.客人编号 = g.客人编号 WHERE %1 GROUP BY f.客人编号")
                               .arg(chosen);
    const QString open = QStringLiteral("SELECT s.客人编号, s.房间名称, s.预住天数, s.预定价格, s.入住时间, s.记价方式 FROM 客人信息表 g "
                                        "JOIN 客房客人入住表 s ON s.客人编号 = g.客人编号 WHERE %1 ORDER BY s.序号")
                             .arg(chosen);
    const QVariantList binds = spanBinds(days);
    return bareAll(t, {{guests, binds}, {history, binds}, {extras, binds}, {open, binds}});
}

// The guest consumption summary's lines as the floor's reads give them, the open stays' room fees
// so far at `now` (roomFeeSoFar): a line a guest listed, his rooms
// (the open stays', then the history's, each in its order), his history's room fees and the open
// stays' (empty when one has none), his extras.
Read guestSummaryLines(const Reads &reads, const QDateTime &now)
{
    struct Line {
        QStringList openRooms, historyRooms;
        Money historyFee;
        std::optional<Money> openFees = Money();
        QVariantList extras{moneyValue(Money()), moneyValue(Money()), moneyValue(Money())};
    };
    QHash<QString, Line> lines;
    for (const QVariantList &row : reads.reads.value(1).rows) {
        Line &line = lines[row.at(0).toString()];
        line.historyRooms << row.at(1).toString();
        line.historyFee += Money::fromVariant(row.at(2));
    }
    for (const QVariantList &row : reads.reads.value(2).rows)
        lines[row.at(0).toString()].extras = row.mid(1, 3);
    for (const QVariantList &row : reads.reads.value(3).rows) {
        Line &line = lines[row.at(0).toString()];
        line.openRooms << row.at(1).toString();
        const std::optional<Money> fee = roomFeeSoFar(row, 2, now);
        if (line.openFees && fee)
            *line.openFees += *fee;
        else
            line.openFees.reset();
    }
    Read mapped;
    mapped.names = QStringLiteral("krbh fjmc kff dhf cyf cf").split(QLatin1Char(' '));
    for (const QVariantList &guest : reads.reads.value(0).rows) {
        const Line line = lines.value(guest.at(0).toString());
        mapped.rows << QVariantList{guest.at(0).toString(), (line.openRooms + line.historyRooms).join(QLatin1Char(';')),
                                    line.openFees ? moneyValue(line.historyFee + *line.openFees) : QVariant()}
                           + line.extras;
    }
    return mapped;
}

// The daily guest consumption summary over the last three registration days before the end.
void measureDailyGuestSummary(const QString &name, int rounds, const QDateTime &end)
{
    Transaction &sqlca = db::sqlca();
    const QDate first = end.date().addDays(-3);
    const QDate last = end.date().addDays(-1);
    const guest_summary::Choice choice{.registered = std::pair{first, last}, .name = std::nullopt};
    dw::DataStore guests(guest_summary::dw_search_payoff1());
    dw::DataStore store(guest_summary::dw_search_payoff5());
    // The open stays' fees run on with the server's clock: each guest's is taken as it stands at
    // the start of the measurement or at the check, the last build lying between.
    const QDateTime before = f_getdate();
    measureReport(name, rounds, QStringLiteral("guest consumption summary, 3 registration days"), store,
                  [&] { return guest_summary::build(sqlca, choice, guests, store); },
                  [&] { return bareGuestSummary(sqlca, reports::Span::ofDays(first, last)); }, bench::Covers::Other,
                  [&](const dw::DataStore &shown, const Reads &reads) {
                      const Read lines = atEitherTime(shown, QStringLiteral("kff"), [&](const QDateTime &now) {
                          return guestSummaryLines(reads, now);
                      }, before);
                      QStringList differences;
                      for (const QString &differs : sameLines(guests, {reads.reads.value(0)}))
                          differences << QStringLiteral("the guests listed: ") + differs;
                      return Checked{differences, lines};
                  });
}

// The day's guest consumption, bare: the open stays and the day's check-outs (their rooms also
// marked "*", as the report shows them), each with its guest's deposits; the history rows of their guests counted by room (the open stays count from
// their own rows); the day's telephone, dining and sundry lines and added deposits by kind, guest
// and room in one read, of which the guests and rooms listed are kept in code (the report shows
// no others: filtering them in SQL costs each line two look-ups); the other charges of the open
// stays.
Reads bareDayGuestConsumption(Transaction &t, const reports::Span &day)
{
    const QString open = QStringLiteral(
        "SELECT s.客人编号 AS krbh, s.房间名称 AS fjh, s.姓名 AS xm, s.预住天数, s.预定价格, s.入住时间, s.记价方式, g.csyfk, g.预付款, "
        "g.客人编号 AS known FROM 客房客人入住表 s LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 "
        "ORDER BY s.入住时间, s.客人编号, s.房间名称");
    const QString left = QStringLiteral(
        "SELECT h.客人编号 AS krbh, h.房间名称, h.姓名 AS xm, h.预住天数, h.预定价格, h.应付价格, h.记价方式, g.csyfk, g.预付款, "
        "g.客人编号 AS known "
        "FROM 客房客人入住历史表 h LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号 "
        "WHERE h.退房时间 BETWEEN ? AND ? ORDER BY h.退房时间, h.客人编号, h.房间名称");
    const QString counts = QStringLiteral(
        "SELECT h.客人编号, h.房间名称, COUNT(*) FROM 客房客人入住历史表 h WHERE h.客人编号 IN "
        "(SELECT 客人编号 FROM 客房客人入住表 UNION SELECT 客人编号 FROM 客房客人入住历史表 WHERE 退房时间 BETWEEN ? AND ?) "
        "GROUP BY h.客人编号, h.房间名称");
    const QString lines = QStringLiteral(
        "SELECT x.krbh, x.fjh, SUM(x.je) AS f_zf, 0 AS f_dhf, 0 AS f_cyf, 0 AS f_yjyj FROM 杂费详单表 x "
        "WHERE x.rq BETWEEN ? AND ? GROUP BY x.krbh, x.fjh "
        "UNION ALL SELECT x.krbh, x.fjh, 0, SUM(x.je), 0, 0 FROM u_dhfqd x WHERE x.rq BETWEEN ? AND ? GROUP BY x.krbh, x.fjh "
        "UNION ALL SELECT x.krbh, x.fjh, 0, 0, SUM(x.je), 0 FROM u_cyfqd x WHERE x.rq BETWEEN ? AND ? GROUP BY x.krbh, x.fjh "
        "UNION ALL SELECT x.krbh, x.fjh, 0, 0, 0, SUM(x.je) FROM jd_yjb x WHERE x.rq BETWEEN ? AND ? AND x.sm = ? "
        "GROUP BY x.krbh, x.fjh");
    const QString extras = QStringLiteral(
        "SELECT s.客人编号, s.房间名称, SUM(a.电话费), SUM(a.餐饮费), SUM(a.杂费), SUM(a.yjdhf), SUM(a.yjcyf), SUM(a.yjzf) "
        "FROM (SELECT DISTINCT 客人编号, 房间名称 FROM 客房客人入住表) s "
        "JOIN 附加费用表 a ON a.客人编号 = s.客人编号 AND a.房间名称 = s.房间名称 GROUP BY s.客人编号, s.房间名称");
    const QVariantList binds = spanBinds(day);
    Reads reads = bareAll(t, {{open, {}},
                              {left, binds},
                              {counts, binds},
                              {lines, binds + binds + binds + binds + QVariantList{QStringLiteral("补加押金")}},
                              {extras, {}}});
    if (reads.failed)
        return reads;
    QSet<std::pair<QString, QString>> listed;
    for (int stays = 0; stays < 2; ++stays) {
        for (const QVariantList &row : std::as_const(reads.reads[stays].rows))
            listed.insert({row.at(0).toString(), row.at(1).toString()});
    }
    QList<QVariantList> &dayLines = reads.reads[3].rows;
    dayLines.removeIf([&](const QVariantList &row) { return !listed.contains({row.at(0).toString(), row.at(1).toString()}); });
    return reads;
}

// The day's guest consumption's lines as the floor's reads give them, the open stays' room fees so
// far at `now` (roomFeeSoFar): a line an open stay, then one a
// check-out (its room marked "*"), each in its read's order. A guest's deposits (initial and
// whole) are split over his stays (open ones and history rows) in cents, the rest on the last,
// the share of each of his lines in turn (0 for a guest without an account); the day's added
// deposits of a guest and room likewise over the pair's stays; the day's sundry, telephone and
// dining lines of the pair stand on its first line. The day's room price is the booked price over
// the planned days to one decimal place for a stay by the day (none below a day), else 0 open and the amount due
// checked out; the room fees the fee so far, or the amount due; the balance of an open stay its
// deposit less its fees and the pair's extras charged, plus those paid of them (0 checked out).
Read dayGuestConsumptionLines(const Reads &reads, const QDateTime &now)
{
    using Key = std::pair<QString, QString>;  // guest, room
    struct Pair {
        qint64 stays = 0;
        int shown = 0;
        std::array<Money, 4> lines{};  // zf, dhf, cyf, yjyj
        Money charged, paid;
    };
    QHash<QString, std::pair<qint64, int>> guests;  // stays, lines shown
    QHash<Key, Pair> pairs;
    const QList<QVariantList> &open = reads.reads.value(0).rows, &left = reads.reads.value(1).rows;
    for (const QVariantList &stay : open) {
        ++guests[stay.at(0).toString()].first;
        ++pairs[Key{stay.at(0).toString(), stay.at(1).toString()}].stays;
    }
    for (const QVariantList &row : reads.reads.value(2).rows) {
        guests[row.at(0).toString()].first += row.at(2).toLongLong();
        pairs[Key{row.at(0).toString(), row.at(1).toString()}].stays += row.at(2).toLongLong();
    }
    for (const QVariantList &row : reads.reads.value(3).rows) {
        Pair &pair = pairs[Key{row.at(0).toString(), row.at(1).toString()}];
        for (int c = 0; c < 4; ++c)
            pair.lines[c] += Money::fromVariant(row.at(2 + c));
    }
    for (const QVariantList &row : reads.reads.value(4).rows) {
        Pair &pair = pairs[Key{row.at(0).toString(), row.at(1).toString()}];
        pair.charged = Money::fromVariant(row.at(2)) + Money::fromVariant(row.at(3)) + Money::fromVariant(row.at(4));
        pair.paid = Money::fromVariant(row.at(5)) + Money::fromVariant(row.at(6)) + Money::fromVariant(row.at(7));
    }
    const auto shareOf = [](const QVariant &amount, qint64 count, int taken) -> std::optional<Money> {
        if (amount.isNull() || count < 1)
            return std::nullopt;
        const QList<Money> shares = Money::fromVariant(amount).split(int(count));
        return shares.value(std::min<qsizetype>(taken, shares.size() - 1));
    };
    const auto cell = [](const std::optional<Money> &m) { return m ? moneyValue(*m) : QVariant(); };
    Read mapped;
    mapped.names = QStringLiteral("fjh krbh xm yyj ff dhf cyf zf yjyj zff zyj ye").split(QLatin1Char(' '));
    const auto line = [&](const QVariantList &stay, bool isOpen) {
        std::pair<qint64, int> &guest = guests[stay.at(0).toString()];
        Pair &pair = pairs[Key{stay.at(0).toString(), stay.at(1).toString()}];
        const bool known = !stay.at(9).isNull();
        const std::optional<Money> yyj = known ? shareOf(stay.at(7), guest.first, guest.second) : Money();
        const std::optional<Money> zyj = known ? shareOf(stay.at(8), guest.first, guest.second) : Money();
        const std::optional<Money> yjyj = shareOf(moneyValue(pair.lines[3]), std::max<qint64>(1, pair.stays), pair.shown);
        const bool first = pair.shown == 0;
        ++guest.second;
        ++pair.shown;
        const qint64 days = stay.at(3).toLongLong();
        const std::optional<Money> dayPrice = days < 1 || stay.at(4).isNull()
                                                  ? std::nullopt
                                                  : std::optional(Money::fromVariant(stay.at(4)).times(1, 10 * days) * 10);
        const bool byDay = !stay.at(6).isNull() && stay.at(6).toString() == kByTheDay;
        std::optional<Money> ff, zff, ye;
        if (isOpen) {
            zff = roomFeeSoFar(stay, 3, now);
            ff = byDay ? dayPrice : Money();
            if (zyj && zff)
                ye = *zyj - *zff - pair.charged + pair.paid;
        } else {
            zff = stay.at(5).isNull() ? std::nullopt : std::optional(Money::fromVariant(stay.at(5)));
            ff = byDay ? dayPrice : zff;
            ye = Money();
        }
        const auto charged = [&](int c) { return moneyValue(first ? pair.lines[c] : Money()); };
        mapped.rows << QVariantList{stay.at(1).toString() + (isOpen ? QString() : QStringLiteral("*")), stay.at(0), stay.at(2),
                                    cell(yyj), cell(ff), charged(1), charged(2), charged(0), cell(yjyj), cell(zff), cell(zyj),
                                    cell(ye)};
    };
    for (const QVariantList &stay : open)
        line(stay, true);
    for (const QVariantList &stay : left)
        line(stay, false);
    return mapped;
}

// The room business credit summary, bare: the stays settled in the span whose guest names a
// credit unit, and the charge lines of each of their guest and room summed by table (sundries by
// item) in one statement over the pairs.
Reads bareRoomCredit(Transaction &t, const reports::Span &span)
{
    const QString settled = QStringLiteral("FROM 客房客人入住历史表 h JOIN 客人信息表 g ON g.客人编号 = h.客人编号 "
                                           "WHERE h.结帐时间 BETWEEN ? AND ? AND g.签单部门 <> ''");
    const QString stays = QStringLiteral("SELECT h.客人编号, h.房间名称, h.应付价格 AS f_zff, g.签单部门 %1 ORDER BY +h.历史编号").arg(settled);
    const QString charges = QStringLiteral(
        "WITH p AS (SELECT DISTINCT h.客人编号 AS krbh, h.房间名称 AS fjh %1) "
        "SELECT 1, p.krbh, p.fjh, CASE WHEN x.xmmc NOT IN (?, ?, ?) THEN SUM(x.je) END AS f_zf, "
        "CASE WHEN x.xmmc = ? THEN SUM(x.je) END AS f_swf, CASE WHEN x.xmmc = ? THEN SUM(x.je) END AS f_hcf, "
        "CASE WHEN x.xmmc = ? THEN SUM(x.je) END AS f_csf, 0 AS f_dhf, 0 AS f_cyf "
        "FROM p JOIN 杂费详单表 x ON x.krbh = p.krbh AND x.fjh = p.fjh GROUP BY p.krbh, p.fjh, x.xmmc "
        "UNION ALL SELECT 2, p.krbh, p.fjh, 0, 0, 0, 0, SUM(x.je), 0 FROM p JOIN u_dhfqd x "
        "ON x.krbh = p.krbh AND x.fjh = p.fjh GROUP BY p.krbh, p.fjh "
        "UNION ALL SELECT 3, p.krbh, p.fjh, 0, 0, 0, 0, 0, SUM(x.je) FROM p JOIN u_cyfqd x "
        "ON x.krbh = p.krbh AND x.fjh = p.fjh GROUP BY p.krbh, p.fjh").arg(settled);
    const QVariantList binds = spanBinds(span);
    const QString business = QStringLiteral("商务费"), meeting = QStringLiteral("会场费"), shop = QStringLiteral("超市费");
    return bareAll(t, {{stays, binds}, {charges, binds + QVariantList{business, meeting, shop, business, meeting, shop}}});
}

// The room business credit summary's lines as the floor's reads give them: a line a credit unit
// in the order its first stay is read, its stays' room charges, and each of their guest and
// room's charges once (the pair's unit is its guest's), 合计 all seven.
Checked roomCreditCheck(const dw::DataStore &, const Reads &reads)
{
    enum { lb, zff, dhf, cyf, zf, swf, hcf, csf, hj, columns };
    Read mapped;
    mapped.names = QStringLiteral("lb zff dhf cyf zf swf hcf csf hj").split(QLatin1Char(' '));
    using Key = std::pair<QString, QString>;  // guest, room
    QHash<Key, std::array<Money, columns>> charges;
    // The charges' columns: sundries other than the three, the three, telephone, dining.
    const int from[] = {zf, swf, hcf, csf, dhf, cyf};
    for (const QVariantList &row : reads.reads.value(1).rows) {
        std::array<Money, columns> &pair = charges[Key{row.at(1).toString(), row.at(2).toString()}];
        for (int c = 0; c < 6; ++c)
            pair[from[c]] += Money::fromVariant(row.at(3 + c));
    }
    QHash<QString, qsizetype> lineOf;
    QList<std::array<Money, columns>> sums;
    QSet<Key> counted;
    for (const QVariantList &row : reads.reads.value(0).rows) {
        const QString unit = row.at(3).toString();
        if (!lineOf.contains(unit)) {
            lineOf.insert(unit, sums.size());
            sums.append(std::array<Money, columns>{});
            mapped.rows << QVariantList(columns);
            mapped.rows.last()[lb] = unit;
        }
        std::array<Money, columns> &line = sums[lineOf.value(unit)];
        line[zff] += Money::fromVariant(row.at(2));
        const Key key{row.at(0).toString(), row.at(1).toString()};
        if (!counted.contains(key)) {
            counted.insert(key);
            const std::array<Money, columns> pair = charges.value(key);
            for (int c = dhf; c <= csf; ++c)
                line[c] += pair[c];
        }
    }
    for (qsizetype i = 0; i < sums.size(); ++i) {
        for (int c = zff; c <= csf; ++c) {
            sums[i][hj] += sums[i][c];
            mapped.rows[i][c] = moneyValue(sums[i][c]);
        }
        mapped.rows[i][hj] = moneyValue(sums[i][hj]);
    }
    return mapped;
}

// The last whole day before the end, 00:00 to 23:59.
reports::Span dayBefore(const QDateTime &end)
{
    const QDate day = end.date().addDays(-1);
    return {QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59))};
}

// The day's guest consumption for the day before the end (on the house as it stands) and the
// room business credit summary for the month.
void measureDailyAndCredit(const QString &name, int rounds, const QDateTime &end, const reports::Heading &heading)
{
    Transaction &sqlca = db::sqlca();
    {
        const reports::Span day = dayBefore(end);
        dw::DataStore store(guest_consumption::d_rxf());
        // The open stays' fees run on with the server's clock: each line's is taken as it stands
        // at the start of the measurement or at the check, the last build lying between.
        const QDateTime before = f_getdate();
        measureReport(name, rounds, QStringLiteral("day's guest consumption, 1 day"), store,
                      [&] { return guest_consumption::build(sqlca, day, heading, store); },
                      [&] { return bareDayGuestConsumption(sqlca, day); }, bench::Covers::Other,
                      [&](const dw::DataStore &shown, const Reads &reads) {
                          return Checked{atEitherTime(shown, QStringLiteral("zff"), [&](const QDateTime &now) {
                              return dayGuestConsumptionLines(reads, now);
                          }, before)};
                      });
    }
    {
        const reports::Span month = monthBefore(end);
        dw::DataStore store(room_credit::d_gzhzb());
        measureReport(name, rounds, QStringLiteral("room business credit summary, 1 month"), store,
                      [&] { return room_credit::build(sqlca, month, heading, store); },
                      [&] { return bareRoomCredit(sqlca, month); }, bench::Covers::OneMonth, roomCreditCheck);
    }
}

// The guest query, bare: the two counts, the guests of the condition, and the current and past
// stays of those guests in one ordered pass.
Reads bareGuestQuery(Transaction &t, const QString &where, const QVariantList &binds)
{
    const QString listed = QStringLiteral(" IN (SELECT g.客人编号 FROM 客人信息表 g WHERE ") + where + QStringLiteral(")");
    return bareAll(t, {{QStringLiteral("SELECT COUNT(CASE WHEN 离开 = 0 THEN 1 END), COUNT(CASE WHEN 离开 IN (0, 1) THEN 1 END)"
                                       " FROM 客人信息表"),
                        {}},
                       {QStringLiteral("SELECT g.客人编号, g.姓名, g.性别, g.出生日期, g.民族, g.随行人数, g.客人类型, g.登记时间,"
                                       " g.离开时间, g.付费方式, g.签单编号, g.预付款, g.实付款, g.离开, g.黑名单, g.签单部门,"
                                       " g.客人类别 AS 客人信息表_客人类别, g.到何处 AS 客人信息表_到何处, g.从何处 AS 客人信息表_从何处, g.gb"
                                       " FROM 客人信息表 g WHERE ")
                            + where + QStringLiteral(" ORDER BY g.客人编号"),
                        binds},
                       {QStringLiteral("SELECT s.客人编号, 0 AS past, s.序号 AS seq, s.房间名称, s.预定价格, s.预住天数"
                                       " FROM 客房客人入住表 s WHERE s.客人编号")
                            + listed
                            + QStringLiteral(" UNION ALL SELECT h.客人编号, 1, h.历史编号, h.房间名称, h.应付价格, h.实住天数"
                                             " FROM 客房客人入住历史表 h WHERE h.客人编号")
                            + listed + QStringLiteral(" ORDER BY 1, 2, 3"),
                        binds + binds}});
}

// The guest query's lines as the floor's reads give them: a line a guest, his rooms (current
// stays by 序号, then past ones by 历史编号 marked "*") and their prices a day (the amount over
// the days, to a whole number, halves away from zero; "0" for no days; all empty when an amount
// is), joined by ";".
Checked guestQueryCheck(const dw::DataStore &, const Reads &reads)
{
    struct Texts {
        QStringList rooms, prices;
        bool priceless = false;
    };
    QHash<QString, Texts> stays;
    for (const QVariantList &row : reads.reads.value(2).rows) {
        Texts &texts = stays[row.at(0).toString()];
        const bool past = row.at(1).toLongLong() == 1;
        texts.rooms << row.at(3).toString() + (past ? QStringLiteral("*") : QString());
        const qint64 tenths = row.at(5).isNull() ? 0 : std::llround(row.at(5).toDouble() * 10.0);
        if (tenths == 0) {
            texts.prices << QStringLiteral("0");
        } else if (row.at(4).isNull()) {
            texts.priceless = true;
        } else {
            const qint64 numerator = Money::fromVariant(row.at(4)).cents() * 10, denominator = tenths * 100;
            const qint64 n = std::abs(numerator), d = std::abs(denominator);
            const qint64 q = (2 * n + d) / (2 * d);
            texts.prices << QString::number((numerator < 0) != (denominator < 0) ? -q : q);
        }
    }
    Read mapped = reads.reads.value(1);
    mapped.names << QStringLiteral("fjmc") << QStringLiteral("fj");
    for (QVariantList &row : mapped.rows) {
        const Texts texts = stays.value(row.at(0).toString());
        row << texts.rooms.join(QLatin1Char(';')) << (texts.priceless ? QString() : texts.prices.join(QLatin1Char(';')));
    }
    return mapped;
}

void measureGuestQuery(const QString &name, int rounds, const QDateTime &end)
{
    const reports::Span month = monthBefore(end);
    dw::DataStore store(guest_query::dw_search_user());
    const auto run = [&](const guest_query::Conditions &c) {
        return guest_query::counts(db::sqlca()).has_value() && guest_query::query(db::sqlca(), c, store) >= 0;
    };
    guest_query::Conditions inHouse;
    inHouse.state = 0;
    measureReport(name, rounds, QStringLiteral("guest query, in house"), store, [&] { return run(inHouse); },
                  [&] { return bareGuestQuery(db::sqlca(), QStringLiteral("g.离开 = 0"), {}); }, bench::Covers::Other,
                  guestQueryCheck);
    guest_query::Conditions settled;
    settled.state = 1;
    settled.registeredFrom = month.start.date();
    settled.registeredTo = month.end.date();
    measureReport(name, rounds, QStringLiteral("guest query, 1 month of registrations 已结算"), store,
                  [&] { return run(settled); },
                  [&] {
                      return bareGuestQuery(db::sqlca(), QStringLiteral("g.离开 + 0 = 1 AND g.登记时间 >= ? AND g.登记时间 < ?"),
                                            {Dialect::canonical(QDateTime(month.start.date(), QTime(0, 0))),
                                             Dialect::canonical(QDateTime(month.end.date().addDays(1), QTime(0, 0)))});
                  }, bench::Covers::OneMonth, guestQueryCheck);
}

// The in-house list, bare: the open stays of the guests in house with their guest's columns,
// each with what is unpaid of the charges of its guest and room, joined and summed in SQL (the
// charge columns are never empty), grouped by the stay's and the guest's keys.
Reads bareInHouseList(Transaction &t)
{
    const QString stay = QStringLiteral("s.预住天数, s.预定价格, s.入住时间 AS 客房客人入住表_入住时间, s.记价方式, s.序号, s.房间名称, "
                                        "s.预付款 AS 客房客人入住表_预付款");
    const QString guest = QStringLiteral("g.客人编号, g.姓名, g.性别, g.出生日期, g.民族, g.随行人数, g.客人类型, g.登记时间, "
                                         "g.离开时间, g.付费方式, g.签单编号, g.实付款, g.离开, g.黑名单, g.签单部门, "
                                         "g.客人类别 AS 客人信息表_客人类别, g.gb AS 客人信息表_gb");
    const QString sql = QStringLiteral("SELECT %2, %1, SUM(x.电话费 - x.yjdhf) AS f_dhf, SUM(x.餐饮费 - x.yjcyf) AS f_cyf, "
                                       "SUM(x.杂费 - x.yjzf) AS f_zf "
                                       "FROM 客人信息表 g JOIN 客房客人入住表 s ON s.客人编号 = g.客人编号 "
                                       "LEFT JOIN 附加费用表 x ON x.客人编号 = s.客人编号 AND x.房间名称 = s.房间名称 "
                                       "WHERE g.离开 = ? GROUP BY s.序号, g.客人编号 ORDER BY s.序号")
                            .arg(guest, stay);
    return bare(t, sql, {0});
}

// The in-house list's lines as the floor's read gives them, the fees so far at `now`
// (roomFeeSoFar): a line a stay with its guest's and its own columns, its rate
// a day (the booked price over the planned days, to a tenth of a yuan; 0 without days), its fee so
// far, what is unpaid of its charges and its balance (its deposit less the fee and the unpaid;
// empty with the fee).
Read inHouseLines(const Reads &reads, const QDateTime &now)
{
    Read mapped = reads.reads.value(0);
    const qsizetype deposit = mapped.names.indexOf(QStringLiteral("客房客人入住表_预付款"));
    const qsizetype phone = mapped.names.indexOf(QStringLiteral("f_dhf"));
    mapped.names << QStringLiteral("fj") << QStringLiteral("zff") << QStringLiteral("fjmc");
    for (QVariantList &row : mapped.rows) {
        // 预住天数, 预定价格, 入住时间 and 记价方式 lead the row.
        const qint64 days = row.at(0).toLongLong(), sign = days < 0 ? -1 : 1;
        const Money rate = row.at(1).isNull() || days == 0
                               ? Money()
                               : Money::fromCents(Money::fromVariant(row.at(1)).times(sign, 10 * days * sign).cents() * 10);
        const std::optional<Money> fee = roomFeeSoFar(row, 0, now);
        const Money unpaid = Money::fromVariant(row.at(phone)) + Money::fromVariant(row.at(phone + 1))
                             + Money::fromVariant(row.at(phone + 2));
        row << moneyValue(rate) << (fee ? moneyValue(*fee) : QVariant())
            << (fee ? moneyValue(Money::fromVariant(row.at(deposit)) - *fee - unpaid) : QVariant());
    }
    return mapped;
}

// The deposit-short reminder, bare: the guests in house with their deposit and the sums of all
// their charges; their open stays' pricing columns; their closed stays' rooms and amounts due.
// On PostgreSQL each guest's charges and closed stays are looked up by his key (a join hashes the
// whole charge and history tables for a few thousand guests; OFFSET 0 keeps the planner from
// turning the look-up of the closed stays back into that join).
Reads bareDepositShort(Transaction &t)
{
    const QString open = QStringLiteral("SELECT s.客人编号, s.房间名称, s.预住天数, s.预定价格, s.入住时间, s.记价方式 FROM 客人信息表 g "
                                        "JOIN 客房客人入住表 s ON s.客人编号 = g.客人编号 WHERE g.离开 = ? ORDER BY s.序号");
    if (t.dialect().backend() == Dialect::Backend::Postgres) {
        const QString guests = QStringLiteral(
            "SELECT g.客人编号, g.姓名, g.预付款, x.* FROM 客人信息表 g "
            "CROSS JOIN LATERAL (SELECT SUM(x.电话费), SUM(x.餐饮费), SUM(x.杂费), SUM(x.yjdhf), SUM(x.yjcyf), SUM(x.yjzf) "
            "FROM 附加费用表 x WHERE x.客人编号 = g.客人编号) x WHERE g.离开 = ? ORDER BY g.客人编号");
        const QString closed = QStringLiteral(
            "SELECT h.客人编号, h.房间名称, h.应付价格 FROM 客人信息表 g CROSS JOIN LATERAL (SELECT h.客人编号, h.房间名称, "
            "h.应付价格, h.历史编号 FROM 客房客人入住历史表 h WHERE h.客人编号 = g.客人编号 OFFSET 0) h WHERE g.离开 = ? "
            "ORDER BY h.历史编号");
        return bareAll(t, {{guests, {0}}, {open, {0}}, {closed, {0}}});
    }
    const QString guests = QStringLiteral(
        "SELECT g.客人编号, g.姓名, g.预付款, SUM(x.电话费), SUM(x.餐饮费), SUM(x.杂费), SUM(x.yjdhf), SUM(x.yjcyf), SUM(x.yjzf) "
        "FROM 客人信息表 g LEFT JOIN 附加费用表 x ON x.客人编号 = g.客人编号 WHERE g.离开 = ? "
        "GROUP BY g.客人编号, g.姓名, g.预付款 ORDER BY g.客人编号");
    const QString closed = QStringLiteral("SELECT h.客人编号, h.房间名称, h.应付价格 FROM 客人信息表 g "
                                          "JOIN 客房客人入住历史表 h ON h.客人编号 = g.客人编号 WHERE g.离开 = ? ORDER BY h.历史编号");
    return bareAll(t, {{guests, {0}}, {open, {0}}, {closed, {0}}});
}

// The margin the reminder is asked for, in yuan.
constexpr qint64 kDepositMargin = 100;

// The deposit-short reminder's lines as the floor's reads give them, the open stays' room fees so
// far at `now` (roomFeeSoFar): a line a guest in house whose
// consumed (his room fees and posted charges) and the margin exceed his deposit and what he
// paid, in the order of the guests: his name, his rooms (open stays by 序号, then closed ones by
// 历史编号, each with ";"), his deposit, consumed, room fees, what is unpaid of each charge, and
// his overdraft (consumed less his deposit and what he paid).
Read depositShortLines(const Reads &reads, const QDateTime &now)
{
    struct Guest {
        QString name;
        Money deposit, posted, paid, phone, dining, sundry, roomFees;
        QString rooms, closedRooms;
    };
    QMap<QString, Guest> guests;
    for (const QVariantList &row : reads.reads.value(0).rows) {
        Guest &g = guests[row.at(0).toString()];
        g.name = row.at(1).toString();
        g.deposit = Money::fromVariant(row.at(2));
        QList<Money> sums;
        for (int c = 3; c <= 8; ++c)
            sums << Money::fromVariant(row.at(c));
        g.posted = sums[0] + sums[1] + sums[2];
        g.paid = sums[3] + sums[4] + sums[5];
        g.phone = sums[0] - sums[3];
        g.dining = sums[1] - sums[4];
        g.sundry = sums[2] - sums[5];
    }
    for (const QVariantList &row : reads.reads.value(1).rows) {
        Guest &g = guests[row.at(0).toString()];
        g.rooms += row.at(1).toString() + QLatin1Char(';');
        g.roomFees += roomFeeSoFar(row, 2, now).value_or(Money());
    }
    for (const QVariantList &row : reads.reads.value(2).rows) {
        Guest &g = guests[row.at(0).toString()];
        g.closedRooms += row.at(1).toString() + QLatin1Char(';');
        g.roomFees += Money::fromVariant(row.at(2));
    }
    const Money margin = Money::fromYuan(kDepositMargin);
    Read mapped;
    mapped.names = QStringLiteral("krbh xm fjmc yfk yxf kff dhf cyf cf cz").split(QLatin1Char(' '));
    for (auto it = guests.cbegin(); it != guests.cend(); ++it) {
        const Guest &g = it.value();
        const Money consumed = g.roomFees + g.posted;
        if (consumed + margin <= g.deposit + g.paid)
            continue;
        mapped.rows << QVariantList{it.key(), g.name, g.rooms + g.closedRooms, moneyValue(g.deposit), moneyValue(consumed),
                                    moneyValue(g.roomFees), moneyValue(g.phone), moneyValue(g.dining), moneyValue(g.sundry),
                                    moneyValue(consumed - g.deposit - g.paid)};
    }
    return mapped;
}

// The front-desk lists over the house as it stands at the end of the history.
void measureFrontDeskLists(const QString &name, int rounds, const reports::Heading &heading)
{
    Transaction &sqlca = db::sqlca();
    {
        dw::DataStore store(inhouse_list::dw_search_user_cx9());
        // The fees run on with the server's clock (atEitherTime).
        const QDateTime before = f_getdate();
        measureReport(name, rounds, QStringLiteral("in-house list with balances"), store,
                      [&] { return inhouse_list::build(sqlca, heading, store); },
                      [&] { return bareInHouseList(sqlca); }, bench::Covers::Other,
                      [&](const dw::DataStore &shown, const Reads &reads) {
                          return Checked{atEitherTime(shown, QStringLiteral("zff"), [&](const QDateTime &now) {
                              return inHouseLines(reads, now);
                          }, before)};
                      });
    }
    {
        dw::DataStore store(deposit_short::dw_yjdq());
        // The open stays' fees run on with the server's clock, read with each stay (atEitherTime).
        const QDateTime before = f_getdate();
        measureReport(name, rounds, QStringLiteral("deposit-short reminder"), store,
                      [&] { return deposit_short::build(sqlca, kDepositMargin, {}, store); },
                      [&] { return bareDepositShort(sqlca); }, bench::Covers::Other,
                      [&](const dw::DataStore &shown, const Reads &reads) {
                          return Checked{atEitherTime(shown, QStringLiteral("kff"), [&](const QDateTime &now) {
                              return depositShortLines(reads, now);
                          }, before)};
                      });
    }
}

// The deposits taken and refunded, bare: the journal's rows of the span as the report lists them.
Reads bareDeposits(Transaction &t, const reports::Span &span)
{
    return bare(t, QStringLiteral("SELECT u_id, krbh, xm, fjh, je AS f_je, rq, czr, sm FROM jd_yjb WHERE rq BETWEEN ? AND ?"),
                spanBinds(span), true);
}

// The hand-over records, bare: the journal's rows of the span, every kind and operator.
Reads bareHandOverRecords(Transaction &t, const reports::Span &span)
{
    return bare(t,
                QStringLiteral("SELECT 交缴编号, 交缴时间, 交缴方式 AS type, 交班人员, 接班人员, 预付款 AS f_预付款, 营业款 AS f_营业款, 说明 "
                               "FROM 交缴接表 WHERE 交缴时间 BETWEEN ? AND ?"),
                spanBinds(span), true);
}

// The nationality analysis, bare: the stays settled in the span with their guest's nationality
// ("其他" for none), grouped by it in SQL: the stays counted and their room fees, the lines in the
// order of their first stay (by settlement); and, in a statement of its own, the fees of the
// guests of those stays summed once per guest by the nationality (a guest's stays share his):
// each statement groups in parallel on PostgreSQL, and on the embedded database the guests of the
// span are found once for the fees (one statement reads the stays twice).
Reads bareNationality(Transaction &t, const reports::Span &span)
{
    const QVariantList binds = QVariantList{QStringLiteral("其他")} + spanBinds(span);
    const QString gb = QStringLiteral("COALESCE(NULLIF(g.gb, ''), ?)");
    const QString lines = QStringLiteral(
        "SELECT %1 AS gb, COUNT(*) AS f_rc, SUM(COALESCE(h.应付价格, 0)) AS f_kff, MIN(h.结帐时间) AS first, "
        "MIN(h.历史编号) AS id FROM 客房客人入住历史表 h LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号 "
        "WHERE h.结帐时间 BETWEEN ? AND ? GROUP BY 1 ORDER BY 4, 5").arg(gb);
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

// The guest-flow and cash reports: the deposits of the month; the hand-over records of every
// kind and operator over the month's days and over the whole history; the nationality analysis
// and the travel-agency performance over the twelve months before the end.
void measureFlowReports(const QString &name, int rounds, const QDateTime &first, const QDateTime &end,
                        const reports::Heading &heading)
{
    Transaction &sqlca = db::sqlca();
    const reports::Span month = monthBefore(end);
    {
        dw::DataStore store(cash_journal::d_yjstcx());
        measureReport(name, rounds, QStringLiteral("deposits (1 month)"), store,
                      [&] { return cash_journal::build(sqlca, cash_journal::kDeposits, month, heading, store); },
                      [&] { return bareDeposits(sqlca, month); }, bench::Covers::OneMonth);
    }
    const QList<std::tuple<QString, reports::Span, bench::Covers>> handOverSpans{
        {QStringLiteral("hand-over records (1 month)"), reports::Span::ofDays(month.start.date(), month.end.date()), bench::Covers::OneMonth},
        {QStringLiteral("hand-over records (5 years)"), reports::Span::ofDays(first.date(), end.date()), bench::Covers::Other}};
    for (const auto &[report, span, covers] : handOverSpans) {
        dw::DataStore store(handover_records::dw_search_affair());
        const handover_records::Filter filter{std::nullopt, span, QString()};
        measureReport(name, rounds, report, store, [&] { return handover_records::retrieve(sqlca, filter, store); },
                      [&] { return bareHandOverRecords(sqlca, span); }, covers);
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

// Revenue by time by day, bare: the settled stays of the span summed by check-out day, each day's
// first check-out, its amount in ten-thousandths (the database's sum of the four places) and its
// stays; the days by their date or (`asText`, on PostgreSQL) by their text in order; the lines
// and the window's figures reckoned from them (incomeFigures).
Reads bareIncomeByDay(Transaction &t, const reports::Span &span, bool asText)
{
    const bool sqlite = t.dialect().backend() == Dialect::Backend::Sqlite;
    const QString day = sqlite   ? QStringLiteral("substr(退房时间, 1, 10)")
                        : asText ? QStringLiteral("to_char(退房时间, 'YYYY-MM-DD')")
                                 : QStringLiteral("CAST(退房时间 AS DATE)");
    return bare(t,
                QStringLiteral("SELECT %1 AS day, MIN(退房时间) AS timed, CAST(ROUND(SUM(应付价格) * 10000) AS BIGINT) AS exact, "
                               "COUNT(*) AS hisno FROM 客房客人入住历史表 WHERE 已结账 = 1 AND 退房时间 BETWEEN ? AND ? GROUP BY 1%2")
                    .arg(day, asText && !sqlite ? QStringLiteral(" ORDER BY 1") : QString()),
                spanBinds(span));
}

// The nine figures the revenue-by-time window shows beside its lines, of groups each of its exact
// revenue (ten-thousandths) and its stays, typed here: 记录条数 the distinct group revenues (to the
// cent), 最高收入, 最低收入, 平均收入 (over the stays: each group's exact revenue weighted by its
// stays, to the cent once), 总收入 (the exact sums, to the cent once), 最高人次, 最低人次, 平均人次
// (the group counts weighted alike), 总人次; every rounding half away from zero, amounts "￥"
// with two decimals, counts plain; no groups "0" and "￥0.00".
QStringList incomeFigures(const QList<std::pair<qint64, qint64>> &groups)
{
    const auto amount = [](qint64 cents) { return QStringLiteral("￥") + bench::plainAmount(Money::fromCents(cents)); };
    if (groups.isEmpty())
        return {QStringLiteral("0"), amount(0), amount(0), amount(0), amount(0), QStringLiteral("0"), QStringLiteral("0"),
                QStringLiteral("0"), QStringLiteral("0")};
    QSet<qint64> revenues;
    qint64 highest = 0, lowest = 0, most = 0, fewest = 0, exact = 0, weighted = 0, stays = 0, squares = 0;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const auto [revenue, count] = groups.at(g);
        const qint64 cents = halfAwayFromZero(revenue, 100);
        revenues.insert(cents);
        highest = g == 0 ? cents : std::max(highest, cents);
        lowest = g == 0 ? cents : std::min(lowest, cents);
        most = g == 0 ? count : std::max(most, count);
        fewest = g == 0 ? count : std::min(fewest, count);
        exact += revenue;
        weighted += revenue * count;
        stays += count;
        squares += count * count;
    }
    const qint64 over = std::max<qint64>(stays, 1);
    return {QString::number(revenues.size()), amount(highest), amount(lowest), amount(halfAwayFromZero(weighted, 100 * over)),
            amount(halfAwayFromZero(exact, 100)), QString::number(most), QString::number(fewest),
            QString::number(halfAwayFromZero(squares, over)), QString::number(stays)};
}

const QStringList kIncomeFigureNames{QStringLiteral("记录条数"), QStringLiteral("最高收入"), QStringLiteral("最低收入"),
                                     QStringLiteral("平均收入"), QStringLiteral("总收入"),   QStringLiteral("最高人次"),
                                     QStringLiteral("最低人次"), QStringLiteral("平均人次"), QStringLiteral("总人次")};

// Revenue by time by day over the whole history with the nine figures the window shows beside it
// (its fill, then its figures, as the window runs them): each day's line and each figure
// against the floor's.
void measureIncomeFigures(const QString &name, int rounds, const reports::Span &years)
{
    Transaction &sqlca = db::sqlca();
    using income_by_time::Grouping;
    dw::DataStore store(income_by_time::layoutOf(Grouping::Day));
    income_by_time::Figures shown;
    const QString report = QStringLiteral("revenue by time and its figures, 5 years by day");
    if (!report.contains(reportFilter()))
        return;
    // The days by their date or by their text in order, the faster the floor (on PostgreSQL).
    bool asText = false;
    if (sqlca.dialect().backend() != Dialect::Backend::Sqlite) {
        QList<bench::FloorForm> timed;
        for (const bool text : {false, true})
            timed << bench::FloorForm{text ? QStringLiteral("days by text, in order") : QStringLiteral("days by date"),
                                      [&, text] { return !bareIncomeByDay(sqlca, years, text).failed; }};
        const int fastest = bench::fastestForm(name, report, rounds, [] {}, timed);
        anyFailed() = anyFailed() || fastest < 0;
        asText = fastest == 1;
    }
    // Each day's line, and the figures reckoned from the days.
    const Check check = [&](const dw::DataStore &, const Reads &reads) {
        Read lines;
        lines.names = QStringLiteral("timed income hisno").split(QLatin1Char(' '));
        QList<std::pair<qint64, qint64>> groups;
        for (const QVariantList &row : reads.reads.value(0).rows) {
            const qint64 exact = row.at(2).toLongLong(), stays = row.at(3).toLongLong();
            groups.append({exact, stays});
            lines.rows << QVariantList{row.at(1), moneyValue(Money::fromCents(halfAwayFromZero(exact, 100))), stays};
        }
        QStringList figures = incomeFigures(groups);
        QStringList differences;
        for (qsizetype f = 0; f < kIncomeFigureNames.size(); ++f) {
            // HOTEL_BENCH_FAULT=column:<a figure's name>: a wrong figure (the judge's tests).
            if (bench::plantedColumn() == kIncomeFigureNames.at(f))
                figures[f] += QStringLiteral("7");
            if (shown.at(std::size_t(f)) != figures.at(f))
                differences << QStringLiteral("the figures: the program %1=%2, the floor %1=%3")
                                   .arg(kIncomeFigureNames.at(f), shown.at(std::size_t(f)), figures.at(f));
        }
        return Checked{differences, lines};
    };
    measureReport(name, rounds, report, store,
                  [&] {
                      const bool filled = income_by_time::fillGroups(sqlca, years, Grouping::Day, store);
                      shown = income_by_time::figuresOf(store);
                      return filled;
                  },
                  [&] { return bareIncomeByDay(sqlca, years, asText); }, bench::Covers::Other, check);
    // The other form reads the report's lines and figures too.
    if (sqlca.dialect().backend() != Dialect::Backend::Sqlite) {
        const QString other = QStringLiteral("%1 (%2)").arg(report, asText ? QStringLiteral("days by date") : QStringLiteral("days by text, in order"));
        const Reads reads = bareIncomeByDay(sqlca, years, !asText);
        if (reads.failed)
            bench::sayFailure(name, other, QStringLiteral("the bare SQL failed"));
        anyFailed() = reads.failed || !sameFigures(name, other, store, reads, check) || anyFailed();
    }
}

// The occupancy revenue, bare: the history rows settled in the span, their charges in
// ten-thousandths (the four places as they are) summed in SQL by month and by their room's
// current type; and the room types. The lines reckoned from them (roomFeeRevenueLines).
Reads bareRoomFeeRevenue(Transaction &t, const reports::Span &span)
{
    const bool sqlite = t.dialect().backend() == Dialect::Backend::Sqlite;
    const QString sums =
        sqlite ? QStringLiteral("SELECT substr(h.结帐时间, 1, 7) AS m, r.规格名称, SUM(CAST(ROUND(COALESCE(h.应付价格, 0) * 10000) AS INTEGER)) "
                                "FROM 客房客人入住历史表 h LEFT JOIN 客房信息表 r ON r.房间名称 = h.房间名称 "
                                "WHERE h.结帐时间 BETWEEN ? AND ? GROUP BY 1, 2")
               : QStringLiteral("SELECT to_char(m, 'YYYY-MM'), gg, exact FROM (SELECT date_trunc('month', h.结帐时间) AS m, r.规格名称 AS gg, "
                                "CAST(ROUND(SUM(h.应付价格) * 10000) AS BIGINT) AS exact FROM 客房客人入住历史表 h "
                                "LEFT JOIN 客房信息表 r ON r.房间名称 = h.房间名称 WHERE h.结帐时间 BETWEEN ? AND ? GROUP BY 1, 2) s");
    return bareAll(t, {{sums, spanBinds(span)}, {QStringLiteral("SELECT 规格名称 FROM 客房规格表"), {}}});
}

// The occupancy revenue's lines by month and type as the floor's reads give them: the months a
// walk from the span's start meets (a month on at a time while not after its end), each with
// every room type of 客房规格表: the month's takings of the type over the month's full length, to
// the cent half away from zero, under "yyMM".
Read roomFeeRevenueLines(const Reads &reads, const reports::Span &span)
{
    QHash<QString, qint64> takings;  // "yyyy-MM|type"
    for (const QVariantList &row : reads.reads.value(0).rows)
        takings[row.at(0).toString() + QLatin1Char('|') + row.at(1).toString()] += row.at(2).toLongLong();
    Read lines;
    lines.names = QStringLiteral("sy rq gg").split(QLatin1Char(' '));
    QDateTime month = span.start;
    do {
        const QDate first(month.date().year(), month.date().month(), 1);
        for (const QVariantList &type : reads.reads.value(1).rows) {
            const qint64 total = takings.value(first.toString(QStringLiteral("yyyy-MM")) + QLatin1Char('|') + type.at(0).toString());
            lines.rows << QVariantList{moneyValue(Money::fromCents(halfAwayFromZero(total, 100 * first.daysInMonth()))),
                                       first.toString(QStringLiteral("yyMM")), type.at(0)};
        }
        month.setDate(first.addMonths(1));
    } while (month <= span.end);
    return lines;
}

// The chain's stores the multi-store summary reads, kept in the history: each reached at the
// history's own database (the connector the benchmark plugs in).
const QStringList kStores{QStringLiteral("总店"), QStringLiteral("城南店"), QStringLiteral("城北店")};

bool storesKept(const bench::Backend &backend)
{
    const history_extension::Extension extension{
        QStringLiteral("the chain's stores"), QStringLiteral("bench_store_list_history"), kStores, QStringLiteral("jd_mdmc"),
        [](Transaction &t, const QJsonObject &summary) {
            const auto row = t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM jd_mdmc"));
            return row && row->integer(QStringLiteral("n")) == history_extension::count(summary, "stores");
        },
        [](Transaction &t) -> std::optional<QJsonObject> {
            if (!t.execute(QStringLiteral("DELETE FROM jd_mdmc")))
                return std::nullopt;
            for (qsizetype i = 0; i < kStores.size(); ++i) {
                if (!t.execute(QStringLiteral("INSERT INTO jd_mdmc (bh, mdmc, ip, zd_flag) VALUES (?, ?, ?, ?)"),
                               {QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), kStores.at(i),
                                QStringLiteral("store%1").arg(i + 1), i == 0 ? QStringLiteral("总店") : QStringLiteral("分店")}))
                    return std::nullopt;
            }
            return QJsonObject{{QStringLiteral("stores"), double(kStores.size())}};
        }};
    return history_extension::ensureOn(backend, extension).has_value();
}

// The multi-store summary, bare: the store list, then for each store a connection of its own to
// `store` (made for it and dropped after it, as each store is reached apart) and one statement
// of its figures: the stays checked in (in house and in the history), checked out, the settled
// room fees (through the settlement time's index: the embedded database would take the one of
// 已结账 and read every settled stay) and the settled other charges.
Reads bareStoreSummary(Transaction &t, const ConnectionSpec &store, const reports::Span &span)
{
    Reads all = bare(t, QStringLiteral("SELECT mdmc FROM jd_mdmc"), {});
    const QString sql = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM 客房客人入住表 WHERE 入住时间 BETWEEN ? AND ?) "
        "+ (SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 入住时间 BETWEEN ? AND ?), "
        "(SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 退房时间 BETWEEN ? AND ?), "
        "(SELECT SUM(应付价格) FROM 客房客人入住历史表 WHERE 结帐时间 BETWEEN ? AND ? AND 已结账 + 0 = 1), x.dhf, x.cyf, x.zf "
        "FROM (SELECT SUM(电话费) AS dhf, SUM(餐饮费) AS cyf, SUM(杂费) AS zf FROM 附加费用表 WHERE 结账日期 BETWEEN ? AND ? AND 结账 = 1) x");
    const QVariantList bounds = spanBinds(span);
    const QString connection = QStringLiteral("bench_store");
    for (qsizetype s = 0; !all.failed && s < all.reads.first().rows.size(); ++s) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(store.driver, connection);
            db.setDatabaseName(store.database);
            db.setHostName(store.host);
            if (store.port > 0)
                db.setPort(store.port);
            db.setUserName(store.user);
            db.setPassword(store.password);
            QSqlQuery query(db);
            query.setForwardOnly(true);
            bool read = db.open() && query.prepare(sql);
            for (int i = 0; read && i < 10; ++i)
                query.bindValue(i, bounds.at(i % 2));
            read = read && query.exec();
            all.reads << Read{{}, read ? bench::readAllRows(query) : QList<QVariantList>{}, false};
            all.failed = !read;
        }
        QSqlDatabase::removeDatabase(connection);
    }
    return all;
}

// The multi-store summary's lines as the floor's reads give them: a line a store, its figures.
Read storeSummaryLines(const Reads &reads)
{
    Read lines;
    lines.names = QStringLiteral("mdmc kfs tfs kff dhf cyf zf").split(QLatin1Char(' '));
    const QList<QVariantList> &stores = reads.reads.value(0).rows;
    for (qsizetype s = 0; s < stores.size(); ++s)
        lines.rows << QVariantList{stores.at(s).at(0)} + reads.reads.value(int(s) + 1).rows.value(0);
    return lines;
}

// The occupancy revenue over the twelve months before the end by month and type, and the
// multi-store summary of the month on the chain's stores, each store the history itself.
void measureOccupancyRevenueAndStores(const bench::Backend &backend, int rounds, const QDateTime &end, const reports::Heading &heading)
{
    Transaction &sqlca = db::sqlca();
    const QString name = backend.name;
    {
        const reports::Span year = yearBefore(end);
        dw::DataStore chart(room_fee_revenue::d_jyfxsy());
        measureReport(name, rounds, QStringLiteral("occupancy revenue, 1 year by month by type"), chart,
                      [&] { return room_fee_revenue::build(sqlca, year, period_walk::Breakdown::Month, true, chart); },
                      [&] { return bareRoomFeeRevenue(sqlca, year); }, bench::Covers::Other,
                      [&](const dw::DataStore &, const Reads &reads) { return Checked{roomFeeRevenueLines(reads, year)}; });
    }
    const QString stores = QStringLiteral("store summary, %1 stores, 1 month").arg(kStores.size());
    if (!stores.contains(reportFilter()) || !storesKept(backend))
        return;
    const reports::Span month = monthBefore(end);
    const ConnectionSpec history = sqlca.connectionSpec();
    store_link::setConnector([history](const QString &) { return std::optional<ConnectionSpec>(history); });
    dw::DataStore store(store_summary::d_mdyycx());
    measureReport(name, rounds, stores, store,
                  [&] {
                      store_summary::build(sqlca, month, store, [](const QString &) { return true; });
                      store_summary::setHeader(store, heading, month);
                      return store.rowCount() == kStores.size();
                  },
                  [&] { return bareStoreSummary(sqlca, history, month); }, bench::Covers::OneMonth,
                  [&](const dw::DataStore &, const Reads &reads) { return Checked{storeSummaryLines(reads)}; });
    store_link::setConnector(nullptr);
}

void runBackend(const bench::Backend &backend, const Options &options)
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
    Transaction &sqlca = db::sqlca();
    const int rounds = options.common.rounds;
    const reports::Span month = monthBefore(summary->end);
    const reports::Heading heading{QStringLiteral("酒店"), QStringLiteral("本店"), summary->operators.first(), summary->end};
    const QString name = backend.name;

    {
        dw::DataStore store(room_journal::d_kflsb());
        measureReport(name, rounds, QStringLiteral("room journal, 1 month"), store,
                      [&] { return room_journal::build(sqlca, month, heading, store); },
                      [&] { return bareRoomJournal(sqlca, month); }, bench::Covers::OneMonth, roomJournalCheck);
    }
    {
        dw::DataStore store(room_takings::d_kfhzb2());
        measureReport(name, rounds, QStringLiteral("per-room summary, 1 month"), store,
                      [&] { return room_takings::build(sqlca, month, heading, store); },
                      [&] { return bareRoomTakings(sqlca, month); }, bench::Covers::OneMonth, roomTakingsCheck);
    }
    {
        using income_by_time::Grouping;
        dw::DataStore store(income_by_time::layoutOf(Grouping::Month));
        const reports::Span years = income_by_time::daysBetween(summary->first.date(), summary->end.date());
        const QString report = QStringLiteral("revenue by time, 5 years by month");
        QList<std::pair<QString, IncomeForm>> forms{{QStringLiteral("months grouped"), IncomeForm::Months},
                                                    {QStringLiteral("days by date"), IncomeForm::Days}};
        if (sqlca.dialect().backend() != Dialect::Backend::Sqlite)
            forms += {{QStringLiteral("days by text, in order"), IncomeForm::DaysAsText},
                      {QStringLiteral("months by their first moment"), IncomeForm::MonthStarts}};
        if (report.contains(reportFilter())) {
            QList<bench::FloorForm> timed;
            for (const auto &[form, kind] : forms)
                timed << bench::FloorForm{form, [&, kind] { return !bareIncomeByMonth(sqlca, years, kind).failed; }};
            const int fastest = bench::fastestForm(name, report, rounds, [] {}, timed);
            anyFailed() = anyFailed() || fastest < 0;
            incomeForm() = forms.value(std::max(fastest, 0)).second;
        }
        const auto checkOf = [](IncomeForm form) { return form == IncomeForm::Months ? Check{} : Check{incomeMonthsCheck}; };
        measureReport(name, rounds, report, store, [&] { return income_by_time::fillGroups(sqlca, years, Grouping::Month, store); },
                      [&] { return bareIncomeByMonth(sqlca, years, incomeForm()); }, bench::Covers::Other, checkOf(incomeForm()));
        // Every other form reads the report's lines too.
        for (const auto &[form, kind] : forms) {
            if (kind == incomeForm() || !report.contains(reportFilter()))
                continue;
            const Reads reads = bareIncomeByMonth(sqlca, years, kind);
            if (reads.failed)
                bench::sayFailure(name, QStringLiteral("%1 (%2)").arg(report, form), QStringLiteral("the bare SQL failed"));
            anyFailed() = reads.failed || !sameFigures(name, QStringLiteral("%1 (%2)").arg(report, form), store, reads, checkOf(kind))
                          || anyFailed();
        }
    }
    {
        dw::DataStore store(rate_discount::dw_rbb_zkb());
        measureReport(name, rounds, QStringLiteral("rate discount, 1 month"), store,
                      [&] { return rate_discount::build(sqlca, month, heading, store); },
                      [&] { return bareRateDiscount(sqlca, month); }, bench::Covers::OneMonth, rateDiscountCheck);
    }
    {
        using room_revenue::Grouping;
        dw::DataStore store(room_revenue::layoutOf(Grouping::Room));
        measureReport(name, rounds, QStringLiteral("revenue by room, 1 month"), store,
                      [&] { return room_revenue::build(sqlca, month, heading, Grouping::Room, store); },
                      [&] { return bareRevenueByRoom(sqlca, month); }, bench::Covers::OneMonth, revenueByRoomCheck);
    }
    {
        dw::DataStore store(complimentary::dw_mff());
        measureReport(name, rounds, QStringLiteral("complimentary rooms, 1 month"), store,
                      [&] { return complimentary::build(sqlca, month, heading, store); },
                      [&] { return bareComplimentary(sqlca, month); }, bench::Covers::OneMonth);
    }
    measureIncomeReports(name, rounds, month, heading);
    measureOccupancy(name, rounds, summary->end, heading);
    measureDailyRoomConsumption(backend, options, rounds, month);
    measureDailyGuestSummary(name, rounds, summary->end);
    measureDailyAndCredit(name, rounds, summary->end, heading);
    measureGuestQuery(name, rounds, summary->end);
    measureFrontDeskLists(name, rounds, heading);
    measureFlowReports(name, rounds, summary->first, summary->end, heading);
    measureIncomeFigures(name, rounds, income_by_time::daysBetween(summary->first.date(), summary->end.date()));
    measureOccupancyRevenueAndStores(backend, rounds, summary->end, heading);
    sqlca.disconnect();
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
