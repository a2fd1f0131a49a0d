/*
 * Small builders for voucher layouts: query columns, placed texts, fields and drawings, and
 * expressions worked out when the layout is evaluated. selectList and addColumns walk the same
 * kind of source list in order, so giving both one list keeps the selected and the declared
 * columns matched in name and position. Integer positions are design units and are converted here,
 * while a QRectF passed in is used as it stands.
 */
#include "frontdesk/vouchers/layout_parts.h"

#include "frontdesk/vouchers/voucher_layouts.h"
#include "platform/clock.h"
#include "platform/dw_store.h"
#include "platform/units.h"

#include <QStringList>

namespace vouchers::parts {

QString selectList(const QList<Source> &sources)
{
    QStringList items;
    for (const Source &s : sources)
        items << s.sql + QStringLiteral(" AS ") + s.name;
    // Ends after the column list, so the caller adds the FROM clause.
    return QStringLiteral("SELECT ") + items.join(QStringLiteral(", "));
}

void addColumns(dw::Definition &definition, const QList<Source> &sources)
{
    for (const Source &s : sources) {
        dw::Column column(s.name, s.type);
        column.align(Qt::AlignLeft | Qt::AlignVCenter);
        // The name's ending decides: a column such as 客人信息表_性别 shows 男 or 女 for its code, other
        // columns show their plain value.
        if (s.name.endsWith(QStringLiteral("_性别")))
            column.codeTable(sexCodes(), dw::EditStyle::Edit);
        definition.column(column);
    }
}

QRectF area(int x, int y, int width, int height)
{
    return QRectF(units::rect(x, y, width, height));
}

dw::Text text(const QString &name, const QString &value, dw::Band band, const QRectF &rect)
{
    dw::Text t;
    t.name = name;
    t.text = value;
    t.band = band;
    t.rect = rect;
    return t;
}

dw::Placement field(const QString &column, dw::Band band, int x, int y, int labelWidth, int valueWidth)
{
    // The value begins exactly where the label ends: with x 64 and a label of 320 it starts at
    // 384.
    return dw::Placement{column, band, area(x + labelWidth, y, valueWidth), area(x, y, labelWidth)};
}

dw::Drawing line(dw::Band band, int x1, int y1, int x2, int y2)
{
    dw::Drawing d;
    d.kind = dw::Drawing::Kind::Line;
    d.band = band;
    d.rect = QRectF(QPointF(units::toPixelsX(x1), units::toPixelsY(y1)),
                    QPointF(units::toPixelsX(x2), units::toPixelsY(y2)));
    return d;
}

dw::Drawing logo()
{
    dw::Drawing d;
    d.kind = dw::Drawing::Kind::Picture;
    d.band = dw::Band::Header;
    d.rect = area(kLeft, 8, 420, 128);
    d.picture = kLogoFile;
    return d;
}

dw::Text title(int x, int y, int width)
{
    dw::Text t = text(QStringLiteral("t_1"), QString(), dw::Band::Header, area(x, y, width, 80));
    t.alignment = Qt::AlignCenter;
    t.font = QFont(QStringLiteral("Arial"), 12, QFont::Bold);
    return t;
}

dw::Computed printTime(dw::Band band, const QRectF &rect)
{
    dw::Computed c;
    c.name = QStringLiteral("compute_1");
    c.band = band;
    // The clock is read at each evaluation, not when the layout is built.
    c.expression = [](const dw::Scope &) { return QVariant(pcNow()); };
    c.format = QStringLiteral("yyyy年mm月dd日 hh:mm:ss");
    c.rect = rect;
    c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return c;
}

dw::Expression shownWhen(const QString &textName, const QString &column, qint64 value)
{
    // The text is looked up at evaluation, so one set after the layout was built is shown. With
    // `value` 1, a row holding 1 shows it; a row holding 0 or null gives an empty text.
    return [textName, column, value](const dw::Scope &scope) -> QVariant {
        const dw::DataStore &store = *scope.store;
        const int row = scope.row;
        // The range test comes first, so no item is read for a row that does not exist, and the
        // null test keeps a null from being compared as a number.
        if (row < 1 || row > store.rowCount() || store.item(row, column).isNull() || store.itemLong(row, column) != value)
            return QString();
        return store.text(textName);
    };
}

dw::CodeTable sexCodes()
{
    return dw::CodeTable{{1, QStringLiteral("男")}, {0, QStringLiteral("女")}};
}

QFont baseFont()
{
    return QFont(QStringLiteral("Arial"), 9);
}

} // namespace vouchers::parts
