#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The day's guest consumption (当日客人消费报表, d_rxf): one line per open stay, then one per stay
// checked out in the span (its room marked "*"), with the guest's deposits shared over his stays,
// the day's room price, the span's telephone, dining and sundry lines of the guest and room (on
// his first line there, so the totals count them once) and added deposit of the stay, the room
// fee so far and the balance. Only reads.
namespace guest_consumption {

inline const QString kAddedDeposit = QStringLiteral("补加押金");

// Columns fjh … ye as the report shows them; summary t_1 "总计" and compute_1 … compute_9 (yyj … ye);
// header t_2 title, t_3 period, t_4 print time.
const dw::Definition &d_rxf();

// Fills `store` (holding d_rxf) and writes the header texts. The room fee of an open stay is the
// report form of the room charge, on the settings and the server clock read once for the run.
// Shares: the guest's 预付款 and csyfk over all his stays (open and ended), the added deposit
// over his stays in that room, each split in cents with the remainder on his last line. The
// balance of an open stay: its deposit share less its room fee and its own extras (附加费用表 of
// the guest and room) plus what of them was paid; 0 for a stay checked out. False when a read
// failed (t.sqlerrtext tells why): the lines read so far stay.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace guest_consumption
