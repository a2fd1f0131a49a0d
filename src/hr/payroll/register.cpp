/*
 * Ties the name of each payroll window to a factory that makes a new instance when it is called,
 * so no window is built at registration. w_rspicxg goes through registerResponseWindow, the others
 * through registerWindow; a new window class needs its own line here to be known by name.
 */
#include "hr/payroll/names.h"
#include "hr/payroll/w_rscsh.h"
#include "hr/payroll/w_rsgzcx.h"
#include "hr/payroll/w_rsgzlr.h"
#include "hr/payroll/w_rsgzyj.h"
#include "hr/payroll/w_rspicxg.h"
#include "hr/payroll/w_rssz.h"
#include "hr/payroll/w_rsygxx.h"
#include "platform/windows.h"

namespace hr_payroll {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_rscsh), [] { return new w_rscsh; });
    windows::registerWindow(QString::fromLatin1(names::w_rssz), [] { return new w_rssz; });
    windows::registerWindow(QString::fromLatin1(names::w_rsygxx), [] { return new w_rsygxx; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_rspicxg), [] { return new w_rspicxg; });
    windows::registerWindow(QString::fromLatin1(names::w_rsgzlr), [] { return new w_rsgzlr; });
    windows::registerWindow(QString::fromLatin1(names::w_rsgzyj), [] { return new w_rsgzyj; });
    windows::registerWindow(QString::fromLatin1(names::w_rsgzcx), [] { return new w_rsgzcx; });
}

} // namespace hr_payroll
