#pragma once

class Transaction;

// The keys of the program's tables on a server, set right where a statement of the SQL console (or
// anything outside the program) left them at their end or behind their tables' rows
// (program_objects::repairSequences): at each connection, and at each login while the last try
// left some. What could not be set (another PC is saving a row of the table) is told, to be tried
// again at the next login or connection. Nothing on the embedded database.
namespace program_keys {

// On `t`, connected and outside a transaction.
void setRight(Transaction &t);
// The same, only while the last try left some.
void setRightIfLeft(Transaction &t);

} // namespace program_keys
