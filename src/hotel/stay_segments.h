#pragma once

#include "hotel/stay_history.h"
#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Operation;

// Closing a segment of a stay that goes on: the part of a stay an extension at a new price ends
// at the old price, or the part a room change leaves in the old room. What the segment ran up is
// kept by the billing rule in force (g_gff): under rule 1 (or none set) as a history row of its
// own (stay_history), which check-out and settlement add to the bill; under the posting rules
// (2, 3) as a room-fee posting (room_fee_postings), which check-out adds from jd_gffzb.
//
// The deposit stays on the stay row that goes on: the segment's history row carries 预付款 0,
// so that the itemised bill, which deducts each row's deposit, deducts it once.
//
// A step: it writes through the Operation, fails it with the given texts and the database's
// text, and never commits nor shows anything.
namespace stay_segments {

struct Segment {
    stay_history::StayCopy stay;  // the stay row as stored before the change
    QString roomType;             // 规格名称 of the room (empty when the room has no row)
    QDateTime end;                // 退房时间 of the segment; invalid: the server clock's now
    double daysCharged = 0;       // 实住天数
    Money fee;                    // what the segment ran up: 应付价格 of the row, or ff
    std::optional<Money> bookedPrice;  // 预定价格 of the row; none: the fee
    QString kind;                 // czflag: stay_history::kNewPriceExtension, kRoomChange
    QString changeNote;           // czsm
    QString continuedIn;          // hffj: the room the stay goes on in (room change), else ''; a
                                  // posted fee goes under this room (else the stay's own)
    QString postingNote;          // jd_gffb.bz: room_fee_postings::kNewPriceNote, kRoomChangeNote
};

// Whether rule `g_gff` keeps segments as history rows (1, or 0 when no rule is stored) rather
// than posting their fee.
bool keepsHistoryRows(int g_gff);

// Writes the segment as the rule `g_gff` keeps it. The posting's time is `end`.
bool close(Operation &op, const Segment &segment, int g_gff,
           const stay_history::FailTexts &historyTexts = {},
           const QString &postingFailText = QStringLiteral("写入房费记录出错!"));

} // namespace stay_segments
