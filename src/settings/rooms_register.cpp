/*
 * Registers a factory under each room window's name. No window is built here; each factory call
 * makes a new one without a parent.
 */
#include "settings/settings_windows.h"

#include "platform/windows.h"
#include "settings/w_room_add.h"
#include "settings/w_room_chg.h"
#include "settings/w_room_del.h"

void registerRoomSetupWindows()
{
    windows::registerResponseWindow(QStringLiteral("w_room_add"), [] { return new w_room_add; });
    windows::registerResponseWindow(QStringLiteral("w_room_del"), [] { return new w_room_del; });
    windows::registerResponseWindow(QStringLiteral("w_room_chg"), [] { return new w_room_chg; });
}
