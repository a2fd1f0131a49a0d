/*
 * Ties the four window names of this folder to factories that build a new window on each call, so
 * that other code opens them by name.
 */
#include "platform/windows.h"
#include "reports/guests/names.h"
#include "reports/guests/w_search_user.h"
#include "reports/guests/w_search_user_info.h"
#include "reports/guests/w_search_ttcx.h"
#include "reports/guests/w_ttcy.h"

namespace reports_guests {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_search_user), [] { return new w_search_user; });
    // This one and w_ttcy are response windows, opened with a guest or group number.
    windows::registerResponseWindow(QString::fromLatin1(names::w_search_user_info), [] { return new w_search_user_info; });
    windows::registerWindow(QString::fromLatin1(names::w_search_ttcx), [] { return new w_search_ttcx; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_ttcy), [] { return new w_ttcy; });
}

} // namespace reports_guests
