#include "frontdesk/extend_stay/names.h"
#include "frontdesk/extend_stay/w_trans_continue.h"
#include "platform/windows.h"

namespace frontdesk_extend_stay {

void registerWindows()
{
}

} // namespace frontdesk_extend_stay
