#pragma once

#include "platform/dw_definition.h"
#include "platform/report_span.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

class Transaction;

namespace dw {
class DataStore;
}

// The two cashier queries: the business centre's charges (u_swsf, w_swsfcx) and the cash
// points' consumption lines (u_xfsyb, w_xfsycx). Each lists the lines whose rq lies in a span,
// both bounds included, then narrows them on the client to one guest number or one cashier.
// Only reads.
namespace cashier_queries {

// What one query window is: its values, the rest is common.
struct Query {
    QString window;           // the window's name
    QString title;
    QSize sizeUnits;
    QString definitionName;   // the list's DataWindow
    QString table;
    QStringList arguments;    // the span's start and end, as the SELECT names them
    QVector<dw::Column> columns;  // read in this order; the shown ones left to right
    QStringList sort;         // the list's own order; empty: the database's
    QString totalColumn;      // summed under itself with "0.00"; empty: no total
    QString totalLabelColumn; // "合计：" stands under this column
    QString itemColumn;       // shown through dddw_swsz; empty: none
};

const Query &businessCharges();   // 商务收银查询, d_swsfcx
const Query &consumptionLines();  // 消费收银查询, d_xfsybcx1

// The query's list; `serviceItems` fill the drop-down of its item column.
dw::Definition definition(const Query &query, const QStringList &serviceItems = {});

// Replaces the rows of `store` (made on a definition() above) by the lines whose rq lies in
// `span`, both bounds included, in the list's order. The number of rows, or -1 when the read
// failed (store.errorText() tells why; the store is then empty).
int retrieve(Transaction &t, const reports::Span &span, dw::DataStore &store);

} // namespace cashier_queries
