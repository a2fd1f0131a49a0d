#include "members/meeting_rooms/booking_data.h"

#include "hotel/cash_journal.h"
#include "members/meeting_rooms/room_spans_data.h"
#include "members/meeting_rooms/room_state_data.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace room_booking {

namespace {
const QString kNoticeTitle = QStringLiteral("提示");
const QString kErrorTitle = QStringLiteral("错误");
const QString kJournalTitle = QStringLiteral("出错");
} // namespace

QString capacityText(Transaction &t, const QString &room)
{
    const auto row = t.selectOne(QStringLiteral("SELECT rnrs FROM jd_hysb WHERE hysmc = ?"), {room});
    return t.sqlcode == 0 && row ? row->text(QStringLiteral("rnrs")) : QString();
}

bool spanFree(Operation &op, const QString &room, const QDateTime &start, const QDateTime &end)
{
    op.reportFailures(kNoticeTitle);
    if (end < start)
        return op.fail(kEndBeforeStartText);
    op.reportFailures(kErrorTitle, Operation::Order::MessageThenRollback);
    if (!room_state::lock(op, room))
        return false;
    switch (room_spans::check(op, room, start, end)) {
    case room_spans::Overlap::Free: return true;
    case room_spans::Overlap::Failed: return false;
    case room_spans::Overlap::Taken: break;
    }
    op.reportFailures(kNoticeTitle);
    return op.fail(kSpanTakenText);
}

bool book(Operation &op, const Booking &b)
{
    if (!spanFree(op, b.room, b.start, b.end))
        return false;
    op.reportFailures(kErrorTitle, Operation::Order::MessageThenRollback);
    if (!op.execute(QStringLiteral("INSERT INTO jd_hysydb (hysmc, khmc, ydr, lxdh, ksrq, jcrq, yj, bz) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {stored(b.room), stored(b.customer), stored(b.booker), stored(b.phone), b.start, b.end, b.deposit.toSql(),
                     stored(b.note)}, QString()))
        return false;
    op.reportFailures(kJournalTitle);
    const auto party = cash_journal::Party::meetingRoom(b.customer, b.room);
    return cash_journal::record(op, cash_journal::Movement::depositIn(party, b.deposit, QDateTime()));
}

bool bookRoom(const Booking &booking, FailureReporter *reporter)
{
    Operation op(db::sqlca(), kErrorTitle, reporter);
    return book(op, booking) && op.commit();
}

} // namespace room_booking
