#pragma once

#include "platform/money.h"
#include "platform/report_span.h"

#include <QList>
#include <QString>
#include <optional>

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// 收银点销售按商品统计 (d_sysptj): what one cash point sold of each item (u_xfxmb) in a span, both
// bounds included: the quantity and amount totals of its point-of-sale lines (u_xfsyb) of every
// payment kind. Point and item are matched by name as stored; lines of a name no item has count
// nowhere. Only reads.
namespace cash_point_sales {

struct ItemSales {
    QString item;    // xmmc
    Money quantity;  // sl: the net quantity, exact to its one decimal (a two-place decimal)
    Money amount;    // je
};

// One row per row of u_xfxmb whose name sold a net quantity other than 0, in the order the items
// were entered (a name held by two items gives two rows); none when the read failed
// (t.sqlerrtext tells why).
std::optional<QList<ItemSales>> read(Transaction &t, const reports::Span &span, const QString &cashPoint);

// xmmc "商品名称", sl "数量", je "总金额" ("0.0"); filled by build().
const dw::Definition &d_sysptj();

// Replaces the store's rows by the point's sales in the span. False when the read failed: the
// store is then empty.
bool build(Transaction &t, const reports::Span &span, const QString &cashPoint, dw::DataStore &store);

} // namespace cash_point_sales
