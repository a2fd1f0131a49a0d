#pragma once

#include "platform/dw_print.h"

#include <QTemporaryDir>
#include <QVector>

// Stands in for the printer while it lives: every job is written to a PDF file of its own and
// remembered, so tests see what was printed without a printer.
class RecordingPrinter final : public dw::Printer {
public:
    struct Job {
        dw::PrintJob job;
        QString pdf;
    };

    RecordingPrinter();
    ~RecordingPrinter() override;

    QPagedPaintDevice *begin(const dw::PrintJob &job) override;
    bool end() override;
    bool choose(QWidget *) override { ++m_chosen; return true; }
    bool available() const override { return m_available; }
    // A PC without a printer: nothing can be printed.
    void unplug() { m_available = false; }

    const QVector<Job> &jobs() const { return m_jobs; }
    int timesChosen() const { return m_chosen; }
    // Pages in a PDF file written by a job.
    static int pdfPageCount(const QString &path);

private:
    QTemporaryDir m_dir;
    QVector<Job> m_jobs;
    std::unique_ptr<dw::PdfPrinter> m_pdf;
    int m_chosen = 0;
    bool m_available = true;
};
