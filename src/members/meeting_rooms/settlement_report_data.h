#pragma once

#include "platform/money.h"
#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The meeting-room settlement report (会议室结算报表, d_hysb): the rentals whose jcrq lies in the
// span, both bounds included (the planned end of an open rental, the real end of a settled one),
// with the totals of their amounts: t_6 of those not settled (state other than "1"), t_7 of the
// settled. Only reads.
namespace settlement_report {

inline constexpr char kReportName[] = "会议室结算报表";

// Shown hysmc, khmc, zyr, lxdh, zjmc, zjhm, ksrq and jcrq ("yy-mm-dd hh:mm"), yj, je, zyczy,
// jsczy, bz; kept u_id, dj, state. Header t_1 (title), t_2 (period), t_3 (print time); the
// totals line t_4 "合计未结", t_6, t_5 "合计已结", t_7.
const dw::Definition &d_hysb();

struct Totals {
    Money open;     // t_6
    Money settled;  // t_7
};
// The totals of the rows the store holds.
Totals totals(const dw::DataStore &store);

// Replaces the store's rows by the span's rentals and sets the header texts and the totals.
// False when the read failed (t.sqlerrtext tells why): the store is then empty, its header
// texts set and the totals 0.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace settlement_report
