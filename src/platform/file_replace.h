#pragma once

#include <QByteArray>
#include <QString>

// Writing a file in the place of another. A symbolic link of the target's name is removed
// first, so the new file takes its place and nothing is ever written through the link; an
// existing file is replaced whole, and stays as it was when the write fails. The folder must
// exist.
namespace files {

bool replaceWithCopy(const QString &target, const QString &source);
bool replaceWithBytes(const QString &target, const QByteArray &bytes);

} // namespace files
