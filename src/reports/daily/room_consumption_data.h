#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The room consumption detail (客房消费明细表, d_xfmx): one row per stay, first the open stays
// checked in within the span, then the stays checked out within it, both bounds included. Each
// row shows the whole consumption of its guest in its room, whenever posted: the u_xfsyb lines
// by the category of their item (lb_1 … lb_12, the categories of u_xmlb in ascending order), the
// telephone and dining of 附加费用表. Lines of a 13th or later category, of an item without a
// known category or of no known item go to "其他" (qt). Checked-out rows also show the room fee
// due, the refund share, the sign-bill amounts and who checked out. Only reads.
namespace room_consumption {

inline constexpr char kReportName[] = "客房消费明细表";
inline constexpr int kCategoryColumns = 12;

// Columns fh … tfr and compute_1 (消费小计: fj + dhf + cyf + lb_1 … lb_12 + qt); summary t_3
// "合计", compute_2 … compute_21 (yj, fj, dhf, cyf, lb_1 … lb_12, tyj, gz, sgz, compute_1),
// compute_22 (qt), and under sj and xf the texts t_sj and t_xf; header t_1 title, t_2 period.
const dw::Definition &d_xfmx();

// Fills `store` (holding d_xfmx): the rows, the category headings and columns shown, the title
// (hotel name + report name), the period line and the span's hand-up (交缴方式 1) and hand-down
// (2) sums of 交缴接表. The refund of a checked-out row: the guest's (预付款 − 实付款), when
// positive, over all his history rows in cents, the remainder on his last one. 街帐 (gz): the
// row's 应付价格 plus its extras (电话费 + 餐饮费 + 杂费 of the guest and room) when one of the
// guest's sign bills names the room among the names of its 房间号 (";" between them); 收街帐
// (sgz) the same when such a bill is settled (已结账 = 1). False when a read failed
// (t.sqlerrtext tells why): the rows built so far stay.
bool build(Transaction &t, const reports::Span &span, const QString &hotelName, dw::DataStore &store);

} // namespace room_consumption
