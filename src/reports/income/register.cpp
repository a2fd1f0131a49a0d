/*
 * Ties each report window's name to a factory, so a window can be opened by name. Nothing is
 * constructed while registering; each factory makes a new parentless window when called.
 */
#include "platform/windows.h"
#include "reports/income/names.h"
#include "reports/income/w_jzfs_report.h"
#include "reports/income/w_report_jzmx.h"
#include "reports/income/w_report_room.h"
#include "reports/income/w_report_yysr.h"
#include "reports/income/w_yjcx.h"

namespace reports_income {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_jzfs_report), [] { return new w_jzfs_report; });
    // Registered as a response window because it is a modal dialog, unlike the other four.
    windows::registerResponseWindow(QString::fromLatin1(names::w_report_room), [] { return new w_report_room; });
    windows::registerWindow(QString::fromLatin1(names::w_report_jzmx), [] { return new w_report_jzmx; });
    windows::registerWindow(QString::fromLatin1(names::w_report_yysr), [] { return new w_report_yysr; });
    windows::registerWindow(QString::fromLatin1(names::w_yjcx), [] { return new w_yjcx; });
}

} // namespace reports_income
