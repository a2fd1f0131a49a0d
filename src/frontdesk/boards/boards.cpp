/*
 * Turns a refresh request into a click on the button `cb_3`.
 */
#include "frontdesk/boards/boards.h"

#include "platform/windows.h"


namespace boards {

bool refreshBoard(const QString &windowName)
{
    return windows::raiseClicked(windowName, QStringLiteral("cb_3"));
}

} // namespace boards
