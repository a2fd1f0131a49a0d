/*
 * Ties the member scheme's window names to factories, which has to happen before
 * windows::openByName is called with one of them.
 */
#include "platform/windows.h"
#include "charges/members/names.h"
#include "charges/members/w_hygl.h"
#include "charges/members/w_xjsz.h"
#include "charges/members/w_xzhy.h"

namespace charges_members {

void registerWindows()
{
    windows::registerWindow(names::w_hygl, [] { return new w_hygl; });
    windows::registerResponseWindow(names::w_xzhy, [] { return new w_xzhy; });
    windows::registerResponseWindow(names::w_xjsz, [] { return new w_xjsz; });
}

} // namespace charges_members
