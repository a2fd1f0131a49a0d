/*
 * Ties each window name of the night audit to a function that makes a new window of that class:
 * w_ys, w_gffcl and w_search_fwcl as plain windows, the others as response windows.
 */
#include "finance/night_audit/names.h"
#include "finance/night_audit/w_gffcl.h"
#include "finance/night_audit/w_search_fwcl.h"
#include "finance/night_audit/w_ys.h"
#include "finance/night_audit/w_ys2.h"
#include "finance/night_audit/w_ys5.h"
#include "finance/night_audit/w_zysql.h"
#include "platform/windows.h"

namespace finance_night_audit {

// Registering builds no window: each lambda runs its new only when it is called, and every call
// gives a separate window.
void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_ys), [] { return new w_ys; });
    windows::registerWindow(QString::fromLatin1(names::w_gffcl), [] { return new w_gffcl; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_ys2), [] { return new w_ys2; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_ys5), [] { return new w_ys5; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_zysql), [] { return new w_zysql; });
    windows::registerWindow(QString::fromLatin1(names::w_search_fwcl), [] { return new w_search_fwcl; });
}

} // namespace finance_night_audit
