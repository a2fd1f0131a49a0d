#include "uikit/f_winresize.h"

#include "platform/inifile.h"
#include "platform/units.h"
#include "platform/windows.h"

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
    window->move(units::toPixelsX(place.x()), units::toPixelsY(place.y()));
    window->resize(units::toPixelsX(place.width()), units::toPixelsY(place.height()));
}
