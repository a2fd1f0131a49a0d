#pragma once

#include "platform/dw_definition.h"

// Pieces the room-revenue layouts are declared from.
namespace layout_parts {

QFont arial(int points = 9, bool bold = false);
// A header text object at a fixed place.
dw::Text placedText(const char *name, const QString &design, const QRectF &rect, Qt::Alignment alignment,
                    const QFont &font);
// A summary field under its column.
dw::Computed summaryUnder(const char *name, dw::Expression expression, const QString &column, const QString &format = {},
                          Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
// The summary's label t_1 "合计：" under its column.
dw::Computed totalLabel(const QString &column);

} // namespace layout_parts
