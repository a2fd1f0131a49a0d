/*
 * Drives the window shared by both cash journals. The Journal passed in decides title, caption and
 * definition at construction and is kept for run(), which fills the store from it.
 */
#include "reports/flow/cash_journal_window.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/flow/flow_report_frame.h"

namespace {

reports::Options windowOptions(const cash_journal::Journal &journal)
{
    // minutes brings the time boxes. The assignments below replace values set by frameOptions(),
    // so they must come after it.
    reports::Options o = flow_reports::frameOptions(
        {.title = QString::fromUtf8(journal.reportName), .sizeUnits = {3200, 1800}, .minutes = true});
    o.spanCaption = QString::fromUtf8(journal.spanCaption);
    o.resultName = QStringLiteral("dw_2");
    o.commandButtons.run = QStringLiteral("cb_2");
    o.commandButtons.runCaption = QStringLiteral("确定(&Y)");
    o.rowHighlight = true;
    return o;
}

} // namespace

// The journal is kept by reference and must outlive the window, as the constants kDeposits and
// kCards do; a temporary would dangle by the time of run().
CashJournalWindow::CashJournalWindow(const char *windowName, const cash_journal::Journal &journal, QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(windowName), windowOptions(journal), journal.layout(), parent),
      m_journal(journal)
{
}

void CashJournalWindow::run()
{
    Transaction &t = result()->transObject();
    if (!cash_journal::build(t, m_journal, span(), reports::currentHeading(), store()))
        failedRead(t);
}
