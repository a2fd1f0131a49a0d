/*
 * Registers four windows by name, each with a factory that makes a new window per call, so none is
 * built at registration. Names pass through fromLatin1, so the constants must keep to that
 * character set.
 */
#include "platform/windows.h"
#include "reports/occupancy/names.h"
#include "reports/occupancy/w_search_kfrzbb.h"
#include "reports/occupancy/w_search_jyfxrzl.h"
#include "reports/occupancy/w_search_jyfxkfsy.h"
#include "reports/occupancy/w_search_mdyycx.h"

namespace reports_occupancy {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_search_kfrzbb), [] { return new w_search_kfrzbb; });
    windows::registerWindow(QString::fromLatin1(names::w_search_jyfxrzl), [] { return new w_search_jyfxrzl; });
    windows::registerWindow(QString::fromLatin1(names::w_search_jyfxkfsy), [] { return new w_search_jyfxkfsy; });
    windows::registerWindow(QString::fromLatin1(names::w_search_mdyycx), [] { return new w_search_mdyycx; });
}

} // namespace reports_occupancy
