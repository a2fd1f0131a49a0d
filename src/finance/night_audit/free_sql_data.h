#pragma once

#include "finance/night_audit/program_objects.h"
#include "platform/dialect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class Operation;
class QObject;
class Transaction;

// The statement the night auditor types into the SQL console, and its two ways of running on the
// console's own connection (Session): a query reads on a connection that refuses writes; any
// other statement is the step of an operation, which the console commits only once asked.
namespace free_sql {

// The ready-made statements of the console's list, as stored.
struct Preset {
    QString item;       // "1  修改接预"
    QString statement;  // what the item puts into the statement box
};
const std::array<Preset, 4> &presets();

enum class Kind {
    Blank,    // nothing to run: only blanks, line breaks and comments
    // First word SELECT, WITH, VALUES, TABLE or SHOW, also of the statement an EXPLAIN explains;
    // a WITH whose parts or last statement insert, update or delete is a change.
    Query,
    Change,   // anything else
    // More than one statement, an open quote or comment, a statement that changes the
    // connection rather than the data (PRAGMA, ATTACH, DETACH, VACUUM, SET, RESET, COPY, LISTEN),
    // also behind EXPLAIN: what those set outlives the question's answer; one that changes what
    // later sessions start with (ALTER ROLE, ALTER USER or ALTER DATABASE with SET or RESET); or,
    // on PostgreSQL, one that begins, ends or prepares a transaction or works with savepoints
    // (BEGIN, START, COMMIT, END, ROLLBACK, ABORT, SAVEPOINT, RELEASE, PREPARE TRANSACTION, COMMIT
    // PREPARED, ROLLBACK PREPARED): the console's transaction is its own.
    Refused,
};

struct Statement {
    Kind kind = Kind::Blank;
    // What runs: the typed text without its leading and trailing spaces, up to the end of its
    // statement (its ";" included); blanks and comments after that ";" are left out.
    QString text;
    QString refusal;  // why it is refused
    // A change whose rows the database counts whole when it counts them: a single insert, update
    // or delete, not explained (a WITH whose part changes rows besides its last statement is
    // counted by its last statement alone).
    bool countedWhole = false;
};

// Reads the typed text with the quoting and comment rules of `backend` (sql::Scanner): a ";"
// inside quotes or comments ends no statement, nor one inside the body of a trigger (BEGIN … END
// on SQLite) or of a routine (BEGIN ATOMIC … END on PostgreSQL, where a routine's body can start). The first word is read past
// blanks, comments and opening brackets, in any case.
Statement read(const QString &typed, Dialect::Backend backend);

// The rows of a query: every row is counted, the first `keep` are kept.
struct Rows {
    QStringList columns;
    QList<QVector<QVariant>> rows;
    qint64 count = 0;
    bool cut() const { return count > rows.size(); }
};
// How the console waits while a statement runs (on the session's thread): called as it starts,
// with what stops it; what it returns (what shows meanwhile) is deleted as the statement ends.
using Waiting = std::function<QObject *(const std::function<void()> &stop)>;
// Said when the operator stopped a statement: nothing of it is kept.
const QString &stoppedText();
// Said when the database refused a statement that would change the connection (`what`: what
// it did, as ConnectionGuard::refused() words it).
QString connectionRefusal(const QString &what);

// Said when a statement would change what the program's own statements or its later sessions
// depend on (`what`: program_objects::differences()); it was rolled back.
QString programRefusal(const QStringList &what);

// Said when the program's login is a superuser: the console runs nothing with its rights.
const QString &superuserText();

// What a change did, as the database counts it.
struct Changed {
    qint64 rows = 0;
    bool counted = true;  // false: the database gave no count (rows is 0 whatever it changed)
    bool none = false;    // an update or delete that changed no row
};

// The step of a changing statement: runs it in the operation, on the operation's thread, once the
// database has read it as one command (Transaction::isOneCommand), with the connection guarded
// (ConnectionGuard), and compares what the program depends on (program_objects) before and after
// it; on SQLite the program's key counters are then set back where they stood, or to their tables'
// largest keys. The operation reports a failure: a refusal of the guard with connectionRefusal(),
// a difference with programRefusal(), a failure after which `stopped` says the operator stopped it
// with stoppedText(), else the database's text. What it changed; none when it failed.
// `sequences`, when given, gets the program's sequences as they stood before the statement, for
// program_objects::restoreSequences() once it has ended. A statement after which the operation's
// transaction is no longer the one it began fails so, nothing more runs in it, and
// `transactionLost`, when given, is set.
std::optional<Changed> change(Operation &op, const QString &sql, const std::function<bool()> &stopped = {},
                              QList<program_objects::Relation> *sequences = nullptr, bool *transactionLost = nullptr);

// The console's own connection to the program's database, on a thread of its own
// (WorkerTransaction), opened when a statement first needs it and closed with the session: what
// a statement leaves in its session (a temporary table, a setting, a role, a lock, prepared
// statements dropped) never reaches the program's connection. On PostgreSQL the connection is
// opened anew after each statement has ended, so that nothing of it reaches the next one either;
// on SQLite the guard refuses what would stay. After every change, whatever its outcome, each
// sequence of the program's tables stands where it stood before it, or past its table's largest
// key (program_objects::restoreSequences); one that could not be set is told, with what to do, and
// tried again after the next statement. With a login that is a superuser on the server nothing
// runs: query() and change() fail with superuserText().
class Session {
public:
    // Connects where `program` is connected; the faults a test arms on `program` reach it too.
    explicit Session(const Transaction &program);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Runs a query read-only (Transaction::readOnly), outside any operation, while `waiting`
    // waits: the rows; none when it failed (`failure` says why: the database's text, or
    // connectionRefusal()) or was stopped (`stopped` says so).
    std::optional<Rows> query(const QString &sql, int keep, const Waiting &waiting, bool &stopped, QString &failure);

    // Runs a changing statement as the step of an operation of its own (change()) while `waiting`
    // waits; its failure is shown as that operation reports it. What it changed, the operation
    // left open for end(); none when it failed (nothing is left open). `changedNone` tells an
    // update or delete that changed no row. From the start of the statement until end(), a save
    // of the program that the embedded database keeps waiting is told that the console holds it.
    std::optional<Changed> change(const QString &sql, const Waiting &waiting, bool &changedNone);
    // Ends the operation change() left open: `keep` commits it (a failed commit shown as the
    // operation reports it), otherwise it is rolled back. True when it was committed.
    bool end(bool keep);

    // Sets right the program's sequences an earlier console or statement left at their end or
    // behind their tables' keys (program_objects::repairSequences) while `waiting` waits; one that
    // could not be set is told as after a statement and tried again after the next one. Nothing
    // on SQLite, nor with a superuser's login.
    void repair(const Waiting &waiting);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace free_sql
