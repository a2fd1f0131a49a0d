/*
 * Registers the options window under names::w_option, with a lambda that creates a new one per
 * call.
 */
#include "platform/windows.h"
#include "settings/options/names.h"
#include "settings/options/w_option.h"

namespace settings_options {

void registerWindows()
{
    windows::registerResponseWindow(names::w_option, [] { return new w_option; });
}

} // namespace settings_options
