/*
 * Shows a report's pages as white sheets stacked in a scrolling viewport. relayout() builds a new
 * report from the store, paginates it for the current printer and sets the scroll ranges; changes
 * of zoom, rulers, orientation, view size or store data all lead to it. The page on top is derived
 * from the scroll position, while the current row is kept separately. Pages are measured at 96
 * dpi, and the display zoom is applied only when they are placed and painted.
 */
#include "platform/dw_preview.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace dw {
namespace {
constexpr int kGap = 16;
// 96 pixels per inch of 25.4 mm, so a margin of 10 mm takes about 37.8 pixels.
constexpr qreal kPxPerMm = 96.0 / 25.4;
} // namespace

ReportView::ReportView(QWidget *parent) : QAbstractScrollArea(parent)
{
    // The other methods use m_store without a null check, so the view starts with an empty store
    // of its own.
    m_store = std::make_shared<DataStore>(Definition());
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    relayout();
}

// The store must not be null. The old store may live on elsewhere, so its connections are cut
// first; otherwise its changes would still repaginate this view.
void ReportView::setStore(std::shared_ptr<DataStore> store)
{
    for (const auto &connection : std::as_const(m_storeConnections))
        disconnect(connection);
    m_storeConnections.clear();
    m_store = std::move(store);
    m_currentRow = m_store->rowCount() > 0 ? 1 : 0;
    // Rows and layout changed meanwhile (a store whose rows are shared) paginate again, once for
    // a burst of changes.
    for (auto signal : {&DataStore::rowsReset, &DataStore::layoutChanged})
        m_storeConnections << connect(m_store.get(), signal, this, &ReportView::relayoutSoon);
    for (auto signal : {&DataStore::rowInserted, &DataStore::rowRemoved})
        m_storeConnections << connect(m_store.get(), signal, this, &ReportView::relayoutSoon);
    m_storeConnections << connect(m_store.get(), &DataStore::itemChanged, this, &ReportView::relayoutSoon);
    relayout();
}

// The work is queued to the event loop, and the flag lets further changes join the call already
// waiting. With `this` as its context, the call is dropped when the view is destroyed first.
void ReportView::relayoutSoon()
{
    if (m_relayoutPending)
        return;
    m_relayoutPending = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the work, so that a change arriving during it can queue another pass.
        m_relayoutPending = false;
        const int rows = m_store->rowCount();
        // With 3 rows left, a current row of 7 becomes 3, and a 0 from an empty store becomes 1.
        m_currentRow = rows == 0 ? 0 : qBound(1, m_currentRow, rows);  // rows again: one is current
        relayout();
    }, Qt::QueuedConnection);
}

// The printer reports only the area inside the margins, so the margins are added back to get the
// sheet.
QSizeF ReportView::paperPx() const
{
    const PrintJob job = PrintJob::of(*m_store);
    const QSizeF printable = currentPrinter().printableSize(job);
    return printable + QSizeF((job.marginsMm.left() + job.marginsMm.right()) * kPxPerMm,
                              (job.marginsMm.top() + job.marginsMm.bottom()) * kPxPerMm);
}

QPointF ReportView::printableOrigin() const
{
    const PrintJob job = PrintJob::of(*m_store);
    return QPointF(job.marginsMm.left() * kPxPerMm, job.marginsMm.top() * kPxPerMm);
}

// A sheet 1123 pixels high at 50 percent takes 561.5 pixels plus the gap of 16, a stride of 577.5.
qreal ReportView::pageStride() const
{
    return paperPx().height() * scale() + kGap;
}

