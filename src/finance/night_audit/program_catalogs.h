#pragma once

#include "finance/night_audit/program_objects.h"

// The reads of program_objects::read(), one per server.
namespace program_objects {

// PostgreSQL: the server's catalogs, inside the open transaction. False with the transaction's
// status when they could not be read.
bool readServerCatalogs(Transaction &t, Snapshot &snapshot);

// SQLite: its tables, their columns and the triggers.
bool readEmbeddedCatalog(Transaction &t, Snapshot &snapshot);

} // namespace program_objects
