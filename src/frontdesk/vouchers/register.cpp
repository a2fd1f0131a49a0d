/*
 * Binds each voucher window name to a factory that builds a new window at each call. The Chinese
 * and English names of a voucher share one class and differ only in the language given to its
 * constructor.
 */
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/w_gprint.h"
#include "frontdesk/vouchers/w_list_bill.h"
#include "frontdesk/vouchers/w_list_dwprint.h"
#include "frontdesk/vouchers/w_list_dwprint_zs.h"
#include "platform/windows.h"

namespace frontdesk_vouchers {

void registerWindows()
{
    using vouchers::Language;
    windows::registerResponseWindow(names::w_list_dwprint, [] { return new w_list_dwprint(Language::Chinese); });
    windows::registerResponseWindow(names::w_list_dwprint_e, [] { return new w_list_dwprint(Language::English); });
    windows::registerResponseWindow(names::w_list_dwprint_zs, [] { return new w_list_dwprint_zs(Language::Chinese); });
    windows::registerResponseWindow(names::w_list_dwprint_zs_e, [] { return new w_list_dwprint_zs(Language::English); });
    // The reprint window and the amount editor have one name each and take no language.
    windows::registerResponseWindow(names::w_list_bill, [] { return new w_list_bill; });
    windows::registerResponseWindow(names::w_gprint, [] { return new w_gprint; });
}

} // namespace frontdesk_vouchers
