/*
 * Ties each window name of guest registration to a function that creates the window, so that
 * nothing is built until that function is called. One class can serve several names: the language
 * or edition given to its constructor makes the difference.
 */
#include "frontdesk/registration/group_registration.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/registration/w_djcy.h"
#include "frontdesk/registration/w_krls.h"
#include "frontdesk/registration/w_trans_register.h"
#include "frontdesk/registration/w_trans_registerhy.h"
#include "frontdesk/registration/w_trans_registerxg.h"
#include "platform/windows.h"

namespace frontdesk_registration {

void registerWindows()
{
    using registration_form::Language;
    windows::registerWindow(names::w_trans_register, [] { return new w_trans_register(Language::Chinese); });
    windows::registerWindow(names::w_trans_register_e, [] { return new w_trans_register(Language::English); });
    // Group registration is w_trans_register again, given an edition in place of a language; that
    // edition is fetched when the window is created, not here.
    windows::registerWindow(names::w_trans_register_tt, [] { return new w_trans_register(group_registration::edition()); });
    windows::registerWindow(names::w_trans_registerhy, [] { return new w_trans_registerhy(Language::Chinese); });
    windows::registerWindow(names::w_trans_registerhy_e, [] { return new w_trans_registerhy(Language::English); });
    // This one and w_krls are registered as response windows, through a different call than the
    // others.
    windows::registerResponseWindow(names::w_djcy, [] { return new w_djcy; });
    windows::registerWindow(names::w_trans_registerxg, [] { return new w_trans_registerxg; });
    windows::registerResponseWindow(names::w_krls, [] { return new w_krls; });
}

} // namespace frontdesk_registration
