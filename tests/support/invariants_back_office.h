#pragma once

#include "invariants.h"

// The back office's books, rules of the books checker: the night's room-fee postings, the
// credit ledger's lines against the sign bills, the stock on hand against its documents, the
// payroll sheets (on the store's connection), and the floors of the card accounts and of the VIP
// points (on the member connection).
namespace invariants::back_office {

QList<Violation> check(Transaction &t);
QList<Violation> checkMembers(Transaction &members);

} // namespace invariants::back_office
