#pragma once

#include "platform/transaction.h"

#include <QList>
#include <QString>
#include <QStringList>

// The database schema as numbered versions. Version 1 creates every table and the first rows
// a new database holds; each later change is a new version with files of its own (a landed
// file is never edited: tst_schema_landed compares each with its checksum in vNNNN.sha256),
// so existing databases are upgraded, not rebuilt.
//
// Files, in src/schema/versions/ (resources under :/schema/):
// - vNNNN_NN_name.sql: a file of version NNNN; a version's files run in name order (the second
//   number orders them). Adding a version is adding files, no list to edit.
// - vNNNN_NN_name.step: a step in code where a statement cannot do the work (a value the program
//   computes, e.g. a digest): the step `name` of schema/code_steps.cpp runs on the version's
//   transaction at the file's place in the order; the file itself only says what it does. A
//   name without such a step is refused like a broken file. Like a landed file, a landed step is
//   never changed: it works on the tables as its version finds them.
// - vNNNN.txt: the version's description (its first line), recorded in db_schema_version.
// - vNNNN.sha256: `sha256sum` lines of the version's landed files (not shipped).
// Statements:
// - a line holding only GO ends a statement; every statement has one, and a `;` inside a
//   statement is left alone (a PostgreSQL function body between $$ stays whole). A statement
//   that holds a second one (a forgotten GO) is refused with the file and line.
// - a line `-- only: postgres` (or `sqlite`, `sqlserver`, several with commas) right before a
//   statement runs it on those servers alone.
// - @ID@, @NOW@ and @BLOB@ become the server's identity column, current time and binary type.
// Other `--` lines between statements are comments.
namespace schema {

// The table a database records its versions in, made before its first one, and its statement.
inline const QString kVersionTable = QStringLiteral("db_schema_version");
QString versionTableStatement();

struct Version {
    int number = 0;
    QString description;
    QStringList files;  // paths of the version's files, in the order they run
};

// The versions of the files in `folder`, in order. `error` (when given) is set, and left empty
// when all is well, for a file named against the rules, a version without description or files,
// or numbers that are not 1, 2, 3… without gaps.
QList<Version> versionsIn(const QString &folder, QString *error = nullptr);
// The program's versions (from :/schema/).
const QList<Version> &versions();
int latestVersion();

// The statements of one schema file (a path, as in Version::files) for this server, with the
// tokens replaced; a .step file has none. Empty with `error` set when the file is missing or breaks the rules above.
QStringList statementsOf(const QString &file, const Dialect &dialect, QString *error = nullptr);

// The name of the step in code a .step file runs (schema/code_steps.h); empty for any other file.
QString codeStepOf(const QString &file);

// Brings the connected database to the latest version, each version in one transaction.
// A new (empty) database gets everything. False with `error` set when a step failed; the
// failed version then left nothing behind. On PostgreSQL each version takes the operator's views
// over the program's tables out of its way and puts them back after (schema/operator_views.h);
// `setAside` (when given) gets the names of those the versions that went through kept aside.
bool upgrade(Transaction &transaction, QString *error, QStringList *setAside = nullptr);
// The same with the versions given (e.g. the program's up to some number, or test versions).
bool upgrade(Transaction &transaction, const QList<Version> &versions, QString *error, QStringList *setAside = nullptr);
// The version of the connected database; 0 when it has no schema yet, -1 on error.
int installedVersion(Transaction &transaction);

} // namespace schema
