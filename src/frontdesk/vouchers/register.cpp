#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/w_list_dwprint.h"
#include "platform/windows.h"

namespace frontdesk_vouchers {

void registerWindows()
{
    using vouchers::Language;
    windows::registerResponseWindow(names::w_list_dwprint, [] { return new w_list_dwprint(Language::Chinese); });
    windows::registerResponseWindow(names::w_list_dwprint_e, [] { return new w_list_dwprint(Language::English); });
}

} // namespace frontdesk_vouchers
