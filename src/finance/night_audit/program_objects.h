#pragma once

#include "platform/dialect.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// The program's own tables as its schema made them, and what else its statements and later
// sessions depend on. The SQL console reads them before and after a statement, in the
// statement's transaction, and refuses the statement when they differ in anything that is not
// the operator's.
//
// The operator's: the rows of every table; indexes other than unique ones; comments and
// statistics; the tables, views, sequences and columns of his own making, with their rights and
// owners; a column he adds to a program table that an insert can leave out (nullable, or with a
// constant default). Everything else is compared: on PostgreSQL the program's tables (name,
// schema, persistence, owner and rights, inheritance, publications; their columns with type,
// default, generated expression, identity and not-null; constraints, also of another table
// referring to them; unique indexes) and their sequences (range, increment, cycle, owner); on
// every table triggers, rules (a view's own aside), row security and its policies; routines,
// operators, casts, types, domains and conversions in every schema but the server's own;
// publications, subscriptions, extensions, event triggers, default privileges; the database's
// connection limit and rights, the login's attributes, memberships and defaults, the program's
// schema and its session settings. On SQLite the program's tables keep their names and columns,
// and the triggers stay. Every catalog is read by its pg_catalog name, with the temporary schema
// last on the path, so that nothing a statement makes in its session stands in for them.
namespace program_objects {

// One thing compared, in the operator's words.
struct Object {
    QString kind;    // "触发器", "函数", "列", ...
    QString name;    // as the database names it
    QString detail;  // compared whole
};

// A table, view or sequence, by its identity.
struct Relation {
    QString schema;
    QString name;
    QString kind;         // the server's relkind: "r" table, "S" sequence, ...
    QString detail;       // compared whole where it is the program's
    QString ownerTable;   // a sequence's table (its key), else empty
    // A sequence's key column, position and steps, for restoreSequences().
    QString qualifiedName;
    QString tableName;    // its table, as SQL names it
    QString column;
    std::optional<qint64> lastValue;  // the last value it gave; none while it gave none
    qint64 start = 1;
    qint64 increment = 1;
};

// A column of a table or part of one (a constraint, a unique index), with its table's key.
struct TablePart {
    Object object;
    QStringList tables;  // the tables it belongs to or refers to
    bool column = false;
    QString columnName;      // a column's name
    bool omittable = false;  // a column an insert can leave out
};

// What the transaction sees now; `read` false with the transaction's status saying why when it
// could not be read.
struct Snapshot {
    QMap<QString, Object> objects;      // compared whole, by kind and identity
    QMap<QString, Relation> relations;  // by identity
    QMap<QString, TablePart> parts;     // by kind, table and identity
    Dialect::Backend backend = Dialect::Backend::Sqlite;
    bool read = false;
};
Snapshot read(Transaction &t);

// What differs from `before` in `after` and is not the operator's, one line each in the
// operator's words ("新增触发器 probe（期内发生明细表）", "修改表 期内发生明细表").
QStringList differences(const Snapshot &before, const Snapshot &after);

// The program's sequences in `snapshot` (those of its tables' columns), as they stood.
QList<Relation> programSequences(const Snapshot &snapshot);

// Sets each sequence of `stood` back where it stood, or past its table's largest key if that is
// further, each in a transaction of its own (a sequence moves outside any rollback). One it would
// set back waits for its table's inserts to end first, so that no key another PC is saving is
// given again. Nothing on SQLite, whose keys follow the rows. Outside a transaction only. The
// sequences that could not be set, each with the database's reason.
struct Unrestored {
    Relation sequence;
    QString reason;
};
QList<Unrestored> restoreSequences(Transaction &t, const QList<Relation> &stood);

// On SQLite, inside the statement's transaction: each program table's AUTOINCREMENT counter
// (sqlite_sequence) set back where it stood in `before`, or to its table's largest key if that is
// further. False with the transaction's status when it could not be done.
struct EmbeddedCounters {
    QMap<QString, qint64> stood;  // by table
    bool read = false;
};
EmbeddedCounters readCounters(Transaction &t);
bool restoreCounters(Transaction &t, const EmbeddedCounters &before);

} // namespace program_objects
