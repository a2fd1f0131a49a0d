#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The cash journals listed minute to minute: every row of the journal whose rq lies in the span,
// both bounds included, in the order the database returns them, with the sum of je under the
// amounts. Refunds are stored negative, so the deposits' total is the span's net movement. Only
// reads.
namespace cash_journal {

struct Journal {
    const char *reportName;  // the window's title and t_1's text after the hotel's name
    const char *spanCaption;  // gb_3
    const dw::Definition &(*layout)();
};

// "押金收退报表" (d_yjstcx over jd_yjb).
const dw::Definition &d_yjstcx();
// "银行卡刷卡报表" (d_yhkcx over jd_yhjz).
const dw::Definition &d_yhkcx();

inline constexpr Journal kDeposits{"押金收退报表", "挂帐日期", &d_yjstcx};
inline constexpr Journal kCards{"银行卡刷卡报表", "结帐日期", &d_yhkcx};

// Replaces the store's rows by the span's journal rows and sets t_1, t_3 and t_2. False when the
// read failed (t.sqlerrtext tells why): the store is then empty, its header set.
bool build(Transaction &t, const Journal &journal, const reports::Span &span, const reports::Heading &heading,
           dw::DataStore &store);

} // namespace cash_journal
