/*
 * Writes a guest's stays and works out deposits as steps of the caller's operation. placeStays
 * holds the rooms' rows first, then reads beds and earlier stays, checks the stays one by one in
 * memory, and only then inserts them and sets the room states. The read has to follow the hold, or
 * beds let by another PC in between would be missed. Statements run in batches, so the question
 * marks and the bound values have to be built in the same order. A step that fails marks the
 * operation failed, and the functions here pass that on as their result.
 */
#include "frontdesk/check_in/stays_data.h"

#include "hotel/deposit_top_up.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include <QHash>
#include <algorithm>

namespace stays {

namespace {

__extension__ typedef __int128 Wide;  // deposit cents × price cents needs more than 64 bits

// numerator ÷ denominator rounded half away from zero; denominator > 0.
qint64 roundedQuotient(Wide numerator, Wide denominator)
{
    const Wide magnitude = numerator < 0 ? -numerator : numerator;
    // Doubling both sides avoids halving an odd denominator: 5 ÷ 2 becomes (10 + 2) ÷ 4 = 3, and
    // -5 ÷ 2 gives -3 because the sign is put back afterwards.
    const Wide rounded = (2 * magnitude + denominator) / (2 * denominator);
    return qint64(numerator < 0 ? -rounded : rounded);
}

// Text columns get '' rather than NULL for empty text.
QVariant text(const QString &value)
{
    // The test is isNull, not isEmpty: a default-constructed QString is null, while an empty but
    // non-null text passes through unchanged.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// Statements over many rooms take them this many at a time.
constexpr qsizetype kRoomsAtOnce = 100;

QString marks(qsizetype count)
{
    // A count of 3 gives "?, ?, ?". A count of 0 gives empty text, which would leave an IN list
    // without entries, so callers avoid that case.
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

QVariantList binds(const QStringList &values)
{
    return QVariantList(values.cbegin(), values.cend());
}

// What a room held for the stays holds: its beds, and whether the guest stays or stayed in it.
struct RoomNow {
    // None means no limit: such a room refuses no stay for lack of beds and is never counted as
    // full. A stored 0 is different, as it refuses any stay that takes a bed.
    std::optional<qint64> beds;  // 床位数; none when the room has none
    qint64 inUse = 0;            // 床位使用数 of its current stays
    bool stayed = false;         // the guest's stay in it, now or (CurrentOrEnded) before
};

// The rooms' beds and the guest's stays in them, read after the claim so that the stays another
// PC committed meanwhile count. None when the read failed.
std::optional<QHash<QString, RoomNow>> readRooms(Operation &op, const QStringList &rooms, const QString &guest,
                                                 SameRoom sameRoom)
{
    // This clause brings a question mark of its own, so the guest is bound twice when it is
    // present: once for the current stays, once for the history, and both before the room names.
    const QString history = sameRoom == SameRoom::CurrentOrEnded
                                ? QStringLiteral(" OR EXISTS (SELECT 1 FROM 客房客人入住历史表 h WHERE h.房间名称 = r.房间名称 "
                                                 "AND h.客人编号 = ?)")
                                : QString();
    const QString sql = QStringLiteral("SELECT r.房间名称 AS room, r.床位数 AS beds, (SELECT COALESCE(SUM(s.床位使用数), 0) "
                                       "FROM 客房客人入住表 s WHERE s.房间名称 = r.房间名称) AS in_use, "
                                       "CASE WHEN EXISTS (SELECT 1 FROM 客房客人入住表 s WHERE s.房间名称 = r.房间名称 "
                                       "AND s.客人编号 = ?)%1 THEN 1 ELSE 0 END AS stayed "
                                       "FROM 客房信息表 r WHERE r.房间名称 IN (%2)");
    // Keyed by the room name as the database returns it; a name without a row in 客房信息表 gets no
    // entry.
    QHash<QString, RoomNow> found;
    for (qsizetype from = 0; from < rooms.size(); from += kRoomsAtOnce) {
        const QStringList some = rooms.mid(from, kRoomsAtOnce);
        QVariantList values{guest};
        if (!history.isEmpty())
            values << guest;
        values << binds(some);
        const QList<Row> rows = op.select(sql.arg(history, marks(some.size())), values, kRoomWriteFailed);
        if (op.failed())
            return std::nullopt;
        for (const Row &row : rows) {
            RoomNow room;
            if (!row.isNull(QStringLiteral("beds")))
                room.beds = row.integer(QStringLiteral("beds"));
            room.inUse = row.integer(QStringLiteral("in_use"));
            room.stayed = row.integer(QStringLiteral("stayed")) != 0;
            found.insert(row.text(QStringLiteral("room")), room);
        }
    }
    return found;
}

// The stays' rows, this many at a time. False when an insert failed; `failedAt` then is the
// first stay of that insert.
bool insertStays(Operation &op, const QList<NewStay> &stays, const QList<std::optional<qint64>> &roomBeds,
                 qsizetype &failedAt)
{
    // Fourteen marks for the fourteen columns below. The column list, this row, the reserve and
    // the order of the values appended per stay have to change together.
    const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (qsizetype from = 0; from < stays.size(); from += kRoomsAtOnce) {
        // The last batch may be shorter: 250 stays go in as 100, 100 and 50.
        const qsizetype count = std::min(kRoomsAtOnce, stays.size() - from);
        QVariantList values;
        values.reserve(count * 14);
        for (qsizetype i = from; i < from + count; ++i) {
            const NewStay &stay = stays[i];
            // Three outcomes: 保密, 普通, or a null value when the window did not ask.
            const QVariant privacy = stay.confidential ? QVariant(*stay.confidential ? kConfidential : kOrdinary) : QVariant();
            values << stay.room.trimmed() << (roomBeds[i] ? QVariant(*roomBeds[i]) : QVariant()) << stay.beds
                   << text(stay.guest) << text(stay.guestName) << text(session::current().login_name) << stay.checkIn
                   << stay.days << stay.discount << QVariant::fromValue(stay.price) << text(stay.pricing) << text(stay.note)
                   << QVariant::fromValue(stay.deposit) << privacy;
        }
        if (!op.execute(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, "
                                       "入住时间, 预住天数, 折扣, 预定价格, 记价方式, 入住说明, 预付款, sfbm) VALUES ")
                            + QStringList(count, row).join(QStringLiteral(", ")),
                        values, kRoomWriteFailed)) {
            // One statement carries many stays, so the failing one cannot be named more closely
            // than its batch: a failure in the second batch reports 100.
            failedAt = from;
            return false;
        }
    }
    return true;
}

// Each room takes its state (occupied or partly occupied), each room's row changed.
bool setRoomStates(Operation &op, const QStringList &rooms, const QSet<QString> &full)
{
    for (qsizetype from = 0; from < rooms.size(); from += kRoomsAtOnce) {
        const QStringList some = rooms.mid(from, kRoomsAtOnce);
        // The full rooms of this batch alone, since only they may appear in the CASE of its
        // statement.
        QStringList filled;
        for (const QString &room : some) {
            if (full.contains(room))
                filled << room;
        }
        const QString partly = QString::number(int(room_state::PartlyOccupied));
        // Without a full room the CASE is dropped, which avoids an empty IN list. With one full
        // room out of three the statement has four marks, one in the CASE and three in the WHERE,
        // and so the full rooms are bound first.
        const QString state = filled.isEmpty() ? partly
                                               : QStringLiteral("CASE WHEN 房间名称 IN (%1) THEN %2 ELSE %3 END")
                                                     .arg(marks(filled.size()), QString::number(int(room_state::Occupied)), partly);
        if (!op.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = %1 WHERE 房间名称 IN (%2)").arg(state, marks(some.size())),
                        binds(filled) + binds(some), kRoomWriteFailed))
            return false;
        // Each name has to match exactly one row. The list must therefore be free of duplicates,
        // which would make the count fall short; placeStays passes each room once.
        if (op.transaction().sqlnrows != some.size())
            return op.fail(kRoomWriteFailed);
    }
    return true;
}

} // namespace

QString bedsExceededText(const QString &room)
{
    return QStringLiteral("所选床位数超过了%1房能提供的床位数!").arg(room);
}

QString roomTakenText(const QString &room)
{
    return QStringLiteral("房间%1已不是空闲房或未满房（可能刚被其他前台入住），不能入住。").arg(room);
}

// The one-room form of holdRooms. A failed statement has already failed the operation there,
// whereas a room that merely was not returned is turned into a failure here. The name is used as
// given, without the trimming placeStays does.
Claim claimRoom(Operation &op, const QString &room, const QString &failText, const QString &takenText)
{
    const auto held = holdRooms(op, {room}, Holding::Lettable, failText);
    if (!held)
        return Claim::Failed;
    if (!held->contains(room)) {
        op.fail(takenText);
        return Claim::Taken;
    }
    return Claim::Held;
}

std::optional<QSet<QString>> holdRooms(Operation &op, const QStringList &rooms, Holding holding, const QString &failText)
{
    // The update changes nothing; its rows stay locked until the operation ends. The rooms are
    // found by name: the state's own index is kept out ("+").
    const QString condition = holding == Holding::Lettable
                                  ? QStringLiteral(" AND ") + room_state::lettableSql(QStringLiteral("+当前状态"))
                                  : QString();
    QSet<QString> held;
    for (qsizetype from = 0; from < rooms.size(); from += kRoomsAtOnce) {
        const QStringList some = rooms.mid(from, kRoomsAtOnce);
        // RETURNING makes the update answer with the rows it touched, so it runs as a select. A
        // room in the wrong state and a room that does not exist look the same: both are missing
        // from the result.
        const QList<Row> rows = op.select(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 IN (%1)%2 "
                                                         "RETURNING 房间名称")
                                              .arg(marks(some.size()), condition),
                                          binds(some), failText);
        if (op.failed())
            return std::nullopt;
        for (const Row &row : rows)
            held.insert(row.text(QStringLiteral("房间名称")));
    }
    return held;
}

