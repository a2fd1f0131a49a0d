/*
 * Makes the columns, totals and texts of a report layout, each returned by value for the caller to
 * place in its definition. setPeriod works later, on a store, and finds the period texts by the
 * names t_2 and t_3, so the layout must use those names.
 */
#include "finance/credit/ledger_report_parts.h"

#include "platform/dw_store.h"

namespace ledger_report {

dw::Column amountColumn(const char *name, const char *heading)
{
    // The heading is decoded as UTF-8 because it can hold Chinese; the name is read as Latin-1 and
    // must be plain ASCII.
    return dw::Column(QLatin1String(name), dw::Type::Decimal)
        .heading(QString::fromUtf8(heading))
        .display(QStringLiteral("0.00"))
        .width(110);
}

dw::Computed totalUnder(const char *name, const char *column)
{
    dw::Computed c;
    c.name = QLatin1String(name);
    c.band = dw::Band::Summary;
    // The same column is summed and used for the placing, so the total stands under the figures it
    // adds up.
    c.expression = dw::sum(QLatin1String(column));
    c.format = QStringLiteral("0.00");
    c.underColumn = QLatin1String(column);
    return c;
}

dw::Text placedText(const char *name, const QString &text, const QRectF &rect)
{
    dw::Text t;
    t.name = QLatin1String(name);
    t.text = text;
    t.rect = rect;
    return t;
}

dw::Text title(const QString &text, qreal width)
{
    dw::Text t = placedText("t_1", text, QRectF(0, 0, width, 34));
    t.font.setBold(true);
    t.font.setPointSize(14);
    t.alignment = Qt::AlignCenter;
    return t;
}

dw::Text totalLabel()
{
    dw::Text t;
    t.name = QStringLiteral("t_4");
    t.text = QStringLiteral("合计：");
    t.band = dw::Band::Summary;
    return t;
}

void setPeriod(dw::DataStore &store, const QString &from, const QString &to)
{
    // The label is written again with each period, because the text set is the whole line and not
    // only the date.
    store.setText(QStringLiteral("t_2"), kFromLabel + from);
    store.setText(QStringLiteral("t_3"), kToLabel + to);
}

} // namespace ledger_report
