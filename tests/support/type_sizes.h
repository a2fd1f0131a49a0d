#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

// A control's designed type size: its object name, points and whether it is bold.
struct TypeSize {
    const char *control;
    int points;
    bool bold;
};

// "name 12 (designed 9 bold)" for each control of `window` whose type differs from its design;
// "name missing" for one the window does not have. Empty when every control is as designed.
inline QStringList wrongTypeSizes(const QWidget *window, std::initializer_list<TypeSize> sizes)
{
    const auto type = [](int points, bool bold) {
        return QString::number(points) + (bold ? QStringLiteral(" bold") : QString());
    };
    QStringList wrong;
    for (const TypeSize &size : sizes) {
        const auto *control = window->findChild<const QWidget *>(QString::fromLatin1(size.control));
        if (!control) {
            wrong << QStringLiteral("%1 missing").arg(QLatin1String(size.control));
            continue;
        }
        const QFont font = control->font();
        if (font.pointSize() != size.points || font.bold() != size.bold)
            wrong << QStringLiteral("%1 %2 (designed %3)")
                         .arg(QLatin1String(size.control), type(font.pointSize(), font.bold()),
                              type(size.points, size.bold));
    }
    return wrong;
}
