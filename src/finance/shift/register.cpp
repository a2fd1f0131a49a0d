#include "finance/shift/names.h"
#include "finance/shift/w_operation_turn_mx.h"
#include "finance/shift/w_printmx.h"
#include "platform/windows.h"

namespace finance_shift {

void registerWindows()
{
    // w_list_payoff prints within its open event: it is opened only through payoff_voucher::print.
    windows::registerResponseWindow(QString::fromLatin1(names::w_printmx), [] { return new w_printmx; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_operation_turn_mx), [] { return new w_operation_turn_mx; });
}

} // namespace finance_shift
