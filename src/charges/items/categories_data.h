#pragma once

#include "platform/dw_definition.h"

#include <QColor>
#include <QStringList>
#include <optional>

class Transaction;

// The consumption item categories (u_xmlb), without widgets. Items carry their category by
// name (u_xfxmb.xmlb); nothing else links the two tables.
namespace item_categories {

// Input limits in GBK bytes: the widths of bh and xmlb.
constexpr int kNumberBytes = 10;
constexpr int kNameBytes = 36;

// The categories grid (编号, 消费类别), saved on u_xmlb by u_id.
const dw::Definition &d_xmlb();
// Background of the current row's number cell (the other rows' is white).
QColor currentNumberColour();

// dddw_xmlb: the name of every category, in the order the database keeps them; none when the
// read failed (the database's text is in t.sqlerrtext).
std::optional<QStringList> dddw_xmlb(Transaction &t);

} // namespace item_categories
