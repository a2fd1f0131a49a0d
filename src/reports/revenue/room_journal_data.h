#pragma once

#include "platform/dw_definition.h"
#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
}

// The room journal (客房流水报表, d_kflsb): a line for every history row settled in the span,
// with its room fee due and the charges of its guest in its room. The charges of a guest and
// room are summed over all time and shown once, on the first line of that pair; the lines run
// by settlement time, then history number.
namespace room_journal {

// The layout: fjh, krbh, xm, krlx, zff, dhf, cyf, zf, swf, hcf, csf, hj shown (yyj, ye hidden);
// header t_2 (title), t_3 (span), t_4 (print time); summary t_1 "总计" and the column sums.
const dw::Definition &d_kflsb();

// Replaces the rows of a d_kflsb store by the journal of `span` and sets its header texts.
// A failed read leaves no rows (the header texts still set) and returns false with the
// database's text in t.sqlerrtext.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace room_journal
