#pragma once

#include "platform/transaction.h"

#include <QString>

// The embedded default database: a SQLite file in the program folder, created with the whole
// schema and its first rows when it does not exist, and upgraded when it is older.
namespace app {

QString embeddedDatabaseFile();
ConnectionSpec embeddedDatabaseSpec();
// Connects `transaction` and brings the schema up to date. False with `error` set on failure.
bool openEmbeddedDatabase(Transaction &transaction, QString *error);

} // namespace app
