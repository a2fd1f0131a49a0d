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

// A command button of the stock windows in their 9-point type, its face placed at `units`
// (layout units); it is no automatic default button.
uo_commandbutton *commandButton(QWidget *parent, const char *name, const QString &caption, const QRect &units);

// The day a date picker shows; invalid when it shows none.
QDate pickedDay(uo_comctl_datetime *picker);

} // namespace stock_queries
