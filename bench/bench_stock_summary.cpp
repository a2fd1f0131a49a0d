// The monthly in/out summary and the stock query on five years of generated stock movements
// (stock_history.h: 2,000 goods, 10 warehouses, 500,000 receipt and issue lines, 50,000
// stock-takes, 20,000 stock rows), on SQLite and on PostgreSQL. Each read, as its window reads
// it, against the least SQL written here by hand that reads the same figures, run on the same
// connection (each floor's rows compared with the program's first: a difference is said and fails
// the run):
// - the in/out summary of the first warehouse over the last whole month before the history's
//   end (its first day 00:00:00 to its last day 23:59:59): the month's receipt, issue and
//   stock-take lines of the warehouse summed per goods name, with the stock on hand of each, in
//   one statement; and the same over the twelve whole months before the end;
// - the stock query's list (dw_kcb2): every stock row with its goods' category, by warehouse
//   (its names' GBK order made in code).
//
//     bench_stock_summary [--rounds N] [--only sqlite|postgres]
//
// The history is generated anew on each backend. At the end one table of all (read, backend,
// program ms, bare ms, ratio, rows) in Markdown, and the plans of the bare reads.

#include "bench_support.h"
#include "stock_history.h"

#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/report_span.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "stock/queries/in_out_summary.h"
#include "stock/queries/stock_list.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <array>
#include <numeric>

