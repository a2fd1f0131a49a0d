/*
 * Closes the part of a stay that ends while the stay itself goes on, and records its charge in one
 * of two ways. keepsHistoryRows picks the way from the billing rule: a history row, or a room-fee
 * posting. Either way one record is written, and the result tells whether that worked.
 */
#include "hotel/stay_segments.h"

#include "hotel/room_fee_postings.h"
#include "platform/clock.h"

namespace stay_segments {

bool keepsHistoryRows(int g_gff)
{
    return g_gff == 1 || g_gff == 0;
}

bool close(Operation &op, const Segment &segment, int g_gff, const stay_history::FailTexts &historyTexts,
           const QString &postingFailText)
{
    const stay_history::StayCopy &stay = segment.stay;
    // Settled once, before the branch, so a posting and a history row take their time by the same
    // rule.
    const QDateTime end = segment.end.isValid() ? segment.end : f_getdate();
    if (!keepsHistoryRows(g_gff)) {
        // Posted under the room the stay goes on in, where check-out reads the postings.
        const QString room = segment.continuedIn.isEmpty() ? stay.room : segment.continuedIn;
        return room_fee_postings::post(op, {stay.guest, room, segment.roomType, segment.fee, end, segment.postingNote},
                                       postingFailText)
            .has_value();
    }
    stay_history::ClosedStay row;
    row.room = stay.room;
    row.roomType = segment.roomType;
    row.bedsUsed = stay.bedsUsed;
    row.checkIn = stay.checkIn;
    row.checkOut = end;
    row.plannedDays = stay.plannedDays;
    row.daysCharged = segment.daysCharged;
    row.guest = stay.guest;
    row.name = stay.name;
    row.discount = stay.discount;
    // Without a booked price of its own, a segment that ran up 150 gets 150 as both 预定价格 and 应付价格.
    row.bookedPrice = segment.bookedPrice.value_or(segment.fee);
    row.due = segment.fee;
    row.checkInClerk = stay.checkInClerk;
    row.note = stay.checkInNote;
    row.deposit = Money();  // the stay that goes on keeps the deposit
    row.pricing = stay.pricing;
    row.kind = segment.kind;
    row.changeNote = segment.changeNote;
    row.continuedIn = segment.continuedIn;
    // row.auditMark is left unset, so the segment's ys_flag is null.
    return stay_history::writeClosedStay(op, row, historyTexts).has_value();
}

} // namespace stay_segments
