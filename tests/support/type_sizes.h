#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// A control's designed type: its object name, points, whether it is bold and, when the design
// names one, its face.
struct TypeSize {
    const char *control;
    int points;
    bool bold;
    const char *face = nullptr;
};

// "name 12 (designed 9 bold)" for each control of `window` whose type differs from its design,
// the faces too where the design names one ("name Arial 9 (designed 宋体 9)"), "name missing"
// for one the window does not have, joined by "; ". Empty when every control is as designed.
inline QString wrongTypeSizes(const QWidget *window, const QList<TypeSize> &sizes)
{
    const auto type = [](const QString &face, int points, bool bold) {
        return (face.isEmpty() ? QString() : face + QLatin1Char(' ')) + QString::number(points)
               + (bold ? QStringLiteral(" bold") : QString());
    };
    QStringList wrong;
    for (const TypeSize &size : sizes) {
        const auto *control = window->findChild<const QWidget *>(QString::fromLatin1(size.control));
        if (!control) {
            wrong << QStringLiteral("%1 missing").arg(QLatin1String(size.control));
            continue;
        }
        const QFont font = control->font();
        const QString designedFace = size.face ? QString::fromUtf8(size.face) : QString();
        const QString face = size.face ? font.family() : QString();
        if (font.pointSize() != size.points || font.bold() != size.bold || face != designedFace)
            wrong << QStringLiteral("%1 %2 (designed %3)")
                         .arg(QLatin1String(size.control), type(face, font.pointSize(), font.bold()),
                              type(designedFace, size.points, size.bold));
    }
    return wrong.join(QStringLiteral("; "));
}
