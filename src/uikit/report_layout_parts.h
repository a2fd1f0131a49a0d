#pragma once

#include "platform/dw_definition.h"

// What the report layouts are declared from, one helper per kind of layout object.
namespace layout_parts {

QFont arial(int points = 9, bool bold = false);

// A column shown under its heading.
dw::Column shown(const char *name, const char *heading, dw::Type type = dw::Type::String, int width = 80);
// A column kept in the rows but not shown.
dw::Column hidden(const char *name, dw::Type type = dw::Type::String);

// A header text object placed by the layout (stacked above the headings).
dw::Text headerText(const char *name, const QString &design, const QFont &font = {},
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// A text object at a fixed place.
dw::Text placedText(const char *name, const QString &design, const QRectF &rect, Qt::Alignment alignment,
                    const QFont &font, dw::Band band = dw::Band::Header);

// A summary field under its column.
dw::Computed summaryUnder(const char *name, dw::Expression expression, const QString &column, const QString &format = {},
                          Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
// The column's sum in the summary, under it.
dw::Computed sumUnder(const char *name, const QString &column, const QString &format = {},
                      Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
// The summary's label t_1 "合计：" under its column.
dw::Computed totalLabel(const QString &column);

} // namespace layout_parts
