#include "frontdesk/left_luggage/names.h"
#include "frontdesk/left_luggage/w_trans_check.h"
#include "frontdesk/left_luggage/w_trans_check_add.h"
#include "platform/windows.h"

namespace frontdesk_left_luggage {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_trans_check), [] { return new w_trans_check; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_trans_check_add), [] { return new w_trans_check_add; });
    // w_trans_check_print prints within its open event: only the entry dialog opens it.
}

} // namespace frontdesk_left_luggage
