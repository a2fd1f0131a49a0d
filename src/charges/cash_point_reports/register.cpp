/*
 * Ties each report's window name to a function that creates its window, so the windows can be
 * opened by name.
 */
#include "charges/cash_point_reports/names.h"
#include "charges/cash_point_reports/w_search_xysytj.h"
#include "charges/cash_point_reports/w_sysptj.h"
#include "charges/cash_point_reports/w_sytj.h"
#include "platform/windows.h"

namespace charges_cash_point_reports {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_sytj), [] { return new w_sytj; });
    windows::registerWindow(QString::fromLatin1(names::w_sysptj), [] { return new w_sysptj; });
    // These two names share one class; the factory called decides the title, size and database.
    windows::registerWindow(QString::fromLatin1(names::w_search_xysytj), [] { return w_search_xysytj::sauna(); });
    windows::registerWindow(QString::fromLatin1(names::w_search_cysytj), [] { return w_search_xysytj::restaurant(); });
}

} // namespace charges_cash_point_reports
