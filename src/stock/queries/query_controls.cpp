/*
 * Supplies the stock queries with their 9-point command button and with the day read out of a date
 * picker.
 */
#include "stock/queries/query_controls.h"

#include "platform/controls.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"

#include <QWidget>

namespace stock_queries {

uo_commandbutton *commandButton(QWidget *parent, const char *name, const QString &caption, const QRect &units)
{
    auto *button = ui::named(new uo_commandbutton(caption, parent), name);
    button->place(units.x(), units.y(), units.width(), units.height());
    button->setAutoDefault(false);
    ui::setTypeSize(button, 9);
    return button;
}

QDate pickedDay(uo_comctl_datetime *picker)
{
    // The picker's text is parsed with one fixed pattern; text that does not fit it yields an
    // invalid date.
    return QDate::fromString(f_getdata(picker), QStringLiteral("yyyy-MM-dd"));
}

} // namespace stock_queries
