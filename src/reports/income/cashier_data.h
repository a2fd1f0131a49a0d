#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The cashier collection summary (客房收银员收银汇总报表, d_jzfs): per settling operator the 实付款
// of the guests he settled in a span, split by payment kind: 1 xj, 6 ykt, 2 qd, 5 yhk, 7 lh (a
// combined payment whole, not split). Only reads.
namespace cashier {

// Columns yyy, xj, ykt, qd, yhk, lh; summary compute_1 … compute_5 (xj … lh); header t_5 title,
// t_2 period, t_3 print time.
const dw::Definition &d_jzfs();

// Fills `store` (holding d_jzfs) with one row per operator (离开处理服务员, compared exactly) of
// the guests with 离开 = 1 and 离开时间 in the span (both bounds included), in the order each
// operator is first met by departure time. A guest of another kind (3, 4, null) adds nothing but
// still gives its operator a row; a null 实付款 counts 0. Writes the header texts. False when the
// read failed (t.sqlerrtext tells why): no row then, the header texts are set.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace cashier
