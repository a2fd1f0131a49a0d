#pragma once

#include <QString>

// The program folder (`curdir`): the folder the program was started in. Pictures, the embedded
// database, backups and the ini files live here.
namespace paths {

QString programFolder();
void setProgramFolder(const QString &folder);
// `name` resolved against the program folder (an absolute name stays as it is).
QString inProgramFolder(const QString &name);
// Limits a file we wrote to its owner (files that may hold a password).
bool restrictToOwner(const QString &file);

} // namespace paths
