#include "frontdesk/room_views/ftcx_data.h"

#include "hotel/room_state.h"
#include "platform/dw_store.h"
#include "platform/report_span.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <unordered_map>

#include <utility>

namespace ftcx {

namespace {

using room_state::codeText;

// Filter item -> stored code, in the list's order.
const QVector<std::pair<QString, QString>> &choices()
{
    static const QVector<std::pair<QString, QString>> list{
        {QStringLiteral("VC"), codeText(room_state::Vacant)},
        {QStringLiteral("VD"), codeText(room_state::ToClean)},
        {QStringLiteral("OC"), codeText(room_state::Occupied)},
        {QStringLiteral("OD"), kOccupiedDirty},
        {QStringLiteral("HU"), codeText(room_state::HouseUse)},
        {QStringLiteral("OO"), codeText(room_state::OutOfOrder)},
    };
    return list;
}

dw::CodeTable statusCodes()
{
    return dw::CodeTable{
        {codeText(room_state::Vacant), QStringLiteral("VC")},
        {codeText(room_state::Occupied), QStringLiteral("OC")},
        {codeText(room_state::ToClean), QStringLiteral("VD")},
        {codeText(room_state::Held), QStringLiteral("预留")},
        {codeText(room_state::OutOfOrder), QStringLiteral("OO")},
        {codeText(room_state::PartlyOccupied), QStringLiteral("未满")},
        {codeText(room_state::HouseUse), QStringLiteral("HU")},
        {kOccupiedDirty, QStringLiteral("OD")},
    };
}

// The rooms in number order with their state and clean flag.
const QString kRooms = QStringLiteral("SELECT 房间名称, 规格名称, 当前状态, 清洁 FROM 客房信息表 ORDER BY 房间名称");

// A guest is shown only where the one-row read of the room finds exactly one row: a shared room,
// or two departures at the same latest time, leave the cells empty. The stays: room, guest,
// name, arrival.
const QString kStays = QStringLiteral("SELECT 房间名称, 客人编号, 姓名, 入住时间 FROM 客房客人入住表");

// The departures at the latest time of each room to clean: room, guest, name, arrival,
// departure. The latest departure is read from the end of the room's index, not from all its
// departures.
QString lastDeparturesSql()
{
    return QStringLiteral(
               "SELECT h.房间名称, h.客人编号, h.姓名, h.入住时间, h.退房时间"
               " FROM 客房信息表 c JOIN 客房客人入住历史表 h ON h.房间名称 = c.房间名称"
               " WHERE c.当前状态 = %1"
               " AND h.退房时间 = (SELECT MAX(x.退房时间) FROM 客房客人入住历史表 x WHERE x.房间名称 = c.房间名称)")
        .arg(room_state::ToClean);
}

// The rooms, and the guests of the occupied rooms and the rooms to clean, read apart (a join
// has the embedded database index the guests anew at every read) and joined by room. A room
// read twice keeps no guest (an empty row): counting the rows here costs less than grouping them.
using Guests = std::unordered_map<QString, QVector<QVariant>, text::KeyHash>;
struct Rooms {
    QList<QVector<QVariant>> rooms;
    Guests stays;
    Guests departures;
};

bool readRooms(Transaction &t, Rooms &read)
{
    const auto byRoom = [](Guests &guests) {
        return [&guests](const QStringList &, QVector<QVariant> &v) {
            if (const auto [at, added] = guests.try_emplace(v.at(0).toString(), std::move(v)); !added)
                at->second.clear();
        };
    };
    return t.selectEach(kRooms, {}, [&](const QStringList &, QVector<QVariant> &v) { read.rooms.append(std::move(v)); })
           && t.selectEach(kStays, {}, byRoom(read.stays))
           && t.selectEach(lastDeparturesSql(), {}, byRoom(read.departures));
}

} // namespace

const dw::Definition &d_ftcx()
{
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_ftcx"))
            .text(QStringLiteral("t_1"), QStringLiteral("房态表"))
            .text(QStringLiteral("t_2"), QStringLiteral("报表时间:"))
            .column(dw::Column(QStringLiteral("fjh")).heading(QStringLiteral("房间号")).width(80))
            .column(dw::Column(QStringLiteral("gg")).heading(QStringLiteral("规格")).width(100))
            .column(dw::Column(QStringLiteral("state")).heading(QStringLiteral("房态")).width(60).codeTable(statusCodes()))
            .column(dw::Column(QStringLiteral("krbh")).heading(QStringLiteral("客人编号")).width(110))
            .column(dw::Column(QStringLiteral("krxm")).heading(QStringLiteral("客人姓名")).width(100))
            .column(dw::Column(QStringLiteral("rzsj"), dw::Type::DateTime)
                        .heading(QStringLiteral("入住时间"))
                        .display(QStringLiteral("yy-mm-dd hh:mm"))
                        .width(120))
            .column(dw::Column(QStringLiteral("tfsj"), dw::Type::DateTime).heading(QStringLiteral("退房时间")).width(150));
    return d;
}

QStringList filterItems()
{
    QStringList items;
    for (const auto &choice : choices())
        items << choice.first;
    return items;
}

dw::Predicate filterFor(const QString &item)
{
    for (const auto &choice : choices()) {
        if (choice.first == item)
            return dw::where(QStringLiteral("state"), dw::Op::Eq, choice.second);
    }
    return {};
}

QString title(const QString &hotelName)
{
    return hotelName + QStringLiteral("房态表");
}

QString reportTime(const QDateTime &at)
{
    return reports::reportTimeText(at);
}

int fill(dw::DataStore &store, Transaction &t, const QString &hotelName, const QDateTime &builtAt)
{
    const dw::DataStore::Filling filling(store);
    // The read replaces every row, filtered ones too. A header text is set only when it changes,
    // so a refill in the same minute lays out nothing.
    store.setFilter({});
    for (const auto &[name, text] : {std::pair{QStringLiteral("t_1"), title(hotelName)},
                                     std::pair{QStringLiteral("t_2"), reportTime(builtAt)}}) {
        if (store.text(name) != text)
            store.setText(name, text);
    }
    store.reset();
    Rooms read;
    if (!t.readTogether([&] { return readRooms(t, read); }))
        return -1;
    const auto index = [&](const char *column) { return store.columnNumber(QLatin1String(column)) - 1; };
    const int fjh = index("fjh"), gg = index("gg"), state = index("state"), krbh = index("krbh"), krxm = index("krxm"),
              rzsj = index("rzsj"), tfsj = index("tfsj");
    const qsizetype columns = store.definition().columns().size();
    for (QVector<QVariant> &room : read.rooms) {
        QVector<QVariant> row(columns);
        if (!room.at(2).isNull()) {
            const qint64 code = room.at(2).toLongLong();
            const bool dirty = code == room_state::Occupied && room.at(3).toString() == QStringLiteral("否");
            row[state] = dirty ? kOccupiedDirty : QString::number(code);
            // The guest now in an occupied room, the last one of a room to clean.
            const bool withGuest = code == room_state::Occupied || code == room_state::ToClean;
            const Guests &guests = code == room_state::Occupied ? read.stays : read.departures;
            if (const auto found = withGuest ? guests.find(room.at(0).toString()) : guests.end();
                found != guests.end() && !found->second.isEmpty()) {
                const QVector<QVariant> &guest = found->second;
                row[krbh] = guest.at(1);
                row[krxm] = guest.at(2);
                row[rzsj] = guest.at(3);
                if (guest.size() > 4)
                    row[tfsj] = guest.at(4);
            }
        }
        row[fjh] = std::move(room[0]);
        row[gg] = std::move(room[1]);
        store.appendRow(std::move(row));
    }
    // The rows stand as read: nothing to save.
    store.resetUpdate();
    return store.rowCount();
}

} // namespace ftcx
