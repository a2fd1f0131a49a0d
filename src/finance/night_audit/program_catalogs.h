#pragma once

#include "finance/night_audit/program_objects.h"

// The reads of program_objects::read(), one per server. `basis`: as read() takes it.
namespace program_objects {

// PostgreSQL: the server's catalogs, inside the open transaction. False with the transaction's
// status when they could not be read.
bool readServerCatalogs(Transaction &t, Snapshot &snapshot, const Snapshot *basis);

// SQLite: its schema's rows, the program's tables' columns and every trigger.
bool readEmbeddedCatalog(Transaction &t, Snapshot &snapshot, const Snapshot *basis);

// The keys of the program's tables among `snapshot`'s relations: `basis`'s when given, else those
// its schema versions made (in its schema, on a server), with, on SQLite, the tables its full-text
// indexes keep their index in.
QSet<QString> programTablesOf(const Snapshot &snapshot, const Snapshot *basis);

} // namespace program_objects
