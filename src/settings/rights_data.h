#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class Transaction;

// The right levels of 权限等级表 and the operators' photo files: the reads and writes behind the
// level window and the photo window. Every write is one transaction of its own, committed
// (and the commit tested) or rolled back here; nothing is shown.
namespace rights {

constexpr int kFlagCount = 18;
// Flag N of a level is element N - 1; true grants the right.
using Flags = std::array<bool, kFlagCount>;

// The flag that grants operator management (the operator menus and the level window).
constexpr int kOperatorManagement = 6;

// "权限位1, 权限位2, ..., 权限位18".
QString flagColumns();

// Every level name, trimmed of spaces, in the order the database gives them; nothing when the
// read fails.
std::optional<QStringList> levelNames(Transaction &t);

// The flags of `level` (a flag is granted when it is 1); nothing when the read fails or finds
// no row.
std::optional<Flags> readFlags(Transaction &t, const QString &level);

// Operators who may log in (禁止登录 = 0) and whose level grants operator management; nothing
// when the count fails.
std::optional<int> managerCount(Transaction &t);

enum class AddResult {
    Added,         // created with no rights and committed
    Blank,         // the name is empty once trimmed
    Exists,        // a level of that name is there
    CheckFailed,   // the name check failed
    CreateFailed,  // the insert or its commit failed (rolled back)
};
// Creates the level `typedName` (trimmed of spaces) with all eighteen flags at 0.
AddResult addLevel(Transaction &t, const QString &typedName);

enum class WriteResult {
    Done,         // committed
    Failed,       // a statement or the commit failed, or the level is gone (rolled back)
    LastManager,  // refused: no operator who may log in would be left to manage operators
};
// Stores the flags of `level`. Refused when it takes the last operator-management right from
// every operator who may log in.
WriteResult storeFlags(Transaction &t, const QString &level, const Flags &flags);
// Deletes `level` and its operators in one transaction, refused on the same condition.
WriteResult deleteLevel(Transaction &t, const QString &level);

} // namespace rights

// The operators' photos: one file per operator in the folder "Photo" of the program folder,
// named after the operator with the extension that 操作员工表.照片 holds (without the dot).
namespace photos {

// The photo box: the rectangle photos are fitted into and centred on, in layout units.
inline constexpr QRect kPhotoBox{622, 84, 1189, 940};

QString folder();

// The extensions a photo may have (letter case ignored): jpg, jpeg, png, bmp, gif.
bool isPictureExtension(const QString &extension);
// A name that can be the base of a file name as it stands: not empty, no path separator, no
// character that file names cannot hold, not a device name.
bool isFileBaseName(const QString &name);
// The extension of a chosen file's name: the text after its last "." (the whole name when
// there is none), letter case kept.
QString extensionOf(const QString &fileName);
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

enum class ChangeResult {
    Changed,       // 照片 committed; the file copied (or it was the photo file itself)
    BadName,       // the operator's name cannot name a file: nothing done
    BadExtension,  // the chosen file is not a picture by its extension: nothing done
    UpdateFailed,  // 照片 could not be written, or the commit failed: rolled back
    CopyFailed,    // the copy failed: 照片 rolled back
};
struct Change {
    ChangeResult result = ChangeResult::UpdateFailed;
    QString target;  // the photo file written (or to be written by hand)
};
// Makes the file `chosenPath` the photo of operator `name`: 照片 becomes the file's extension
// and the file is copied into the photo folder (created when missing), replacing the file of
// that name. 照片 is committed only when the copy succeeded or was not needed.
Change replacePhoto(Transaction &t, const QString &name, const QString &chosenPath);

} // namespace photos
