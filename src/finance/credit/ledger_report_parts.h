#pragma once

#include "platform/dw_definition.h"

namespace dw {
class DataStore;
}

// The pieces the ledger's two reports (the balance table and the statement) are laid out from.
namespace ledger_report {

// The labels of the header texts t_2 and t_3, which the period chosen follows.
inline const QString kFromLabel = QStringLiteral("开始日期：");
inline const QString kToLabel = QStringLiteral("结束日期：");

// An amount column with its heading, shown "0.00".
dw::Column amountColumn(const char *name, const char *heading);
// The total of an amount column, drawn under it in the summary band.
dw::Computed totalUnder(const char *name, const char *column);
// A header text at a fixed place (pixels at 96 dpi).
dw::Text placedText(const char *name, const QString &text, const QRectF &rect);
// The report's title t_1, bold and centred across `width`.
dw::Text title(const QString &text, qreal width);
// The summary's t_4 "合计：" at the left of the totals line.
dw::Text totalLabel();
// t_2 and t_3: their labels followed by the start and the end as chosen.
void setPeriod(dw::DataStore &store, const QString &from, const QString &to);

} // namespace ledger_report
