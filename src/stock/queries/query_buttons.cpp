/*
 * Makes a named command button for the stock windows, placed in layout units and kept from
 * becoming a dialog's automatic default button on Enter.
 */
#include "stock/queries/query_buttons.h"

#include "platform/controls.h"
#include "uikit/uo_commandbutton.h"

namespace stock_queries {

uo_commandbutton *commandButton(QWidget *parent, const char *name, const QString &caption, const QRect &units)
{
    auto *button = ui::named(new uo_commandbutton(caption, parent), name);
    button->place(units.x(), units.y(), units.width(), units.height());
    button->setAutoDefault(false);
    return button;
}

} // namespace stock_queries
