#pragma once

#include "reports/flow/cash_journal_window.h"

// "押金收退报表": the journal's rows of a span set to the minute, with their total.
class w_search_yjcx : public CashJournalWindow {
    Q_OBJECT
public:
    explicit w_search_yjcx(QWidget *parent = nullptr);
};