void ReportView::relayout()
{
    // Read while the old report still supplies the page count.
    const int keepPage = m_report ? currentPage() : 1;
    m_report = std::make_unique<Report>(*m_store);
    m_report->setPageSize(currentPrinter().printableSize(PrintJob::of(*m_store)));
    m_report->setContentZoom(m_contentZoom);
    m_report->paginate();
    const QSizeF paper = paperPx() * scale();
    const int total = int(pageStride() * pageCount()) + kGap + rulerSize();
    // The ranges must be set before showPage(), because a scroll bar clamps its value to its
    // range.
    verticalScrollBar()->setRange(0, qMax(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setRange(0, qMax(0, int(paper.width()) + 2 * kGap + rulerSize() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    showPage(qMin(keepPage, pageCount()));
    viewport()->update();
}

void ReportView::setDisplayZoom(int percent)
{
    if (percent < 1)
        return;
    m_displayZoom = percent;
    relayout();
}

void ReportView::setContentZoom(int percent)
{
    if (percent < 1)
        return;
    m_contentZoom = percent;
    relayout();
}

void ReportView::setRulers(bool shown)
{
    m_rulers = shown;
    relayout();
}

void ReportView::setLandscape(bool landscape)
{
    m_store->printSpec().landscape = landscape;
    relayout();
}

bool ReportView::landscape() const
{
    return m_store->printSpec().landscape;
}

// With a stride of 577.5, a scroll value of 600 gives int(1.03) + 1, page 2.
int ReportView::currentPage() const
{
    if (pageCount() == 0)
        return 0;
    return qBound(1, int(verticalScrollBar()->value() / pageStride()) + 1, pageCount());
}

int ReportView::firstRowOnPage() const
{
    return m_report ? m_report->firstRowOnPage(currentPage()) : 0;
}

// A row outside the store is ignored and the view does not scroll, whereas scrollToRow() clamps
// the row and shows its page.
void ReportView::setRow(int row)
{
    if (row >= 1 && row <= m_store->rowCount())
        m_currentRow = row;
}

void ReportView::showPage(int page)
{
    if (page < 1)
        page = 1;
    // Rounded up so that currentPage() finds the same page again: with a stride of 577.5, page 2
    // starts at 578, while 577 would still count as page 1.
    verticalScrollBar()->setValue(int(std::ceil((page - 1) * pageStride())));
}

void ReportView::scrollToRow(int row)
{
    if (m_store->rowCount() == 0)
        return;
    m_currentRow = qBound(1, row, m_store->rowCount());
    showPage(pageOfRow(m_currentRow));
    emit scrolled();
}

void ReportView::scrollNextPage()
{
    showPage(qMin(currentPage() + 1, pageCount()));
    // A page without detail rows gives 0 and leaves the current row as it was.
    if (const int row = firstRowOnPage())
        m_currentRow = row;
    emit scrolled();
}

void ReportView::scrollPriorPage()
{
    showPage(qMax(currentPage() - 1, 1));
    if (const int row = firstRowOnPage())
        m_currentRow = row;
    emit scrolled();
}

// The pages are painted from the scroll values and the rulers stay in place, so the whole viewport
// is redrawn instead of being shifted.
void ReportView::scrollContentsBy(int, int)
{
    viewport()->update();
    emit scrolled();
}

void ReportView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ReportView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QSizeF paper = paperPx();
    const qreal s = scale();
    const int ruler = rulerSize();
    const qreal left = ruler + kGap - horizontalScrollBar()->value();
    for (int page = 1; page <= pageCount(); ++page) {
        const qreal top = ruler + kGap + (page - 1) * pageStride() - verticalScrollBar()->value();
        // Sheets entirely above or below the viewport are skipped.
        if (top > viewport()->height() || top + paper.height() * s < 0)
            continue;
        const QRectF sheet(left, top, paper.width() * s, paper.height() * s);
        painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(sheet, Qt::white);
        painter.save();
        // The order matters: first to the sheet's corner in screen pixels, then the zoom, then the
        // margins in unscaled pixels so that they are zoomed as well.
        painter.translate(sheet.topLeft());
        painter.scale(s, s);
        painter.translate(printableOrigin());
        painter.setPen(Qt::black);
        m_report->paintPage(painter, page);
        painter.restore();
    }
    // The rulers are painted after the sheets, so they cover whatever has scrolled under them.
    if (ruler > 0) {
        painter.fillRect(QRectF(0, 0, viewport()->width(), ruler), palette().window());
        painter.fillRect(QRectF(0, 0, ruler, viewport()->height()), palette().window());
        painter.setPen(palette().windowText().color());
        const qreal stepPx = 10 * kPxPerMm * s;  // a tick every centimetre
        // The zoom never falls below 1 percent, which keeps stepPx above 0 and lets both tick
        // loops end.
        for (int i = 0; left + i * stepPx < viewport()->width(); ++i) {
            const qreal x = left + i * stepPx;
            painter.drawLine(QPointF(x, ruler - 6), QPointF(x, ruler));
            painter.drawText(QPointF(x + 2, ruler - 8), QString::number(i));
        }
        // The vertical ruler starts at the top edge of the current page's sheet, not at the first
        // page.
        const qreal firstTop = ruler + kGap + (currentPage() - 1) * pageStride() - verticalScrollBar()->value();
        for (int i = 0; firstTop + i * stepPx < viewport()->height(); ++i) {
            const qreal y = firstTop + i * stepPx;
            if (y > ruler)
                painter.drawLine(QPointF(ruler - 6, y), QPointF(ruler, y));
        }
    }
}

} // namespace dw