Placement placeStay(Operation &op, const NewStay &stay, SameRoom sameRoom)
{
    return placeStays(op, {stay}, sameRoom).placement;
}

// All checks finish before the first insert, so a refused stay also leaves the stays before it
// unwritten. The order of the phases matters: hold, read, check, insert, set states.
Placing placeStays(Operation &op, const QList<NewStay> &stays, SameRoom sameRoom)
{
    QStringList rooms;  // each once, in the order of the stays
    QSet<QString> seen;
    for (const NewStay &stay : stays) {
        // Trimmed the same way again in the check loop and in insertStays, so that the names used
        // for holding, looking up and writing agree.
        const QString room = stay.room.trimmed();
        if (!seen.contains(room)) {
            seen.insert(room);
            rooms << room;
        }
    }
    const auto refused = [&op](Placement placement, qsizetype at, const QString &text) {
        op.fail(text);
        return Placing{placement, at};
    };
    const auto held = holdRooms(op, rooms, Holding::Lettable, kRoomWriteFailed);
    if (!held)
        return {Placement::Failed, 0};
    // No stays means nothing to refuse: the result is Placed with at = -1. The return also
    // protects stays.first() below, which needs an element.
    if (stays.isEmpty())
        return {};
    // The rooms before the first one not held are read; that one refuses the stays there.
    QStringList toRead;
    // The rooms stand in the order of the stays, so every stay checked before the refusal has its
    // room read. With A and C held but not B, only A is read.
    for (const QString &room : std::as_const(rooms)) {
        if (!held->contains(room))
            break;
        toRead << room;
    }
    // Starts as an empty hash rather than none, because none means that the read failed. When the
    // very first room is not held, the hash stays empty and the loop refuses at once.
    std::optional<QHash<QString, RoomNow>> now = QHash<QString, RoomNow>();
    if (!toRead.isEmpty())
        now = readRooms(op, toRead, stays.first().guest, sameRoom);
    if (!now)
        return {Placement::Failed, 0};

    // The stays one after the other, each counting the beds of those before it.
    QList<std::optional<qint64>> roomBeds;
    QSet<QString> full;  // the rooms all of whose beds are let
    for (qsizetype i = 0; i < stays.size(); ++i) {
        const NewStay &stay = stays[i];
        const QString room = stay.room.trimmed();
        if (!held->contains(room))
            return refused(Placement::RoomTaken, i, roomTakenText(room));
        // A reference into the hash, so the beds taken here count for later stays in the same
        // room.
        RoomNow &beds = (*now)[room];
        const qint64 inUseAfter = beds.inUse + stay.beds;
        // With 4 beds and 3 in use, a stay of 2 would make 5 and is refused; a stay of 1 makes 4
        // and fills the room. This check precedes the one for the same room, so its text wins when
        // both apply.
        if (beds.beds && *beds.beds < inUseAfter)
            return refused(Placement::BedsExceeded, i, bedsExceededText(room));
        if (beds.stayed)
            return refused(Placement::SameRoomAgain, i, kSameRoomAgain);
        beds.inUse = inUseAfter;
        // The stays belong to one guest, so a second stay in this room within the same list is
        // refused as well, even if beds are left.
        beds.stayed = true;
        // Grows in step with the stays: insertStays reads entry i as the bed count to store with
        // stay i.
        roomBeds << beds.beds;
        if (beds.beds && *beds.beds == inUseAfter)
            full.insert(room);
        else
            full.remove(room);
    }
    qsizetype failedAt = 0;
    if (!insertStays(op, stays, roomBeds, failedAt))
        return {Placement::Failed, failedAt};
    if (!setRoomStates(op, rooms, full))
        return {Placement::Failed, 0};
    return {};
}

