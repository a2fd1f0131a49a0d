#include "frontdesk/check_in/stays_data.h"

#include "hotel/deposit_top_up.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace stays {

namespace {

__extension__ typedef __int128 Wide;  // deposit cents × price cents needs more than 64 bits

// numerator ÷ denominator rounded half away from zero; denominator > 0.
qint64 roundedQuotient(Wide numerator, Wide denominator)
{
    const Wide magnitude = numerator < 0 ? -numerator : numerator;
    const Wide rounded = (2 * magnitude + denominator) / (2 * denominator);
    return qint64(numerator < 0 ? -rounded : rounded);
}

// Text columns get '' rather than NULL for empty text.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

struct RoomBeds {
    std::optional<qint64> beds;  // 床位数; none when the room has none
    qint64 inUse = 0;            // 床位使用数 of its current stays
};

// The room's beds, read after the claim so that the stays another PC committed meanwhile count.
// None when the read failed.
std::optional<RoomBeds> readRoomBeds(Operation &op, const QString &room)
{
    const auto row = op.selectOne(QStringLiteral("SELECT r.床位数 AS beds, (SELECT COALESCE(SUM(s.床位使用数), 0) "
                                                 "FROM 客房客人入住表 s WHERE s.房间名称 = r.房间名称) AS in_use "
                                                 "FROM 客房信息表 r WHERE r.房间名称 = ?"),
                                  {room}, kRoomWriteFailed);
    if (op.failed())
        return std::nullopt;
    RoomBeds beds;
    if (row && !row->isNull(QStringLiteral("beds")))
        beds.beds = row->integer(QStringLiteral("beds"));
    if (row)
        beds.inUse = row->integer(QStringLiteral("in_use"));
    return beds;
}

// Whether the guest stays in the room now or stayed in it before. None when the read failed.
std::optional<bool> stayedInRoom(Operation &op, const QString &guest, const QString &room, SameRoom sameRoom)
{
    const auto row = sameRoom == SameRoom::CurrentOnly
                         ? op.selectOne(QStringLiteral("SELECT 1 AS found WHERE EXISTS (SELECT 1 FROM 客房客人入住表 "
                                                       "WHERE 房间名称 = ? AND 客人编号 = ?)"),
                                        {room, guest}, kRoomWriteFailed)
                         : op.selectOne(QStringLiteral("SELECT 1 AS found WHERE EXISTS (SELECT 1 FROM 客房客人入住表 "
                                                       "WHERE 房间名称 = ? AND 客人编号 = ?) "
                                                       "OR EXISTS (SELECT 1 FROM 客房客人入住历史表 WHERE 房间名称 = ? AND 客人编号 = ?)"),
                                        {room, guest, room, guest}, kRoomWriteFailed);
    if (op.failed())
        return std::nullopt;
    return row.has_value();
}

bool insertStay(Operation &op, const NewStay &stay, const QString &room, std::optional<qint64> roomBeds)
{
    const QVariant privacy = stay.confidential ? QVariant(*stay.confidential ? kConfidential : kOrdinary) : QVariant();
    return op.execute(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, "
                                     "入住时间, 预住天数, 折扣, 预定价格, 记价方式, 入住说明, 预付款, sfbm) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {room, roomBeds ? QVariant(*roomBeds) : QVariant(), stay.beds, text(stay.guest),
                       text(stay.guestName), text(session::current().login_name), stay.checkIn, stay.days,
                       stay.discount, QVariant::fromValue(stay.price), text(stay.pricing), text(stay.note),
                       QVariant::fromValue(stay.deposit), privacy},
                      kRoomWriteFailed);
}

bool setRoomState(Operation &op, const QString &room, room_state::State state)
{
    return op.executeChanging(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ?"), {int(state), room},
                              kRoomWriteFailed, kRoomWriteFailed);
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

Claim claimRoom(Operation &op, const QString &room, const QString &failText, const QString &takenText)
{
    if (!op.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 = ? AND %1").arg(room_state::lettableSql()),
                    {room}, failText))
        return Claim::Failed;
    if (op.transaction().sqlcode == 100) {
        op.fail(takenText);
        return Claim::Taken;
    }
    return Claim::Held;
}

Placement placeStay(Operation &op, const NewStay &stay, SameRoom sameRoom)
{
    const QString room = stay.room.trimmed();
    switch (claimRoom(op, room, kRoomWriteFailed, roomTakenText(room))) {
    case Claim::Held: break;
    case Claim::Taken: return Placement::RoomTaken;
    case Claim::Failed: return Placement::Failed;
    }
    const auto beds = readRoomBeds(op, room);
    if (!beds)
        return Placement::Failed;
    const qint64 inUseAfter = beds->inUse + stay.beds;
    if (beds->beds && *beds->beds < inUseAfter) {
        op.fail(bedsExceededText(room));
        return Placement::BedsExceeded;
    }
    const auto stayed = stayedInRoom(op, stay.guest, room, sameRoom);
    if (!stayed)
        return Placement::Failed;
    if (*stayed) {
        op.fail(kSameRoomAgain);
        return Placement::SameRoomAgain;
    }
    if (!insertStay(op, stay, room, beds->beds))
        return Placement::Failed;
    const bool full = beds->beds && *beds->beds == inUseAfter;
    if (!setRoomState(op, room, full ? room_state::Occupied : room_state::PartlyOccupied))
        return Placement::Failed;
    return Placement::Placed;
}

std::optional<int> bedsInUse(Transaction &t, const QString &room)
{
    const auto row = t.selectOne(
        QStringLiteral("SELECT COALESCE(SUM(床位使用数), 0) AS in_use FROM 客房客人入住表 WHERE 房间名称 = ?"), {room});
    if (t.sqlcode == -1)
        return std::nullopt;
    return row ? int(row->integer(QStringLiteral("in_use"))) : 0;
}

bool creditGuest(Operation &op, const QString &guest, Money deposit)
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
    if (!row) {
        op.fail(failText);
        return std::nullopt;
    }
    return row->money(QStringLiteral("预付款"));
}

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
        const Money share = total > 0 ? Money::fromCents(roundedQuotient(Wide(deposit.cents()) * prices[i].cents(), total))
                                      : Money();
        shares.append(share);
        given += share;
    }
    shares.append(deposit - given);
    return shares;
}

} // namespace stays
