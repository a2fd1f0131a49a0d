#pragma once

#include "platform/dialect.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace schema {

// The program's own tables as its versions make them on `backend`'s server (its version table
// and the table the upgrade keeps the operator's unfit views in too), by name in lower case, each with its columns in lower case. Read from the versions'
// statements and what their steps in code declare (madeByCodeStep), once per backend; a
// statement the reading cannot follow stops the program (see readProgramTables).
using ProgramTables = QHash<QString, QSet<QString>>;
const ProgramTables &programTables(Dialect::Backend backend);

// Tables read from statements, and the statements they could not be read from (as given).
// Read: CREATE TABLE [IF NOT EXISTS] name (columns and constraints) with its storage clauses;
// ALTER TABLE [IF EXISTS] [ONLY] name with ADD, DROP and RENAME of columns, RENAME TO, and
// ALTER or ADD, DROP and RENAME of constraints; DROP TABLE [IF EXISTS] names [CASCADE |
// RESTRICT]. Unread: any other form of these (a quoted or schema-qualified name or column,
// AS, OF, PARTITION OF, LIKE, INHERITS, CREATE VIRTUAL or FOREIGN TABLE, another action), and
// one that alters or drops a table the statements before did not make. An unread statement
// leaves the tables as they were; statements of any other kind do too.
struct ReadTables {
    ProgramTables tables;
    QStringList unread;
};
ReadTables readTables(const QStringList &statements, Dialect::Backend backend);
// What the program's versions read on `backend`, as programTables() reads them.
ReadTables readProgramTables(Dialect::Backend backend);

} // namespace schema
