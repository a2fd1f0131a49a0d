/*
 * Ties the name of each operator window to a factory, so that the windows can be opened by name
 * without the opener including their headers.
 */
#include "platform/windows.h"
#include "settings/operators/names.h"
#include "settings/operators/w_manager_add.h"
#include "settings/operators/w_manager_del.h"
#include "settings/operators/w_manager_info.h"
#include "settings/operators/w_manager_photo.h"
#include "settings/operators/w_manager_power.h"

namespace settings_operators {

void registerWindows()
{
    // The lambdas only run when called: nothing is built during registration, and each call makes
    // a new window.
    windows::registerResponseWindow(names::w_manager_add, [] { return new w_manager_add; });
    windows::registerResponseWindow(names::w_manager_del, [] { return new w_manager_del; });
    windows::registerResponseWindow(names::w_manager_info, [] { return new w_manager_info; });
    windows::registerResponseWindow(names::w_manager_power, [] { return new w_manager_power; });
    windows::registerResponseWindow(names::w_manager_photo, [] { return new w_manager_photo; });
}

} // namespace settings_operators
