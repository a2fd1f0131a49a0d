#pragma once

#include <QRect>
#include <QString>

// "name x,y wxh (designed x,y wxh)": a control found away from its designed place, in pixels.
inline QString misplaced(const QString &name, const QRect &placed, const QRect &designed)
{
    const auto box = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("%1 %2 (designed %3)").arg(name, box(placed), box(designed));
}
