#pragma once

#include "platform/dw_definition.h"
#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
}

// The room rate discount report (客房房价折扣报表, dw_rbb_zkb): every stay-history row whose
// check-out time lies in the span, both bounds included, settled or not, each row of a room
// change or a re-priced extension on its own, in the order written. Beside the stored columns
// each row shows:
//  - lb  客人类别: the guest's category in 客人信息表; empty without a guest row;
//  - sqr 授权人: 签单人 of the guest's latest sign bill for that room (highest 签单编号 among
//    the rows of 签单结账表 with this guest and room that name a signer); empty when none;
//  - yfj 原租金: the room type's list price, 价格一 for 记价方式 "1" (by the day), 价格四 for any
//    other mode, an empty one included; empty when the type has no row or the price is 0 or empty;
//  - fj  租金: 应付价格 per day, divided by 实住天数 when that is set and not 0, rounded once to
//    the cent; empty when 应付价格 is;
//  - zk  折扣率: fj / yfj rounded to two places (half away from zero, from exact cents), shown
//    "0.00%"; empty when either is empty.
// Only reads.
namespace rate_discount {

inline constexpr char kReportName[] = "客房房价折扣报表";

// Columns krbh, 姓名, lb, fjmc, fj, yfj, zk, sqr (shown), 开房处理服务员, 退房处理服务员, 入住时间,
// 退房时间, 预住天数, 实住天数, 预定价格, 已结账, 记价方式, 历史编号, 已提成, 预付款, 床位使用数, cyf, zf
// (cyf and zf stay empty: the history keeps no such figures). Header texts t_5 (title), t_3
// (print time), t_2 (period).
const dw::Definition &dw_rbb_zkb();

// Replaces the store's rows by the span's rows and sets t_5, t_3 and t_2 from the heading and
// the span. False when the read failed (t.sqlerrtext tells why): the store is then empty, its
// header texts set.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace rate_discount
