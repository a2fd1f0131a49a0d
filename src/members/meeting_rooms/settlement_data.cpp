/*
 * Reads a room's open rental for display and, in a separate operation, settles it. settle()
 * selects the rental again and takes its key and deposit from that row, so a deposit displayed
 * earlier is never what gets booked. The rental is closed first, then the room is released, then
 * the cash journal is written. settleRoom() commits only when all three steps succeeded.
 */
#include "members/meeting_rooms/settlement_data.h"

#include "hotel/cash_journal.h"
#include "members/meeting_rooms/room_state_data.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace room_settlement {

Shown read(Transaction &t, const QString &room)
{
    Shown shown;
    if (const auto capacity = t.selectOne(QStringLiteral("SELECT rnrs FROM jd_hysb WHERE hysmc = ?"), {room}))
        shown.capacity = capacity->text(QStringLiteral("rnrs"));
    // More than one open rental is no single row: nothing is shown.
    const auto rental = t.selectOne(QStringLiteral("SELECT khmc, zyr, lxdh, zjmc, zjhm, ksrq, yj, je FROM jd_hysjzb "
                                                   "WHERE hysmc = ? AND state = ?"),
                                    {room, room_state::kOpenRental});
    if (rental)
        shown.rental = OpenRental{rental->text(QStringLiteral("khmc")),   rental->text(QStringLiteral("zyr")),
                                  rental->text(QStringLiteral("lxdh")),   rental->text(QStringLiteral("zjmc")),
                                  rental->text(QStringLiteral("zjhm")),   rental->dateTime(QStringLiteral("ksrq")),
                                  rental->money(QStringLiteral("yj")),      rental->money(QStringLiteral("je"))};
    return shown;
}

bool settle(Operation &op, const Settlement &s)
{
    op.reportFailures(QStringLiteral("错误"), Operation::Order::MessageThenRollback);
    const QList<Row> open = op.select(QStringLiteral("SELECT u_id, khmc, yj FROM jd_hysjzb WHERE hysmc = ? AND state = ?"),
                                      {s.room, room_state::kOpenRental}, QString());
    if (op.failed())
        return false;
    if (open.isEmpty())
        return op.fail(kNoOpenRentalText);
    if (open.size() > 1)
        return op.fail(kSeveralOpenRentalsText);
    // A reference into `open`, so that list has to live until the journal call below has used the
    // row.
    const Row &rental = open.first();
    // Another PC may have settled it since the read: then no row changes.
    if (!op.executeChanging(QStringLiteral("UPDATE jd_hysjzb SET state = ?, jcrq = ?, je = ? WHERE u_id = ? AND state = ?"),
                            {room_state::kSettledRental, s.end, s.amount.toSql(), rental.integer(QStringLiteral("u_id")),
                             room_state::kOpenRental},
                            QString(), kNoOpenRentalText))
        return false;
    if (!room_state::release(op, s.room))
        return false;
    // Changes the failure handling for the journal step and for the commit settleRoom() makes on
    // the same operation, so it has to stay after the release.
    op.reportFailures(QStringLiteral("出错"));
    const auto party = cash_journal::Party::meetingRoom(rental.text(QStringLiteral("khmc")), s.room);
    // The deposit and the full amount go in separately, not as a difference: with a deposit of 200
    // and an amount of 500 the movement gets 200 and 500, and the customer pays 300 net.
    return cash_journal::record(
        op, cash_journal::Movement::settledWithDeposit(party, rental.money(QStringLiteral("yj")), s.amount, s.at));
}

bool settleRoom(const Settlement &settlement, FailureReporter *reporter)
{
    // Declared before the operation that is given its address: locals are destroyed in reverse
    // order, so the reporter outlives the operation.
    InformationBoxReporter boxes;
    Operation op(db::sqlca(), QStringLiteral("错误"), reporter ? reporter : &boxes);
    return settle(op, settlement) && op.commit();
}

} // namespace room_settlement
