#include "frontdesk/account_changes/names.h"
#include "frontdesk/account_changes/w_kfbz.h"
#include "frontdesk/account_changes/w_kffz.h"
#include "frontdesk/account_changes/w_trans_zz.h"
#include "platform/windows.h"

namespace frontdesk_account_changes {

void registerWindows()
{
    // w_trans_zz's menu item (m_费用转帐) stays hidden: nothing in the frame reaches it.
    windows::registerWindow(QString::fromLatin1(names::w_trans_zz), [] { return new w_trans_zz; });
    windows::registerWindow(QString::fromLatin1(names::w_kfbz), [] { return new w_kfbz; });
    windows::registerWindow(QString::fromLatin1(names::w_kffz), [] { return new w_kffz; });
}

} // namespace frontdesk_account_changes