namespace {

using bench::out;

bench::Results &results()
{
    static bench::Results measured;
    return measured;
}

// ============================================================================================
// The program's reads (stock/queries/), called here as the windows call them, each giving the
// rows it shows. THIS IS THE ONE PLACE the program's side is measured.
// ============================================================================================
namespace program {

int summary(Transaction &t, const QString &warehouse, const QDate &from, const QDate &to, dw::DataStore &report)
{
    const auto rows = in_out_summary::read(t, warehouse, from, to);
    if (!rows)
        return -1;
    in_out_summary::fill(report, *rows, in_out_summary::dateLine(from, to));
    return report.rowCount();
}

int stockList(Transaction &t, dw::DataStore &list)
{
    return list.retrieve(t);
}

} // namespace program
// ============================================================================================

// The bare reads, through the driver alone, and what the windows do with their rows in code.
namespace bare {

QList<QVariantList> rows(Transaction &t, const QString &sql, const QVariantList &binds)
{
    bool ok = true;
    QSqlDatabase db = t.database();
    QList<QVariantList> result = bench::runBare(db, sql, binds, ok);
    if (!ok)
        bench::sayFailure(QString(), QStringLiteral("the bare SQL"), sql);
    return result;
}

// The in/out summary in one statement: the warehouse's counted lines of the span (receipts,
// issues, stock-takes) with the column each goes into (1 rks, 2 rkths, 3 cks, 4 ckths, 5 pypks)
// and its amount in hundredths, grouped per name with the name's stock on hand; a column's
// empties counted beside its sum (a sum with an empty value in it is empty). The name's first
// line, by source and entry, orders the rows and gives the item: `first` is source · 10⁹ + u_id,
// and MIN(first · 10⁷ + xfxmid) holds both.
const QString kSummary = QStringLiteral(
    "SELECT g.spmc, g.firstItem, g.v1, g.e1, g.v2, g.e2, g.v3, g.e3, g.v4, g.e4, g.v5, g.e5, s.kc, s.empties FROM ("
    "SELECT spmc, MIN(first * 10000000 + xfxmid) AS firstItem, "
    "SUM(v) FILTER (WHERE col = 1) AS v1, COUNT(*) FILTER (WHERE col = 1 AND v IS NULL) AS e1, "
    "SUM(v) FILTER (WHERE col = 2) AS v2, COUNT(*) FILTER (WHERE col = 2 AND v IS NULL) AS e2, "
    "SUM(v) FILTER (WHERE col = 3) AS v3, COUNT(*) FILTER (WHERE col = 3 AND v IS NULL) AS e3, "
    "SUM(v) FILTER (WHERE col = 4) AS v4, COUNT(*) FILTER (WHERE col = 4 AND v IS NULL) AS e4, "
    "SUM(v) FILTER (WHERE col = 5) AS v5, COUNT(*) FILTER (WHERE col = 5 AND v IS NULL) AS e5 FROM ("
    "SELECT spmc, xfxmid, CAST(u_id AS BIGINT) AS first, CASE flag WHEN 'rk' THEN 1 ELSE 4 END AS col, sl * 100 AS v FROM u_rkb "
    "WHERE cfck = ? AND jhrq BETWEEN ? AND ? AND flag IN ('rk', 'llth') "
    "UNION ALL SELECT spmc, xfxmid, 1000000000 + CAST(u_id AS BIGINT), CASE flag WHEN 'ck' THEN 3 ELSE 2 END, sl * 100 FROM u_ckb "
    "WHERE ckmc = ? AND fhrq BETWEEN ? AND ? AND flag IN ('ck', 'rkth') "
    "UNION ALL SELECT spmc, xfxmid, 2000000000 + CAST(u_id AS BIGINT), 5, CAST(ROUND((xkc - ykc) * 100) AS BIGINT) FROM u_bsb "
    "WHERE ckmc = ? AND rq BETWEEN ? AND ?) l GROUP BY spmc) g "
    "LEFT JOIN (SELECT spmc, SUM(CAST(ROUND(kc * 100) AS BIGINT)) AS kc, COUNT(*) - COUNT(kc) AS empties FROM u_kcb "
    "WHERE ckmc = ? GROUP BY spmc) s ON s.spmc = g.spmc ORDER BY g.firstItem");

QVariantList summaryBinds(const QString &warehouse, const reports::Span &days)
{
    const QVariantList span = QVariantList{warehouse} + days.binds();
    return span + span + span + QVariantList{warehouse};
}

// A sum of hundredths as the report shows it: empty when a value in it was.
std::optional<in_out_summary::Quantity> quantity(const QVariant &sum, const QVariant &empties)
{
    if (empties.toLongLong() > 0)
        return std::nullopt;
    return in_out_summary::Quantity::fromHundredths(sum.toLongLong());
}

QList<in_out_summary::Row> summary(Transaction &t, const QString &warehouse, const reports::Span &days)
{
    QList<in_out_summary::Row> list;
    for (const QVariantList &line : rows(t, kSummary, summaryBinds(warehouse, days))) {
        in_out_summary::Row row;
        row.xmmc = line.at(0).toString();
        row.xfxmid = line.at(1).toLongLong() % 10000000;
        row.rks = quantity(line.at(2), line.at(3));
        row.rkths = quantity(line.at(4), line.at(5));
        row.cks = quantity(line.at(6), line.at(7));
        row.ckths = quantity(line.at(8), line.at(9));
        row.pypks = quantity(line.at(10), line.at(11));
        row.kc = quantity(line.at(12), line.at(13));
        list << row;
    }
    return list;
}

// The same figures from the lines themselves, summed here: the warehouse's counted lines of the
// span in one statement, as above but ungrouped, and its stock rows; a name's sums, first line
// and item kept as its lines come, the rows put in the order of their first lines at the end.
const QString kLines = QStringLiteral(
    "SELECT spmc, xfxmid, CAST(u_id AS BIGINT), CASE flag WHEN 'rk' THEN 1 ELSE 4 END, sl * 100 FROM u_rkb "
    "WHERE cfck = ? AND jhrq BETWEEN ? AND ? AND flag IN ('rk', 'llth') "
    "UNION ALL SELECT spmc, xfxmid, 1000000000 + CAST(u_id AS BIGINT), CASE flag WHEN 'ck' THEN 3 ELSE 2 END, sl * 100 FROM u_ckb "
    "WHERE ckmc = ? AND fhrq BETWEEN ? AND ? AND flag IN ('ck', 'rkth') "
    "UNION ALL SELECT spmc, xfxmid, 2000000000 + CAST(u_id AS BIGINT), 5, CAST(ROUND((xkc - ykc) * 100) AS BIGINT) FROM u_bsb "
    "WHERE ckmc = ? AND rq BETWEEN ? AND ?");
const QString kStock = QStringLiteral("SELECT spmc, CAST(ROUND(kc * 100) AS BIGINT) FROM u_kcb WHERE ckmc = ?");

std::optional<in_out_summary::Quantity> plus(const std::optional<in_out_summary::Quantity> &sum, const QVariant &value)
{
    if (!sum || value.isNull())
        return std::nullopt;
    return in_out_summary::Quantity::fromHundredths(sum->hundredths() + value.toLongLong());
}

QList<in_out_summary::Row> summedLines(Transaction &t, const QString &warehouse, const reports::Span &days)
{
    using in_out_summary::Row;
    const QVariantList span = QVariantList{warehouse} + days.binds();
    QList<Row> list;
    QList<qint64> firsts;
    QHash<QString, int> index;
    const std::array<std::optional<in_out_summary::Quantity> Row::*, 5> columns{&Row::rks, &Row::rkths, &Row::cks, &Row::ckths,
                                                                               &Row::pypks};
    for (const QVariantList &line : rows(t, kLines, span + span + span)) {
        const QString name = line.at(0).toString();
        const qint64 first = line.at(2).toLongLong();
        auto at = index.constFind(name);
        if (at == index.constEnd()) {
            Row row;
            row.xmmc = name;
            row.xfxmid = line.at(1).toLongLong();
            row.rks = row.rkths = row.cks = row.ckths = row.pypks = row.kc = in_out_summary::Quantity::fromHundredths(0);
            at = index.insert(name, int(list.size()));
            list << row;
            firsts << first;
        } else if (first < firsts.at(*at)) {
            firsts[*at] = first;
            list[*at].xfxmid = line.at(1).toLongLong();
        }
        Row &row = list[*at];
        auto &column = row.*columns.at(line.at(3).toInt() - 1);
        column = plus(column, line.at(4));
    }
    for (const QVariantList &stock : rows(t, kStock, {warehouse})) {
        const auto at = index.constFind(stock.at(0).toString());
        if (at != index.constEnd())
            list[*at].kc = plus(list.at(*at).kc, stock.at(1));
    }
    QList<int> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return firsts.at(a) < firsts.at(b); });
    QList<Row> sorted;
    sorted.reserve(list.size());
    for (const int at : std::as_const(order))
        sorted << list.at(at);
    return sorted;
}

