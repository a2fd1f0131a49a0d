#pragma once

#include <QDate>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;
class uo_comctl_datetime;
class uo_commandbutton;

namespace stock_queries {

// The controls the stock queries share.

// A command button of the stock windows, its face placed at `units` (layout units); it is no
// automatic default button.
uo_commandbutton *commandButton(QWidget *parent, const char *name, const QString &caption, const QRect &units);

// The day a date picker shows; invalid when it shows none.
QDate pickedDay(uo_comctl_datetime *picker);

// Widens each of the window's date pickers, left to right, by what its date needs beyond the
// design's width on this machine's fonts (nothing where it fits), and makes it as tall as its
// date needs; the shown controls starting right of its left edge move along by the widening,
// those reaching over it (a frame, the list) widen, and so does the window.
void makeRoomForDates(QWidget *window, const QList<uo_comctl_datetime *> &pickers);

} // namespace stock_queries
