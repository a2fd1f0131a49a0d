#pragma once

#include "platform/dw_print.h"

#include <QStackedWidget>
#include <memory>

namespace dw {
class DataStore;
class DataWindow;
class ReportView;
} // namespace dw

namespace print_tool {

// The print properties of the working copy, held as the texts the print dialog reads and writes.
struct PrintProperties {
    QString copies;                           // empty or "0": one copy
    QString collate = QStringLiteral("Yes");  // "Yes": whole copies in turn
    QString fileName;                         // empty: to the printer
    QString pageRange;                        // "1,3,5-12"; empty or "0": every page
    QString rangeInclude;                     // "1" the even pages of the range, "2" the odd ones
};

// The print tool's working copy of a report (`dw_2`): a layout of its own over the caller's rows,
// shown as a grid or, in print preview, as its pages. What the tool changes (widths, headings,
// preview, rulers, orientation, zoom, print properties) changes the copy only; the caller's rows,
// changed by the caller meanwhile, show at once.
class ReportCopy : public QStackedWidget {
    Q_OBJECT
public:
    explicit ReportCopy(QWidget *parent = nullptr);
    ~ReportCopy() override;

    // Makes the copy from the caller's layout as it stands, over the caller's rows.
    void shareRowsOf(dw::DataStore &caller);
    dw::DataStore &store();
    const dw::DataStore &store() const;
    dw::DataWindow *grid() const { return m_grid; }
    dw::ReportView *pages() const { return m_pages; }

    void setPreview(bool on);
    bool isPreview() const;
    void setRulers(bool on);
    bool rulers() const;
    void setLandscape(bool landscape);
    bool isLandscape() const;
    // The zoom of the preview and of the print, in percent.
    void setZoom(int percent);
    int zoom() const;

    // A listed object of the report (a detail column or computed field) and its heading, the
    // text named after it with "_t"; false when the report has no such object.
    bool setWidth(const QString &object, int px);
    bool setHeadingWidth(const QString &object, int px);
    bool setHeadingVisible(const QString &object, bool visible);

    PrintProperties &printProperties() { return m_properties; }
    const PrintProperties &printProperties() const { return m_properties; }
    dw::PrintOptions printOptions() const;
    QString printerName() const;
    int currentRow() const;
    // The page on which a row prints with the copy's layout, orientation and zoom; 0 for none.
    int pageOfRow(int row) const;
    // Every page the row prints on, as a page range; empty for none.
    QString pagesOfRow(int row) const;
    int pageCount() const;

    // Prints with the print properties, on the printer chosen last or into the print file (a PDF
    // file under the name given). The pages printed; none when nothing was.
    QVector<int> print();
    // Saves the shown rows under a name the operator chooses: a spreadsheet (.xlsx), the text
    // export (.xls) or the printed pages (.pdf).
    void saveAs();

private:
    std::shared_ptr<dw::DataStore> m_store;
    dw::DataWindow *m_grid;
    dw::ReportView *m_pages;
    PrintProperties m_properties;
};

} // namespace print_tool
