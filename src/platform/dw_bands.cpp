/*
 * Turns a layout definition and a store's rows into an ordered list of lines, works out what a
 * band shows in one line, and paints the result. Data goes one way: the line order gives a row
 * range, the caller turns that into a scope and a place, and from these come positioned objects
 * that are painted in list order. Painting reads just those objects, not the store. No state is
 * kept between calls, so a changed row or layout shows once the lists are built again. Rows count
 * from 1, and a scope row of 0 yields empty column values.
 */
#include "platform/dw_bands.h"

#include "platform/dw_format.h"
#include "platform/dw_store.h"
#include "platform/paths.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace dw {

namespace {
constexpr qreal kCellPadding = 3;
} // namespace

bool hasGroupHeader(const Definition &definition)
{
    // bandObjects calls headerText on the strength of this test, so both the grouping and its
    // callable must be checked here.
    const auto &group = definition.grouping();
    return group && bool(group->headerText);
}

bool hasGroupTrailer(const Definition &definition)
{
    if (!definition.grouping())
        return false;
    // Either a positive height or one computed field in the band is enough. With a height set to 0
    // and a field present the line still exists, at height 0.
    if (definition.bandHeightPx(Band::GroupTrailer) > 0)
        return true;
    for (const Computed &c : definition.computeds()) {
        if (c.band == Band::GroupTrailer)
            return true;
    }
    return false;
}

QVector<BandLine> bandLines(const DataStore &store)
{
    const bool header = hasGroupHeader(store.definition());
    const bool trailer = hasGroupTrailer(store.definition());
    QVector<BandLine> lines;
    lines.reserve(store.rowCount());
    // Both ends of a group are inclusive. Groups (1,2) and (3,3) with header and trailer give
    // seven lines: header, 1, 2, trailer, header, 3, trailer. Group lines carry the whole range so
    // that totals can be computed from it.
    for (const auto &[first, last] : store.groups()) {
        if (header)
            lines.append({BandLine::Kind::GroupHeader, first, last});
        for (int row = first; row <= last; ++row)
            lines.append({BandLine::Kind::Detail, row, row});
        if (trailer)
            lines.append({BandLine::Kind::GroupTrailer, first, last});
    }
    return lines;
}

qreal bandLineHeight(const Definition &definition, Band band)
{
    const int set = definition.bandHeightPx(band);
    // Zero counts as a set height and gives a line without room; a negative value means the layout
    // sets none.
    return set >= 0 ? qreal(set) : qreal(definition.rowHeightPx());
}

QFont printedFont(QFont font)
{
    // 9 pt becomes 12 px, and 10 pt becomes 13 after rounding. A font already sized in pixels
    // reports a point size of -1 and passes unchanged, so converting twice does no harm. The lower
    // bound of 1 is there because Qt refuses a pixel size of 0.
    if (font.pointSizeF() > 0)
        font.setPixelSize(qMax(1, qRound(font.pointSizeF() * 96.0 / 72.0)));
    return font;
}

qreal placedTextWidth(const QFont &font, const QString &text)
{
    // Has to match the padding bandObjects takes off both sides: a text 40 wide needs a field 46
    // wide.
    return QFontMetricsF(font).horizontalAdvance(text) + 2 * kCellPadding;
}

QString computedText(const Computed &computed, const Scope &scope)
{
    return computed.expression ? formatComputed(computed.expression(scope), computed.format) : QString();
}

QRectF fieldRect(const Definition &definition, const Computed &computed, const BandPlace &place)
{
    const qreal rowHeight = definition.rowHeightPx();
    if (!computed.underColumn.isEmpty()) {
        // A missing callback is treated like a hidden column: the null rectangle makes bandObjects
        // leave the field out.
        const auto span = place.columnSpan ? place.columnSpan(computed.underColumn) : std::nullopt;
        if (!span)
            return {};
        // The span is used as given, without originX, so the callback must already account for any
        // sideways scrolling.
        return QRectF(span->first, place.top, span->second, computed.band == Band::Detail ? place.detailHeight : rowHeight);
    }
    if (computed.rect.height() > 0)  // placed by its rectangle, even one squeezed to no width
        return computed.rect.translated(place.originX, place.top);
    return QRectF(place.left, place.top, place.width, rowHeight);
}

