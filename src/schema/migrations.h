#pragma once

#include "platform/transaction.h"

#include <QList>
#include <QString>
#include <QStringList>

// The database schema as numbered versions. Version 1 creates every table and the first rows
// a new database holds; each later change is a new version with files of its own (a landed
// file is never edited), so existing databases are upgraded, not rebuilt.
namespace schema {

struct Version {
    int number;
    QString description;
    QStringList files;  // resources under :/schema/, run in this order
};

const QList<Version> &versions();
int latestVersion();

// The statements of one schema file for this server, with the file's tokens replaced.
QStringList statementsOf(const QString &file, const Dialect &dialect);

// Brings the connected database to the latest version, each version in one transaction.
// A new (empty) database gets everything. False with `error` set when a step failed; the
// failed version then left nothing behind.
bool upgrade(Transaction &transaction, QString *error);
// The version of the connected database; 0 when it has no schema yet, -1 on error.
int installedVersion(Transaction &transaction);

} // namespace schema
