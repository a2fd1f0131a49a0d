#pragma once

#include "platform/dialect.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>

class Transaction;

// The program's own tables as its schema made them, and what else its statements and later
// sessions depend on. The SQL console reads them before and after a statement, in the
// statement's transaction, and refuses the statement when they differ in anything that is not
// the operator's.
//
// The operator's: the rows of every table (the full-text index tables' aside, which the program's
// triggers write); comments; statistics; the tablespace a table or index is stored in; the tables,
// views, sequences and schemas of his own making, with their columns, indexes, rights and owners.
// A program table's definition is the program's, compared whole: on PostgreSQL every catalog row
// that belongs to one of its tables (the table, its columns and defaults, constraints, also of
// another table referring to it, indexes of every kind, triggers, rules, policies, inheritance,
// publication membership, its toast table, its dependencies) or to one of their sequences (with
// all of its parameters), each with every column but those the server changes by itself (sizes,
// row counts, visibility and freeze horizons, statistics, the file and tablespace it is stored
// in); on SQLite the program's tables, their columns, indexes and triggers by their whole
// sqlite_master rows. Compared whole besides, wherever they are: on every table triggers, rules (a
// view's own aside), row security and its policies; routines, operators, casts, types, domains and
// conversions in every schema but the server's own; publications, subscriptions, extensions,
// event triggers, default privileges; the database's connection limit and rights, the login's
// attributes, memberships and defaults, the program's schema and its session settings; on SQLite
// every trigger. Every catalog is read by its pg_catalog name, with the temporary schema last on
// the path, so that nothing a statement makes in its session stands in for them.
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
    QString ownerTable;   // a sequence's table (its key), else empty
    // A sequence's key column, position and steps, for restoreSequences().
    QString qualifiedName;
    QString tableName;    // its table, as SQL names it
    QString column;
    std::optional<qint64> lastValue;  // the last value it gave; none while it gave none
    // False for a sequence found wrong without knowing where it stood: only its table's keys say
    // where it should stand.
    bool placeKnown = true;
    qint64 start = 1;
    qint64 increment = 1;
    qint64 maximum = std::numeric_limits<qint64>::max();
    // On SQLite, a virtual table (a full-text index), whose rows only the program's triggers write.
    bool virtualTable = false;
};

// What the transaction sees now; `read` false with the transaction's status saying why when it
// could not be read.
struct Snapshot {
    QMap<QString, Object> objects;      // compared whole, by kind and identity
    QMap<QString, Relation> relations;  // by identity
    QSet<QString> programTables;        // the keys of the program's tables among the relations
    Dialect::Backend backend = Dialect::Backend::Sqlite;
    bool read = false;
};
// `basis`, when given, is the snapshot before a statement: the program's tables are those it
// found, so that one the statement renamed or moved is still compared as the program's.
Snapshot read(Transaction &t, const Snapshot *basis = nullptr);

// What differs from `before` in `after` and is not the operator's, one line each in the
// operator's words ("新增触发器 probe（期内发生明细表）", "修改表 期内发生明细表").
QStringList differences(const Snapshot &before, const Snapshot &after);

// The program's sequences in `snapshot` (those of its tables' columns), as they stood.
QList<Relation> programSequences(const Snapshot &snapshot);

// On SQLite, the program's tables in `snapshot` that only its triggers write (its full-text
// indexes), by name; none on a server.
QStringList writtenByTriggersOnly(const Snapshot &snapshot);

// Sets each sequence of `stood` back where it stood, or past its table's largest key if that is
// further, never past its maximum less its increment, each in a transaction of its own (a sequence
// moves outside any rollback). One it moves waits for its table's inserts to end first, so that no
// key another PC is saving is given again. Nothing on SQLite, whose keys follow the rows. Outside
// a transaction only. The sequences that could not be set, each with the database's reason.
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
