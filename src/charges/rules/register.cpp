#include "platform/windows.h"
#include "charges/rules/names.h"
#include "charges/rules/w_jfgz.h"
#include "charges/rules/w_zdfjfgz.h"

namespace charges_rules {

void registerWindows()
{
    windows::registerWindow(names::w_zdfjfgz, [] { return new w_zdfjfgz; });
    windows::registerWindow(names::w_jfgz, [] { return new w_jfgz; });
}

} // namespace charges_rules
