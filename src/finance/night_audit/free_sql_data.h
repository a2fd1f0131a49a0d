#pragma once

#include "platform/dialect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

class Operation;
class QObject;
class Transaction;

// The statement the night auditor types into the SQL console, and its two ways of running: a
// query reads on a connection that refuses writes; any other statement is a step of the
// caller's operation, which asks before it commits.
namespace free_sql {

// The ready-made statements of the console's list, as stored.
struct Preset {
    QString item;       // "1  修改接预"
    QString statement;  // what the item puts into the statement box
};
const std::array<Preset, 4> &presets();

enum class Kind {
    Blank,    // nothing to run: only blanks, line breaks and comments
    Query,    // first word SELECT, WITH, VALUES, TABLE, SHOW or EXPLAIN
    Change,   // anything else
    // More than one statement, an open quote or comment, or a statement that changes the
    // connection rather than the data (PRAGMA, ATTACH, DETACH, VACUUM, SET, RESET, COPY, LISTEN):
    // what those set outlives the question's answer.
    Refused,
};

struct Statement {
    Kind kind = Kind::Blank;
    // What runs: the typed text without its leading and trailing spaces, up to the end of its
    // statement (its ";" included); blanks and comments after that ";" are left out.
    QString text;
    QString refusal;  // why it is refused
};

// Reads the typed text with the quoting and comment rules of `backend` (sql::Scanner): a ";"
// inside quotes or comments ends no statement. The first word is read past blanks, comments and
// opening brackets, in any case.
Statement read(const QString &typed, Dialect::Backend backend);

// The rows of a query: every row is counted, the first `keep` are kept.
struct Rows {
    QStringList columns;
    QList<QVector<QVariant>> rows;
    qint64 count = 0;
    bool cut() const { return count > rows.size(); }
};
// How the console waits while a statement runs (on a thread of its own, Transaction::runAside):
// called as it starts, with what stops it; what it returns (what shows meanwhile) is deleted as
// the statement ends. Without one the statement runs on the caller's thread.
using Waiting = std::function<QObject *(const std::function<void()> &stop)>;
// Said when the operator stopped a statement: nothing of it is kept.
const QString &stoppedText();

// Runs a query read-only (Transaction::readOnly), outside any operation; none when it failed
// (the transaction's status says why: its sqlerrtext is the database's text) or was stopped
// (`stopped` says so).
std::optional<Rows> query(Transaction &t, const QString &sql, int keep, const Waiting &waiting, bool &stopped);

// The step of a changing statement: runs it in the operation, which reports a failure (a stop
// with stoppedText()). The rows it affected; none when it failed. An update or delete that
// changed no row leaves sqlcode 100.
std::optional<qint64> change(Operation &op, const QString &sql, const Waiting &waiting = {});

} // namespace free_sql
