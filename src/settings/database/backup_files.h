#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>
#include <functional>
#include <memory>

// What every backup and restore shares: the backup file's name and folder, the outcome and the
// progress texts shown while the work runs.
namespace backup_files {

// Shown on the maintenance window's message panel while a backup or restore runs.
using Progress = std::function<void(const QString &text)>;

struct Result {
    bool ok = false;
    QString reason;  // why it failed, in the database's or the tool's words
    QString file;    // the backup written
};

// "yyyyMMddHHmmss" of the server's time, `number` (1..99) without leading zeros, ".MKB".
QString fileName(const QDateTime &serverTime, int number);
// A pseudo-random number from 1 to 99.
int randomNumber();
// The folder as typed or chosen: blanks trimmed and one trailing separator removed.
QString cleanFolder(const QString &folder);
// folder, one native separator, name.
QString join(const QString &folder, const QString &name);
// <program folder>/Backup, with native separators.
QString defaultFolder();
// A new backup's full path in `folder`: the server's time now and a random number.
QString newBackupPath(const QString &folder, const QString &extension = QStringLiteral(".MKB"));
// A new backup is written beside its target under another name and then put in its place, so
// that a failed one leaves no half file. The pending file is held (locked) while the backup
// writes it, so that another PC's backup into the same folder leaves it alone.
struct Pending {
    QString path;                // empty when it could not be made
    std::unique_ptr<QFile> hold; // open while the backup runs; its lock ends with it
};
// Makes the empty pending file, readable by its owner only (an empty path on failure, with the
// reason).
Pending pendingFile(const QString &target, QString *reason);
// Replaces the target with the pending file when `written`, else removes it; the hold ends.
Result finishPending(Pending pending, const QString &target, bool written, const QString &reason);
// Removes what backups killed in `folder` left there: their pending files that no running
// backup holds, and the journals beside them.
void removeLeftPending(const QString &folder);

// Makes `folder` when it is missing, readable by its owner only; an existing folder keeps its
// permissions unless it is the default folder. False with the reason.
bool ensureFolder(const QString &folder, QString *reason);

// Why a backup cannot be written into `folder`, said for the operator: "不能写入备份目录 <folder>："
// and what stands in the way (the folder missing, a file in its place, no right to write);
// `why` when given, else the folder as it is found now.
QString cannotWrite(const QString &folder, const QString &why = QString());
// The reason for a write refused with `error` (an errno) for lack of room; empty for others.
QString noRoomReason(int error);

} // namespace backup_files
