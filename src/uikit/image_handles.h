#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

// Pictures given by name: an icon file (the name holds ".ico"), a bitmap file (the name holds
// ".bmp"; the colour of its top-left pixel becomes transparent) or a stock picture (the name
// holds "!"), tested in this order anywhere in the name, letter case ignored. Any other name
// has no picture. Stock pictures and the picture names of the designs are packaged with the
// program; other relative file names are read from the program folder.
namespace image_handles {

enum class PictureKind { None, IconFile, BitmapFile, Stock };
PictureKind pictureKind(const QString &name);

// Kind of a stock picture.
constexpr int image_bitmap = 0;
constexpr int image_icon = 1;
// Side of a stock icon and of a menu item's icon file (the system's icon size).
constexpr int kSystemIconSize = 32;
// Side of a stock bitmap, and of a menu item's bitmap file.
constexpr int kSmallIconSize = 16;

// Where the picture `name` is read from: its packaged image, else the file (relative names
// against the program folder).
QString pictureFile(const QString &name);

// The packaged image of a stock picture name, with its kind in `ai_imagetype`; empty for an
// unknown name (the kind is then image_icon) and for an empty name (the kind is left alone).
QString of_getstockicon(const QString &as_stockbitmap, int &ai_imagetype);

// Colour of the top-left pixel (blue * 65536 + green * 256 + red), or -1 for an empty image.
long of_getmaskcolor(const QImage &bitmap);
// `bitmap` at `size` (not smoothed), with every pixel of its top-left colour transparent.
QImage maskedBitmap(const QImage &bitmap, QSize size);

// Picture of a flat button: icon and bitmap files at ai_size x ai_size pixels (an icon file at
// its own size when ai_size is 0 or less; a bitmap file then has no picture), stock bitmaps at
// 16 x 16, stock icons at the system's icon size. A null icon when there is no picture.
QIcon of_geticonhandle(const QString &as_iconname, int ai_size);
// Picture of a menu item: icon files and stock icons at the system's icon size, bitmap files and
// stock bitmaps at 16 x 16.
QIcon menuIconHandle(const QString &as_iconname);

} // namespace image_handles
