#pragma once

#include "platform/dw_store.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace dw {

struct PrintJob {
    QString documentName;
    bool landscape = false;
    QSizeF paperMm;        // empty: the printer's own paper
    QMarginsF marginsMm = QMarginsF(10, 10, 10, 10);

    static PrintJob of(const DataStore &store);
};

// Where printed pages go. The program prints on the printer chosen last (the system's default
// at first); tests put a PDF file or a recorder in its place.
class Printer {
public:
    virtual ~Printer() = default;
    // Starts a job; nullptr when nothing can be printed.
    virtual QPagedPaintDevice *begin(const PrintJob &job) = 0;
    virtual bool end() = 0;
    // Size of the area inside the margins, in pixels at 96 dpi, that a job would get.
    virtual QSizeF printableSize(const PrintJob &job) const;
    // The operating system's printer choice; false when cancelled or not possible.
    virtual bool choose(QWidget *parent);
    // Whether there is anything to print on (the system's printer: a printer installed).
    virtual bool available() const { return true; }
    // The name the operator knows the printer by.
    virtual QString name() const { return {}; }
};

Printer &currentPrinter();
// nullptr puts the system printer back.
void setCurrentPrinter(Printer *printer);

// Whether `printer` can print; when it cannot, says so ("没有可用的打印机", in English for the
// English windows), so that a print button never just does nothing.
bool readyToPrint(const Printer &printer, bool english = false);

// Prints to a PDF file.
class PdfPrinter : public Printer {
public:
    explicit PdfPrinter(QString path);
    ~PdfPrinter() override;
    QPagedPaintDevice *begin(const PrintJob &job) override;
    bool end() override;

private:
    QString m_path;
    std::unique_ptr<QPagedPaintDevice> m_writer;
};

enum class PageParity { All, Even, Odd };

struct PrintOptions {
    QString pageRange;  // "1,3,5-12"; empty or "0" = every page
    int copies = 1;
    int contentZoom = 100;
    PageParity parity = PageParity::All;  // of the range's pages, which are printed
    bool collate = true;                  // whole copies one after the other, else each page n times
};

// Prints the shown rows of `store` with its layout: the pages of the range (the even or odd
// ones only, when asked), `copies` times. Returns the page numbers printed in order; empty when
// nothing printed.
QVector<int> print(const DataStore &store, Printer &printer, const PrintOptions &options = {});

} // namespace dw
