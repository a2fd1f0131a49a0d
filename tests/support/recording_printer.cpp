/*
 * Makes itself the current printer for its lifetime and turns each print job into its own PDF,
 * whose pages can be counted afterwards.
 */
#include "recording_printer.h"

#include <QFile>
#include <QRegularExpression>

RecordingPrinter::RecordingPrinter()
{
    dw::setCurrentPrinter(this);
}

RecordingPrinter::~RecordingPrinter()
{
    dw::setCurrentPrinter(nullptr);
}

QPagedPaintDevice *RecordingPrinter::begin(const dw::PrintJob &job)
{
    // Numbered before the append, so the first job is job1.pdf.
    const QString path = m_dir.filePath(QStringLiteral("job%1.pdf").arg(m_jobs.size() + 1));
    m_jobs.append({job, path});
    m_pdf = std::make_unique<dw::PdfPrinter>(path);
    return m_pdf->begin(job);
}

bool RecordingPrinter::end()
{
    // False when no job was begun.
    const bool ok = m_pdf ? m_pdf->end() : false;
    m_pdf.reset();
    return ok;
}

int RecordingPrinter::pdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // [^s] keeps the page tree's /Type /Pages out of the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}
