#pragma once

#include "platform/money.h"

// The analyses add their amounts exactly in ten-thousandths (the columns' four places) and take
// each sum to cents once, half away from zero.
namespace exact_amounts {

// An amount column in ten-thousandths, null as 0: "CAST(ROUND(COALESCE(x, 0) * 10000) AS BIGINT)".
QString tenThousandths(const QString &column);

inline Money toCents(qint64 tenThousandths)
{
    const qint64 magnitude = (qAbs(tenThousandths) + 50) / 100;
    return Money::fromCents(tenThousandths < 0 ? -magnitude : magnitude);
}

} // namespace exact_amounts
