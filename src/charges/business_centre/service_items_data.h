#pragma once

#include "platform/dw_definition.h"

#include <QStringList>
#include <optional>

class Transaction;

// The business centre's service items (u_swsz): a code and a name each, no price, no rule on
// either (empty or repeated values are kept as typed). A charge line stores the item's name as
// text, so renaming or deleting an item leaves saved charges as they are.
namespace service_items {

// Input limits in GBK bytes: the widths of the columns.
constexpr int kCodeBytes = 20;
constexpr int kNameBytes = 42;

// d_swsz: 编号 (bh) and 收费项目 (xm), both editable, u_id kept hidden; every row in the
// database's order; saved by u_id.
const dw::Definition &d_swsz();

// dddw_swsz: the names of all items (xm as stored) in the table's order; none when the read
// failed (t.sqlerrtext tells why).
std::optional<QStringList> readNames(Transaction &t);

// The drop-down of a column that stores an item's name: each name is its own display text, so
// a stored name shows unchanged (also one no longer among the items).
dw::CodeTable dddw_swsz(const QStringList &names);

} // namespace service_items
