#include "stock/queries/query_controls.h"

#include "platform/controls.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"

#include <QWidget>

namespace stock_queries {

uo_commandbutton *commandButton(QWidget *parent, const char *name, const QString &caption, const QRect &units)
{
    auto *button = ui::named(new uo_commandbutton(caption, parent), name);
    button->place(units.x(), units.y(), units.width(), units.height());
    button->setAutoDefault(false);
    return button;
}

QDate pickedDay(uo_comctl_datetime *picker)
{
    return QDate::fromString(f_getdata(picker), QStringLiteral("yyyy-MM-dd"));
}

void makeRoomForDates(QWidget *window, const QList<uo_comctl_datetime *> &pickers)
{
    int widened = 0;
    for (uo_comctl_datetime *picker : pickers) {
        const QSize needed = picker->sizeHint();
        const int wider = qMax(0, needed.width() - picker->width());
        picker->resize(picker->width(), qMax(picker->height(), needed.height()));
        if (wider == 0)
            continue;
        const QRect designed = picker->geometry();
        for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control == picker || control->isHidden() || control->isWindow())
                continue;
            if (control->x() > designed.x())
                control->move(control->x() + wider, control->y());
            else if (control->geometry().right() >= designed.right())
                control->resize(control->width() + wider, control->height());
        }
        picker->resize(picker->width() + wider, picker->height());
        widened += wider;
    }
    window->setFixedSize(window->width() + widened, window->height());
}

} // namespace stock_queries
