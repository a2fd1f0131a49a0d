// The cash-point reports and the consumption cashier query on five years of seeded front-desk
// history (shift_history.h) with its 3,000,000 consumption lines (vip_history.h) spread over 20
// cash points and 2,000 items, and 500,000 sauna bills of three lines with their goods and
// cashiers (cash_point_history.h), on SQLite and on PostgreSQL. A month of each read, as its
// window reads it, against bare SQL written here by hand that reads the same rows, run prepared
// on the same connection, what the window does with the rows done in plain code:
// - the cash-point income: every cash point with its month's cash, room-account and
//   stored-value-card sums;
// - the sales by item at the busiest cash point: quantity and amount of each item of the items
//   table that sold a non-zero quantity there, in the table's order;
// - the consumption cashier query: the month's lines sorted by cash point, guest and time, and
//   their total;
// - the sauna takings summary, of all cashiers and of the busiest one: the bills' lines summed
//   by category and item (cancelled and room or restaurant bills left out, zero rows dropped),
//   the discount, and the seven takings by settlement kind.
//
//     bench_cash_point_reports [--rounds N] [--only sqlite|postgres] [--seed S] [--days D] [--rooms R] [--fresh]
//
// The month is the last whole one before the history's end: its first day 00:00 to the next
// month's first day 00:00 as the income, sales and cashier windows offer it, 00:00:00 to its
// last day's 23:59:59 as the takings window does. The history and its rows are the kept ones
// (written into it the first time); the reports only read. Each list the window shows is compared
// with its floor's on every column it shows (bench::difference), the takings' seven figures too;
// where one differs it says "<backend>: THE FLOOR OF <list> DIFFERS FROM THE PROGRAM: ..." and the
// program ends with status 1. At the end one table of all (read, backend, program ms, bare ms,
// ratio, rows) in Markdown, and the plans of the bare reads.

#include "bench_support.h"
#include "cash_point_history.h"
#include "charges/business_centre/cashier_queries_data.h"
#include "charges/cash_point_reports/cash_point_income_data.h"
#include "charges/cash_point_reports/cash_point_sales_data.h"
#include "charges/cash_point_reports/cashier_takings_data.h"
#include "charges/cash_point_reports/takings_report.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/report_span.h"
#include "platform/transaction.h"
#include "shift_history.h"
#include "vip_history.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

