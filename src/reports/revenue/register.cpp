/*
 * Hands windows::registerWindow seven pairs of a name from names.h and a function that creates the
 * window class of that name. No window is built here: one comes into being when its function is
 * called.
 */
#include "platform/windows.h"
#include "reports/revenue/names.h"
#include "reports/revenue/w_report_income.h"
#include "reports/revenue/w_search_kfhzbb_yn.h"
#include "reports/revenue/w_search_kflsbb.h"
#include "reports/revenue/w_search_krxfhzbb.h"
#include "reports/revenue/w_search_mff.h"
#include "reports/revenue/w_search_zkbb.h"
#include "reports/revenue/w_statistics_room.h"

namespace reports_revenue {

// The lambdas capture nothing and give a new, parentless object on each call, so ownership passes
// to the caller. A further report needs its constant, its header and its pair here.
void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_search_krxfhzbb), [] { return new w_search_krxfhzbb; });
    windows::registerWindow(QString::fromLatin1(names::w_search_kfhzbb_yn), [] { return new w_search_kfhzbb_yn; });
    windows::registerWindow(QString::fromLatin1(names::w_search_zkbb), [] { return new w_search_zkbb; });
    windows::registerWindow(QString::fromLatin1(names::w_report_income), [] { return new w_report_income; });
    windows::registerWindow(QString::fromLatin1(names::w_statistics_room), [] { return new w_statistics_room; });
    windows::registerWindow(QString::fromLatin1(names::w_search_mff), [] { return new w_search_mff; });
    windows::registerWindow(QString::fromLatin1(names::w_search_kflsbb), [] { return new w_search_kflsbb; });
}

} // namespace reports_revenue
