#include "finance/shift/names.h"
#include "finance/shift/w_operation_turn.h"
#include "platform/windows.h"

namespace finance_shift {

void registerWindows()
{
    windows::registerResponseWindow(names::w_operation_turn, [] { return new w_operation_turn; });
    // w_list_payoff prints within its open event: it is opened only through payoff_voucher::print.
}

} // namespace finance_shift
