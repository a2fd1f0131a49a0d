#pragma once

#include "platform/money.h"

// The analyses add their amounts exactly in ten-thousandths (the columns' four places) and take
// each sum to cents once, half away from zero.
namespace exact_amounts {

// An amount column in ten-thousandths, null as 0: "CAST(ROUND(COALESCE(x, 0) * 10000) AS BIGINT)".
QString tenThousandths(const QString &column);

inline Money toCents(qint64 tenThousandths)
{
    return Money::fromTenThousandths(tenThousandths);
}

} // namespace exact_amounts
