/*
 * Passes its window name and the journal kind kCards to CashJournalWindow.
 */
#include "reports/flow/w_search_yhkcx.h"

#include "reports/flow/names.h"

w_search_yhkcx::w_search_yhkcx(QWidget *parent) : CashJournalWindow(names::w_search_yhkcx, cash_journal::kCards, parent) {}
