// The revenue reports against their floors: the room journal, the per-room summary, revenue by
// time over the five years by month (its floor the fastest of several forms) and by day with the
// nine figures its window shows, the rate discounts, revenue by room and the complimentary rooms,
// each over the month but revenue by time.
#include "report_families.h"
#include "report_floor.h"

#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "reports/revenue/complimentary_data.h"
#include "reports/revenue/income_by_time_data.h"
#include "reports/revenue/rate_discount_data.h"
#include "reports/revenue/room_journal_data.h"
#include "reports/revenue/room_revenue_data.h"
#include "reports/revenue/room_takings_data.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <array>
#include <cmath>

namespace report_floor {

namespace {

using bench::out;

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
    const QString key = form == IncomeForm::DaysAsText    ? QStringLiteral("to_char(退房时间, 'YYYY-MM-DD')")
                        : form == IncomeForm::MonthStarts ? QStringLiteral("date_trunc('month', 退房时间)")
                        : sqlite                          ? QStringLiteral("substr(退房时间, 1, 10)")
                                                          : QStringLiteral("CAST(退房时间 AS DATE)");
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

} // namespace

void measureRevenueReports(const ReportRun &run)
{
    Transaction &sqlca = db::sqlca();
    const QString name = run.backend.name;
    const int rounds = run.rounds;
    const reports::Span &month = run.month;
    const reports::Heading &heading = run.heading;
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
        const reports::Span years = income_by_time::daysBetween(run.first.date(), run.end.date());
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
    measureIncomeFigures(name, rounds, income_by_time::daysBetween(run.first.date(), run.end.date()));
}

} // namespace report_floor
