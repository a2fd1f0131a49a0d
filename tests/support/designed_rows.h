#pragma once

#include "misplaced.h"
#include "platform/units.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

// A window's controls checked against its design's rows, each row left to right in layout
// units. A control stands at its place, except where this machine's fonts make its text larger
// than the place: a caption or box is then as wide as its text measures, and what stands right
// of it on its row, once reached, stands further right by as much, with the frame holding the
// row as much wider; any control whose text is taller than its place is as tall as the text at
// most, about the place's middle. A row held by a frame starts where the frame was moved to, so
// the rows are listed with a frame's own row after the rows it holds and before what it moves.
namespace designed_rows {

struct Place {
    const char *control;
    int x, y, width, height;
    const char *frame = nullptr;  // the group box holding the row
};

struct Checked {
    QStringList misplaced;  // "name x,y wxh (designed x,y wxh)"
    int widening = 0;       // pixels the window widens by: how far its farthest control went past
};

// The width a caption's or box's text measures on this machine; 0 for other controls.
inline int textWidth(const QWidget *control)
{
    return qobject_cast<const QLabel *>(control) || qobject_cast<const QCheckBox *>(control)
        ? control->sizeHint().width()
        : 0;
}

// The height the control's text measures on this machine.
inline int textHeight(const QWidget *control)
{
    int height = control->sizeHint().height();
    if (const auto *label = qobject_cast<const QLabel *>(control); label && !label->text().isEmpty())
        height = std::max(height, label->fontMetrics().boundingRect(label->contentsRect(), int(label->alignment()),
                                                                    label->text()).height()
                                      + 2 * label->frameWidth());
    return height;
}

inline Checked check(const QWidget &window, const QList<QList<Place>> &rows)
{
    Checked checked;
    QHash<QString, int> moved;    // by control: how far right it was found to go
    QHash<QString, int> widened;  // by frame: how much wider its rows made it
    int farthestDesigned = 0;
    int farthest = 0;
    for (const QList<Place> &row : rows) {
        int shift = row.isEmpty() || !row[0].frame ? 0 : moved.value(QLatin1String(row[0].frame));
        for (int i = 0; i < row.size(); ++i) {
            const Place &p = row[i];
            const QString name = QLatin1String(p.control);
            const QRect designed = units::rect(p.x, p.y, p.width, p.height);
            const QWidget *control = window.findChild<QWidget *>(name);
            if (!control) {
                checked.misplaced << QStringLiteral("%1 missing").arg(name);
                continue;
            }
            // A hidden control stays where it was put.
            const int by = control->isHidden() ? 0 : shift;
            moved.insert(name, by);
            const int width = std::max(designed.width(), textWidth(control)) + widened.value(name);
            const QRect at = control->geometry();
            const bool across = at.x() == designed.x() + by && at.width() == width;
            const bool down = at.height() >= designed.height()
                && at.height() <= std::max(designed.height(), textHeight(control))
                && std::abs(at.top() + at.bottom() - designed.top() - designed.bottom()) <= 1;
            if (!across || !down)
                checked.misplaced << misplaced(name, at, designed);
            farthestDesigned = std::max(farthestDesigned, designed.right());
            farthest = std::max(farthest, designed.right() + by + width - designed.width());
            const int growth = width - designed.width();
            if (growth > 0 && !control->isHidden() && i + 1 < row.size() && units::rect(row[i + 1].x, 0, 0, 0).x() <= designed.right() + growth) {
                shift += growth;
                if (p.frame)
                    widened[QLatin1String(p.frame)] = std::max(widened.value(QLatin1String(p.frame)), shift);
            }
        }
    }
    checked.widening = std::max(0, farthest - farthestDesigned);
    return checked;
}

} // namespace designed_rows
