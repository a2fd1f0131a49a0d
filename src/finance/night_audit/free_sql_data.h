#pragma once

#include "platform/dialect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <optional>

class Operation;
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
    Query,    // first word SELECT, WITH, VALUES, TABLE, SHOW, EXPLAIN or PRAGMA
    Change,   // anything else
    Refused,  // more than one statement, or an open quote or comment
};

struct Statement {
    Kind kind = Kind::Blank;
    // What runs: the typed text without its leading and trailing spaces, up to the end of its
    // statement (its ";" included); blanks and comments after that ";" are left out.
    QString text;
    QString refusal;  // why it is refused
};

// Reads the typed text with the quoting and comment rules of `backend`: a ";" inside quotes
// ('…', "…", and on PostgreSQL E'…' and $tag$…$tag$) or comments (-- …, /* … */, nested on
// PostgreSQL) ends no statement.
Statement read(const QString &typed, Dialect::Backend backend);

// The rows of a query: every row is counted, the first `keep` are kept.
struct Rows {
    QStringList columns;
    QList<QVector<QVariant>> rows;
    qint64 count = 0;
    bool cut() const { return count > rows.size(); }
};
// Runs a query read-only (Transaction::readOnly), outside any operation; none when it failed
// (the transaction's status says why: its sqlerrtext is the database's text).
std::optional<Rows> query(Transaction &t, const QString &sql, int keep);

// The step of a changing statement: runs it in the operation, which reports a failure. The rows
// it affected; none when it failed. An update or delete that changed no row leaves sqlcode 100.
std::optional<qint64> change(Operation &op, const QString &sql);

} // namespace free_sql