namespace {

using bench::out;

bench::Results &results()
{
    static bench::Results measured;
    return measured;
}

// Set when a floor's rows differ from the program's: the run then fails.
bool &differed()
{
    static bool found = false;
    return found;
}

// ============================================================================================
// The program's reads (charges/cash_point_reports/, charges/business_centre/), called here as the
// windows call them, each giving the rows it shows. THIS IS THE ONE PLACE the program's side is
// measured.
// ============================================================================================
namespace program {

// The cash-point income of the span into the window's list: one row per cash point.
int income(Transaction &t, const reports::Span &span, dw::DataStore &list)
{
    return cash_point_income::build(t, span, list) ? list.rowCount() : -1;
}

// The sales by item at `point` in the span into the window's list.
int sales(Transaction &t, const reports::Span &span, const QString &point, dw::DataStore &list)
{
    return cash_point_sales::build(t, span, point, list) ? list.rowCount() : -1;
}

// The consumption cashier query of the span, every line, with its total.
int consumption(Transaction &t, const reports::Span &span, dw::DataStore &list)
{
    const int rows = cashier_queries::retrieve(t, span, list);
    Money::fromVariant(list.sum(QStringLiteral("je")));
    return rows;
}

// The sauna takings summary of the span for `cashier` (cashier_takings::kAllCashiers: all).
int takings(Transaction &t, const reports::Span &span, const QString &cashier)
{
    const cashier_takings::Summary summary = cashier_takings::summarise(t, span, cashier);
    return summary.read ? int(summary.rows.size()) : -1;
}

} // namespace program
// ============================================================================================

// The bare reads, through the driver alone, and what the windows do with their rows in code.
namespace bare {

const QString kAll = QStringLiteral("全部");
const QString kOther = QStringLiteral("其他类");

QList<QVariantList> rows(Transaction &t, const QString &sql, const QVariantList &binds)
{
    bool ok = true;
    QSqlDatabase db = t.database();
    QList<QVariantList> result = bench::runBare(db, sql, binds, ok);
    if (!ok)
        bench::sayFailure(QString(), QStringLiteral("the bare SQL"), sql);
    return result;
}

// Every cash point in the table's order, its period's sums by payment.
const QString kIncome = QStringLiteral(
    "SELECT s.u_id, s.syd, g.jzfs, g.je FROM u_syd s LEFT JOIN (SELECT syd, jzfs, SUM(je) AS je FROM u_xfsyb "
    "WHERE rq BETWEEN ? AND ? GROUP BY syd, jzfs) g ON g.syd = s.syd ORDER BY s.u_id");

struct IncomeRow {
    QString point;
    Money cash, roomAccount, card;
};

// The list as the window shows it, under its columns' names.
bench::FloorLines income(Transaction &t, const reports::Span &period)
{
    QList<IncomeRow> list;
    QVariant last;
    for (const QVariantList &row : rows(t, kIncome, period.binds())) {
        if (list.isEmpty() || row.at(0) != last) {
            list << IncomeRow{row.at(1).toString(), {}, {}, {}};
            last = row.at(0);
        }
        const QString kind = row.at(2).toString();
        Money *into = kind == QLatin1String("1") ? &list.last().cash
                    : kind == QLatin1String("2") ? &list.last().roomAccount
                    : kind == QLatin1String("3") ? &list.last().card
                                                 : nullptr;
        if (into)
            *into += Money::fromVariant(row.at(3));
    }
    bench::FloorLines lines{{QStringLiteral("syd"), QStringLiteral("xj"), QStringLiteral("jz"), QStringLiteral("ykt")}, {}};
    for (const IncomeRow &row : std::as_const(list))
        lines.rows << QVariantList{row.point, QVariant::fromValue(row.cash), QVariant::fromValue(row.roomAccount),
                                   QVariant::fromValue(row.card)};
    return lines;
}

// The items table's rows in its order with their sums at the cash point; quantities are decimal.
const QString kSales = QStringLiteral(
    "SELECT i.xmmc, g.sl, g.je FROM u_xfxmb i JOIN (SELECT xmmc, SUM(sl) AS sl, SUM(je) AS je FROM u_xfsyb "
    "WHERE syd = ? AND rq BETWEEN ? AND ? GROUP BY xmmc) g ON g.xmmc = i.xmmc ORDER BY i.u_id");

struct SalesRow {
    QString item;
    Money quantity;  // a decimal of two places, as the amounts
    Money amount;
};

bench::FloorLines sales(Transaction &t, const QString &point, const reports::Span &period)
{
    QList<SalesRow> list;
    for (const QVariantList &row : rows(t, kSales, QVariantList{point} + period.binds())) {
        const Money quantity = Money::fromVariant(row.at(1));
        if (!quantity.isZero())
            list << SalesRow{row.at(0).toString(), quantity, Money::fromVariant(row.at(2))};
    }
    bench::FloorLines lines{{QStringLiteral("xmmc"), QStringLiteral("sl"), QStringLiteral("je")}, {}};
    for (const SalesRow &row : std::as_const(list))
        lines.rows << QVariantList{row.item, QVariant::fromValue(row.quantity), QVariant::fromValue(row.amount)};
    return lines;
}

// The query's lines in its sort, and their total.
const QString kConsumption = QStringLiteral(
    "SELECT u_id, krbh, krxm, fjmc, xmmc, gg, dj, je, zk, syy, rq, dh, jzfs, syd, sl FROM u_xfsyb "
    "WHERE rq BETWEEN ? AND ? ORDER BY syd, krbh, rq");

bench::FloorLines consumption(Transaction &t, const reports::Span &period)
{
    const QList<QVariantList> list = rows(t, kConsumption, period.binds());
    Money total;
    for (const QVariantList &row : list)
        total += Money::fromVariant(row.at(7));
    return {QStringLiteral("u_id krbh krxm fjmc xmmc gg dj je zk syy rq dh jzfs syd sl").split(QLatin1Char(' ')), list};
}

// The bills of the period with their lines, bill by bill (in settlement time, so that the time's
// index is read rather than every bill in number order); the goods' categories; the takings by
// settlement kind.
const QString kBillLines = QStringLiteral(
    "SELECT b.dh, b.bz, b.zkhje, l.xfxm, l.sl, l.xmzj FROM xy_jz b LEFT JOIN xy_jzzd l ON l.dh = b.dh "
    "WHERE b.sj BETWEEN ? AND ? AND b.jjfs <> '退单'%1 ORDER BY b.sj, b.dh");
const QString kCategories = QStringLiteral("SELECT xmmc, xmlb FROM xy_splb_spxmsz");
const QString kTakings = QStringLiteral("SELECT jjfs, gzjz, SUM(ss) FROM xy_jz WHERE sj BETWEEN ? AND ?%1 GROUP BY jjfs, gzjz");
const QString kCashierCondition = QStringLiteral(" AND czy = ?");
const QString kBillCashierCondition = QStringLiteral(" AND b.czy = ?");

struct TakingsRow {
    QString category;
    QString item;
    Money count;  // a decimal of two places
    Money amount;
};

struct Takings {
    QList<TakingsRow> rows;
    Money cash, credit, free, bankCard, member, toRoom, discount;
};

Takings takings(Transaction &t, const reports::Span &period, const QString &cashier)
{
    const bool one = cashier != kAll;
    const QVariantList binds = one ? period.binds() + QVariantList{cashier} : period.binds();

    // A name of no row, of several rows or of an empty category is "其他类".
    QHash<QString, QString> categories;
    QHash<QString, int> seen;
    for (const QVariantList &row : rows(t, kCategories, {})) {
        const QString name = row.at(0).toString();
        const QString category = row.at(1).toString();
        categories.insert(name, ++seen[name] > 1 || category.isEmpty() ? kOther : category);
    }

    Takings result;
    QHash<QPair<QString, QString>, int> index;
    QVariant bill;
    bool skipped = false;
    Money lineTotal, due;
    const auto closeBill = [&] {
        if (!bill.isNull() && !skipped)
            result.discount += lineTotal - due;
    };
    for (const QVariantList &row : rows(t, kBillLines.arg(one ? kBillCashierCondition : QString()), binds)) {
        if (row.at(0) != bill) {
            closeBill();
            bill = row.at(0);
            const QString remark = row.at(1).toString().trimmed();
            skipped = remark.startsWith(QStringLiteral("客房")) || remark.startsWith(QStringLiteral("餐饮"));
            lineTotal = Money();
            due = Money::fromVariant(row.at(2));
        }
        if (skipped)
            continue;
        const Money amount = Money::fromVariant(row.at(5));
        lineTotal += amount;
        if (amount.isZero())
            continue;
        const QString item = row.at(3).toString();
        const QString category = categories.value(item, kOther);
        const QPair<QString, QString> key{category, item};
        auto at = index.constFind(key);
        if (at == index.constEnd()) {
            at = index.insert(key, int(result.rows.size()));
            result.rows << TakingsRow{category, item, {}, {}};
        }
        TakingsRow &line = result.rows[*at];
        line.count += Money::fromVariant(row.at(4));
        line.amount += amount;
    }
    closeBill();
    result.rows.removeIf([](const TakingsRow &row) { return row.amount.isZero(); });
    std::stable_sort(result.rows.begin(), result.rows.end(), [](const TakingsRow &a, const TakingsRow &b) { return a.category < b.category; });

    for (const QVariantList &row : rows(t, kTakings.arg(one ? kCashierCondition : QString()), binds)) {
        const QString kind = row.at(0).toString();
        const QString flag = row.at(1).toString();
        const Money sum = Money::fromVariant(row.at(2));
        if (kind == QStringLiteral("现金结帐") || kind == QStringLiteral("计次卡"))
            result.cash += sum;
        else if (kind == QStringLiteral("挂帐") && (row.at(1).isNull() || Money::fromVariant(row.at(1)).isZero()))
            result.credit += sum;
        else if (kind == QStringLiteral("免费"))
            result.free += sum;
        else if (kind == QStringLiteral("银行卡"))
            result.bankCard += sum;
        else if (kind == QStringLiteral("会员结帐"))
            result.member += sum;
        else if (kind == QStringLiteral("转客房结帐"))
            result.toRoom += sum;
    }
    return result;
}

// The takings' rows as the window's list shows them, under its columns' names.
bench::FloorLines takingsLines(const Takings &takings)
{
    bench::FloorLines lines{{QStringLiteral("lb"), QStringLiteral("xmmc"), QStringLiteral("cs"), QStringLiteral("zje")}, {}};
    for (const TakingsRow &row : takings.rows)
        lines.rows << QVariantList{row.category, row.item, QVariant::fromValue(row.count), QVariant::fromValue(row.amount)};
    return lines;
}

// The seven figures under the list, "name amount" each.
QStringList figures(Money cash, Money credit, Money free, Money bankCard, Money member, Money toRoom, Money discount)
{
    return {QStringLiteral("t_ss ") + cash.toPlain(),     QStringLiteral("t_gz ") + credit.toPlain(),
            QStringLiteral("t_md ") + free.toPlain(),     QStringLiteral("t_yhk ") + bankCard.toPlain(),
            QStringLiteral("t_hy ") + member.toPlain(),   QStringLiteral("t_zkf ") + toRoom.toPlain(),
            QStringLiteral("t_dz ") + discount.toPlain()};
}

} // namespace bare

// The last whole month before the end: from its first day at 00:00:00 to the next month's first
// at 00:00:00 (`toNextMonth`), or to its last day at 23:59:59.
reports::Span monthBefore(const QDateTime &end, bool toNextMonth)
{
    const QDate first = QDate(end.date().year(), end.date().month(), 1).addMonths(-1);
    return toNextMonth ? reports::Span{QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1), QTime(0, 0))}
                       : reports::Span{QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1).addDays(-1), QTime(23, 59, 59))};
}

