/*
 * Ties the names of the credit windows to factories that make them, through two calls: one for
 * response windows and one for the others. A lambda hands over the making of a window, not a
 * window, so the registry holds the `new` until it calls it.
 */
#include "finance/credit/names.h"
#include "finance/credit/w_gzkhdzd.h"
#include "finance/credit/w_gzqcsz.h"
#include "finance/credit/w_gzymcl.h"
#include "finance/credit/w_gzysz.h"
#include "finance/credit/w_gzzhyeb.h"
#include "finance/credit/w_system_department.h"
#include "finance/credit/w_trans_deppay.h"
#include "finance/credit/w_trans_deppay_more.h"
#include "finance/credit/w_xydwgl.h"
#include "finance/credit/w_ywy.h"
#include "finance/credit/w_ywytc.h"
#include "platform/windows.h"

namespace finance_credit {

// The names are plain char arrays, and fromLatin1 reads them byte by byte: they must stay ASCII,
// or the registered name would come out garbled.
void registerWindows()
{
    // The kind of a window is settled here by the call chosen, not by its factory, which looks
    // alike for both.
    windows::registerResponseWindow(QString::fromLatin1(names::w_system_department), [] { return new w_system_department; });
    windows::registerWindow(QString::fromLatin1(names::w_trans_deppay), [] { return new w_trans_deppay; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_trans_deppay_more), [] { return new w_trans_deppay_more; });
    windows::registerWindow(QString::fromLatin1(names::w_gzysz), [] { return new w_gzysz; });
    windows::registerWindow(QString::fromLatin1(names::w_gzqcsz), [] { return new w_gzqcsz; });
    windows::registerWindow(QString::fromLatin1(names::w_gzymcl), [] { return new w_gzymcl; });
    windows::registerWindow(QString::fromLatin1(names::w_gzzhyeb), [] { return new w_gzzhyeb; });
    windows::registerWindow(QString::fromLatin1(names::w_gzkhdzd), [] { return new w_gzkhdzd; });
    windows::registerWindow(QString::fromLatin1(names::w_xydwgl), [] { return new w_xydwgl; });
    windows::registerWindow(QString::fromLatin1(names::w_ywy), [] { return new w_ywy; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_ywytc), [] { return new w_ywytc; });
    // w_ywytc_print prints within its open event: only the commission posting opens it.
}

} // namespace finance_credit
