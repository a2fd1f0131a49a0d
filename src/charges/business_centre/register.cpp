/*
 * Ties the five window names of the business centre to factories, so that each window can be built
 * by name; two of the names share one class and differ only in the query handed over.
 */
#include "charges/business_centre/cashier_queries_data.h"
#include "charges/business_centre/names.h"
#include "charges/business_centre/w_cashier_query.h"
#include "charges/business_centre/w_swsf.h"
#include "charges/business_centre/w_swsz.h"
#include "charges/business_centre/w_swxfxf.h"
#include "platform/windows.h"

namespace charges_business_centre {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_swsz), [] { return new w_swsz; });
    windows::registerWindow(QString::fromLatin1(names::w_swsf), [] { return new w_swsf; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_swxfxf), [] { return new w_swxfxf; });
    // The window keeps a reference to this query, so the query must outlive it.
    windows::registerWindow(QString::fromLatin1(names::w_swsfcx),
                            [] { return new w_cashier_query(cashier_queries::businessCharges()); });
    windows::registerWindow(QString::fromLatin1(names::w_xfsycx),
                            [] { return new w_cashier_query(cashier_queries::consumptionLines()); });
}

} // namespace charges_business_centre
