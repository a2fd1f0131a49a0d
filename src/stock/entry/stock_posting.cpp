#include "stock/entry/stock_posting.h"

#include "platform/operation.h"
#include "platform/transaction.h"

namespace stock_posting {

// Placeholders until the posting rules are written.
QString nextBatchNumber(Operation &, const QDate &)
{
    return {};
}

Outcome postReceipt(Transaction &, const ReceiptLine &)
{
    return Outcome::Failed;
}

Outcome postIssue(Transaction &, const IssueLine &)
{
    return Outcome::Failed;
}

} // namespace stock_posting
