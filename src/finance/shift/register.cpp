/*
 * Ties window names to factories, so that the shift windows can be opened by name; no window is
 * created until its factory runs.
 */
#include "finance/shift/money_transfer.h"
#include "finance/shift/names.h"
#include "finance/shift/w_cz.h"
#include "finance/shift/w_money_change.h"
#include "finance/shift/w_money_up.h"
#include "finance/shift/w_operation_turn.h"
#include "finance/shift/w_operation_turn_mx.h"
#include "finance/shift/w_printmx.h"
#include "finance/shift/w_szlr.h"
#include "platform/windows.h"

namespace finance_shift {

// w_money_up is registered once for each edition under that edition's own window name. Its factory
// keeps only the pointer and reads the edition when the window is opened, so the editions must
// outlive this call.
void registerWindows()
{
    windows::registerResponseWindow(names::w_operation_turn, [] { return new w_operation_turn; });
    // w_list_payoff prints within its open event: it is opened only through payoff_voucher::print.
    for (const money_transfer::Edition *edition : money_transfer::editions())
        windows::registerWindow(QString::fromLatin1(edition->windowName), [edition] { return new w_money_up(*edition); });
    windows::registerResponseWindow(QString::fromLatin1(names::w_printmx), [] { return new w_printmx; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_operation_turn_mx), [] { return new w_operation_turn_mx; });
    windows::registerWindow(QString::fromLatin1(names::w_cz), [] { return new w_cz; });
    windows::registerWindow(QString::fromLatin1(names::w_szlr), [] { return new w_szlr; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_money_change), [] { return new w_money_change; });
}

} // namespace finance_shift
