/*
 * Opens a registered window by name and, when the caller's window is modal, ties the new one to it
 * through their window handles.
 */
#include "platform/window_for_caller.h"

#include "platform/windows.h"

#include <QWindow>

namespace windows {

SheetWindow *openByNameFor(QWidget *caller, const QString &windowName, const QVariant &parm, bool *opened)
{
    SheetWindow *window = openByNameWithParm(windowName, parm, opened);
    QWidget *callerWindow = caller ? caller->window() : nullptr;
    // Null also comes back for a response window, which has closed by now.
    if (!window || !callerWindow || !callerWindow->isModal() || !callerWindow->windowHandle() || !window->windowHandle())
        return window;
    window->windowHandle()->setTransientParent(callerWindow->windowHandle());
    return window;
}

} // namespace windows
