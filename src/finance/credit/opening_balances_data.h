#pragma once

#include <QStringList>
#include <optional>

class Transaction;

// The credit units' opening balances of the current accounting month (jd_gzyb rows of the month,
// listed and saved by d_gzqcsz).
namespace opening_balances {

// Every credit unit's name (签单部门表), by name; none when the read failed (the transaction's
// failureReason() says why).
std::optional<QStringList> units(Transaction &t);

} // namespace opening_balances
