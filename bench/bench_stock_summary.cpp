// The monthly in/out summary and the stock query on five years of generated stock movements
// (stock_history.h: 2,000 goods, 10 warehouses, 500,000 receipt and issue lines, 50,000
// stock-takes, 20,000 stock rows), on SQLite and on PostgreSQL. Each read, as its window reads
// it, against bare SQL written here by hand that reads the same rows, run on the same connection,
// what the window does with the rows done in plain code:
// - the in/out summary of the first warehouse over the last whole month before the history's
//   end (its first day 00:00:00 to its last day 23:59:59): the month's receipt, issue and
//   stock-take lines of the warehouse summed per goods name, with the stock on hand of each;
//   and the same over the twelve whole months before the end;
// - the stock query's list (dw_kcb2): every stock row with its goods' category, by warehouse.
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
        out() << "bare SQL failed: " << sql << Qt::endl;
    return result;
}

const QString kReceipts = QStringLiteral("SELECT xfxmid, spmc, sl, flag FROM u_rkb WHERE cfck = ? AND jhrq BETWEEN ? AND ?");
const QString kIssues = QStringLiteral("SELECT xfxmid, spmc, sl, flag FROM u_ckb WHERE ckmc = ? AND fhrq BETWEEN ? AND ?");
const QString kStockTakes = QStringLiteral("SELECT xfxmid, spmc, ykc, xkc FROM u_bsb WHERE ckmc = ? AND rq BETWEEN ? AND ?");
const QString kStock = QStringLiteral("SELECT spmc, kc FROM u_kcb WHERE ckmc = ?");

struct SummaryRow {
    qint64 item = 0;
    QString name;
    Money received, toSupplier, issued, fromDepartments, counted, onHand;
};

// The lines read one by one, in the order the database gives them, summed per goods name.
int summary(Transaction &t, const QString &warehouse, const reports::Span &days)
{
    const QVariantList binds = QVariantList{warehouse} + days.binds();
    QList<SummaryRow> list;
    QHash<QString, int> index;
    const auto rowOf = [&](const QVariantList &line) -> SummaryRow & {
        const QString name = line.at(1).toString();
        auto at = index.constFind(name);
        if (at == index.constEnd()) {
            at = index.insert(name, int(list.size()));
            list << SummaryRow{line.at(0).toLongLong(), name, {}, {}, {}, {}, {}, {}};
        }
        return list[*at];
    };
    for (const QVariantList &line : rows(t, kReceipts, binds)) {
        SummaryRow &row = rowOf(line);
        (line.at(3).toString() == QLatin1String("rk") ? row.received : row.fromDepartments) += Money::fromVariant(line.at(2));
    }
    for (const QVariantList &line : rows(t, kIssues, binds)) {
        SummaryRow &row = rowOf(line);
        (line.at(3).toString() == QLatin1String("ck") ? row.issued : row.toSupplier) += Money::fromVariant(line.at(2));
    }
    for (const QVariantList &line : rows(t, kStockTakes, binds))
        rowOf(line).counted += Money::fromVariant(line.at(3)) - Money::fromVariant(line.at(2));
    for (const QVariantList &stock : rows(t, kStock, {warehouse})) {
        const auto at = index.constFind(stock.at(0).toString());
        if (at != index.constEnd())
            list[*at].onHand += Money::fromVariant(stock.at(1));
    }
    return int(list.size());
}

// dw_kcb2's statement, its rows in the list's order: by warehouse, names compared by their GBK
// bytes (the key made once per row).
int stockList(Transaction &t)
{
    const QList<QVariantList> list = rows(t, stock_list::dw_kcb2().sql(), {});
    QVector<std::pair<QByteArray, int>> order;
    order.reserve(list.size());
    for (int i = 0; i < list.size(); ++i)
        order.append({text::toGbk(list.at(i).at(0).toString()), i});
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return int(order.size());
}

} // namespace bare

QString planOf(Transaction &t, const QString &sql, const QVariantList &values)
{
    QStringList texts;
    for (const QVariant &value : values)
        texts << value.toString();
    return bench::planOf(t, sql, texts);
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
    results().measure(name, rounds, QStringLiteral("in/out summary, %1, 1 month").arg(warehouse),
                      [&] { return program::summary(sqlca, warehouse, first, last, report); },
                      [&] { bare::summary(sqlca, warehouse, days); });
    results().measure(name, rounds, QStringLiteral("in/out summary, %1, 1 year").arg(warehouse),
                      [&] { return program::summary(sqlca, warehouse, yearFirst, last, report); },
                      [&] { bare::summary(sqlca, warehouse, reports::Span::ofDays(yearFirst, last)); });
    dw::DataStore list(stock_list::dw_kcb2());
    results().measure(name, rounds, QStringLiteral("stock query list (dw_kcb2)"), [&] { return program::stockList(sqlca, list); },
                      [&] { bare::stockList(sqlca); });

    const QVariantList binds = QVariantList{warehouse} + days.binds();
    results().plan(QStringLiteral("%1 receipt lines, bare: %2").arg(name, planOf(sqlca, bare::kReceipts, binds)));
    results().plan(QStringLiteral("%1 issue lines, bare: %2").arg(name, planOf(sqlca, bare::kIssues, binds)));
    results().plan(QStringLiteral("%1 stock-takes, bare: %2").arg(name, planOf(sqlca, bare::kStockTakes, binds)));
    results().plan(QStringLiteral("%1 stock rows, bare: %2").arg(name, planOf(sqlca, bare::kStock, {warehouse})));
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
    return 0;
}
