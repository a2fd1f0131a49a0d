/*
 * Registers the same window class under four names; each factory hands its own name to the
 * constructor, which chooses the edition by it.
 */
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/extend_stay/w_trans_continue.h"
#include "platform/windows.h"

namespace frontdesk_extend_stay {

void registerWindows()
{
    for (const char *name : {names::w_trans_continue, names::w_trans_continue_yjf, names::w_trans_continue_e,
                             names::w_trans_continue_yjf_e})
        windows::registerWindow(QString::fromLatin1(name), [name] { return new w_trans_continue(name); });
}

} // namespace frontdesk_extend_stay
