#include "frontdesk/room_views/wlft_data.h"

#include "hotel/room_state.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/row.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <unordered_map>

namespace wlft {
namespace {

const QString kRoomColumn = QStringLiteral("fh");

QString roomKey(const QVariant &value)
{
    return text::trimSpaces(value.toString());
}

// Marks `code` on the days of [first, last] that fall in the 30 days from `start`.
void mark(QString &days, const QDate &start, const QDate &first, const QDate &last, QChar code)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return;
    const qint64 from = qMax<qint64>(0, start.daysTo(first));
    const qint64 to = qMin<qint64>(kDays - 1, start.daysTo(last));
    for (qint64 k = from; k <= to; ++k)
        days[int(k)] = code;
}

// The day of a moment given in seconds from the start's midnight, counted from the start
// (negative before it).
qint64 dayOfSecond(qint64 second)
{
    constexpr qint64 kDay = 24 * 3600;
    return second >= 0 ? second / kDay : -((-second + kDay - 1) / kDay);
}

} // namespace

std::optional<QDate> startDate(const QString &pickerText)
{
    const QDate date = QDate::fromString(pickerText, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString dayHeading(const QDate &day)
{
    return QString::number(day.day());
}

QString cells(const Room &room, const QDate &start)
{
    QString days(kDays, kFree);
    for (const Reservation &r : room.reservations)
        mark(days, start, r.arrival, r.departure, kReserved);
    // A stay overrides a reservation on the nights it covers.
    for (const Stay &s : room.stays) {
        if (s.nights > 0)
            mark(days, start, s.firstNight, s.firstNight.addDays(s.nights - 1), kOccupied);
    }
    return days;
}

Rooms readRooms(Transaction &t, const QDate &start)
{
    Rooms result;
    // Midnight after the last day: a row that starts before it can touch the range.
    const QDateTime from(start, QTime(0, 0));
    const QDateTime end(start.addDays(kDays), QTime(0, 0));
    std::unordered_map<QString, qsizetype, text::KeyHash> index;

    // The states left out are bound, so that the statement is prepared once per connection.
    const bool roomsRead = t.selectEach(
        QStringLiteral("SELECT 房间名称 FROM 客房信息表 WHERE 当前状态 NOT IN (?, ?) ORDER BY 房间名称"),
        {int(room_state::OutOfOrder), int(room_state::HouseUse)},
        [&](const QStringList &, QVector<QVariant> &values) { result.rooms.append(Room{roomKey(values[0]), {}, {}}); });
    if (!roomsRead) {
        result.rooms.clear();
        result.failure = t.failureReason();
        return result;
    }
    if (result.rooms.isEmpty())
        return result;
    index.reserve(size_t(result.rooms.size()));
    for (qsizetype i = 0; i < result.rooms.size(); ++i)
        index.emplace(result.rooms.at(i).name, i);

    // Days counted from the start by the database, as whole numbers: a date read as text or as
    // a date costs more than the rest of its row.
    const Dialect &dialect = t.dialect();
    const auto dayOf = [&dialect](const QString &column) { return dialect.daysBetween(QStringLiteral("?"), column); };
    // A stay priced by the day covers its nights from its check-in's date; any other its planned
    // hours, the dates from its check-in to its last planned second, counted here from the
    // check-in's second after the start.
    const bool staysRead = t.selectEach(
        QStringLiteral("SELECT 房间名称, %1, 预住天数, CASE WHEN 记价方式 IS NULL OR TRIM(记价方式) = '1' THEN NULL ELSE %2 END"
                       " FROM 客房客人入住表 WHERE 入住时间 < ?")
            .arg(dayOf(QStringLiteral("入住时间")), dialect.secondsBetween(QStringLiteral("?"), QStringLiteral("入住时间"))),
        {from, from, end},
        [&](const QStringList &, QVector<QVariant> &values) {
            const auto at = index.find(roomKey(values[0]));
            if (at == index.end() || values[1].isNull() || values[2].isNull())
                return;
            const int planned = int(wholeNumberOf(values[2]));
            Stay stay{start.addDays(wholeNumberOf(values[1])), planned};
            if (!values[3].isNull()) {
                const qint64 checkIn = wholeNumberOf(values[3]);
                stay.nights = planned <= 0 ? 0 : int(dayOfSecond(checkIn + qint64(planned) * 3600 - 1) - dayOfSecond(checkIn)) + 1;
            }
            result.rooms[at->second].stays.append(stay);
        });
    const bool reservationsRead = staysRead
        && t.selectEach(QStringLiteral("SELECT fjh, %1, %2 FROM u_kfydb WHERE ksrq < ? AND jcrq >= ?")
                            .arg(dayOf(QStringLiteral("ksrq")), dayOf(QStringLiteral("jcrq"))),
                        {from, from, end, from},
                        [&](const QStringList &, QVector<QVariant> &values) {
                            const auto at = index.find(roomKey(values[0]));
                            if (at == index.end() || values[1].isNull() || values[2].isNull())
                                return;
                            result.rooms[at->second].reservations.append(
                                Reservation{start.addDays(wholeNumberOf(values[1])), start.addDays(wholeNumberOf(values[2]))});
                        });
    if (!reservationsRead) {
        result.rooms.clear();
        result.failure = t.failureReason();
    }
    return result;
}

QString dayColumn(int day)
{
    return QStringLiteral("d") + QString::number(day);
}

const dw::Definition &d_wlft()
{
    static const dw::Definition d = [] {
        dw::Definition def(QStringLiteral("d_wlft"));
        def.column(dw::Column(kRoomColumn).heading(QStringLiteral("房间号")).width(64));
        for (int k = 1; k <= kDays; ++k) {
            def.column(dw::Column(dayColumn(k))
                           .heading(QStringLiteral("D") + QString::number(k))
                           .width(28)
                           .align(Qt::AlignCenter));
        }
        dw::PrintSpec printing;
        printing.documentName = QStringLiteral("未来房态图");
        printing.landscape = true;
        def.print(printing);
        return def;
    }();
    return d;
}

void fill(dw::DataStore &grid, const QList<Room> &rooms, const QDate &start)
{
    // One value per code, its text seen where the code lies: a cell copies neither a string nor
    // a count of its users.
    static const QVariant freeCell{QString::fromRawData(&kFree, 1)};
    static const QVariant occupiedCell{QString::fromRawData(&kOccupied, 1)};
    static const QVariant reservedCell{QString::fromRawData(&kReserved, 1)};
    const auto codeValue = [](QChar code) -> const QVariant & {
        return code == kOccupied ? occupiedCell : code == kReserved ? reservedCell : freeCell;
    };
    // The rows are announced once, when all are in.
    const dw::DataStore::Filling filling(grid);
    grid.reset();
    for (int k = 1; k <= kDays; ++k)
        grid.setHeading(dayColumn(k), dayHeading(start.addDays(k - 1)));
    for (const Room &room : rooms) {
        // A row of free days, then the room and the days covered.
        QVector<QVariant> values(1 + kDays, freeCell);
        values[0] = QVariant(room.name);
        const QString codes = cells(room, start);
        for (int k = 0; k < kDays; ++k) {
            if (codes.at(k) != kFree)
                values[k + 1] = codeValue(codes.at(k));
        }
        grid.appendRow(std::move(values));
    }
}

} // namespace wlft
