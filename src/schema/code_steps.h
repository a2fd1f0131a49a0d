#pragma once

#include "platform/transaction.h"

#include <QList>
#include <QString>
#include <QStringList>

// Schema steps written in code, for changes a statement cannot make (a value computed in the
// program). A version names one with a file vNNNN_NN_<name>.step; the step runs on the
// version's transaction at that file's place and returns false when a statement failed (the
// transaction's status says why).
namespace schema {

using CodeStep = bool (*)(Transaction &transaction);

// The step of that name; null when there is none.
CodeStep codeStep(const QString &name);

// A table a step makes, or one it adds columns to, with those columns (lower case).
struct MadeColumns {
    QString table;
    QStringList columns;
};
// What the step of that name makes on `backend` besides rows, indexes and triggers: the tables
// and columns its statements would show (see programTables()).
QList<MadeColumns> madeByCodeStep(const QString &name, Dialect::Backend backend);

} // namespace schema
