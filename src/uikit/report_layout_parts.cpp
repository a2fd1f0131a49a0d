/*
 * Builds the column, text and summary definitions that report layouts are made from, each returned
 * by value with no shared state. placedText starts from headerText, while sumUnder and totalLabel
 * go through summaryUnder, so a change in either base reaches the helpers built on it.
 */
#include "uikit/report_layout_parts.h"

namespace layout_parts {

QFont arial(int points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

dw::Column shown(const char *name, const char *heading, dw::Type type, int width)
{
    return dw::Column(QString::fromUtf8(name), type).heading(QString::fromUtf8(heading)).width(width);
}

dw::Column hidden(const char *name, dw::Type type)
{
    return dw::Column(QString::fromUtf8(name), type).hidden();
}

dw::Text headerText(const char *name, const QString &design, const QFont &font, Qt::Alignment alignment)
{
    dw::Text text;
    text.name = QLatin1String(name);
    text.text = design;
    text.font = font;
    text.alignment = alignment;
    return text;
}

dw::Text placedText(const char *name, const QString &design, const QRectF &rect, Qt::Alignment alignment,
                    const QFont &font, dw::Band band)
{
    dw::Text text = headerText(name, design, font);
    text.band = band;
    text.rect = rect;
    // Vertical centring is added here, so callers pass only the horizontal part.
    text.alignment = alignment | Qt::AlignVCenter;
    return text;
}

dw::Computed summaryUnder(const char *name, dw::Expression expression, const QString &column, const QString &format,
                          Qt::Alignment alignment)
{
    dw::Computed c;
    c.name = QLatin1String(name);
    c.band = dw::Band::Summary;
    c.expression = std::move(expression);
    c.format = format;
    c.underColumn = column;
    c.alignment = alignment;
    return c;
}

dw::Computed sumUnder(const char *name, const QString &column, const QString &format, Qt::Alignment alignment)
{
    // The column is both the source of the sum and the place where it is shown.
    return summaryUnder(name, dw::sum(column), column, format, alignment);
}

dw::Computed totalLabel(const QString &column)
{
    // The expression ignores its scope and returns a constant, which lets a fixed label be placed
    // under a column like any summary field.
    return summaryUnder("t_1", [](const dw::Scope &) -> QVariant { return QStringLiteral("合计："); }, column);
}

} // namespace layout_parts
