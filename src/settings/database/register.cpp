/*
 * Ties window names to factories that make a new window at each call; w_sjwh is registered as a
 * response window.
 */
#include "platform/windows.h"
#include "settings/database/names.h"
#include "settings/database/w_database.h"
#include "settings/database/w_sjwh.h"

namespace settings_database {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_database), [] { return new w_database; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_sjwh), [] { return new w_sjwh; });
}

} // namespace settings_database
