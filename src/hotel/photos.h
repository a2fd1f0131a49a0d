#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class Operation;
class Transaction;

// Photos kept with a row: the picture file's bytes, stored unconverted in a blob column, and a
// flag column set to "1" once a photo has been stored.
namespace photos {

struct Album {
    QString table;
    QString keyColumn;
    QString photoColumn = QStringLiteral("photo");
    QString flagColumn = QStringLiteral("pic_flag");  // empty: the table keeps no flag
};
inline const Album kVips{QStringLiteral("u_vipkh"), QStringLiteral("vipbh")};
inline const Album kStaff{QStringLiteral("u_rsygxx"), QStringLiteral("bh")};

inline const QString kPlaceholderFile = QStringLiteral("zp.bmp");
inline const QString kNotAPicture = QStringLiteral("所选文件不是可以显示的图片（BMP、JPEG 或 GIF），照片未保存！");
inline const QString kUnreadable = QStringLiteral("所选文件无法读取或是空文件，照片未保存！");

// The stored photo of the row with that key: empty when it has none (null or empty) or the row
// is gone; nothing when the read failed.
std::optional<QByteArray> read(Transaction &t, const Album &album, const QString &key);

// The same, telling a null photo (or a row that is gone) from an empty one.
struct Stored {
    QByteArray bytes;
    bool isNull = true;
};
std::optional<Stored> readStored(Transaction &t, const Album &album, const QString &key);

// The placeholder picture of the program folder; empty when the file is missing.
QByteArray placeholder();

// Whether the bytes decode as a picture the program can show.
bool isPicture(const QByteArray &bytes);

// The extensions a picture file may have (letter case ignored): jpg, jpeg, png, bmp, gif.
bool isPictureExtension(const QString &extension);
// The extension of a chosen file's name: the text after its last "." (the whole name when
// there is none), letter case kept.
QString extensionOf(const QString &fileName);

// A picture file chosen to be stored: its bytes, or why it cannot be stored. Only a regular
// file with a picture extension whose bytes decode as a picture is taken.
struct Chosen {
    QByteArray bytes;
    QString refusal;  // empty when the bytes may be stored
};
Chosen readPictureFile(const QString &path);

// Stores the picture (refusing what isPicture() refuses) and sets the flag, inside the
// operation; the row must exist.
bool store(Operation &op, const Album &album, const QString &key, const QByteArray &bytes);

} // namespace photos
