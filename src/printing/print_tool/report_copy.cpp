/*
 * Keeps one data store behind two stacked views, a grid and a page preview, and prints or saves
 * from it. Widths and headings are changed in the store, while rulers, orientation and zoom go
 * through the page view. The print properties stay texts until printOptions turns them into values
 * for print.
 */
#include "printing/print_tool/report_copy.h"

#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/dw_preview.h"
#include "platform/dw_report.h"
#include "platform/file_dialogs.h"

namespace print_tool {

// The store starts with an empty definition, so store() and both views have something to work on
// before shareRowsOf is called.
ReportCopy::ReportCopy(QWidget *parent)
    : QStackedWidget(parent), m_store(std::make_shared<dw::DataStore>(dw::Definition())),
      m_grid(new dw::DataWindow(this)), m_pages(new dw::ReportView(this))
{
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setReadOnly(true);
    m_pages->setObjectName(QStringLiteral("pages"));
    addWidget(m_grid);
    addWidget(m_pages);
    m_grid->setStore(m_store);
    m_pages->setStore(m_store);
}

ReportCopy::~ReportCopy() = default;

void ReportCopy::shareRowsOf(dw::DataStore &caller)
{
    m_store = dw::DataStore::sharingRowsOf(caller);
    // Both views must be given the new store, or they would go on showing the former one.
    m_grid->setStore(m_store);
    m_pages->setStore(m_store);
}

dw::DataStore &ReportCopy::store()
{
    return *m_store;
}

const dw::DataStore &ReportCopy::store() const
{
    return *m_store;
}

void ReportCopy::setPreview(bool on)
{
    // The current row is carried to the view about to be shown, before the switch. A preview
    // without a current row leaves the grid where it was.
    if (on)
        m_pages->scrollToRow(m_grid->getRow());
    else if (m_pages->getRow() > 0)
        m_grid->scrollToRow(m_pages->getRow());
    setCurrentWidget(on ? static_cast<QWidget *>(m_pages) : m_grid);
}

bool ReportCopy::isPreview() const
{
    return currentWidget() == m_pages;
}

void ReportCopy::setRulers(bool on)
{
    m_pages->setRulers(on);
}

bool ReportCopy::rulers() const
{
    return m_pages->rulers();
}

void ReportCopy::setLandscape(bool landscape)
{
    m_pages->setLandscape(landscape);
}

bool ReportCopy::isLandscape() const
{
    return m_store->printSpec().landscape;
}

void ReportCopy::setZoom(int percent)
{
    if (percent >= 1)
        m_pages->setContentZoom(percent);
}

int ReportCopy::zoom() const
{
    return m_pages->contentZoom();
}

bool ReportCopy::setWidth(const QString &object, int px)
{
    // The name is tried as a column first; only when that fails is it tried as a computed field.
    return m_store->setColumnWidth(object, px) || m_store->setComputedWidth(object, px);
}

bool ReportCopy::setHeadingWidth(const QString &object, int px)
{
    if (m_store->columnNumber(object) > 0)
        return true;  // a column's heading is as wide as the column
    return m_store->setTextWidth(object + QStringLiteral("_t"), px);
}

bool ReportCopy::setHeadingVisible(const QString &object, bool visible)
{
    return m_store->setHeadingVisible(object, visible) || m_store->setTextVisible(object + QStringLiteral("_t"), visible);
}

dw::PrintOptions ReportCopy::printOptions() const
{
    dw::PrintOptions options;
    options.pageRange = m_properties.pageRange;
    // toInt gives 0 for a text that is not a number, so "", "abc" and "0" all mean one copy, while
    // " 3 " means three.
    const int copies = m_properties.copies.trimmed().toInt();
    options.copies = copies >= 1 ? copies : 1;
    // Only "No", in any case, turns collation off; an empty text leaves it on.
    options.collate = m_properties.collate.compare(QLatin1String("No"), Qt::CaseInsensitive) != 0;
    const QString include = m_properties.rangeInclude.trimmed();
    // "0", an empty text or anything else unknown selects all pages of the range.
    options.parity = include == QLatin1String("1")   ? dw::PageParity::Even
                     : include == QLatin1String("2") ? dw::PageParity::Odd
                                                     : dw::PageParity::All;
    options.contentZoom = zoom();
    return options;
}

QString ReportCopy::printerName() const
{
    return dw::currentPrinter().name();
}

int ReportCopy::currentRow() const
{
    return isPreview() ? m_pages->getRow() : m_grid->getRow();
}

int ReportCopy::pageOfRow(int row) const
{
    return m_pages->pageOfRow(row);
}

QString ReportCopy::pagesOfRow(int row) const
{
    return m_pages->pagesOfRow(row);
}

int ReportCopy::pageCount() const
{
    return m_pages->pageCount();
}

QVector<int> ReportCopy::print()
{
    const QString file = m_properties.fileName.trimmed();
    // A file name takes precedence over the printer, whose readiness is then not asked.
    if (!file.isEmpty()) {
        dw::PdfPrinter pdf(file);
        return dw::print(*m_store, pdf, printOptions());
    }
    if (!dw::readyToPrint(dw::currentPrinter()))
        return {};
    return dw::print(*m_store, dw::currentPrinter(), printOptions());
}

void ReportCopy::saveAs()
{
    QString path;
    if (files::getFileSaveName(QStringLiteral("另存为"), path, QStringLiteral("xlsx"),
                               QStringLiteral("Excel 文件 (*.xlsx),*.xlsx,文本文件 (*.xls),*.xls,PDF 文件 (*.pdf),*.pdf"),
                               this) != 1)
        return;
    // The ending of the chosen name picks the writer, and any ending other than .pdf or .xls gets
    // the spreadsheet.
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        dw::PdfPrinter pdf(path);
        // The page range of the print properties is not used here: the range is empty, and only
        // the zoom is taken over.
        dw::print(*m_store, pdf, {QString(), 1, zoom()});
    } else if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) {
        dw::tellIfUnsaved(dw::saveAsText(*m_store, path), path);
    } else {
        dw::tellIfUnsaved(dw::saveAsSpreadsheet(*m_store, path), path);
    }
}

} // namespace print_tool
