#include "finance/shift/names.h"
#include "platform/windows.h"

namespace finance_shift {

void registerWindows()
{
    // w_list_payoff prints within its open event: it is opened only through payoff_voucher::print.
}

} // namespace finance_shift
