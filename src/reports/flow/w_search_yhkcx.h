#pragma once

#include "reports/flow/cash_journal_window.h"

// "银行卡刷卡报表": the journal's rows of a span set to the minute, with their total.
class w_search_yhkcx : public CashJournalWindow {
    Q_OBJECT
public:
    explicit w_search_yhkcx(QWidget *parent = nullptr);
};
