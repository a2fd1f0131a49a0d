// Five years of stock movements, generated from a seed into a fresh database: the warehouses
// (jd_kfckb), the goods (u_xfxmb, counted in stock, each of a category; the last two share a
// name), the receipt and department-return lines (u_rkb "rk"/"llth"), the issue and
// return-to-supplier lines (u_ckb "ck"/"rkth"), the stock-takes (u_bsb, old and new stock with
// two places) and the stock rows (u_kcb, one per goods and warehouse). Lines fall on every day of
// the span, over every warehouse, the first goods far busier than the rest.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class Transaction;

namespace stock_history {

struct Settings {
    quint32 seed = 1;
    int warehouses = 10;
    int goods = 2000;
    qint64 lines = 500000;  // receipt and issue lines together, three in five receipts
    qint64 stockTakes = 50000;
    QDateTime end{QDate(2026, 5, 10), QTime(12, 0, 0)};
    int days = 5 * 365;
};

struct Summary {
    qint64 warehouses = 0;
    qint64 goods = 0;
    qint64 receiptLines = 0;
    qint64 issueLines = 0;
    qint64 stockTakes = 0;
    qint64 stockRows = 0;
};

// The name of warehouse `index` (0-based).
QString warehouseName(int index);

// Writes the history into the empty stock tables of `t`'s database in one transaction and
// commits it. None when a statement failed (t.sqlerrtext).
std::optional<Summary> generate(Transaction &t, const Settings &settings);

} // namespace stock_history
