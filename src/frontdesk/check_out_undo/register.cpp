/*
 * Ties the window's name to a factory that makes a new w_trans_leave2 per call.
 */
#include "frontdesk/check_out_undo/names.h"
#include "frontdesk/check_out_undo/w_trans_leave2.h"
#include "platform/windows.h"

namespace frontdesk_check_out_undo {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_trans_leave2), [] { return new w_trans_leave2; });
}

} // namespace frontdesk_check_out_undo