// The statement's plan with its values written in.
QString planOf(Transaction &t, const QString &sql, const QVariantList &values)
{
    QStringList texts;
    for (const QVariant &value : values)
        texts << value.toString();
    return bench::planOf(t, sql, texts);
}

void runBackend(const bench::Backend &backend, const shift_history::Options &options)
{
    const std::optional<shift_history::Summary> history =
        shift_history::generateOn(backend, options, [&](const shift_history::Summary &s, double seconds) {
            out() << backend.name << ": " << s.rows() << " rows of history (generated in " << QString::number(seconds, 'f', 1) << " s)" << Qt::endl;
        });
    if (!history)
        return;
    Transaction &sqlca = db::sqlca();
    vip_history::Settings lineSettings;
    lineSettings.seed = options.settings.seed;
    const std::optional<vip_history::Summary> lines = vip_history::ensureOn(backend, lineSettings);
    cash_point_history::Settings settings;
    settings.seed = options.settings.seed;
    settings.end = options.settings.end;
    settings.days = options.settings.size.days;
    const std::optional<cash_point_history::Summary> added = lines ? cash_point_history::ensureOn(backend, settings) : std::nullopt;
    if (!added) {
        sqlca.disconnect();
        return;
    }
    const QString name = backend.name;
    out() << name << ": " << added->lines << " consumption lines over " << added->cashPoints << " cash points and " << added->items << " items, "
          << added->bills << " sauna bills with " << added->billLines << " lines, " << added->goods << " goods, " << added->cashiers
          << " cashiers" << Qt::endl;

    const int rounds = options.common.rounds;
    const reports::Span month = monthBefore(settings.end, true);
    const reports::Span summaryMonth = monthBefore(settings.end, false);
    const QString point = cash_point_history::busiestCashPoint();
    const QString cashier = cash_point_history::busiestCashier();

    // Each list the program shows against its floor's, on every column it shows; a floor that
    // differs fails the run.
    const auto check = [&](const QString &what, const QString &difference) {
        differed() = bench::saidDifference(name, what, difference) || differed();
    };
    dw::DataStore incomeList(cash_point_income::d_sytj());
    results().measure(name, rounds, QStringLiteral("cash-point income, 1 month"), [&] { return program::income(sqlca, month, incomeList); },
                      [&] { bare::income(sqlca, month); }, bench::Covers::OneMonth);
    dw::DataStore salesList(cash_point_sales::d_sysptj());
    results().measure(name, rounds, QStringLiteral("sales by item at %1, 1 month").arg(point),
                      [&] { return program::sales(sqlca, month, point, salesList); }, [&] { bare::sales(sqlca, point, month); }, bench::Covers::OneMonth);
    dw::DataStore consumptionList(cashier_queries::definition(cashier_queries::consumptionLines()));
    results().measure(name, rounds, QStringLiteral("consumption cashier query, 1 month"),
                      [&] { return program::consumption(sqlca, month, consumptionList); }, [&] { bare::consumption(sqlca, month); }, bench::Covers::OneMonth);
    for (const QString &who : {cashier_takings::kAllCashiers, cashier}) {
        const QString what = QStringLiteral("sauna takings summary, %1, 1 month").arg(who);
        results().measure(name, rounds, what, [&] { return program::takings(sqlca, summaryMonth, who); },
                          [&] { bare::takings(sqlca, summaryMonth, who); }, bench::Covers::OneMonth);
        const cashier_takings::Summary summary = cashier_takings::summarise(sqlca, summaryMonth, who);
        dw::DataStore list(takings_report::d_jzsjtj());
        takings_report::show(list, summary);
        const bare::Takings floor = bare::takings(sqlca, summaryMonth, who);
        check(what, bench::difference(list, {bare::takingsLines(floor)}));
        check(what + QStringLiteral(", its figures"),
              bench::difference(bare::figures(summary.cash, summary.openCredit, summary.free, summary.bankCard, summary.member,
                                              summary.toRoom, summary.discount),
                                bare::figures(floor.cash, floor.credit, floor.free, floor.bankCard, floor.member, floor.toRoom,
                                              floor.discount)));
    }
    check(QStringLiteral("cash-point income"), bench::difference(incomeList, {bare::income(sqlca, month)}));
    check(QStringLiteral("sales by item"), bench::difference(salesList, {bare::sales(sqlca, point, month)}));
    check(QStringLiteral("consumption cashier query"), bench::difference(consumptionList, {bare::consumption(sqlca, month)}));

    const QVariantList bounds = month.binds();
    const QVariantList summaryBounds = summaryMonth.binds();
    results().plan(QStringLiteral("%1 income, bare: %2").arg(name, planOf(sqlca, bare::kIncome, bounds)));
    results().plan(QStringLiteral("%1 sales by item, bare: %2").arg(name, planOf(sqlca, bare::kSales, QVariantList{point} + bounds)));
    results().plan(QStringLiteral("%1 consumption query, bare: %2").arg(name, planOf(sqlca, bare::kConsumption, bounds)));
    results().plan(QStringLiteral("%1 takings bills and lines, bare: %2").arg(name, planOf(sqlca, bare::kBillLines.arg(QString()), summaryBounds)));
    results().plan(QStringLiteral("%1 takings by kind, bare: %2").arg(name, planOf(sqlca, bare::kTakings.arg(QString()), summaryBounds)));
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    shift_history::runReadingBench(app.arguments(), QStringLiteral("Cash-point reports and the consumption cashier query"),
                                   QStringLiteral("program ÷ bare SQL"), runBackend);
    results().print(QStringLiteral("read"), QStringLiteral("program ms"), 1);
    return differed() || bench::failureSaid() ? 1 : 0;
}
