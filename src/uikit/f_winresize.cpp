#include "uikit/f_winresize.h"

#include "platform/inifile.h"
#include "platform/units.h"
#include "platform/windows.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QWidget>

#include <algorithm>

namespace winresize {

QRect geometry(const QRect &workArea, int toolbarHeight, bool skinOn)
{
    const int x = workArea.x() + (skinOn ? 30 : 10);
    const int y = workArea.y() + toolbarHeight - (skinOn ? 0 : 50);
    return QRect(x, y, workArea.width() + 10, workArea.height());
}

bool skinOn()
{
    return ini::profileString(QStringLiteral("log.ini"), QStringLiteral("skin"), QStringLiteral("enable"))
           == QLatin1String("1");
}

} // namespace winresize

void f_winresize(const QRect &workArea, int toolbarHeight)
{
    QWidget *window = windows::opendwin().data();
    if (!window)
        return;
    const QRect place = winresize::geometry(workArea, toolbarHeight, winresize::skinOn());
    QPoint origin(units::toPixelsX(place.x()), units::toPixelsY(place.y()));
    QWidget *target = window;
    // A work window inside the frame's MDI client moves with its sub-window; the place is given
    // in the frame's client area, the sub-window lives in the MDI client's viewport.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        target = sub;
        const auto *frame = qobject_cast<const QMainWindow *>(sub->window());
        QWidget *viewport = sub->parentWidget();
        if (frame && frame->centralWidget() && viewport && frame->centralWidget()->isAncestorOf(viewport))
            origin = viewport->mapFrom(frame->centralWidget(), origin);
    }
    QRect geometry(origin, QSize(units::toPixelsX(place.width()), units::toPixelsY(place.height())));
    // A sheet stays wholly inside the work area that holds it.
    if (target != window) {
        if (const QWidget *area = target->parentWidget()) {
            const QRect room = area->rect();
            geometry.setSize(geometry.size().boundedTo(room.size()));
            geometry.moveLeft(std::clamp(geometry.left(), 0, room.width() - geometry.width()));
            geometry.moveTop(std::clamp(geometry.top(), 0, room.height() - geometry.height()));
        }
    }
    target->move(geometry.topLeft());
    target->resize(geometry.size());
}
