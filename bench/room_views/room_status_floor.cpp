#include "room_views/room_status_floor.h"

#include "bench_support.h"
#include "frontdesk/room_views/ftcx_data.h"
#include "hotel/room_state.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"

#include <QHash>
#include <QSet>

namespace room_status_floor {

namespace {

// A statement's `%1`… filled with the states it names: occupied, to clean, the shown code of an
// occupied room not yet cleaned.
QString withStates(const QString &sql)
{
    return QString(sql)
        .replace(QLatin1String("%1"), QString::number(room_state::Occupied))
        .replace(QLatin1String("%2"), QString::number(room_state::ToClean))
        .replace(QLatin1String("%3"), ftcx::kOccupiedDirty);
}

// The rooms as shown: room, type, state code (an occupied room not cleaned as its own code).
const QString kShownRooms = withStates(QStringLiteral(
    "SELECT 房间名称, 规格名称, CASE WHEN 当前状态 = %1 AND 清洁 = '否' THEN %3 ELSE 当前状态 END "
    "FROM 客房信息表 ORDER BY 房间名称"));

// The latest departure time of each room to clean, looked up once per room at the end of its
// index, and the departures at it.
const QString kLatestDepartures = withStates(QStringLiteral(
    "SELECT h.房间名称, h.客人编号, h.姓名, h.入住时间, h.退房时间 FROM "
    "(SELECT r.房间名称 AS room, (SELECT MAX(x.退房时间) FROM 客房客人入住历史表 x WHERE x.房间名称 = r.房间名称) AS last "
    "FROM 客房信息表 r WHERE r.当前状态 = %2) m "
    "JOIN 客房客人入住历史表 h ON h.房间名称 = m.room AND h.退房时间 = m.last"));

// One statement: each room with its only stay (no other guest in the room) when occupied, its
// only latest departure (no other departure of the room at that time) when to be cleaned.
const QString kJoined = withStates(QStringLiteral(
    "SELECT r.房间名称, r.规格名称, CASE WHEN r.当前状态 = %1 AND r.清洁 = '否' THEN %3 ELSE r.当前状态 END, "
    "COALESCE(s.客人编号, d.客人编号), COALESCE(s.姓名, d.姓名), COALESCE(s.入住时间, d.入住时间), d.退房时间 "
    "FROM 客房信息表 r "
    "LEFT JOIN 客房客人入住表 s ON r.当前状态 = %1 AND s.房间名称 = r.房间名称 "
    "AND NOT EXISTS (SELECT 1 FROM 客房客人入住表 o WHERE o.房间名称 = s.房间名称 AND o.客人编号 <> s.客人编号) "
    "LEFT JOIN 客房客人入住历史表 d ON r.当前状态 = %2 AND d.房间名称 = r.房间名称 "
    "AND d.退房时间 = (SELECT MAX(x.退房时间) FROM 客房客人入住历史表 x WHERE x.房间名称 = r.房间名称) "
    "AND NOT EXISTS (SELECT 1 FROM 客房客人入住历史表 o WHERE o.房间名称 = d.房间名称 AND o.退房时间 = d.退房时间 "
    "AND o.历史编号 <> d.历史编号) "
    "ORDER BY r.房间名称"));

// Every stay, the rooms shared found here.
const QString kAllStays = QStringLiteral("SELECT 房间名称, 客人编号, 姓名, 入住时间 FROM 客房客人入住表");

// The stays alone in their room, and the latest departures alone at their time.
const QString kOnlyStays = QStringLiteral(
    "SELECT s.房间名称, s.客人编号, s.姓名, s.入住时间 FROM 客房客人入住表 s "
    "WHERE NOT EXISTS (SELECT 1 FROM 客房客人入住表 o WHERE o.房间名称 = s.房间名称 AND o.客人编号 <> s.客人编号)");
const QString kOnlyLatestDepartures = withStates(QStringLiteral(
    "SELECT h.房间名称, h.客人编号, h.姓名, h.入住时间, h.退房时间 FROM "
    "(SELECT r.房间名称 AS room, (SELECT MAX(x.退房时间) FROM 客房客人入住历史表 x WHERE x.房间名称 = r.房间名称) AS last "
    "FROM 客房信息表 r WHERE r.当前状态 = %2) m "
    "JOIN 客房客人入住历史表 h ON h.房间名称 = m.room AND h.退房时间 = m.last "
    "WHERE NOT EXISTS (SELECT 1 FROM 客房客人入住历史表 o WHERE o.房间名称 = h.房间名称 AND o.退房时间 = h.退房时间 "
    "AND o.历史编号 <> h.历史编号)"));

using Guests = QHash<QString, QVariantList>;

// The guests by room (the room the first value); with `alone`, a room read twice keeps none.
Guests byRoom(QList<QVariantList> rows, bool alone)
{
    Guests guests;
    QSet<QString> shared;
    guests.reserve(rows.size());
    for (QVariantList &row : rows) {
        const QString room = row.at(0).toString();
        if (alone && (shared.contains(room) || guests.contains(room))) {
            guests.remove(room);
            shared.insert(room);
            continue;
        }
        guests.insert(room, std::move(row));
    }
    return guests;
}

// The shown rows of `rooms` with the guest of each occupied room from `stays`, of each room to
// clean from `departures`.
void merge(QList<QVariantList> &rooms, const Guests &stays, const Guests &departures, Rows &rows)
{
    rows.reserve(rows.size() + rooms.size());
    for (QVariantList &room : rooms) {
        const QString code = room.at(2).toString();
        const bool occupied = code == QString::number(room_state::Occupied) || code == ftcx::kOccupiedDirty;
        const Guests &guests = occupied ? stays : departures;
        QVariantList row{std::move(room[0]), std::move(room[1]), std::move(room[2]), {}, {}, {}, {}};
        if (occupied || code == QString::number(room_state::ToClean)) {
            if (const auto found = guests.constFind(row.at(0).toString()); found != guests.cend()) {
                for (int c = 1; c < found->size(); ++c)
                    row[2 + c] = found->at(c);
            }
        }
        rows << std::move(row);
    }
}

bool joined(QSqlDatabase &db, Rows &rows)
{
    bool ok = true;
    rows = bench::runBare(db, kJoined, {}, ok);
    return ok;
}

// Three reads merged here: the rooms, and the guests of `stays` and `departures`, counted here
// when `countHere`.
bool apart(QSqlDatabase &db, Rows &rows, const QString &stays, const QString &departures, bool countHere)
{
    bool ok = true;
    QList<QVariantList> rooms = bench::runBare(db, kShownRooms, {}, ok);
    const Guests staying = byRoom(bench::runBare(db, stays, {}, ok), countHere);
    const Guests leaving = byRoom(bench::runBare(db, departures, {}, ok), countHere);
    rows.clear();
    merge(rooms, staying, leaving, rows);
    return ok;
}

QString shown(const QVariant &value, bool dateTime)
{
    if (value.isNull())
        return QStringLiteral("<null>");
    return dateTime ? Dialect::toDateTime(value).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : value.toString();
}

const QStringList kColumns{QStringLiteral("fjh"),  QStringLiteral("gg"),   QStringLiteral("state"), QStringLiteral("krbh"),
                           QStringLiteral("krxm"), QStringLiteral("rzsj"), QStringLiteral("tfsj")};

bool isDateTime(qsizetype column)
{
    return column >= 5;
}

} // namespace

QList<Form> forms()
{
    return {
        {QStringLiteral("one joined statement"), joined},
        {QStringLiteral("three reads, guests counted here"),
         [](QSqlDatabase &db, Rows &rows) { return apart(db, rows, kAllStays, kLatestDepartures, true); }},
        {QStringLiteral("three reads, guests counted by the statements"),
         [](QSqlDatabase &db, Rows &rows) { return apart(db, rows, kOnlyStays, kOnlyLatestDepartures, false); }},
    };
}

QStringList texts(const Rows &rows)
{
    QStringList lines;
    for (const QVariantList &row : rows) {
        QStringList values;
        for (qsizetype c = 0; c < kColumns.size(); ++c)
            values << shown(row.value(c), isDateTime(c));
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

QStringList texts(const dw::DataStore &table)
{
    QStringList lines;
    for (int row = 1; row <= table.rowCount(); ++row) {
        QStringList values;
        for (qsizetype c = 0; c < kColumns.size(); ++c)
            values << shown(table.item(row, kColumns.at(c)), isDateTime(c));
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

} // namespace room_status_floor
