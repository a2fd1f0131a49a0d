#pragma once

#include "misplaced.h"
#include "platform/units.h"
#include "uikit/uo_comctl_datetime.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <utility>

// A designed layout with some of its controls grown for their texts on this machine's fonts:
// each grown control, left to right, grows by its growth; where it then reaches a control
// standing right of it on its row, or the edge of a group box holding it, what stands right of
// it on its row moves by as much and the boxes holding it grow the same way. Nothing else moves;
// the window widens by how far its farthest control went past the farthest before.
namespace grown_design {

struct Place {
    const char *control;
    int x;
    int y;
    int width;
    int height;  // layout units
};

struct Growth {
    const char *control;
    int by;  // pixels
};

// What a date picker of the designed size needs beyond its width to show its widest long date
// ("2026年12月28日") whole: the text against the line a shown picker of that size gives it, less
// the line's own margins.
inline int datesGrowth(int widthUnits, int heightUnits)
{
    QWidget holder;
    auto *picker = new uo_comctl_datetime(&holder);
    picker->setGeometry(units::rect(0, 0, widthUnits, heightUnits));
    holder.show();
    const QLineEdit *line = picker->findChild<QLineEdit *>();
    int widest = 0;
    for (int day = 10; day <= 31; ++day)
        widest = std::max(widest, line->fontMetrics().horizontalAdvance(QStringLiteral("2026年12月%1日").arg(day)));
    return std::max(0, widest + 4 - line->width());
}

namespace detail {

struct Item {
    QString name;
    QRect place;
    bool box;
};

// `moved`: what this growth moved so far; nothing moves twice for one growth.
inline void grow(QList<Item> &items, qsizetype grown, int by, QList<qsizetype> &moved)
{
    const QRect before = items.at(grown).place;
    items[grown].place.setWidth(before.width() + by);
    // Right of a plain control is what starts past its left edge and ends past its right one (a
    // neighbour may start just before it ends); right of a box, what starts past the box.
    const int startsPast = items.at(grown).box ? before.right() : before.left();
    const auto rightOf = [&](qsizetype i) {
        const QRect &p = items.at(i).place;
        return !moved.contains(i) && p.top() <= before.bottom() && before.top() <= p.bottom() && p.left() > startsPast
            && p.right() > before.right();
    };
    const auto holds = [&before](const Item &other) { return other.box && other.place.contains(before); };
    const int right = before.right() + by;
    bool reaches = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &other = items.at(i);
        if (i != grown && ((rightOf(i) && other.place.left() <= right) || (holds(other) && other.place.right() <= right)))
            reaches = true;
    }
    if (!reaches)
        return;
    QList<qsizetype> holders;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i == grown)
            continue;
        if (rightOf(i)) {
            items[i].place.translate(by, 0);
            moved << i;
        } else if (holds(items.at(i)))
            holders << i;
    }
    for (qsizetype holder : holders)
        grow(items, holder, by, moved);
}

inline int farthest(const QList<Item> &items)
{
    int right = 0;
    for (const Item &item : items)
        right = std::max(right, item.place.right());
    return right;
}

} // namespace detail

// What stands elsewhere than the design with its growths puts it, each as misplaced(): a
// control's x and width exactly, its height around its designed rows (a field may be taller for
// its text); then the window's size.
inline QStringList offDesign(const QWidget &window, QSize designedUnits, const QList<Place> &design,
                             const QList<Growth> &growths)
{
    QList<detail::Item> items;
    for (const Place &p : design)
        items.append({QString::fromLatin1(p.control), units::rect(p.x, p.y, p.width, p.height),
                      qobject_cast<const QGroupBox *>(window.findChild<QWidget *>(QString::fromLatin1(p.control))) != nullptr});
    const int farthestBefore = detail::farthest(items);
    QStringList off;
    QList<std::pair<qsizetype, int>> ordered;  // a grown control's index and growth
    for (const Growth &g : growths) {
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&g](const detail::Item &item) { return item.name == QLatin1String(g.control); });
        if (found == items.end())
            off << QStringLiteral("%1 grows but has no place").arg(QLatin1String(g.control));
        else if (g.by > 0)
            ordered.append({found - items.begin(), g.by});
    }
    std::sort(ordered.begin(), ordered.end(),
              [&items](const auto &a, const auto &b) { return items.at(a.first).place.x() < items.at(b.first).place.x(); });
    for (const auto &[grown, by] : ordered) {
        QList<qsizetype> moved;
        detail::grow(items, grown, by, moved);
    }
    for (const detail::Item &item : items) {
        const QWidget *control = window.findChild<QWidget *>(item.name);
        const QRect placed = control ? control->geometry() : QRect(-1, -1, -1, -1);
        const QRect &expected = item.place;
        if (placed.x() != expected.x() || placed.width() != expected.width() || placed.top() > expected.top()
            || placed.bottom() < expected.bottom())
            off << misplaced(item.name, placed, expected);
    }
    const QSize size(units::toPixelsX(designedUnits.width()) + std::max(0, detail::farthest(items) - farthestBefore),
                     units::toPixelsY(designedUnits.height()));
    if (window.size() != size)
        off << QStringLiteral("window %1x%2 (designed %3x%4)")
                   .arg(window.width()).arg(window.height()).arg(size.width()).arg(size.height());
    return off;
}

} // namespace grown_design
