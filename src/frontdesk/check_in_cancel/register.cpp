/*
 * Ties the window's name to a factory, so that each call of the lambda builds a new
 * w_trans_qxstay.
 */
#include "frontdesk/check_in_cancel/names.h"
#include "frontdesk/check_in_cancel/w_trans_qxstay.h"
#include "platform/windows.h"

namespace frontdesk_check_in_cancel {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_trans_qxstay), [] { return new w_trans_qxstay; });
}

} // namespace frontdesk_check_in_cancel
