#pragma once

#include "misplaced.h"
#include "platform/units.h"
#include "uikit/uo_comctl_datetime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// The strip of a stock query's controls as its design places them, in layout units, with the
// room its date pickers take on this machine's fonts.
namespace query_layout {

struct Place {
    const char *control;
    int x;
    int y;
    int width;
    int height;
};

// What stands elsewhere than the design has it, each as "name x,y width×height" in pixels
// beside where it belongs: a date picker (named in `pickers`) as wide as the design or as its
// date needs, whichever is more; a control starting right of a picker's left edge moved along
// by that picker's widening, one reaching over it widened by as much; the window as wide as the
// design and every widening.
inline QStringList offDesign(QWidget &window, int designedWidth, const QList<Place> &places, const QStringList &pickers)
{
    struct Widening {
        QRect designed;  // the picker's place as designed, in pixels
        int by;
    };
    QList<Widening> widenings;
    QStringList off;
    for (const Place &place : places) {
        const QString name = QString::fromLatin1(place.control);
        if (!pickers.contains(name))
            continue;
        const auto *picker = window.findChild<uo_comctl_datetime *>(name);
        const int designed = units::toPixelsX(place.width);
        const int width = picker ? qMax(designed, picker->sizeHint().width()) : designed;
        if (!picker || picker->width() != width)
            off << QStringLiteral("%1 %2 wide (needs %3)").arg(name).arg(picker ? picker->width() : -1).arg(width);
        widenings << Widening{units::rect(place.x, place.y, place.width, 0), width - designed};
    }
    int widened = 0;
    for (const Widening &w : widenings)
        widened += w.by;
    for (const Place &place : places) {
        const QString name = QString::fromLatin1(place.control);
        const QWidget *control = window.findChild<QWidget *>(name);
        const QRect placed = control ? control->geometry() : QRect(-1, -1, -1, -1);
        const QRect designed = units::rect(place.x, place.y, place.width, place.height);
        QRect expected = designed;
        for (const Widening &w : widenings) {
            if (designed.x() > w.designed.x())
                expected.translate(w.by, 0);
            else if (designed.right() >= w.designed.right() && !pickers.contains(name))
                expected.setWidth(expected.width() + w.by);
        }
        if (pickers.contains(name))
            expected.setWidth(control ? control->width() : -1);  // measured above
        // A control taller for its text reaches above and below its designed rows.
        if (placed.x() != expected.x() || placed.width() != expected.width() || placed.top() > expected.top()
            || placed.bottom() < expected.bottom())
            off << misplaced(name, placed, expected);
    }
    if (window.width() != units::toPixelsX(designedWidth) + widened)
        off << QStringLiteral("window %1 wide (designed %2)").arg(window.width()).arg(units::toPixelsX(designedWidth) + widened);
    return off;
}

} // namespace query_layout
