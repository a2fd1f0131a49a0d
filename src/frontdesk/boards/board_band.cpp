/*
 * Fits a row of controls to a right edge by working out every width first and moving controls only
 * once the fit is certain. Labels with text go straight to their text's width; what is still too
 * much comes off the other controls, none going below its leastWidth.
 */
#include "frontdesk/boards/board_band.h"

#include "platform/controls.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace board_band {

namespace {

bool writesText(const QWidget *control)
{
    const auto *label = qobject_cast<const QLabel *>(control);
    return label && label->pixmap().isNull() && !label->text().isEmpty();
}

} // namespace

int leastWidth(const QWidget *control)
{
    if (writesText(control)) {
        const auto *label = static_cast<const QLabel *>(control);
        const QRect room = ui::labelTextRoom(label);
        const int text = label->fontMetrics().boundingRect(room, ui::labelTextFlags(label), label->text()).width();
        // Keeps what the label needs around its text: a width of 100 with a text room of 90 and a
        // text of 40 gives 50.
        return control->width() - room.width() + text;
    }
    if (control->minimumWidth() > 0 && control->minimumWidth() < control->width())
        return control->minimumWidth();
    return control->width();
}

bool closeUp(QList<QWidget *> row, int right, int gap)
{
    if (row.isEmpty())
        return true;
    std::sort(row.begin(), row.end(), [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    int end = 0;
    // The control furthest right by x need not reach furthest, so all right edges count.
    for (const QWidget *control : row)
        end = std::max(end, control->geometry().right());
    if (end <= right)
        return true;
    // Labels as wide as their texts, the rest as they are, side by side.
    QList<int> widths;
    int total = gap * (int(row.size()) - 1);
    int spare = 0;  // what the pictures could give up
    for (const QWidget *control : row) {
        widths << (writesText(control) ? leastWidth(control) : control->width());
        total += widths.last();
        if (!writesText(control))
            spare += control->width() - leastWidth(control);
    }
    const int left = row.first()->x();
    // right is the last pixel allowed, hence the 1: from left 10, a total of 100 ends at 109, so
    // right 99 gives an excess of 10.
    int excess = left + total - 1 - right;
    // Past this check the loop below must end, since enough spare pixels remain to use up the
    // excess.
    if (excess > spare)
        return false;
    // The pictures narrow a pixel at a time, in turn, until the row fits.
    while (excess > 0) {
        for (int i = 0; i < row.size() && excess > 0; ++i) {
            if (!writesText(row.at(i)) && widths.at(i) > leastWidth(row.at(i))) {
                --widths[i];
                --excess;
            }
        }
    }
    int x = left;
    for (int i = 0; i < row.size(); ++i) {
        QWidget *control = row.at(i);
        control->setGeometry(x, control->y(), widths.at(i), control->height());
        x += widths.at(i) + gap;
    }
    return true;
}

} // namespace board_band
