#pragma once

#include "finance/night_audit/program_objects.h"

#include <QList>
#include <QStringList>
#include <optional>

class Transaction;

namespace program_objects {

// Sets right each of the program's sequences (those owned by a column of its tables) that stands
// at its end (its next value would pass its maximum) or at or below its table's largest key: past
// that key (never past its maximum less its increment), or at its start when the table is empty,
// waiting first for its table's inserts to end, as restoreSequences() sets a sequence that gave
// nothing before. A statement of the SQL console may have left one so where nothing tried
// again since. Nothing on SQLite, whose keys follow the rows. Outside a transaction only. The
// sequences that could not be set (another PC is saving a row of their table), each with the
// database's reason, to be given to restoreSequences() again; none when the sequences could not be
// read, with the transaction's status saying why.
std::optional<QList<Unrestored>> repairSequences(Transaction &t);

// The program's tables whose largest key leaves them no next key, as SQL names them: on a server
// past its sequence's maximum less its increment, on SQLite a table that counts its keys
// (AUTOINCREMENT) at the largest rowid. Inside the open transaction, after a statement;
// `snapshot` is what it left. None when they could not be read.
std::optional<QStringList> tablesWithoutNextKey(Transaction &t, const Snapshot &snapshot);

} // namespace program_objects
