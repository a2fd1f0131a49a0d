#pragma once

#include <QString>
#include <optional>

class Transaction;

// Units and agencies picked by typing the beginning of their short code.
namespace short_codes {

enum class List {
    ContractUnits,   // u_xydwb: jc, xydwmc
    CreditUnits,     // 签单部门表: 简称, 部门名称
    TravelAgencies,  // u_lxs: jc, mc
};

// The name (trimmed) of the first entry the database returns whose code is LIKE the typed text
// (trimmed, in upper case) followed by "%": a "%" or "_" typed keeps its pattern meaning, a
// backslash is a character like any other, and the code is compared as stored. None when nothing
// matches or the read fails.
std::optional<QString> nameByCode(Transaction &t, List list, const QString &typed);

} // namespace short_codes
