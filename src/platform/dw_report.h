#pragma once

#include "platform/dw_bands.h"
#include "platform/dw_store.h"

#include <QSizeF>
#include <QVector>
#include <memory>
#include <optional>

class QGraphicsScene;
class QPainter;

namespace dw {

class Chart;

// Lays a DataWindow's rows out into pages and paints them, for the preview, the printer and
// PDF files. Bands: the header (texts, headings) repeats on every page, detail lines follow
// (with a group's header and trailer lines around its rows), the summary comes once after the
// last row, the footer sits at the bottom of every page. Coordinates are pixels at 96 dpi of
// the printable area; the content zoom scales the content (and so the number of pages).
// Content wider than the page goes on further pages across: each page of rows is followed by
// the pages that carry its columns further right (a grid breaks between columns), each with
// the header's titles, the footer and the pages' numbers of its own.
// A definition with a chart presentation prints on one page: its header texts as a grid's,
// then the chart filling the page down to the footer.
class Report {
public:
    explicit Report(const DataStore &store);

    void setPageSize(const QSizeF &printablePx);  // the area inside the margins
    QSizeF pageSize() const { return m_page; }
    void setContentZoom(int percent);
    int contentZoom() const { return m_zoom; }
    // Recomputes the pages (after rows, page size or zoom changed).
    void paginate();

    int pageCount() const { return int(m_pages.size()) * int(m_slices.size()); }
    // The page (1-based) on which a row is printed (the first, when its page has pages across);
    // 0 for no such row.
    int pageOfRow(int row) const;
    // Every page a row is printed on, as a page range ("3", or "3-4" with pages across); empty
    // for no such row.
    QString pagesOfRow(int row) const;
    // The first detail row of a page; 0 when the page has none.
    int firstRowOnPage(int page) const;
    // Paints one page; the painter's coordinates are those of the printable area in pixels at
    // 96 dpi, before the content zoom (which this applies).
    void paintPage(QPainter &painter, int page) const;

    // Where a column (or a computed field) of the detail band sits in a detail line: x and
    // width as laid out; none for an object that is not in the detail band or not shown.
    std::optional<QRectF> objectRect(const QString &name) const;

    // The heights the layout uses.
    qreal headerHeight() const;
    qreal footerHeight() const;
    qreal detailHeight() const;

private:
    struct Line {
        BandLine band;
        qreal y;
        qreal height;
    };
    struct Page {
        QVector<Line> lines;
    };
    struct ColumnSlot {
        int column;  // 0-based in the definition
        qreal x;
        qreal width;
    };
    // The strip of the content one page across shows: from `left`, `width` wide.
    struct Slice {
        qreal left;
        qreal width;
    };

    qreal lineHeight(BandLine::Kind kind) const;
    bool hasSummary() const;
    QVector<ColumnSlot> layoutColumns() const;
    qreal usableWidth() const;
    qreal contentWidth() const;
    QVector<Slice> slicesAcross() const;
    // The page of rows a page shows (0-based) and the strip across it.
    int rowsPageOf(int page) const { return (page - 1) / int(m_slices.size()); }
    const Slice &sliceOf(int page) const { return m_slices.at((page - 1) % m_slices.size()); }
    qreal headingsTop() const;
    void paintHeader(QPainter &painter, int page, int firstRow) const;
    void paintLine(QPainter &painter, const Line &line, int page) const;
    void paintFooter(QPainter &painter, int page) const;
    void paintBandObjects(QPainter &painter, Band band, qreal top, qreal height, const Scope &scope, qreal left) const;
    QRectF columnRect(const QString &column, qreal top, qreal height) const;
    // Where a band's line starting at `top` lies on the page strip from `left`.
    BandPlace placeOf(qreal top, qreal height, qreal left) const;
    Scope scopeFor(int first, int last, int row, int page) const;
    bool isChart() const;
    void paintChart(QPainter &painter) const;

    const DataStore &m_store;
    QSizeF m_page = QSizeF(718, 1047);  // A4 portrait inside 10 mm margins
    int m_zoom = 100;
    QVector<Page> m_pages;
    QVector<Slice> m_slices{Slice{0, 0}};
    // A chart definition's chart as the rows stood at paginate(), in the scene it is painted from.
    std::shared_ptr<QGraphicsScene> m_chartScene;
    Chart *m_chart = nullptr;  // owned by the scene
};

// Page ranges as typed in the print options: "1,3,5-12"; spaces are ignored, pieces that are
// not a page or a rising range, and pages past `pageCount`, are left out. An empty range or
// "0" is every page.
QVector<int> parsePageRange(const QString &range, int pageCount);

} // namespace dw
