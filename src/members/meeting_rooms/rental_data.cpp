/*
 * Turns the data of a rental into database writes inside one operation. rent checks the span,
 * takes the room, writes the rental and journals the deposit, stopping at the first step that
 * fails; rentRoom wraps it in an operation and commits.
 */
#include "members/meeting_rooms/rental_data.h"

#include "hotel/cash_journal.h"
#include "hotel/session.h"
#include "members/meeting_rooms/booking_data.h"
#include "members/meeting_rooms/room_state_data.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace room_rental {

namespace {
const QString kErrorTitle = QStringLiteral("错误");
const QString kJournalTitle = QStringLiteral("出错");
} // namespace

// Neither takes the room nor journals the deposit; the caller does both in the same operation.
bool writeRental(Operation &op, const Rental &r)
{
    using room_booking::stored;
    op.reportFailures(kErrorTitle, Operation::Order::MessageThenRollback);
    // Values are bound by position, so a new column needs its placeholder and its value at the
    // same place.
    return op.execute(QStringLiteral("INSERT INTO jd_hysjzb (hysmc, khmc, zyr, lxdh, zjmc, zjhm, ksrq, jcrq, yj, je, bz, "
                                     "zyczy, state) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {stored(r.room), stored(r.customer), stored(r.renter), stored(r.phone), stored(r.idKind),
                       stored(r.idNumber), r.start, r.end, r.deposit.toSql(), r.amount.toSql(), stored(r.note),
                       stored(session::current().login_name), room_state::kOpenRental},
                      QString());
}

bool rent(Operation &op, const Rental &r)
{
    if (!room_booking::spanFree(op, r.room, r.start, r.end))
        return false;
    op.reportFailures(kErrorTitle, Operation::Order::MessageThenRollback);
    if (!room_state::occupy(op, r.room) || !writeRental(op, r))
        return false;
    // From here a failure belongs to the journal, so the title and order set for the room steps
    // are replaced.
    op.reportFailures(kJournalTitle);
    const auto party = cash_journal::Party::meetingRoom(r.customer, r.room);
    return cash_journal::record(op, cash_journal::Movement::depositIn(party, r.deposit, QDateTime()));
}

bool rentRoom(const Rental &rental, FailureReporter *reporter)
{
    Operation op(db::sqlca(), kErrorTitle, reporter);
    // A failed step skips the commit.
    return rent(op, rental) && op.commit();
}

} // namespace room_rental
