#pragma once

#include "platform/dw_definition.h"

#include <QString>

#include <initializer_list>

namespace dw {
class DataStore;
}

// The VIP customers as the lists show them: a customer with a card number shows the points, spend
// and uses of the member card account (xy_hygl by hybh = hykh) in place of the VIP record's own,
// read in the same statement, and 0, 0 and 0 when no account has that number. `card_account`
// (hidden) is the account's number, null when the customer has no card account.
namespace vip_list {

// The select of u_vipkh v joined to its card account c, with the replaced figures as ljjf, ljxf
// and xfcs; `condition` (on v and c, arguments marked :name) narrows it when given.
QString selectWithCardFigures(const QString &columns, const QString &condition = {});

// The width in pixels that shows a value of `bytes` GBK bytes and the heading whole.
int columnWidth(int bytes, const QString &heading);
// A shown column of a VIP list, wide enough for `bytes` and its heading.
dw::Column shownColumn(const char *name, const char *heading, int bytes, dw::Type type = dw::Type::String);

// The customer's own columns the VIP lists read with the figures (of u_vipkh v).
extern const QString kCustomerColumns;

// d_vipkhcx: every VIP customer, by card number; the query and the redemption show it.
const dw::Definition &d_vipkhcx();
// Adds the columns `names` of d_vipkhcx to `def`, in that order: the other VIP lists show
// them alike.
void addListColumns(dw::Definition &def, std::initializer_list<const char *> names);

// The row a search text finds (text trimmed of spaces; 0 when none): the first whose VIP number equals
// it, else the first whose card number contains it, else whose name contains it, else (with
// `byPhone`) whose telephone number contains it. The number is compared as typed; in the
// contains-conditions a "%" stands for any run of characters and a "_" for one, as in LIKE, and
// every other character (a quote among them) for itself.
int find(const dw::DataStore &list, const QString &text, bool byPhone);

} // namespace vip_list
