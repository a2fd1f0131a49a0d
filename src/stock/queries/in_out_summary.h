#pragma once

#include "hotel/stock_moves.h"
#include "platform/dw_definition.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Transaction;

namespace dw {
class DataStore;
}

// The in/out summary of one warehouse over whole days: per goods name what was received (u_rkb
// "rk"), returned by departments (u_rkb "llth"), issued to departments (u_ckb "ck"), returned to
// the supplier (u_ckb "rkth") and found by stock-takes (u_bsb, new − old stock), with the stock
// the warehouse holds of that name now. Transfers do not enter it. Only reads.
namespace in_out_summary {

using stock_moves::Quantity;

struct Row {
    qint64 xfxmid = 0;  // the item of the first line met for the name
    QString xmmc;       // the goods name, the row's key
    // Empty when a value summed into it is stored empty (null).
    std::optional<Quantity> rks;    // received
    std::optional<Quantity> rkths;  // returned to the supplier
    std::optional<Quantity> cks;    // issued to departments
    std::optional<Quantity> ckths;  // returned by departments
    std::optional<Quantity> pypks;  // stock-take gains (+) and losses (−)
    std::optional<Quantity> kc;     // on hand now: the warehouse's rows of the name summed; none is 0
};

// The rows of `warehouse` (compared as given; empty text matches lines stored with an empty
// warehouse) for the lines dated from `from` 00:00:00 to `to` 23:59:59: the names of the receipt
// lines first, then the names new among the issue lines, then those new among the stock-takes,
// each in the order its first line was entered. A first day after the last gives none. None when
// a read failed (t.sqlcode -1, t.sqlerrtext).
std::optional<QList<Row>> read(Transaction &t, const QString &warehouse, const QDate &from, const QDate &to);

// "从yyyy-mm-dd到yyyy-mm-dd": the report's date line.
QString dateLine(const QDate &from, const QDate &to);

// d_crkhz: the report the rows are put into (no query of its own); its date line is the text t_rq.
const dw::Definition &d_crkhz();
// Replaces the report's rows with `rows` and its date line with `line`.
void fill(dw::DataStore &report, const QList<Row> &rows, const QString &line);

} // namespace in_out_summary
