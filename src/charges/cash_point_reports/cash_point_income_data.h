#pragma once

#include "platform/money.h"
#include "platform/report_span.h"

#include <QList>
#include <QString>
#include <optional>

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// 收银点营业收入统计 (d_sytj): the takings of every cash point (u_syd) in a span, both bounds
// included, from the point-of-sale lines (u_xfsyb) by payment kind. Lines are matched to a point
// by its name as stored; a line of another payment kind, or of a name no point has, counts
// nowhere. Only reads.
namespace cash_point_income {

// The payment kinds of a line (u_xfsyb.jzfs).
inline const QString kCash = QStringLiteral("1");         // 现金
inline const QString kRoomAccount = QStringLiteral("2");  // 记帐
inline const QString kCard = QStringLiteral("3");         // 储值卡

struct Takings {
    QString cashPoint;  // syd
    Money cash;         // xj
    Money roomAccount;  // jz
    Money card;         // ykt
};

// One row per row of u_syd, in the order the points were entered, with 0 where nothing was
// taken; none when the read failed (t.sqlerrtext tells why).
std::optional<QList<Takings>> read(Transaction &t, const reports::Span &span);

// syd "收银点名称", xj "现金金额", jz "记帐金额" ("0.00"), ykt "储值卡"; filled by build().
const dw::Definition &d_sytj();

// Replaces the store's rows by the span's takings. False when the read failed: the store is
// then empty.
bool build(Transaction &t, const reports::Span &span, dw::DataStore &store);

} // namespace cash_point_income
