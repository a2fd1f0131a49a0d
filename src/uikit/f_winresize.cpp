#include "uikit/f_winresize.h"

#include "platform/inifile.h"
#include "platform/units.h"
#include "platform/windows.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QWidget>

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
    target->move(origin);
    target->resize(units::toPixelsX(place.width()), units::toPixelsY(place.height()));
}
