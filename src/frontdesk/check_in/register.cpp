/*
 * Ties window names to factories, so that other code can open these windows by name. One class
 * serves three of the names, told apart by the language or the group edition handed to its
 * constructor.
 */
#include "frontdesk/check_in/names.h"
#include "frontdesk/check_in/w_trans_stay.h"
#include "frontdesk/check_in/w_xzxfjh.h"
#include "frontdesk/check_in/w_zdxf.h"
#include "platform/windows.h"

namespace frontdesk_check_in {

void registerWindows()
{
    windows::registerResponseWindow(names::w_xzxfjh, [] { return new w_xzxfjh; });
    windows::registerResponseWindow(names::w_zdxf, [] { return new w_zdxf; });
    windows::registerWindow(names::w_trans_stay, [] { return new w_trans_stay(check_in::Language::Chinese); });
    windows::registerWindow(names::w_trans_stay_e, [] { return new w_trans_stay(check_in::Language::English); });
    windows::registerWindow(names::w_trans_stay_tt, [] { return new w_trans_stay(check_in_form::groupEdition()); });
}

} // namespace frontdesk_check_in
