#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The room, bath and catering credit summary (客房洗浴餐饮挂帐汇总报表, d_gzhzzb): one row per
// credit unit, in the order the units are first met in three passes:
//  1. the settled stays of credit_stays: kff += 应付价格 and the guest and room's sundry (every
//     item), telephone and dining lines, those counted once per guest and room;
//  2. the bath and sauna bills, xy_jz of the main database: xyf += zj;
//  3. the restaurant bills, xy_jz read through `restaurant` (sqlcy): cyf += zj; an unconnected
//     restaurant database adds nothing, silently.
// A bill counts when its sj lies in the span, it names a unit (gzdw neither null nor empty) and
// is not cancelled (jjfs "退单"); a null zj or 应付价格 counts 0. hj = kff + xyf + cyf; a totals
// line below. Only reads.
namespace room_bath_catering {

inline constexpr char kWindowTitle[] = "客房桑拿餐饮挂帐汇总报表";
inline constexpr char kReportName[] = "客房洗浴餐饮挂帐汇总报表";

// Columns lb "挂帐单位", kff "客房挂帐费", cyf "餐饮挂帐费", xyf "洗浴挂帐费", hj "合计"; the column
// sums compute_2, compute_4, compute_3, compute_9 below; header texts t_2 (title), t_3 (period),
// t_4 (print time).
const dw::Definition &d_gzhzzb();

// Replaces the store's rows by the span's and sets its header texts. False when a read failed,
// of either database (main.sqlerrtext tells why): the report is then empty, its header set.
bool build(Transaction &main, Transaction &restaurant, const reports::Span &span, const reports::Heading &heading,
           dw::DataStore &store);

} // namespace room_bath_catering
