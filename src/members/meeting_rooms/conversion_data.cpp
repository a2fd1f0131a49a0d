#include "members/meeting_rooms/conversion_data.h"

#include "hotel/cash_journal.h"
#include "members/meeting_rooms/room_state_data.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace room_conversion {

namespace {
const QString kErrorTitle = QStringLiteral("错误");
const QString kJournalTitle = QStringLiteral("出错");
const QString kReadText = QStringLiteral("读取会议室预定出错!");

// Deletes the booking and gives the deposit it held; none when it is gone (the operation has
// failed). The delete must take the row: another PC that converted it first leaves none.
std::optional<Money> takeBooking(Operation &op, qint64 id)
{
    const auto row = op.selectOne(QStringLiteral("SELECT yj FROM jd_hysydb WHERE u_id = ?"), {id}, kReadText);
    if (op.failed())
        return std::nullopt;
    if (!row) {
        op.fail(kBookingGoneText);
        return std::nullopt;
    }
    if (!op.executeChanging(QStringLiteral("DELETE FROM jd_hysydb WHERE u_id = ?"), {id}, QString(), kBookingGoneText))
        return std::nullopt;
    return row->money(QStringLiteral("yj"));
}
} // namespace

QList<Listed> bookings(Transaction &t)
{
    QList<Listed> listed;
    for (const Row &row : t.select(QStringLiteral("SELECT u_id, ydr FROM jd_hysydb ORDER BY u_id"), {}))
        listed.append({row.integer(QStringLiteral("u_id")), row.text(QStringLiteral("ydr"))});
    return t.sqlcode < 0 ? QList<Listed>() : listed;
}

std::optional<Booked> booking(Transaction &t, qint64 id)
{
    const auto row = t.selectOne(QStringLiteral("SELECT khmc, ydr, lxdh, bz, yj FROM jd_hysydb WHERE u_id = ?"), {id});
    if (t.sqlcode != 0 || !row)
        return std::nullopt;
    return Booked{row->text(QStringLiteral("khmc")), row->text(QStringLiteral("ydr")), row->text(QStringLiteral("lxdh")),
                  row->text(QStringLiteral("bz")), row->money(QStringLiteral("yj"))};
}

bool convert(Operation &op, const Conversion &c)
{
    op.reportFailures(kErrorTitle, Operation::Order::MessageThenRollback);
    if (!room_state::occupy(op, c.rental.room))
        return false;
    Money booked;
    if (c.bookingId != 0) {
        const std::optional<Money> held = takeBooking(op, c.bookingId);
        if (!held)
            return false;
        booked = *held;
    }
    room_rental::Rental rental = c.rental;
    rental.deposit = booked + c.extraDeposit;
    if (!room_rental::writeRental(op, rental))
        return false;
    op.reportFailures(kJournalTitle);
    const auto party = cash_journal::Party::meetingRoom(rental.customer, rental.room);
    return cash_journal::record(op, cash_journal::Movement::depositIn(party, c.extraDeposit, QDateTime()));
}

bool convertBooking(const Conversion &conversion, FailureReporter *reporter)
{
    Operation op(db::sqlca(), kErrorTitle, reporter);
    return convert(op, conversion) && op.commit();
}

} // namespace room_conversion
