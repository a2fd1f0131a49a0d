#pragma once

#include <QRect>
#include <QString>

class QWidget;
class uo_commandbutton;

namespace stock_queries {

// A command button of the stock windows, its face placed at `units` (layout units); it is no
// automatic default button.
uo_commandbutton *commandButton(QWidget *parent, const char *name, const QString &caption, const QRect &units);

} // namespace stock_queries
