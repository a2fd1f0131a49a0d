#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

namespace shift_operators {

// The operators a shift window offers as the second person: not barred, of a level granting
// right `flag`, names trimmed, in the order read, without `leftOut` (compared trimmed). None when
// the read failed.
std::optional<QStringList> withRight(Transaction &t, int flag, const QStringList &leftOut);

} // namespace shift_operators
