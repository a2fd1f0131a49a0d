#pragma once

#include "platform/transaction.h"

#include <QList>
#include <QString>

// Right levels and operators, written in the transaction's open operation (the caller commits).
// The one place that knows these two tables' columns; fixtures::Hotel (hotel_builder.h) writes
// through them too.
namespace fixtures {

// A right level whose flags in `flagsSet` (1 to 18) are granted.
bool addLevel(Transaction &t, const QString &level, const QList<int> &flagsSet);
// An operator of `level` whose password is `password` (stored as its digest).
bool addOperator(Transaction &t, const QString &name, const QString &password, const QString &level, int barred = 0,
                 int locked = 0);

} // namespace fixtures
