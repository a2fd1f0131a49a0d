/*
 * Registers the guest flow and cash report windows, pairing each name with a function that makes
 * its window. No window is constructed here: that happens when such a function is called, and each
 * call gives a new one.
 */
#include "platform/windows.h"
#include "reports/flow/names.h"
#include "reports/flow/w_search_qxcx.h"
#include "reports/flow/w_search_tzcx.h"
#include "reports/flow/w_search_ydrzkr.h"
#include "reports/flow/w_search_zjrzkr.h"
#include "reports/flow/w_search_yjcx.h"
#include "reports/flow/w_search_yhkcx.h"
#include "reports/flow/w_czcx.h"
#include "reports/flow/w_szzcx.h"
#include "reports/flow/w_search_hfcx.h"
#include "reports/flow/w_search_affair.h"
#include "reports/flow/w_search_gbcx.h"
#include "reports/flow/w_search_lxscx.h"

namespace reports_flow {

// Has to run before one of these windows can be found by its name. A further report needs its
// constant in names, its header above and its own line here.
void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_search_qxcx), [] { return new w_search_qxcx; });
    windows::registerWindow(QString::fromLatin1(names::w_search_tzcx), [] { return new w_search_tzcx; });
    windows::registerWindow(QString::fromLatin1(names::w_search_ydrzkr), [] { return new w_search_ydrzkr; });
    windows::registerWindow(QString::fromLatin1(names::w_search_zjrzkr), [] { return new w_search_zjrzkr; });
    windows::registerWindow(QString::fromLatin1(names::w_search_yjcx), [] { return new w_search_yjcx; });
    windows::registerWindow(QString::fromLatin1(names::w_search_yhkcx), [] { return new w_search_yhkcx; });
    // w_czcx hands the same constant to its base class as the window's name, so the registered
    // name and the window's own name agree.
    windows::registerWindow(QString::fromLatin1(names::w_czcx), [] { return new w_czcx; });
    windows::registerWindow(QString::fromLatin1(names::w_szzcx), [] { return new w_szzcx; });
    windows::registerWindow(QString::fromLatin1(names::w_search_hfcx), [] { return new w_search_hfcx; });
    windows::registerWindow(QString::fromLatin1(names::w_search_affair), [] { return new w_search_affair; });
    windows::registerWindow(QString::fromLatin1(names::w_search_gbcx), [] { return new w_search_gbcx; });
    windows::registerWindow(QString::fromLatin1(names::w_search_lxscx), [] { return new w_search_lxscx; });
}

} // namespace reports_flow
