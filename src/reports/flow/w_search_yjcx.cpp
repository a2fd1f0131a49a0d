/*
 * Passes its window name and the journal kind kDeposits to CashJournalWindow.
 */
#include "reports/flow/w_search_yjcx.h"

#include "reports/flow/names.h"

w_search_yjcx::w_search_yjcx(QWidget *parent) : CashJournalWindow(names::w_search_yjcx, cash_journal::kDeposits, parent) {}
