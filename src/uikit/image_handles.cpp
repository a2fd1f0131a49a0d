/*
 * Turns a picture name into an image or icon: the kind read from the name decides between an icon
 * file, a bitmap with a transparent key colour and a packaged stock picture. of_geticonhandle()
 * and menuIconHandle() share this choice and differ in the sizes they ask for. A picture that
 * cannot be read passes through the steps as a null image and ends as a null icon, so callers get
 * no separate error.
 */
#include "uikit/image_handles.h"

#include "platform/paths.h"
#include "uikit/colors.h"
#include "uikit/uo_picbutton.h"

#include <QImageReader>
#include <QPixmap>

namespace image_handles {
namespace {

// The image of an icon file closest to `side` (the first one when side is 0 or less), at that
// side.
QImage readIcon(const QString &file, int side)
{
    QImageReader reader(file);
    QImage best;
    do {
        // For side 32, widths 16, 48, 32 end with the 32 and widths 16, 48, 24 with the 48. Once
        // an exact width is held, only another exact one replaces it.
        const QImage image = reader.read();
        if (image.isNull())
            break;
        if (side <= 0)
            return image;
        // Prefer the exact size, then the largest one.
        if (best.isNull() || image.width() == side
            || (best.width() != side && image.width() > best.width()))
            best = image;
    } while (reader.jumpToNextImage());
    if (best.isNull() || side <= 0)
        return best;
    // The search compared widths only, so the height can still differ; a 32 x 24 image is
    // stretched to the square here.
    if (best.size() != QSize(side, side))
        best = best.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return best;
}

QImage readBitmap(const QString &file, int side)
{
    if (side <= 0)
        return {};
    return maskedBitmap(QImage(file), QSize(side, side));
}

QIcon toIcon(const QImage &image)
{
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QIcon stockIcon(const QString &name)
{
    int type = image_bitmap;
    const QString resource = of_getstockicon(name, type);
    if (resource.isEmpty())
        return {};
    // The kind set by of_getstockicon() picks the reader, and with it the size.
    if (type == image_bitmap)
        return toIcon(readBitmap(resource, kSmallIconSize));
    return toIcon(readIcon(resource, kSystemIconSize));
}

} // namespace

// The order of the tests matters: "a!.bmp" is a bitmap file, because "!" is looked for last.
PictureKind pictureKind(const QString &name)
{
    if (name.contains(QLatin1String(".ico"), Qt::CaseInsensitive))
        return PictureKind::IconFile;
    if (name.contains(QLatin1String(".bmp"), Qt::CaseInsensitive))
        return PictureKind::BitmapFile;
    if (name.contains(QLatin1Char('!')))
        return PictureKind::Stock;
    return PictureKind::None;
}

QString pictureFile(const QString &name)
{
    // The packaged lookup gets the name as written; backslashes are turned to slashes only for the
    // path on disk.
    const QString packaged = uikit::pictureResource(name);
    if (!packaged.isEmpty())
        return packaged;
    QString file = name;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return paths::inProgramFolder(file);
}

QString of_getstockicon(const QString &as_stockbitmap, int &ai_imagetype)
{
    if (as_stockbitmap.isEmpty())
        return {};
    const QString resource = uikit::pictureResource(as_stockbitmap);
    // The stock pictures are packaged as bitmaps, except those kept as icon files.
    ai_imagetype = !resource.isEmpty() && !resource.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)
                       ? image_bitmap
                       : image_icon;
    return resource;
}

long of_getmaskcolor(const QImage &bitmap)
{
    if (bitmap.isNull())
        return -1;
    return colors::toLong(bitmap.pixelColor(0, 0));
}

QImage maskedBitmap(const QImage &bitmap, QSize size)
{
    if (bitmap.isNull() || size.isEmpty())
        return {};
    // Not smoothed: the colours stay those of the bitmap, so the top-left colour matches exactly.
    QImage image = (bitmap.size() == size ? bitmap : bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation))
                       .convertToFormat(QImage::Format_ARGB32);
    // The key is read before the loop because pixel (0, 0) is itself the first one cleared. In
    // ARGB32 a pixel is one QRgb, so the comparison covers alpha as well as colour.
    const QRgb key = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

QIcon of_geticonhandle(const QString &as_iconname, int ai_size)
{
    switch (pictureKind(as_iconname)) {
    case PictureKind::IconFile:
        return toIcon(readIcon(pictureFile(as_iconname), ai_size));
    case PictureKind::BitmapFile:
        return toIcon(readBitmap(pictureFile(as_iconname), ai_size));
    case PictureKind::Stock:
        return stockIcon(as_iconname);
    case PictureKind::None:
        break;
    }
    return {};
}

QIcon menuIconHandle(const QString &as_iconname)
{
    switch (pictureKind(as_iconname)) {
    case PictureKind::IconFile:
        return toIcon(readIcon(pictureFile(as_iconname), kSystemIconSize));
    case PictureKind::BitmapFile:
        return toIcon(readBitmap(pictureFile(as_iconname), kSmallIconSize));
    case PictureKind::Stock:
        return stockIcon(as_iconname);
    case PictureKind::None:
        break;
    }
    return {};
}

} // namespace image_handles
