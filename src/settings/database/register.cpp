#include "platform/windows.h"
#include "settings/database/names.h"
#include "settings/database/w_datawh.h"

namespace settings_database {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_datawh), [] { return new w_datawh; });
}

} // namespace settings_database
