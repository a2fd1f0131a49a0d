/*
 * Binds the three window names to functions that each create a new window; the guest picker is
 * registered as a response window, the other two as ordinary windows.
 */
#include "frontdesk/interim_settlement/names.h"
#include "frontdesk/interim_settlement/w_kfztjz.h"
#include "frontdesk/interim_settlement/w_trans_pay2.h"
#include "frontdesk/interim_settlement/w_xzytwj.h"
#include "platform/windows.h"

namespace frontdesk_interim_settlement {

void registerWindows()
{
    windows::registerWindow(names::w_trans_pay2, [] { return new w_trans_pay2; });
    windows::registerResponseWindow(names::w_xzytwj, [] { return new w_xzytwj; });
    windows::registerWindow(names::w_kfztjz, [] { return new w_kfztjz; });
}

} // namespace frontdesk_interim_settlement
