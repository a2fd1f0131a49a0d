/*
 * Writes the SQL that turns amounts into whole numbers: 12.345 gives 123450.
 */
#include "reports/flow/exact_amounts.h"

namespace exact_amounts {

QString tenThousandths(const QString &column)
{
    return QStringLiteral("CAST(ROUND(COALESCE(%1, 0) * 10000) AS BIGINT)").arg(column);
}

} // namespace exact_amounts