// Reads without holding the room, so another PC may change the figure right after. It suits a
// display; placeStays counts again under its hold.
std::optional<int> bedsInUse(Transaction &t, const QString &room)
{
    const auto row = t.selectOne(
        QStringLiteral("SELECT COALESCE(SUM(床位使用数), 0) AS in_use FROM 客房客人入住表 WHERE 房间名称 = ?"), {room});
    if (t.sqlcode == -1)
        return std::nullopt;
    return row ? int(row->integer(QStringLiteral("in_use"))) : 0;
}

std::optional<Money> creditGuest(Operation &op, const QString &guest, Money deposit)
{
    return deposit_top_up::creditAccount(op, guest, deposit, kGuestWriteFailed,
                                         kGuestWriteFailed + QStringLiteral("\n客人“%1”不存在或已离店。").arg(guest));
}

std::optional<Money> guestBalance(Operation &op, const QString &guest, const QString &failText)
{
    const auto row = op.selectOne(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ? AND 离开 <> 1"), {guest},
                                  failText);
    if (op.failed())
        return std::nullopt;
    // A query without a row is not a failure by itself. Failing the operation here lets callers
    // take none as "the operation has failed" in either case.
    if (!row) {
        op.fail(failText);
        return std::nullopt;
    }
    return row->money(QStringLiteral("预付款"));
}

// A deposit of 100.00 over three prices of 100.00 gives 10000 × 10000 ÷ 30000 = 3333 cents for
// each of the first two, and the last gets the remaining 33.34. No prices give no shares.
QList<Money> depositShares(Money deposit, const QList<Money> &prices)
{
    QList<Money> shares;
    if (prices.isEmpty())
        return shares;
    Wide total = 0;
    for (const Money &price : prices)
        total += price.cents();
    Money given;
    for (qsizetype i = 0; i + 1 < prices.size(); ++i) {
        // The product is formed in the wide type before dividing; the cast on the first factor is
        // what widens it. A total of 0 skips the division.
        const Money share = total > 0 ? Money::fromCents(roundedQuotient(Wide(deposit.cents()) * prices[i].cents(), total))
                                      : Money();
        shares.append(share);
        given += share;
    }
    // Taking the remainder instead of rounding once more is what keeps the sum equal to the
    // deposit.
    shares.append(deposit - given);
    return shares;
}

} // namespace stays
