#include "platform/windows.h"
#include "stock/entry/issue_entry_data.h"
#include "stock/entry/w_issue_entry.h"

namespace stock_entry {

void registerWindows()
{
    const issue_entry::Kind &issue = issue_entry::departmentIssue();
    windows::registerResponseWindow(QString::fromLatin1(issue.window), [&issue] { return new w_issue_entry(issue); });
}

} // namespace stock_entry
