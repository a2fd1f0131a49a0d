/*
 * Registers a board window under its name, and refreshes an open board by finding it and clicking
 * its button.
 */
#include "frontdesk/boards/boards_windows.h"

#include "frontdesk/boards/w_search_room_info.h"
#include "platform/windows.h"

#include <QAbstractButton>

void registerBoardWindows()
{
    windows::registerWindow(QStringLiteral("w_search_room_info"), [] { return new w_search_room_info; });
}

namespace boards {

bool refreshBoard(const QString &windowName)
{
    QWidget *board = windows::find(windowName);
    if (!board)
        return false;
    auto *refresh = board->findChild<QAbstractButton *>(QStringLiteral("cb_3"));
    if (!refresh)
        return false;
    // A disabled button ignores click(); true says only that the button was found.
    refresh->click();
    return true;
}

} // namespace boards
