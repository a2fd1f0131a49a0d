/*
 * Shows one kind of arrivals through the shared arrivals layout and query. The constructor chooses
 * the title and run() the kind, kReserved; the two must be changed together.
 */
#include "reports/flow/w_search_ydrzkr.h"

#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/flow/arrivals_window.h"
#include "reports/flow/names.h"

w_search_ydrzkr::w_search_ydrzkr(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_ydrzkr), arrivals::windowOptions(arrivals::kReservedTitle),
                            arrivals::dw_search_user2(), parent)
{
}

void w_search_ydrzkr::run()
{
    Transaction &t = result()->transObject();
    if (!arrivals::build(t, span(), QString::fromLatin1(arrivals::kReserved), store()))
        failedRead(t);
}
