/*
 * Runs the reads behind the room-change windows and turns rows into structs, trimming room and
 * type names. Both forms of stayToMove() build their result with stayFrom() and takeAccount(): one
 * reads the room's type and the account itself, the other is handed those rows and also reads what
 * concerns the target room. None can mean no stay or a failed read, so a caller has to test
 * t.sqlcode right after the call, before another statement replaces it.
 */
#include "frontdesk/room_change/room_change_data.h"

#include "hotel/room_state.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace room_change {

namespace {

// `known` separates a missing type from a stored one: no room row or a null 规格名称 gives false, a
// stored empty text gives true with an empty name.
struct RoomType {
    QString name;
    bool known = false;
};

RoomType typeIn(const std::optional<Row> &row)
{
    if (!row || row->isNull(QStringLiteral("规格名称")))
        return RoomType{};
    return RoomType{text::trimSpaces(row->text(QStringLiteral("规格名称"))), true};
}

// None means that the read failed. A room without a row is a successful read and comes back as a
// RoomType with `known` false.
std::optional<RoomType> typeOf(Transaction &t, const QString &room)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 规格名称 FROM 客房信息表 WHERE 房间名称 = ?"), {room});
    if (t.sqlcode < 0)
        return std::nullopt;
    return typeIn(row);
}

// Made on first use: the globals of different files are made in no fixed order.
const QString &stayRowColumns()
{
    static const QString columns = stay_history::StayCopy::kColumns + QStringLiteral(", sfbm, ys_flag, ystf_flag");
    return columns;
}

// The stay row of stayToMove, its room's type and the account left to add.
StayToMove stayFrom(const Row &row)
{
    StayToMove found;
    found.stay = stay_history::StayCopy::fromRow(row);
    found.privacy = row.text(QStringLiteral("sfbm"));
    // An invalid QVariant stands for null, so that a null mark stays distinct from an empty text
    // when the moved stay is inserted.
    found.auditMark = row.isNull(QStringLiteral("ys_flag")) ? QVariant() : QVariant(row.text(QStringLiteral("ys_flag")));
    found.releaseMark = row.isNull(QStringLiteral("ystf_flag")) ? QVariant() : QVariant(row.text(QStringLiteral("ystf_flag")));
    return found;
}

std::optional<StayToMove> stayRow(Transaction &t, const QString &guest, const QString &room)
{
    const auto row = t.selectOne(QStringLiteral("SELECT ") + stayRowColumns() + QStringLiteral(" FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"),
                                 {guest, text::trimSpaces(room)});
    if (!row)
        return std::nullopt;
    return stayFrom(*row);
}

void takeAccount(StayToMove &found, const std::optional<Row> &account)
{
    if (!account)
        return;
    found.stayType = text::trimSpaces(account->text(QStringLiteral("客人类型")));
    found.category = text::trimSpaces(account->text(QStringLiteral("客人类别")));
}

} // namespace

QList<GuestRoom> guestRooms(Transaction &t, const QString &guest)
{
    QList<GuestRoom> rooms;
    // The left join keeps a stay whose room has no 客房信息表 row, so it is still listed, with an empty
    // type.
    const QList<Row> rows = t.select(QStringLiteral("SELECT s.房间名称, s.床位使用数, r.规格名称 FROM 客房客人入住表 s "
                                                    "LEFT JOIN 客房信息表 r ON r.房间名称 = s.房间名称 "
                                                    "WHERE s.客人编号 = ? ORDER BY s.房间名称"),
                                     {guest});
    for (const Row &row : rows)
        rooms.append({text::trimSpaces(row.text(QStringLiteral("房间名称"))), int(row.integer(QStringLiteral("床位使用数"))),
                      text::trimSpaces(row.text(QStringLiteral("规格名称")))});
    return rooms;
}

