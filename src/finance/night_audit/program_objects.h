#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class Transaction;

// What the program's own statements and its later sessions depend on besides its tables' data:
// on PostgreSQL the triggers and rules on any table (a view's own rule aside), row security and
// its policies, the routines, operators and casts of the program's schema, the role and database
// defaults of its login, who may connect (the database's limit and rights, the login's
// attributes), the rights, owner and schema of every table and sequence, and the program's own
// session settings; on SQLite its triggers. The SQL console reads them before and after a
// statement, in the statement's transaction, and refuses the statement when they differ.
namespace program_objects {

struct Object {
    QString kind;    // in the operator's words: "触发器", "函数", ...
    QString name;    // as the database names it
    QString detail;  // its definition, compared whole
};

// The objects as the transaction sees them now, by kind and name; false with the transaction's
// status saying why when they could not be read. Table-like objects are keyed by their own
// identity, so that one moved to another schema is the same object changed.
struct Snapshot {
    QMap<QString, Object> objects;
    bool read = false;
};
Snapshot read(Transaction &t);

// What differs from `before` in `after`, one line each in the operator's words ("新增触发器
// probe（期内发生明细表）"). A table or sequence made or dropped is no difference: tables stay
// the operator's; only the rights, owner and schema of one that stays are compared.
QStringList differences(const Snapshot &before, const Snapshot &after);

// Brings every sequence of a table's key column in the program's schema past the column's
// largest value, where it stands at or below it (a sequence's value is not undone by a
// rollback), in a transaction of its own, committed. Nothing on SQLite, whose keys follow the
// rows. False with the transaction's status when it could not be done (the caller rolls back).
// Outside a transaction only.
bool keepSequencesAhead(Transaction &t);

} // namespace program_objects
