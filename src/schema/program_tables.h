#pragma once

#include "platform/dialect.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace schema {

// The program's own tables as its versions make them on `backend`'s server (its version table
// too), by name in lower case, each with its columns in lower case. Read from the versions'
// statements and what their steps in code declare (madeByCodeStep), once per backend.
using ProgramTables = QHash<QString, QSet<QString>>;
const ProgramTables &programTables(Dialect::Backend backend);

} // namespace schema
