#include "charges/business_centre/names.h"
#include "charges/business_centre/w_swsf.h"
#include "charges/business_centre/w_swxfxf.h"
#include "platform/windows.h"

namespace charges_business_centre {

void registerWindows()
{
    windows::registerWindow(names::w_swsf, [] { return new w_swsf; });
    windows::registerResponseWindow(names::w_swxfxf, [] { return new w_swxfxf; });
}

} // namespace charges_business_centre
