/*
 * Defines the editable room list and judges its edits against what is stored. rowsStored takes a
 * snapshot of names, states and use by u_id; deleteRefusal and saveRefusal answer from that
 * snapshot without touching the database. guard then repeats the use check inside the save's
 * operation, with the rooms locked and the counts read afresh. All three checks end in refusal, so
 * the early answer and the final one follow the same rules.
 */
#include "members/meeting_rooms/room_setup_data.h"

#include "members/meeting_rooms/room_state_data.h"
#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <algorithm>
#include <optional>

namespace room_setup {
namespace {

const QString kId = QStringLiteral("u_id");
const QString kName = QStringLiteral("hysmc");
const QString kState = QStringLiteral("state");
const QString kSaveFailed = QStringLiteral("保存数据不成功!");

const QString kOpenRentalsSql = QStringLiteral("SELECT COUNT(*) AS n FROM jd_hysjzb WHERE hysmc = ? AND state = ?");
const QString kBookingsSql = QStringLiteral("SELECT COUNT(*) AS n FROM jd_hysydb WHERE hysmc = ?");

// Rooms by name with the count of each, read outside any operation; empty when the read failed
// (the save's guard judges again).
QHash<QString, qint64> countsByRoom(Transaction &t, const QString &sql, const QVariantList &binds = {})
{
    // Rooms without rentals or bookings have no group in the result and so no entry here; readers
    // get 0 for them through QHash::value.
    QHash<QString, qint64> counts;
    for (const Row &row : t.select(sql, binds))
        counts.insert(row.text(kName), row.integer(QStringLiteral("n")));
    return counts;
}

// Step: locks the room's row (a room without a name has none to lock) and reads its use.
// Nothing when a statement failed (the operation says why).
std::optional<RoomUse> lockAndReadUse(Operation &op, const QString &room)
{
    // The lock comes before the counts. room_state::occupy locks the same row, so no rental can
    // start through it between this count and the end of the operation.
    if (!text::trimSpaces(room).isEmpty() && !room_state::lock(op, room))
        return std::nullopt;
    const auto rentals = op.selectOne(kOpenRentalsSql, {room, room_state::kOpenRental}, kSaveFailed);
    if (!rentals)
        return std::nullopt;
    const auto bookings = op.selectOne(kBookingsSql, {room}, kSaveFailed);
    if (!bookings)
        return std::nullopt;
    return RoomUse{rentals->integer(QStringLiteral("n")), bookings->integer(QStringLiteral("n"))};
}

} // namespace

// u_id is hidden but must stay selected: the update finds its row by it, and RoomRules matches
// edited rows to stored ones by it.
dw::Definition d_hyssz()
{
    return dw::Definition(QStringLiteral("d_hyssz"))
        .select(QStringLiteral("SELECT u_id, hysmc, jg, rnrs, state FROM jd_hysb"))
        .column(dw::Column(kId, dw::Type::Long).hidden())
        .column(dw::Column(kName).heading(QStringLiteral("会议室名称")).width(180).editable(36))
        .column(dw::Column(QStringLiteral("jg"), dw::Type::Decimal)
                    .heading(QStringLiteral("价格"))
                    .display(QStringLiteral("0.00"))
                    .width(90)
                    .editable())
        .column(dw::Column(QStringLiteral("rnrs"), dw::Type::Long).heading(QStringLiteral("容纳人数")).width(90).editable())
        .column(dw::Column(kState)
                    .heading(QStringLiteral("状态"))
                    .width(90)
                    .codeTable({{room_state::kFree, room_state::kFree},
                                {room_state::kInUse, room_state::kInUse},
                                {room_state::kClosed, room_state::kClosed}})
                    .editable())
        .updateTable(QStringLiteral("jd_hysb"), {kId}, kId);
}

QString duplicateNameRefusal(const QStringList &names)
{
    if (const auto repeat = text::firstRepeated(names))
        return QStringLiteral("会议室名称【%1】重复!").arg(repeat->name);
    return {};
}

QString rentedRefusal(const QString &room)
{
    return QStringLiteral("会议室【%1】有未结算的租用,不能改名或删除!").arg(text::trimSpaces(room));
}

QString bookedRefusal(const QString &room)
{
    return QStringLiteral("会议室【%1】有预定,不能改名或删除!").arg(text::trimSpaces(room));
}

QString rentedStateRefusal(const QString &room)
{
    return QStringLiteral("会议室【%1】有未结算的租用,不能改变状态!").arg(text::trimSpaces(room));
}

// Has to run after every read and every successful save; otherwise the later checks compare the
// rows with an outdated snapshot.
void RoomRules::rowsStored(Transaction &t, const dw::DataStore &list)
{
    const QHash<QString, qint64> rentals = countsByRoom(
        t, QStringLiteral("SELECT hysmc, COUNT(*) AS n FROM jd_hysjzb WHERE state = ? GROUP BY hysmc"), {room_state::kOpenRental});
    const QHash<QString, qint64> bookings = countsByRoom(t, QStringLiteral("SELECT hysmc, COUNT(*) AS n FROM jd_hysydb GROUP BY hysmc"));
    // Rebuilt from nothing, so that a room whose deletion was saved is not reported as missing
    // again.
    m_stored.clear();
    for (int row = 1; row <= list.rowCount(); ++row) {
        // A row added and never written has no key.
        if (const auto id = list.itemKey(row, kId)) {
            const QString name = list.itemString(row, kName);
            m_stored.insert(*id, {name, list.itemString(row, kState), {rentals.value(name), bookings.value(name)}});
        }
    }
}

// Judges the room under its stored name, since that is the name bookings and rentals carry, even
// if the row has been retyped meanwhile.
QString RoomRules::deleteRefusal(const dw::DataStore &list, int row) const
{
    const auto id = list.itemKey(row, kId);
    // A row that was added but not yet saved has nothing attached to it and may go.
    if (!id || !m_stored.contains(*id))
        return {};
    const Stored &stored = m_stored[*id];
    // A deletion is judged as a lost name, exactly as changes() treats a missing row.
    return refusal(stored.name, {*id, true, false}, stored.use);
}

// Checks run from the typed text to the stored use: a blank name first, then a repeated one, then
// the rooms in use. The first problem found is the one returned.
QString RoomRules::saveRefusal(const dw::DataStore &list) const
{
    QStringList names;
    for (int row = 1; row <= list.rowCount(); ++row) {
        if (text::trimSpaces(list.itemString(row, kName)).isEmpty()) {
            return kNameRequired;
        }
        names << list.itemString(row, kName);
    }
    if (const QString duplicate = duplicateNameRefusal(names); !duplicate.isEmpty())
        return duplicate;
    for (const Change &change : changes(list)) {
        const Stored &stored = m_stored[change.id];
        if (const QString reason = refusal(stored.name, change, stored.use); !reason.isEmpty())
            return reason;
    }
    return {};
}

// Must run before the list's own updates: it locks by the stored name, which the row loses once a
// rename is written. A room that another PC has renamed or deleted meanwhile fails at the lock.
bool RoomRules::guard(Operation &op, const dw::DataStore &list) const
{
    for (const Change &change : changes(list)) {
        const QString &room = m_stored[change.id].name;
        const auto use = lockAndReadUse(op, room);
        if (!use)
            return false;
        // Uses the counts just read, not those of the snapshot, so a rental or booking made since
        // the list was loaded still blocks the change.
        if (const QString reason = refusal(room, change, *use); !reason.isEmpty())
            return op.fail(reason);
    }
    return true;
}

// Compares the rows with the snapshot and returns the rooms that differ. With 1, 2 and 3 stored,
// and a list holding 1 unchanged and 3 renamed, the result is 2 (deleted) and 3 (renamed).
QList<RoomRules::Change> RoomRules::changes(const dw::DataStore &list) const
{
    QHash<qint64, Change> found;
    for (int row = 1; row <= list.rowCount(); ++row) {
        const auto id = list.itemKey(row, kId);
        if (!id || !m_stored.contains(*id))
            continue;
        const Stored &stored = m_stored[*id];
        // The comparison is exact, so adding a blank to a name counts as a rename.
        found.insert(*id, {*id, list.itemString(row, kName) != stored.name, list.itemString(row, kState) != stored.state});
    }
    QList<qint64> ids = m_stored.keys();
    // Hash keys come in no fixed order. Sorting them makes guard lock rooms by rising id, so two
    // saves at once do not wait for each other in a circle.
    std::sort(ids.begin(), ids.end());
    QList<Change> result;
    for (const qint64 id : std::as_const(ids)) {
        // A stored id without a row in the list falls back to the default, which marks it as
        // deleted.
        const Change change = found.value(id, {id, true, false});
        if (change.nameGone || change.stateChanged)
            result << change;
    }
    return result;
}

// An open rental blocks both kinds of change, a booking just the loss of the name. A room with no
// open rental and two bookings can be set to "停用" but not renamed.
QString RoomRules::refusal(const QString &room, const Change &change, const RoomUse &use)
{
    if (change.nameGone && use.openRentals > 0)
        return rentedRefusal(room);
    if (change.nameGone && use.bookings > 0)
        return bookedRefusal(room);
    if (change.stateChanged && use.openRentals > 0)
        return rentedStateRefusal(room);
    return {};
}

} // namespace room_setup
