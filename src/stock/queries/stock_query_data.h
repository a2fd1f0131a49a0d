#pragma once

#include "platform/dw_predicate.h"

#include <QString>

class Transaction;

namespace dw {
class DataStore;
}

// What the stock query and the stock-take query narrow their lists to, and the query's one
// change of the stock. Typed texts are compared as values, never made into an expression.
namespace stock_query {

// The category item that stands for every category (the first of ddlb_1).
inline const QString kAllCategories = QStringLiteral("全部");

// The goods whose name (spmc) or mnemonic (cjf) equals the text, blanks around it removed; the
// whole value, case kept. No condition when the text holds only blanks.
dw::Predicate nameOrMnemonic(const QString &typed);

// The stock rows the query keeps: a name given beats the category; a category other than
// "全部" narrows when no name is given; a chosen warehouse (ckmc) narrows as well. Empty texts
// are none; nothing given keeps every row.
struct Narrowing {
    QString name;
    QString category;
    QString warehouse;
};
dw::Predicate stockRows(const Narrowing &narrowing);

// "删除零库存": the stock rows of every warehouse that hold exactly nothing are removed, in one
// operation. False when it failed: rolled back, the database's text shown under "错误".
bool dropEmptyStock(Transaction &t);

} // namespace stock_query
