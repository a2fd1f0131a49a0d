/*
 * Ties three window names to factories that build a new window at each call; the two reserve names
 * share one class, told apart only by the Language passed to it.
 */
#include "frontdesk/reservations/names.h"
#include "frontdesk/reservations/w_trans_reserve.h"
#include "frontdesk/reservations/w_trans_restostay.h"
#include "platform/windows.h"

namespace frontdesk_reservations {

void registerWindows()
{
    using reservations::Language;
    windows::registerWindow(names::w_trans_reserve, [] { return new w_trans_reserve(Language::Chinese); });
    windows::registerWindow(names::w_trans_reserve_e, [] { return new w_trans_reserve(Language::English); });
    windows::registerWindow(names::w_trans_restostay, [] { return new w_trans_restostay; });
}

} // namespace frontdesk_reservations
