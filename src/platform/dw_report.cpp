/*
 * Breaks a store's rows into pages and paints a page on request. paginate() stacks the band lines
 * down the paper and cuts content that is too wide into strips; every strip of such a stack counts
 * as a page of its own. Page size and content zoom have to be set before paginate(), since the row
 * lookups and the painting use the pages and strips it stored. Band heights are computed again
 * while painting, so a changed layout needs a new paginate() first. A chart takes one page instead
 * of rows.
 */
#include "platform/dw_report.h"

#include "platform/dw_chart.h"
#include "platform/dw_format.h"

#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QSet>

namespace dw {
namespace {

const QColor kGridLine(190, 190, 190);
constexpr qreal kCellPadding = 3;

} // namespace

Report::Report(const DataStore &store) : m_store(store) {}

void Report::setPageSize(const QSizeF &printablePx)
{
    m_page = printablePx;
}

void Report::setContentZoom(int percent)
{
    // At least 1, because the page sizes are divided by the zoom.
    m_zoom = qMax(1, percent);
}

// The summary exists when its band has a height above 0 or when a computed field or text belongs
// to it, even an invisible one.
bool Report::hasSummary() const
{
    const Definition &d = m_store.definition();
    if (d.bandHeightPx(Band::Summary) > 0)
        return true;
    for (const Computed &c : d.computeds()) {
        if (c.band == Band::Summary)
            return true;
    }
    for (const Text &t : d.texts()) {
        if (t.band == Band::Summary)
            return true;
    }
    return false;
}

qreal Report::lineHeight(BandLine::Kind kind) const
{
    const Definition &d = m_store.definition();
    switch (kind) {
    case BandLine::Kind::GroupHeader: return bandLineHeight(d, Band::GroupHeader);
    case BandLine::Kind::Detail: return detailHeight();
    case BandLine::Kind::GroupTrailer: return bandLineHeight(d, Band::GroupTrailer);
    case BandLine::Kind::Summary: return bandLineHeight(d, Band::Summary);
    }
    return d.rowHeightPx();
}

// A height that was set wins, 0 included; a negative one means none was set. A freeform layout
// then reaches down to the lowest field or label of the band, and anything else takes the height
// of one row.
qreal Report::detailHeight() const
{
    const Definition &d = m_store.definition();
    const int set = d.bandHeightPx(Band::Detail);
    if (set >= 0)
        return set;
    if (d.style() == Style::Freeform) {
        qreal bottom = 0;
        for (const Placement &p : d.placements()) {
            if (p.band == Band::Detail)
                bottom = qMax(bottom, qMax(p.rect.bottom(), p.labelRect.bottom()));
        }
        if (bottom > 0)
            return bottom;
    }
    return d.rowHeightPx();
}

// Measures the header texts with the font rule paintHeader() draws them with, so the headings
// start right below them.
qreal Report::headingsTop() const
{
    const Definition &d = m_store.definition();
    return headerTextsBottom(d, [&d](const QFont &own) { return printedFont(own == QFont() ? d.baseFont() : own); });
}

// Without a set height, a freeform header covers its texts, fields, labels and drawings, a chart
// has only the texts, and a grid adds one row for the column headings.
qreal Report::headerHeight() const
{
    const Definition &d = m_store.definition();
    const int set = d.bandHeightPx(Band::Header);
    if (set >= 0)
        return set;
    if (d.style() == Style::Freeform) {
        qreal bottom = headingsTop();
        for (const Placement &p : d.placements()) {
            if (p.band == Band::Header)
                bottom = qMax(bottom, qMax(p.rect.bottom(), p.labelRect.bottom()));
        }
        for (const Drawing &g : d.drawings()) {
            if (g.band == Band::Header)
                bottom = qMax(bottom, g.rect.bottom());
        }
        return bottom;
    }
    if (isChart())
        return headingsTop();
    return headingsTop() + d.rowHeightPx();
}

bool Report::isChart() const
{
    return m_store.definition().chartPresentation().has_value();
}

// Without a set height, the footer takes one row as soon as a text or computed field belongs to
// it, else nothing.
qreal Report::footerHeight() const
{
    const Definition &d = m_store.definition();
    const int set = d.bandHeightPx(Band::Footer);
    if (set >= 0)
        return set;
    for (const Text &t : d.texts()) {
        if (t.band == Band::Footer)
            return d.rowHeightPx();
    }
    for (const Computed &c : d.computeds()) {
        if (c.band == Band::Footer)
            return d.rowHeightPx();
    }
    return 0;
}

void Report::paginate()
{
    m_pages.clear();
    // Computed first because page numbers depend on the number of strips.
    m_slices = slicesAcross();
    if (isChart()) {
        m_pages.append(Page());
        // The scene and its chart are built once and drawn anew at each pagination. The scene owns
        // the chart item, so m_chart is valid only as long as the scene.
        if (!m_chartScene) {
            m_chartScene = std::make_shared<QGraphicsScene>();
            m_chart = new Chart(Chart::Fonts::Paper);
            m_chartScene->addItem(m_chart);
        }
        const ChartPresentation &chart = *m_store.definition().chartPresentation();
        m_chart->draw(chart, chartData(m_store, chart));
        return;
    }
    // The page in layout pixels: at a zoom of 50 percent, a sheet 1000 pixels high holds 2000.
    const qreal usable = m_page.height() * 100.0 / m_zoom;
    const qreal top = headerHeight();
    const qreal bottom = usable - footerHeight();
    qreal y = top;
    auto newPage = [&] {
        m_pages.append(Page());
        y = top;
    };
    // Puts a line on the current page or, when it does not fit, on a new one. A line taller than
    // the page still goes on an empty page, so no blank pages arise before it. With bottom at 1000
    // and y at 960, a group header of 20 before details of 25 needs 1005 and moves to the next
    // page, although it would fit alone.
    auto place = [&](const BandLine &line, qreal keepWithNext = 0) {
        const qreal height = lineHeight(line.kind);
        if (m_pages.isEmpty() || (y + height + keepWithNext > bottom && !m_pages.last().lines.isEmpty()))
            newPage();
        m_pages.last().lines.append({line, y, height});
        y += height;
    };

    // A group's header line goes on the page of its first row.
    const qreal detail = lineHeight(BandLine::Kind::Detail);
    for (const BandLine &line : bandLines(m_store))
        place(line, line.kind == BandLine::Kind::GroupHeader ? detail : 0);
    if (hasSummary())
        place({BandLine::Kind::Summary, 1, m_store.rowCount()});
    // Without any line there is still one page, which carries the header and footer.
    if (m_pages.isEmpty())
        newPage();
}

// Gives the first strip's page, or 0 when no detail line has the row. With two strips across, the
// second stack of lines has pages 3 and 4, and its rows give 3.
int Report::pageOfRow(int row) const
{
    for (int p = 0; p < m_pages.size(); ++p) {
        for (const Line &line : m_pages.at(p).lines) {
            if (line.band.kind == BandLine::Kind::Detail && line.band.row == row)
                return p * int(m_slices.size()) + 1;
        }
    }
    return 0;
}

// All strips a row runs across: "3-4" when two strips start at page 3, or just "3" with one strip.
QString Report::pagesOfRow(int row) const
{
    const int first = pageOfRow(row);
    if (first == 0)
        return {};
    const int last = first + int(m_slices.size()) - 1;
    return last > first ? QStringLiteral("%1-%2").arg(first).arg(last) : QString::number(first);
}

// Every strip of the same lines gives the same row; a page that has no detail line gives 0.
int Report::firstRowOnPage(int page) const
{
    if (page < 1 || page > pageCount())
        return 0;
    for (const Line &line : m_pages.at(rowsPageOf(page)).lines) {
        if (line.band.kind == BandLine::Kind::Detail)
            return line.band.row;
    }
    return 0;
}

// Hidden columns take no width. A slot keeps the column's index in the definition, because its own
// position in the list shifts when columns are hidden.
QVector<Report::ColumnSlot> Report::layoutColumns() const
{
    QVector<ColumnSlot> result;
    qreal x = 0;
    const auto &columns = m_store.definition().columns();
    for (int c = 0; c < columns.size(); ++c) {
        if (!columns.at(c).isVisible)
            continue;
        result.append({c, x, qreal(columns.at(c).widthPx)});
        x += columns.at(c).widthPx;
    }
    return result;
}

qreal Report::usableWidth() const
{
    return m_page.width() * 100.0 / m_zoom;
}

// The right edge of what the layout places: the grid's columns, the placed fields, texts,
// computed fields and drawings (texts and fields without a place follow the page's width).
qreal Report::contentWidth() const
{
    const Definition &d = m_store.definition();
    qreal right = 0;
    // Only a grid lays its columns side by side; in other styles, columns count through their
    // placements.
    if (d.style() == Style::Grid) {
        const auto columnSlots = layoutColumns();
        if (!columnSlots.isEmpty())
            right = columnSlots.last().x + columnSlots.last().width;
    }
    for (const Placement &p : d.placements()) {
        const Column *column = d.findColumn(p.column);
        if (column && column->isVisible)
            right = qMax(right, qMax(p.rect.right(), p.labelRect.right()));
    }
    for (const Text &t : d.texts()) {
        if (t.visible && !t.rect.isEmpty())
            right = qMax(right, t.rect.right());
    }
    for (const Computed &c : d.computeds()) {
        // A computed field tied to a column follows that column, and one without a height has no
        // place of its own, so neither widens the page.
        if (c.visible && c.underColumn.isEmpty() && c.rect.height() > 0)
            right = qMax(right, c.rect.right());
    }
    for (const Drawing &g : d.drawings())
        right = qMax(right, g.rect.right());
    return right;
}

// The strips across: one when the content fits the page (a few pixels over, such as a grid's
// last line, do not make a page); a grid breaks before the first column that would be cut.
QVector<Report::Slice> Report::slicesAcross() const
{
    constexpr qreal kSpill = 8;
    const qreal page = usableWidth();
    const qreal content = contentWidth();
    if (isChart() || page <= 0 || content <= page + kSpill)
        return {Slice{0, page}};
    QVector<qreal> lefts{0};
    if (m_store.definition().style() == Style::Grid) {
        // With a page of 700 and four columns of 300, the third would end at 900, so a strip
        // starts at its left edge, 600. The fourth ends at 1200 and still fits there.
        for (const ColumnSlot &slot : layoutColumns()) {
            // The first test keeps a column that already starts the strip from opening a second
            // one at the same place.
            if (slot.x > lefts.last() && slot.x + slot.width > lefts.last() + page)
                lefts.append(slot.x);
            while (slot.x + slot.width > lefts.last() + page + kSpill)  // a column wider than a page
                lefts.append(lefts.last() + page);
        }
    }
    // Content beyond the grid's columns, or in another style, is cut at full page widths.
    while (content > lefts.last() + page + kSpill)
        lefts.append(lefts.last() + page);
    QVector<Slice> result;
    for (int i = 0; i < lefts.size(); ++i) {
        // A strip ends where the next one begins, so in the example above the first is 600 wide
        // and the last 700.
        const qreal next = i + 1 < lefts.size() ? lefts.at(i + 1) : lefts.at(i) + page;
        result.append({lefts.at(i), qMin(page, next - lefts.at(i))});
    }
    return result;
}

// Finds a visible column by name without regard to case; a hidden or unknown one gives a null
// rectangle.
QRectF Report::columnRect(const QString &column, qreal top, qreal height) const
{
    for (const ColumnSlot &slot : layoutColumns()) {
        if (m_store.definition().columns().at(slot.column).name.compare(column, Qt::CaseInsensitive) == 0)
            return QRectF(slot.x, top, slot.width, height);
    }
    return {};
}

// The span function captures this report, so the place must not be used after the report is gone.
BandPlace Report::placeOf(qreal top, qreal height, qreal left) const
{
    BandPlace place;
    place.top = top;
    place.height = height;
    place.left = left;
    place.width = usableWidth();
    place.detailHeight = detailHeight();
    place.columnSpan = [this](const QString &column) -> std::optional<std::pair<qreal, qreal>> {
        // Asked with a height of 0, the rectangle is null exactly when its width is 0, so a column
        // of no width has no span, like a hidden one.
        const QRectF r = columnRect(column, 0, 0);
        if (r.isNull())
            return std::nullopt;
        return std::pair(r.x(), r.width());
    };
    return place;
}

// The rectangle is relative to the top of a detail line. Columns are looked up before computed
// fields, and a placement in the detail band wins over the grid's slot. Invisible objects have no
// rectangle.
std::optional<QRectF> Report::objectRect(const QString &name) const
{
    const Definition &d = m_store.definition();
    if (const Column *column = d.findColumn(name)) {
        if (!column->isVisible)
            return std::nullopt;
        for (const Placement &p : d.placements()) {
            if (p.band == Band::Detail && p.column.compare(name, Qt::CaseInsensitive) == 0)
                return p.rect;
        }
        if (d.style() == Style::Grid)
            return columnRect(name, 0, detailHeight());
        return std::nullopt;
    }
    if (const Computed *c = d.findComputed(name); c && c->band == Band::Detail && c->visible) {
        if (const QRectF r = fieldRect(d, *c, placeOf(0, detailHeight(), 0)); !r.isNull())
            return r;
    }
    return std::nullopt;
}

Scope Report::scopeFor(int first, int last, int row, int page) const
{
    Scope scope;
    scope.store = &m_store;
    scope.firstRow = first;
    scope.lastRow = last;
    scope.row = row;
    scope.page = page;
    scope.pageCount = pageCount();
    return scope;
}

void Report::paintBandObjects(QPainter &painter, Band band, qreal top, qreal height, const Scope &scope, qreal left) const
{
    const Definition &d = m_store.definition();
    dw::paintBandObjects(painter, bandObjects(m_store, band, scope, placeOf(top, height, left)),
                         [&d](const QFont &own) { return printedFont(own == QFont() ? d.baseFont() : own); });
}

// Expects the painter already zoomed and shifted to the page's strip. Aggregates in the header see
// all rows, with firstRow as the current one.
void Report::paintHeader(QPainter &painter, int page, int firstRow) const
{
    const Definition &d = m_store.definition();
    const qreal width = usableWidth();
    const qreal left = sliceOf(page).left;
    const Scope scope = scopeFor(1, m_store.rowCount(), firstRow, page);
    const auto fontOf = [&d](const QFont &own) { return printedFont(own == QFont() ? d.baseFont() : own); };
    dw::paintBandObjects(painter, headerTexts(d, scope, left, width, QPointF(), fontOf), fontOf);
    painter.setFont(printedFont(d.baseFont()));
    paintBandObjects(painter, Band::Header, 0, headerHeight(), scope, left);
    if (d.style() == Style::Grid && !isChart()) {
        const qreal top = headingsTop();
        const qreal h = d.rowHeightPx();
        painter.save();
        painter.setPen(kGridLine);
        const auto columnSlots = layoutColumns();
        // Drawn across all the columns; with several strips, the clip set in paintPage() cuts the
        // line to the current one.
        if (!columnSlots.isEmpty())
            painter.drawLine(QPointF(0, top + h), QPointF(columnSlots.last().x + columnSlots.last().width, top + h));
        painter.restore();
        for (const ColumnSlot &slot : columnSlots) {
            const Column &column = d.columns().at(slot.column);
            // A column whose heading is not shown keeps its width, so the following headings stay
            // above their cells.
            if (slot.width <= 0 || !column.headingShown)
                continue;
            painter.drawText(QRectF(slot.x, top, slot.width, h).adjusted(kCellPadding, 0, -kCellPadding, 0),
                             Qt::AlignCenter, column.headingText);
        }
    }
}

// Each kind of line gets its own range of rows for its computed values: a group line the rows of
// its group, a detail line its own row, the summary the whole store.
void Report::paintLine(QPainter &painter, const Line &line, int page) const
{
    const Definition &d = m_store.definition();
    const qreal left = sliceOf(page).left;
    const int row = line.band.row;
    switch (line.band.kind) {
    case BandLine::Kind::GroupHeader:
        paintBandObjects(painter, Band::GroupHeader, line.y, line.height, scopeFor(row, line.band.lastRow, row, page), left);
        break;
    case BandLine::Kind::Detail: {
        if (d.style() == Style::Grid) {
            const auto columnSlots = layoutColumns();
            for (const ColumnSlot &slot : columnSlots) {
                const Column &column = d.columns().at(slot.column);
                if (slot.width <= 0)
                    continue;
                // item() counts columns from 1 while the slot holds an index from 0, hence the +
                // 1.
                painter.drawText(QRectF(slot.x, line.y, slot.width, line.height).adjusted(kCellPadding, 0, -kCellPadding, 0),
                                 column.effectiveAlignment(), displayText(column, m_store.item(row, slot.column + 1)));
            }
            if (!columnSlots.isEmpty()) {
                // The pen is restored so that the band objects painted next do not take the grid
                // line's colour.
                painter.save();
                painter.setPen(kGridLine);
                painter.drawLine(QPointF(0, line.y + line.height),
                                 QPointF(columnSlots.last().x + columnSlots.last().width, line.y + line.height));
                painter.restore();
            }
        }
        // Painted after the cells, so objects placed in the detail band of a grid lie on top of
        // them.
        paintBandObjects(painter, Band::Detail, line.y, line.height, scopeFor(row, row, row, page), left);
        break;
    }
    case BandLine::Kind::GroupTrailer:
        paintBandObjects(painter, Band::GroupTrailer, line.y, line.height, scopeFor(row, line.band.lastRow, row, page), left);
        break;
    case BandLine::Kind::Summary:
        paintBandObjects(painter, Band::Summary, line.y, line.height, scopeFor(1, m_store.rowCount(), 1, page), left);
        break;
    }
}

void Report::paintFooter(QPainter &painter, int page) const
{
    const qreal height = footerHeight();
    if (height <= 0)
        return;
    // The footer stands at the bottom of the paper, however few lines the page holds.
    const qreal top = m_page.height() * 100.0 / m_zoom - height;
    paintBandObjects(painter, Band::Footer, top, height, scopeFor(1, m_store.rowCount(), firstRowOnPage(page), page), sliceOf(page).left);
}

// Paints in 96 dpi pixels from the corner of the printable area; the caller scales to its device.
// A page number out of range paints nothing.
void Report::paintPage(QPainter &painter, int page) const
{
    if (page < 1 || page > pageCount())
        return;
    painter.save();
    painter.scale(m_zoom / 100.0, m_zoom / 100.0);
    const Slice &slice = sliceOf(page);
    // The layout is shifted left by the strip's start and clipped to its width, so columns of the
    // neighbouring strips do not show. Intersecting keeps a clip the caller has already set.
    if (m_slices.size() > 1) {
        painter.translate(-slice.left, 0);
        painter.setClipRect(QRectF(slice.left, 0, slice.width, m_page.height() * 100.0 / m_zoom), Qt::IntersectClip);
    }
    painter.setFont(printedFont(m_store.definition().baseFont()));
    int firstRow = firstRowOnPage(page);
    // A page with no detail row, such as one holding only the summary, takes the first row of the
    // nearest earlier page that has one. If page 3 has none and page 2 starts at row 41, the
    // header shows row 41; in an empty store it stays 0.
    if (firstRow == 0) {
        for (int p = page - 1; p >= 1 && firstRow == 0; --p)
            firstRow = firstRowOnPage(p);
    }
    paintHeader(painter, page, firstRow);
    for (const Line &line : m_pages.at(rowsPageOf(page)).lines)
        paintLine(painter, line, page);
    if (isChart())
        paintChart(painter);
    paintFooter(painter, page);
    painter.restore();
}

// Fills the space between header and footer, in layout pixels. Nothing is painted before
// paginate() has created the chart, or when the two bands leave no room.
void Report::paintChart(QPainter &painter) const
{
    if (!m_chart)
        return;
    const qreal top = headerHeight();
    const QSizeF size(m_page.width() * 100.0 / m_zoom, m_page.height() * 100.0 / m_zoom - top - footerHeight());
    if (size.width() <= 0 || size.height() <= 0)
        return;
    m_chart->resize(size);
    // A graphics layout normally waits for the event loop, so it is activated here to have the new
    // size in place before rendering.
    m_chart->layout()->activate();
    const QRectF source(QPointF(0, 0), size);
    m_chartScene->setSceneRect(source);
    // Source and target have the same size, so the chart is only moved below the header, not
    // scaled.
    m_chartScene->render(&painter, source.translated(0, top), source);
}

// Pages come in the order typed and without repeats: "5,1,1-2" gives 5, 1, 2. Pieces that are not
// numbers and reversed ranges such as "5-3" are skipped, so text with no usable piece gives an
// empty list.
QVector<int> parsePageRange(const QString &range, int pageCount)
{
    QString compact = range;
    compact.remove(QLatin1Char(' '));
    QVector<int> pages;
    if (compact.isEmpty() || compact == QLatin1String("0")) {
        for (int p = 1; p <= pageCount; ++p)
            pages.append(p);
        return pages;
    }
    QSet<int> seen;
    auto add = [&](int p) {
        if (p >= 1 && p <= pageCount && !seen.contains(p)) {
            seen.insert(p);
            pages.append(p);
        }
    };
    for (const QString &piece : compact.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = piece.split(QLatin1Char('-'));
        bool ok1 = false, ok2 = false;
        if (ends.size() == 1) {
            const int p = ends.first().toInt(&ok1);
            if (ok1)
                add(p);
        } else if (ends.size() == 2) {
            const int from = ends.at(0).toInt(&ok1);
            const int to = ends.at(1).toInt(&ok2);
            if (ok1 && ok2 && from <= to) {
                // Stopping at pageCount keeps a huge upper end from running on: with 8 pages,
                // "5-12" gives 5 to 8. A start of 0 is dropped by add().
                for (int p = from; p <= qMin(to, pageCount); ++p)
                    add(p);
            }
        }
    }
    return pages;
}

} // namespace dw
