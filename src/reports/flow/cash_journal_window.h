#pragma once

#include "reports/flow/cash_journal_data.h"
#include "uikit/report_window.h"

// The window the deposit and bank-card journals share: the minute span of the flow frame under
// the journal's caption, the query button cb_2 "确定(&Y)", the report dw_2 with the clicked line
// highlighted.
class CashJournalWindow : public reports::ReportWindow {
public:
    CashJournalWindow(const char *windowName, const cash_journal::Journal &journal, QWidget *parent);

protected:
    void run() override;

private:
    const cash_journal::Journal &m_journal;
};
