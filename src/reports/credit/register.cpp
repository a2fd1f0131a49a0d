/*
 * Registers a factory for each credit report window under its name from names.h. Registering
 * constructs no window; that happens when a factory is called. It has to run before any of these
 * windows is asked for by name.
 */
#include "platform/windows.h"
#include "reports/credit/names.h"
#include "reports/credit/w_search_deppay.h"
#include "reports/credit/w_search_qdcx.h"
#include "reports/credit/w_search_xydwcx.h"
#include "reports/credit/w_search_gzhzbb.h"
#include "reports/credit/w_search_gzhzzbb.h"

namespace reports_credit {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_search_deppay), [] { return new w_search_deppay; });
    windows::registerWindow(QString::fromLatin1(names::w_search_qdcx), [] { return new w_search_qdcx; });
    windows::registerWindow(QString::fromLatin1(names::w_search_xydwcx), [] { return new w_search_xydwcx; });
    windows::registerWindow(QString::fromLatin1(names::w_search_gzhzbb), [] { return new w_search_gzhzbb; });
    windows::registerWindow(QString::fromLatin1(names::w_search_gzhzzbb), [] { return new w_search_gzhzzbb; });
}

} // namespace reports_credit