// The stock query's list: every stock row with its goods' category, by warehouse, names compared
// by their GBK bytes (the key made once a warehouse); the rows' u_id in that order.
const QString kStockList = QStringLiteral("SELECT k.ckmc, k.spmc, x.xmlb, k.gg, k.cd, k.dw, k.kc, k.gjsl, k.u_id, k.kh, k.cjf, k.jxs, "
                                          "k.jhrq, k.xfxmid FROM u_kcb k JOIN u_xfxmb x ON x.u_id = k.xfxmid");

QList<QVariantList> stockList(Transaction &t)
{
    const QList<QVariantList> list = rows(t, kStockList, {});
    QHash<QString, QByteArray> keys;
    QVector<std::pair<QByteArray, int>> order;
    order.reserve(list.size());
    for (int i = 0; i < list.size(); ++i) {
        const QString warehouse = list.at(i).at(0).toString();
        auto key = keys.constFind(warehouse);
        if (key == keys.constEnd())
            key = keys.insert(warehouse, text::toGbk(warehouse));
        order.append({*key, i});
    }
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QVariantList> ordered;
    ordered.reserve(order.size());
    for (const auto &[key, at] : std::as_const(order))
        ordered << list.at(at);
    return ordered;
}

// The stock list's columns as kStockList reads them, under the list's names.
const QStringList kStockListNames =
    QStringLiteral("ckmc spmc xmlb gg cd dw kc gjsl u_id kh cjf jxs jhrq xfxmid").split(QLatin1Char(' '));

} // namespace bare

QString planOf(Transaction &t, const QString &sql, const QVariantList &values)
{
    QStringList texts;
    for (const QVariant &value : values)
        texts << value.toString();
    return bench::planOf(t, sql, texts);
}

QString shown(const std::optional<in_out_summary::Quantity> &q)
{
    return q ? QString::number(q->hundredths()) : QStringLiteral("empty");
}

QString shown(const in_out_summary::Row &r)
{
    return QStringLiteral("%1 item %2: %3 %4 %5 %6 %7 on hand %8")
        .arg(r.xmmc)
        .arg(r.xfxmid)
        .arg(shown(r.rks), shown(r.rkths), shown(r.cks), shown(r.ckths), shown(r.pypks), shown(r.kc));
}

// Where the floor's rows differ from the program's, empty when they are the same, in order.
QString difference(const QList<in_out_summary::Row> &program, const QList<in_out_summary::Row> &floor)
{
    const auto texts = [](const QList<in_out_summary::Row> &rows) {
        QStringList lines;
        for (const in_out_summary::Row &row : rows)
            lines << shown(row);
        return lines;
    };
    return bench::difference(texts(program), texts(floor));
}

// Failed when a floor differs from the program.
bool &differed()
{
    static bool found = false;
    return found;
}

void check(const QString &backend, const QString &what, const QString &difference)
{
    differed() = bench::saidDifference(backend, what, difference) || differed();
}

