#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The two cash journals listed over a span to the minute, both bounds included, in the order the
// database returns them.
namespace ledger {

// "冲帐查询" (d_czbcx): the write-offs of 冲帐费用表 by czsj, with the sum of their signed amounts.
const dw::Definition &d_czbcx();

// "收支帐查询" (d_szb): the movements of u_szb by rq, with 收入合计 (lb "收入"), 支出合计 (any
// other kind) and 利润合计 (income less expense, each amount with its own sign).
const dw::Definition &d_szb();

// Replaces the store's rows with the journal's rows of the span. False when the read failed
// (t.sqlerrtext); the list is empty then.
bool build(Transaction &t, const reports::Span &span, dw::DataStore &store);

} // namespace ledger
