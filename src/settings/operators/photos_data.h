#pragma once

#include "hotel/photos.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class Operation;
class Transaction;

// The operators' photos: one file per operator in the folder "Photo" of the program folder,
// named after the operator with the extension that 操作员工表.照片 holds (without the dot). The
// extensions taken are those of the photo service (isPictureExtension).
namespace photos {

// The photo box: the rectangle photos are fitted into and centred on, in layout units.
inline constexpr QRect kPhotoBox{622, 84, 1189, 940};

QString folder();

// A name that can be the base of a file name as it stands: not empty, no path separator, no
// character that file names cannot hold, not a device name.
bool isFileBaseName(const QString &name);
// The photo file of an operator in the photo folder, or an empty text when the name or the
// extension cannot make one there.
QString photoPath(const QString &name, const QString &extension);

// Every operator name as stored, in the order the database gives them; nothing when the read fails.
std::optional<QStringList> operatorNames(Transaction &t);
// 照片 of the operator, trimmed of spaces; empty when it is null, empty or cannot be read.
QString storedExtension(Transaction &t, const QString &name);

// Where a picture of natural size `natural` (layout units) is shown: sized down when it is
// wider or higher than the photo box, then centred on the box.
QRect fit(QSize natural);

// Step: sets 照片 of operator `name`; an operator that is gone (another PC deleted it) fails
// with `failText`.
bool writeExtension(Operation &op, const QString &name, const QString &extension, const QString &failText);

// Reported by the action (title "提示") when 照片 cannot be written, with the database's text.
inline const QString kUpdateFailed = QStringLiteral("更新员工资料出错！");

enum class ChangeResult {
    Changed,       // 照片 committed and the photo file in place (or it was the photo file itself)
    BadName,       // the operator's name cannot name a file: nothing done
    BadExtension,  // the chosen file is not a picture by its extension: nothing done
    UpdateFailed,  // 照片 could not be written, or the commit failed: rolled back and reported
    CopyFailed,    // the picture could not be put in the photo folder (see `target`)
};
struct Change {
    ChangeResult result = ChangeResult::UpdateFailed;
    QString target;  // the photo file written (or to be written by hand)
};
// Action: makes the file `chosenPath` the photo of operator `name`. The picture is first
// written beside its place in the photo folder (made when missing); 照片 becomes the file's
// extension in one operation; once that is committed, the picture replaces the file of that
// name. When the picture cannot be written nothing changes; when only the last replacement
// fails, 照片 is committed and the picture must be copied by hand (CopyFailed both).
Change replacePhoto(Transaction &t, const QString &name, const QString &chosenPath);

} // namespace photos
