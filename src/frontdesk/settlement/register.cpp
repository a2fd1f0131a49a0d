/*
 * Binds the settlement windows' names to factories that each build a new window per call, so
 * registering creates no window itself.
 */
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/w_bzlb.h"
#include "frontdesk/settlement/w_hymm.h"
#include "frontdesk/settlement/w_lhjz.h"
#include "frontdesk/settlement/w_trans_pay.h"
#include "platform/windows.h"

namespace frontdesk_settlement {

void registerWindows()
{
    using settlement::Language;
    // One class serves both names; only the language passed differs, so a change to w_trans_pay
    // reaches the English window too.
    windows::registerWindow(names::w_trans_pay, [] { return new w_trans_pay(Language::Chinese); });
    windows::registerWindow(names::w_trans_pay_e, [] { return new w_trans_pay(Language::English); });
    windows::registerResponseWindow(names::w_hymm, [] { return new w_hymm; });
    windows::registerResponseWindow(names::w_lhjz, [] { return new w_lhjz; });
    windows::registerResponseWindow(names::w_bzlb, [] { return new w_bzlb; });
}

} // namespace frontdesk_settlement
