/*
 * Turns the typed and chosen texts into one row condition, and removes empty stock rows as a
 * single operation.
 */
#include "stock/queries/stock_query_data.h"

#include "hotel/stock_moves.h"
#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/text.h"

namespace stock_query {

dw::Predicate nameOrMnemonic(const QString &typed)
{
    const QString name = text::trimSpaces(typed);
    if (name.isEmpty())
        return {};
    return dw::where(QStringLiteral("spmc"), dw::Op::Eq, name) || dw::where(QStringLiteral("cjf"), dw::Op::Eq, name);
}

dw::Predicate stockRows(const Narrowing &narrowing)
{
    dw::Predicate keep = nameOrMnemonic(narrowing.name);
    // The category is looked at only when the name gave no condition.
    if (!keep.isSet() && !narrowing.category.isEmpty() && narrowing.category != kAllCategories)
        keep = dw::where(QStringLiteral("xmlb"), dw::Op::Eq, narrowing.category);
    if (narrowing.warehouse.isEmpty())
        return keep;
    const dw::Predicate warehouse = dw::where(QStringLiteral("ckmc"), dw::Op::Eq, narrowing.warehouse);
    // Name A, category B and warehouse C give ckmc = C and (spmc = A or cjf = A); B is ignored.
    return keep.isSet() ? warehouse && keep : warehouse;
}

bool dropEmptyStock(Transaction &t)
{
    Operation op(t);
    // The commit is reached only when the removal succeeded.
    return stock_moves::dropEmpty(op, QString()) && op.commit();
}

} // namespace stock_query
