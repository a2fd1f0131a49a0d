#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The itemised room bill (客房结帐单) of one room of a settled guest, built from what was read
// for that room, without the database: the room's own stay segments, the segments of the rooms
// the guest left for it, the telephone and dining totals, the amounts already paid at interim
// settlements (as deductions), and every sundry line. The bill is printed, never stored.
//
//     const itemised::RoomBill bill = itemised::build(sources, itemised::printedRoomFee(sle_1->text()));
//     bill.total();       // TOTAL: the sum of the line amounts
//     bill.netPayment();  // NET PAYMENT: the total less the deposits of the stay lines
namespace itemised {

// One row of 客房客人入住历史表.
struct Segment {
    QString room;                  // 房间名称
    QDateTime checkIn;             // 入住时间; invalid when null
    QDateTime checkOut;            // 退房时间; invalid when null
    std::optional<Money> due;      // 应付价格, the charge of the segment
    std::optional<Money> deposit;  // 预付款
    std::optional<double> days;    // 实住天数 (hours for a stay charged by the hour)
};

// Sums over the room's settled rows of 附加费用表 (a sum over no row is 0).
struct ChargeTotals {
    Money telephone;         // 电话费
    Money dining;            // 餐饮费
    Money interimTelephone;  // yjdhf: paid at interim settlements
    Money interimDining;     // yjcyf
    Money interimSundry;     // yjzf
};

// One row of 杂费详单表.
struct SundryLine {
    QString item;                    // xmmc
    QDateTime when;                  // rq; invalid when null
    std::optional<Money> amount;     // je
    std::optional<Money> unitPrice;  // dj; only the cash-point sale stores one
};

// What one room's bill is built from, each list in the order it is printed.
struct RoomSources {
    QString room;
    QList<Segment> own;      // the room's settled segments not closed by a room change, by check-in
    QList<Segment> earlier;  // settled '换房' segments whose hffj names the room, by check-in
    ChargeTotals totals;
    QList<SundryLine> sundries;  // by rq, then as posted
};

enum class LineKind { Stay, EarlierStay, Telephone, Dining, InterimTelephone, InterimDining, Sundry, InterimSundry };

// One printed line: the layout's xfxm, xfrq, xfdh, jje and dje.
struct Line {
    LineKind kind = LineKind::Stay;
    QString item;                  // xfxm
    QDateTime date;                // xfrq; invalid for the totals
    QString unitPrice;             // xfdh
    std::optional<Money> amount;   // jje; deductions are negative
    std::optional<Money> deposit;  // dje; stay lines only
};

struct RoomBill {
    QString room;
    // The header's ARRV.DATE, DEPT.DATE and ROOM RATE: the first own segment, as posted.
    QDateTime arrival;
    QDateTime departure;
    std::optional<Money> rate;
    QList<Line> lines;

    Money total() const;       // Σ jje
    Money netPayment() const;  // total − Σ dje
};

// The lines in this order: the own segments, the earlier rooms' segments, 电话费, 餐饮费,
// 中途结电话费, 中途结餐饮费 (each total only when it is not 0), the sundry lines, 中途结杂费.
// A printed room fee replaces the amount of the own segments only; earlier rooms keep theirs,
// and the unit prices and the header's rate stay the posted ones.
RoomBill build(const RoomSources &sources, std::optional<Money> printedRoomFee = std::nullopt);

// The room fee typed to print instead of the posted one: none (the posted charges) for empty
// text, text that is not a number and 0; a negative amount is printed as typed.
std::optional<Money> printedRoomFee(const QString &typed);

// A segment's daily price as the bill prints it: the charge over the days, rounded to whole
// yuan (halves away from zero), plain digits; empty without days (null or 0) or charge.
QString unitPriceText(const std::optional<Money> &due, const std::optional<double> &days);

// The item text of a stay line: the room followed by "房费".
QString stayItem(const QString &room);

} // namespace itemised