QList<BandObject> bandObjects(const DataStore &store, Band band, const Scope &scope, const BandPlace &place)
{
    const Definition &d = store.definition();
    const QPointF origin(place.originX, place.top);
    QList<BandObject> objects;
    if (band == Band::GroupHeader && hasGroupHeader(d)) {
        objects.append({BandObject::Kind::Text, QString(),
                        QRectF(place.left, place.top, place.width, place.height).adjusted(kCellPadding, 0, 0, 0),
                        d.grouping()->headerText(scope).toString(), Qt::AlignLeft | Qt::AlignVCenter, QFont()});
    }
    // Drawings come before columns, texts and fields because the list order is the paint order: a
    // box or picture added later would cover the writing.
    for (const Drawing &g : d.drawings()) {
        if (g.band != band)
            continue;
        const BandObject::Kind kind = g.kind == Drawing::Kind::Line  ? BandObject::Kind::Line
                                      : g.kind == Drawing::Kind::Rect ? BandObject::Kind::Box
                                                                      : BandObject::Kind::Picture;
        objects.append({kind, QString(), g.rect.translated(origin), g.picture, {}, QFont()});
    }
    for (const Placement &p : d.placements()) {
        if (p.band != band)
            continue;
        const Column *column = d.findColumn(p.column);
        if (!column || !column->isVisible)
            continue;
        if (!p.labelRect.isEmpty() && column->headingShown)
            objects.append({BandObject::Kind::Text, column->name + QStringLiteral("_t"), p.labelRect.translated(origin),
                            column->headingText, Qt::AlignLeft | Qt::AlignVCenter, QFont()});
        // Without a row the column is still listed, with the text of a null value, and the store
        // is not asked for row 0.
        const QVariant value = scope.row > 0 ? store.item(scope.row, column->name) : QVariant();
        objects.append({BandObject::Kind::Text, column->name,
                        p.rect.translated(origin).adjusted(kCellPadding, 0, -kCellPadding, 0), displayText(*column, value),
                        column->effectiveAlignment(), QFont()});
    }
    // headerTexts supplies the header band's texts; taking them here too would write them twice.
    if (band != Band::Header) {
        for (const Text &t : d.texts()) {
            if (t.band != band || !t.visible)
                continue;
            const QRectF r = t.rect.isEmpty() ? QRectF(place.left, place.top, place.width, d.rowHeightPx()) : t.rect.translated(origin);
            objects.append({BandObject::Kind::Text, t.name, r, t.dynamicText ? t.dynamicText(scope).toString() : t.text,
                            t.alignment, t.font});
        }
    }
    for (const Computed &c : d.computeds()) {
        if (c.band != band || !c.visible)
            continue;
        const QRectF r = fieldRect(d, c, place);
        // Tested before the padding is taken off, so this drops fields without a column or without
        // width.
        if (r.isEmpty())
            continue;
        objects.append({BandObject::Kind::Text, c.name, r.adjusted(kCellPadding, 0, -kCellPadding, 0), computedText(c, scope),
                        c.alignment, c.font});
    }
    return objects;
}

namespace {
// A stacked header text's line.
qreal stackedHeight(const QFont &font)
{
    return QFontMetricsF(font).height() * 1.6;
}
} // namespace

QList<BandObject> headerTexts(const Definition &definition, const Scope &scope, qreal left, qreal width,
                              const QPointF &origin, const std::function<QFont(const QFont &own)> &fontOf)
{
    QList<BandObject> objects;
    qreal y = 0;
    for (const Text &t : definition.texts()) {
        if (t.band != Band::Header || !t.visible)
            continue;
        QRectF rect = t.rect.translated(origin);
        if (t.rect.isEmpty()) {
            // Measured in the font the text will be painted in, while the object keeps its own
            // font: paintBandObjects applies fontOf itself, and storing the result here would
            // apply it twice.
            const qreal h = stackedHeight(fontOf(t.font));
            rect = QRectF(left, y, width, h);
            y += h;
        }
        objects.append({BandObject::Kind::Text, t.name, rect, t.dynamicText ? t.dynamicText(scope).toString() : t.text,
                        t.alignment, t.font});
    }
    return objects;
}

qreal headerTextsBottom(const Definition &definition, const std::function<QFont(const QFont &own)> &fontOf)
{
    // Unplaced texts must add up exactly as headerTexts stacks them, with the same fontOf, or the
    // headings would run into them. Two texts of font height 15 take 24 each, so 48; a placed text
    // ending at 60 moves the result to 60.
    qreal y = 0;
    for (const Text &t : definition.texts()) {
        if (t.band == Band::Header && t.rect.isEmpty() && t.visible)
            y += stackedHeight(fontOf(t.font));
    }
    for (const Text &t : definition.texts()) {
        if (t.band == Band::Header && !t.rect.isEmpty())
            y = qMax(y, t.rect.bottom());
    }
    return y;
}

void paintBandObjects(QPainter &painter, const QList<BandObject> &objects, const std::function<QFont(const QFont &own)> &fontOf)
{
    // The loop changes the painter's font; saving and restoring keeps that from the caller. Lines
    // and boxes use whatever pen and brush the caller has set.
    painter.save();
    for (const BandObject &o : objects) {
        switch (o.kind) {
        case BandObject::Kind::Line: painter.drawLine(o.rect.topLeft(), o.rect.bottomRight()); break;
        case BandObject::Kind::Box: painter.drawRect(o.rect); break;
        case BandObject::Kind::Picture: {
            // The file is read at each paint. One that can't be loaded gives a null image and
            // leaves its place blank; a loaded one is scaled to the rectangle.
            const QImage image(paths::inProgramFolder(o.text));
            if (!image.isNull())
                painter.drawImage(o.rect, image);
            break;
        }
        case BandObject::Kind::Text:
            painter.setFont(fontOf(o.font));
            painter.drawText(o.rect, int(o.alignment), o.text);
            break;
        }
    }
    painter.restore();
}

} // namespace dw