// The summary against the faster of its two floors (grouped in one statement, or the lines summed
// in code), each first checked to give the program's rows.
void measureSummary(Transaction &t, const QString &backend, int rounds, const QString &warehouse, const QDate &from, const QDate &to,
                    dw::DataStore &report)
{
    const bool oneMonth = from.addMonths(1) > to;
    const QString what = QStringLiteral("in/out summary, %1, %2").arg(warehouse, oneMonth ? QStringLiteral("1 month") : QStringLiteral("1 year"));
    const reports::Span days = reports::Span::ofDays(from, to);
    const auto read = in_out_summary::read(t, warehouse, from, to);
    if (!read) {
        bench::sayFailure(backend, what, QStringLiteral("the program's read failed"));
        differed() = true;
    } else {
        check(backend, what + QStringLiteral(" (grouped)"), difference(*read, bare::summary(t, warehouse, days)));
        check(backend, what + QStringLiteral(" (lines)"), difference(*read, bare::summedLines(t, warehouse, days)));
    }
    const std::function<void()> grouped = [&] { bare::summary(t, warehouse, days); };
    const std::function<void()> lines = [&] { bare::summedLines(t, warehouse, days); };
    const double groupedMs = bench::medianMs(rounds, grouped), linesMs = bench::medianMs(rounds, lines);
    out() << backend << ": the floors of " << what << ": grouped in one statement " << QString::number(groupedMs, 'f', 2)
          << " ms, the lines summed in code " << QString::number(linesMs, 'f', 2) << " ms" << Qt::endl;
    results().measure(backend, rounds, what, [&] { return program::summary(t, warehouse, from, to, report); },
                      groupedMs <= linesMs ? grouped : lines, oneMonth ? bench::Covers::OneMonth : bench::Covers::Other);
}

void checkStockList(Transaction &t, const QString &backend, const QString &what, dw::DataStore &list)
{
    const QList<QVariantList> floor = bare::stockList(t);
    if (program::stockList(t, list) != floor.size())
        return check(backend, what, QStringLiteral("the program %1 rows, the floor %2").arg(list.rowCount()).arg(floor.size()));
    // Every column the list shows, then the order: the floor's rows, by warehouse, are the list's.
    if (const QString differs = bench::difference(list, {bench::FloorLines{bare::kStockListNames, floor}}); !differs.isEmpty())
        return check(backend, what, differs);
    const qsizetype id = bare::kStockListNames.indexOf(QStringLiteral("u_id"));
    for (int row = 1; row <= list.rowCount(); ++row)
        if (list.itemLong(row, QStringLiteral("u_id")) != floor.at(row - 1).at(id).toLongLong())
            return check(backend, what,
                         QStringLiteral("row %1: the program u_id %2, the floor %3")
                             .arg(row)
                             .arg(list.itemLong(row, QStringLiteral("u_id")))
                             .arg(floor.at(row - 1).at(id).toLongLong()));
}

void runBackend(const bench::Backend &backend, int rounds)
{
    const stock_history::Settings settings;
    std::optional<stock_history::Summary> made;
    QElapsedTimer timer;
    timer.start();
    if (!bench::connectAndGenerate(backend, QStringLiteral("make the stock history"), [&](Transaction &t) {
            made = stock_history::generate(t, settings);
            return made.has_value();
        }))
        return;
    const QString name = backend.name;
    out() << name << ": " << made->receiptLines << " receipt and " << made->issueLines << " issue lines, " << made->stockTakes
          << " stock-takes, " << made->stockRows << " stock rows over " << made->goods << " goods and " << made->warehouses
          << " warehouses (generated in " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s)" << Qt::endl;

    Transaction &sqlca = db::sqlca();
    const QDate first = QDate(settings.end.date().year(), settings.end.date().month(), 1).addMonths(-1);
    const QDate last = first.addMonths(1).addDays(-1);
    const reports::Span days = reports::Span::ofDays(first, last);
    const QString warehouse = stock_history::warehouseName(0);
    const QDate yearFirst = first.addMonths(-11);

    dw::DataStore report(in_out_summary::d_crkhz());
    measureSummary(sqlca, name, rounds, warehouse, first, last, report);
    measureSummary(sqlca, name, rounds, warehouse, yearFirst, last, report);
    dw::DataStore list(stock_list::dw_kcb2());
    const QString stock = QStringLiteral("stock query list (dw_kcb2)");
    checkStockList(sqlca, name, stock, list);
    results().measure(name, rounds, stock, [&] { return program::stockList(sqlca, list); }, [&] { bare::stockList(sqlca); });

    results().plan(QStringLiteral("%1 in/out summary grouped, bare: %2").arg(name, planOf(sqlca, bare::kSummary, bare::summaryBinds(warehouse, days))));
    const QVariantList span = QVariantList{warehouse} + days.binds();
    results().plan(QStringLiteral("%1 in/out summary's lines, bare: %2").arg(name, planOf(sqlca, bare::kLines, span + span + span)));
    results().plan(QStringLiteral("%1 stock list, bare: %2").arg(name, planOf(sqlca, bare::kStockList, {})));
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 9);
    const bench::Workspace work;
    out() << "In/out summary and stock query, median of " << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    results().print(QStringLiteral("read"), QStringLiteral("program ms"), 2);
    return differed() || bench::failureSaid() ? 1 : 0;
}
