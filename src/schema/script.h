#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Reading one schema file: statements end at a line holding only GO, and a line
// `-- only: <server>[, <server>]` before a statement limits it to those servers (the names of
// Dialect::name()). The rules are described in migrations.h.
namespace schema {

struct ScriptStatement {
    QString sql;          // as written, tokens not replaced
    int line = 0;         // first line of the statement in the file
    QStringList servers;  // empty: every server
};

// The statements of `text`, or nullopt with `error` naming `fileName` and the line of the first
// broken rule: a statement not ended by GO, an empty statement, a misplaced or unknown `-- only:`,
// a file without statements, or a statement that holds a second one (a `;` followed by more SQL
// outside quotes, comments and dollar-quoted blocks: a forgotten GO).
std::optional<QList<ScriptStatement>> parseScript(const QString &text, const QString &fileName, QString *error);

} // namespace schema
