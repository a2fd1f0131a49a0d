#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

// "name x,y wxh (designed x,y wxh)": a control found away from its designed place, in pixels.
inline QString misplaced(const QString &name, const QRect &placed, const QRect &designed)
{
    const auto box = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("%1 %2 (designed %3)").arg(name, box(placed), box(designed));
}

// Where a control should stand: its designed rectangle (pixels, through units::rect), moved to
// the right and grown wider by the pixels a text needs on this machine's fonts.
struct Placed {
    const char *control;
    QRect designed;
    int moved = 0;
    int grown = 0;

    QRect want() const { return designed.translated(moved, 0).adjusted(0, 0, grown, 0); }
};

// A control stands at `want`: across exactly, down over its designed rows, a few pixels taller
// about them where its text is taller than its place.
inline bool placedAt(const QRect &at, const QRect &want)
{
    return at.left() == want.left() && at.width() == want.width() && at.top() <= want.top()
        && at.bottom() >= want.bottom() && at.height() - want.height() <= 8;
}

// Those of `places` that stand elsewhere in `window`, each as misplaced().
inline QStringList misplacedOf(const QWidget &window, const QList<Placed> &places)
{
    QStringList off;
    for (const Placed &p : places) {
        const QString name = QString::fromLatin1(p.control);
        const QWidget *control = window.findChild<QWidget *>(name);
        const QRect at = control ? control->geometry() : QRect(-1, -1, -1, -1);
        if (!placedAt(at, p.want()))
            off << misplaced(name, at, p.want());
    }
    return off;
}