QList<VacantRoom> vacantRooms(Transaction &t)
{
    QList<VacantRoom> rooms;
    const QList<Row> rows = t.select(
        QStringLiteral("SELECT 房间名称, 规格名称, 床位数 FROM 客房信息表 WHERE 当前状态 = ? ORDER BY 房间名称"),
        {int(room_state::Vacant)});
    for (const Row &row : rows)
        rooms.append({text::trimSpaces(row.text(QStringLiteral("房间名称"))), text::trimSpaces(row.text(QStringLiteral("规格名称"))),
                      int(row.integer(QStringLiteral("床位数")))});
    return rooms;
}

std::optional<StayToMove> stayToMove(Transaction &t, const QString &guest, const QString &room)
{
    std::optional<StayToMove> found = stayRow(t, guest, room);
    if (!found)
        return std::nullopt;
    const std::optional<RoomType> type = typeOf(t, found->stay.room);
    if (!type)
        return std::nullopt;
    found->roomType = type->name;
    found->roomTypeKnown = type->known;
    const auto account = t.selectOne(QStringLiteral("SELECT 客人类型, 客人类别 FROM 客人信息表 WHERE 客人编号 = ?"), {guest});
    // A failed account read drops the stay already found. A guest without an account row passes,
    // with stayType and category left empty.
    if (t.sqlcode < 0)
        return std::nullopt;
    takeAccount(*found, account);
    return found;
}

std::optional<StayToMove> stayToMove(Transaction &t, const QString &guest, const QString &room, const std::optional<Row> &roomRow,
                                     const std::optional<Row> &accountRow, const QString &newRoom, ReadWithStay &with)
{
    // Each use fills %1 in two places: 规格名称 gives a subquery named 新房规格名称, 床位数 one named 新房床位数. A
    // subquery without a row yields null, so a missing new room does not hide the stay.
    const QString ofNewRoom = QStringLiteral("(SELECT n.%1 FROM 客房信息表 n WHERE n.房间名称 = ?) AS 新房%1");
    // The values follow the order of the question marks: the new room for its type and its beds,
    // the guest for the deposits, guest and new room for the open charges, then guest and old room
    // for the stay itself.
    const auto row = t.selectOne(
        QStringLiteral("SELECT %1, %2, %3, (SELECT COUNT(*) FROM jd_yjb d WHERE d.krbh = ? AND d.fjh LIKE '%;%') AS 多房押金, "
                       "(SELECT COUNT(*) FROM 附加费用表 a WHERE a.客人编号 = ? AND a.房间名称 = ? AND a.结账 = 0) AS 新房未结 "
                       "FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?")
            .arg(stayRowColumns(), ofNewRoom.arg(QStringLiteral("规格名称")), ofNewRoom.arg(QStringLiteral("床位数"))),
        {newRoom, newRoom, guest, guest, newRoom, guest, text::trimSpaces(room)});
    if (!row)
        return std::nullopt;
    // Clears what an earlier call left: newTypeKnown is only ever set to true below, so an old
    // true would otherwise survive.
    with = {};
    if (!row->isNull(QStringLiteral("新房规格名称"))) {
        with.newType = text::trimSpaces(row->text(QStringLiteral("新房规格名称")));
        with.newTypeKnown = true;
    }
    with.newBeds = int(row->integer(QStringLiteral("新房床位数")));
    with.severalRoomDeposits = row->integer(QStringLiteral("多房押金")) > 0;
    with.openChargesThere = row->integer(QStringLiteral("新房未结")) > 0;
    std::optional<StayToMove> found = stayFrom(*row);
    const RoomType type = typeIn(roomRow);
    found->roomType = type.name;
    found->roomTypeKnown = type.known;
    takeAccount(*found, accountRow);
    return found;
}

std::optional<bool> changesType(Transaction &t, const QString &fromRoom, const QString &toRoom)
{
    const std::optional<RoomType> from = typeOf(t, text::trimSpaces(fromRoom));
    // The second read is skipped when the first failed, so t.sqlcode still tells of that failure.
    const std::optional<RoomType> to = from ? typeOf(t, text::trimSpaces(toRoom)) : std::nullopt;
    if (!from || !to)
        return std::nullopt;
    return from->known && to->known && from->name != to->name;
}

} // namespace room_change
