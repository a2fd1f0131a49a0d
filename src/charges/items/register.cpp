/*
 * Registers the item list as an ordinary window and the item entry and category settings as
 * response windows, each under its name with a factory that creates it.
 */
#include "charges/items/names.h"
#include "charges/items/w_xflbsz.h"
#include "charges/items/w_xfxmlr.h"
#include "charges/items/w_xfxmsz.h"
#include "platform/windows.h"

namespace charges_items {

void registerWindows()
{
    windows::registerWindow(names::w_xfxmsz, [] { return new w_xfxmsz; });
    windows::registerResponseWindow(names::w_xfxmlr, [] { return new w_xfxmlr; });
    windows::registerResponseWindow(names::w_xflbsz, [] { return new w_xflbsz; });
}

} // namespace charges_items
