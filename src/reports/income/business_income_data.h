#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// What the guests who settled and left in a span consumed and how they paid, with the sign bills
// the credit units paid off in it. Rows, or none when no guest left and no bill was paid off:
//   汇总    every guest of kinds 1, 2, 5, 6, 7: room charges (all the guest's stays), telephone,
//           dining and sundry (all the guest's settled extras); the payment of kinds 1, 2, 5, 6
//           under 现金, 挂帐, 银行卡, 一卡通; a combined payment (7) by its shares xj, qd, yhk and
//           ykt; 消费总金额 the sum of the payment columns; the bills paid off; 实收 = hj − gz + qdjz
//   (empty)
//   团体 / 散客  the same by 客人类别 ("团体", all others), 消费总金额 = the four charges, each with the
//           bills paid off for guests of its category
//   (empty)
//   钟点房  hourly stays (记价方式 "0") settled in the span and their settled extras, by the stay
// The totals line repeats the 汇总 row: the rows below it overlap it.
namespace business_income {

// The layout dw_yysr: lb, kff, dhf, cyf, zf, xj, gz, ykt, yhk, hj, qdjz, ysje; header texts t_1
// (title), t_2 (period), t_5 (operator), compute_2 (print date); the totals compute_1 .. compute_11.
const dw::Definition &dw_yysr();

// Fills `store` (dw_yysr) for `span` and sets its header texts. A failed read leaves the report
// without rows, the header set, and returns false with the database's text in t.sqlerrtext.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace business_income
