#pragma once

#include "platform/dw_print.h"
#include "platform/dw_report.h"

#include <QAbstractScrollArea>
#include <memory>

namespace dw {

// A DataWindow in print-preview mode: its pages as they will print, one under the other, at a
// display zoom (the view only) and a content zoom (the report itself, and so its pages), with
// optional rulers. It keeps a current row and scrolls page by page.
class ReportView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportView(QWidget *parent = nullptr);

    void setStore(std::shared_ptr<DataStore> store);
    DataStore &store() { return *m_store; }
    std::shared_ptr<DataStore> sharedStore() const { return m_store; }

    void setDisplayZoom(int percent);
    int displayZoom() const { return m_displayZoom; }
    void setContentZoom(int percent);
    int contentZoom() const { return m_contentZoom; }
    void setRulers(bool shown);
    bool rulers() const { return m_rulers; }
    void setLandscape(bool landscape);
    bool landscape() const;

    int pageCount() const { return m_report ? m_report->pageCount() : 0; }
    // The page shown at the top of the view, and the first row on it (0 when it has none).
    int currentPage() const;
    int firstRowOnPage() const;
    int pageOfRow(int row) const { return m_report ? m_report->pageOfRow(row) : 0; }
    QString pagesOfRow(int row) const { return m_report ? m_report->pagesOfRow(row) : QString(); }
    int getRow() const { return m_currentRow; }
    void setRow(int row);
    // Shows the page of a row and makes it current; 0 or less = the first row, past the last = the last.
    void scrollToRow(int row);
    void scrollNextPage();
    void scrollPriorPage();

    const Report *report() const { return m_report.get(); }

signals:
    void scrolled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void relayout();
    void relayoutSoon();
    void showPage(int page);
    QSizeF paperPx() const;       // the whole sheet, in pixels at 96 dpi
    QPointF printableOrigin() const;
    qreal pageStride() const;     // displayed page height plus the gap, in screen pixels
    qreal scale() const { return m_displayZoom / 100.0; }
    int rulerSize() const { return m_rulers ? 20 : 0; }

    std::shared_ptr<DataStore> m_store;
    std::unique_ptr<Report> m_report;
    int m_displayZoom = 100;
    int m_contentZoom = 100;
    bool m_rulers = true;
    int m_currentRow = 0;
    bool m_relayoutPending = false;
    QVector<QMetaObject::Connection> m_storeConnections;
};

} // namespace dw
