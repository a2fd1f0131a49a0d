/*
 * Registers the six daily report windows, pairing each name constant with a lambda that creates a
 * new window without a parent. No window is built here, since a constructor runs only when its
 * lambda is called. w_search_payoff and w_search_rbb_jz also hand the same constant to their base
 * class, so name and registration stay in step.
 */
#include "platform/windows.h"
#include "reports/daily/names.h"
#include "reports/daily/w_search_rbb_rxf.h"
#include "reports/daily/w_search_rbb_rz.h"
#include "reports/daily/w_search_rbb_rz2.h"
#include "reports/daily/w_search_rbb_jz.h"
#include "reports/daily/w_search_payoff.h"
#include "reports/daily/w_search_xfmx.h"

namespace reports_daily {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_search_rbb_rxf), [] { return new w_search_rbb_rxf; });
    windows::registerWindow(QString::fromLatin1(names::w_search_rbb_rz), [] { return new w_search_rbb_rz; });
    windows::registerWindow(QString::fromLatin1(names::w_search_rbb_rz2), [] { return new w_search_rbb_rz2; });
    windows::registerWindow(QString::fromLatin1(names::w_search_rbb_jz), [] { return new w_search_rbb_jz; });
    windows::registerWindow(QString::fromLatin1(names::w_search_payoff), [] { return new w_search_payoff; });
    windows::registerWindow(QString::fromLatin1(names::w_search_xfmx), [] { return new w_search_xfmx; });
}

} // namespace reports_daily
