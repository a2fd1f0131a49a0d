#include "platform/windows.h"
#include "stock/entry/names.h"
#include "stock/entry/receipt_entry_data.h"
#include "stock/entry/w_rklr.h"

namespace stock_entry {

void registerWindows()
{
    windows::registerResponseWindow(QString::fromLatin1(names::w_rklr),
                                    [] { return new w_rklr(receipt_entry::receipt()); });
    windows::registerResponseWindow(QString::fromLatin1(names::w_llthlr),
                                    [] { return new w_rklr(receipt_entry::departmentReturn()); });
}

} // namespace stock_entry
