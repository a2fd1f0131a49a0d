#include "frontdesk/boards/boards.h"

#include "platform/windows.h"

#include <QAbstractButton>

namespace boards {

bool refreshBoard(const QString &windowName)
{
    QWidget *board = windows::find(windowName);
    if (!board)
        return false;
    auto *refresh = board->findChild<QAbstractButton *>(QStringLiteral("cb_3"));
    if (!refresh)
        return false;
    refresh->click();
    return true;
}

} // namespace boards
