/*
 * Carries a store's print settings to a device and paints its report there. print() breaks the
 * pages for the target printer's printable area, picks and orders the page numbers, and paints
 * them between the printer's begin() and end(). For the printers implemented here, layoutFor()
 * supplies both the measured area and the device's page layout, so the two agree. The system
 * printer serves unless another one is set with setCurrentPrinter().
 */
#include "platform/dw_print.h"

#include "platform/busy_cursor.h"

#include "platform/dw_report.h"
#include "platform/messagebox.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace dw {
namespace {

// Paper and margins are in millimetres. The orientation is part of the layout, so the areas
// measured from it are already turned for landscape.
QPageLayout layoutFor(const PrintJob &job, const QPageSize &defaultSize)
{
    const QPageSize size = job.paperMm.isEmpty() ? defaultSize : QPageSize(job.paperMm, QPageSize::Millimeter);
    return QPageLayout(size, job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, job.marginsMm,
                       QPageLayout::Millimeter);
}

// The printer chosen last; the system's default until someone chooses.
class SystemPrinter final : public Printer {
public:
    QPagedPaintDevice *begin(const PrintJob &job) override
    {
        if (!available())
            return nullptr;
        m_printer.setDocName(job.documentName);
        m_printer.setPageLayout(layoutFor(job, m_printer.pageLayout().pageSize()));
        return &m_printer;
    }
    bool end() override { return true; }
    bool available() const override
    {
        // A printer set to write to a file counts as available even when none is installed.
        return !QPrinterInfo::availablePrinterNames().isEmpty() || !m_printer.outputFileName().isEmpty();
    }
    QSizeF printableSize(const PrintJob &job) const override
    {
        const QRectF inches = layoutFor(job, m_printer.pageLayout().pageSize()).paintRect(QPageLayout::Inch);
        return inches.size() * 96.0;
    }
    QString name() const override { return m_printer.printerName(); }
    bool choose(QWidget *parent) override
    {
        const busy_cursor::OverModal arrow;
        // The dialog works on the member printer itself, so an accepted choice holds for the
        // following jobs.
        QPrintDialog dialog(&m_printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    QPrinter m_printer{QPrinter::HighResolution};
};

// Borrowed, not owned: the printer set here must stay alive until it is replaced.
Printer *installed = nullptr;

} // namespace

PrintJob PrintJob::of(const DataStore &store)
{
    const PrintSpec &printing = store.printSpec();
    PrintJob job;
    job.documentName = printing.documentName;
    job.landscape = printing.landscape;
    job.paperMm = printing.paperMm;
    job.marginsMm = QMarginsF(printing.marginLeftMm, printing.marginTopMm, printing.marginRightMm, printing.marginBottomMm);
    return job;
}

// A4 upright with margins of 10 mm leaves 190 by 277 mm, about 718 by 1047 pixels at 96 dpi.
QSizeF Printer::printableSize(const PrintJob &job) const
{
    return layoutFor(job, QPageSize(QPageSize::A4)).paintRect(QPageLayout::Inch).size() * 96.0;
}

bool Printer::choose(QWidget *)
{
    return false;
}

// The system printer is constructed at the first call, even when another printer is installed.
Printer &currentPrinter()
{
    static SystemPrinter system;
    return installed ? *installed : system;
}

void setCurrentPrinter(Printer *printer)
{
    installed = printer;
}

bool readyToPrint(const Printer &printer, bool english)
{
    if (printer.available())
        return true;
    if (english)
        msg::messageBox(QStringLiteral("Information"), QStringLiteral("No printer is installed, nothing can be printed."),
                        msg::Icon::Exclamation);
    else
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("没有可用的打印机，无法打印。"), msg::Icon::Exclamation);
    return false;
}

PdfPrinter::PdfPrinter(QString path) : m_path(std::move(path)) {}

PdfPrinter::~PdfPrinter() = default;

// The returned device belongs to this object and is gone after end() or the next begin(). A4 is
// the fallback paper here as in Printer::printableSize(), so pagination and file use the same
// sheet.
QPagedPaintDevice *PdfPrinter::begin(const PrintJob &job)
{
    auto writer = std::make_unique<QPdfWriter>(m_path);
    writer->setTitle(job.documentName);
    writer->setResolution(300);
    writer->setPageLayout(layoutFor(job, QPageSize(QPageSize::A4)));
    m_writer = std::move(writer);
    return m_writer.get();
}

bool PdfPrinter::end()
{
    m_writer.reset();
    return true;
}

QVector<int> print(const DataStore &store, Printer &printer, const PrintOptions &options)
{
    const PrintJob job = PrintJob::of(store);
    Report report(store);
    report.setPageSize(printer.printableSize(job));
    report.setContentZoom(options.contentZoom);
    report.paginate();
    QVector<int> pages = parsePageRange(options.pageRange, report.pageCount());
    if (options.parity != PageParity::All) {
        // The range "1-5" with Even leaves pages 2 and 4. The parity is that of the page number,
        // not of its place in the range.
        const int remainder = options.parity == PageParity::Even ? 0 : 1;
        pages.removeIf([remainder](int page) { return page % 2 != remainder; });
    }
    // Decided before begin(), so that no job is started with nothing to print.
    if (pages.isEmpty() || options.copies < 1)
        return {};
    // Pages 1 and 2 in two copies give 1, 2, 1, 2 when collated and 1, 1, 2, 2 otherwise.
    QVector<int> sequence;
    for (int pass = 0; pass < (options.collate ? options.copies : 1); ++pass) {
        for (int page : std::as_const(pages)) {
            for (int copy = 0; copy < (options.collate ? 1 : options.copies); ++copy)
                sequence.append(page);
        }
    }

    QPagedPaintDevice *device = printer.begin(job);
    if (!device)
        return {};
    QVector<int> printed;
    {
        // The painter lives in its own block because it must be finished before printer.end(),
        // which may destroy the device it paints on.
        QPainter painter;
        if (!painter.begin(device)) {
            printer.end();
            return {};
        }
        // The report is measured at 96 dpi; a device of 300 dpi needs a scale of 3.125.
        const qreal scale = device->logicalDpiX() / 96.0;
        for (int page : std::as_const(sequence)) {
            // A started device already stands on its first page, so a new one is asked for only
            // between pages.
            if (!printed.isEmpty())
                device->newPage();
            painter.save();
            painter.scale(scale, scale);
            report.paintPage(painter, page);
            painter.restore();
            printed.append(page);
        }
        painter.end();
    }
    printer.end();
    return printed;
}

} // namespace dw
