/*
 * Registers the five entry windows by name, each with a function that creates it on request. Two
 * classes serve all five; the Kind passed to the constructor makes the difference.
 */
#include "platform/windows.h"
#include "stock/entry/issue_entry_data.h"
#include "stock/entry/names.h"
#include "stock/entry/receipt_entry_data.h"
#include "stock/entry/w_issue_entry.h"
#include "stock/entry/w_rklr.h"

namespace stock_entry {

void registerWindows()
{
    windows::registerResponseWindow(QString::fromLatin1(names::w_rklr),
                                    [] { return new w_rklr(receipt_entry::receipt()); });
    windows::registerResponseWindow(QString::fromLatin1(names::w_llthlr),
                                    [] { return new w_rklr(receipt_entry::departmentReturn()); });
    // The lambda below outlives this call and refers to the Kind itself, not a copy, so the Kind
    // must live as long as the registration. The same holds for the two after it.
    const issue_entry::Kind &issue = issue_entry::departmentIssue();
    windows::registerResponseWindow(QString::fromLatin1(issue.window), [&issue] { return new w_issue_entry(issue); });
    const issue_entry::Kind &supplierReturn = issue_entry::supplierReturn();
    windows::registerResponseWindow(QString::fromLatin1(supplierReturn.window),
                                    [&supplierReturn] { return new w_issue_entry(supplierReturn); });
    const issue_entry::Kind &transfer = issue_entry::warehouseTransfer();
    windows::registerResponseWindow(QString::fromLatin1(transfer.window), [&transfer] { return new w_issue_entry(transfer); });
}

} // namespace stock_entry
