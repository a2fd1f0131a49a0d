#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

// A picture file's bytes, as a photo file holds them: a small picture of one colour in
// `format` ("BMP", "PNG", "JPEG", "GIF").
inline QByteArray pictureBytes(const char *format, const QColor &colour)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
