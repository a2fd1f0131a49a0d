/*
 * Builds the benchmark hotel's rows by arithmetic on room, guest and stay indices, so the tables
 * agree with one another without any row being read back. The command line is read once, and every
 * count derives from that one stored size. The name, type and price functions depend on their
 * argument alone, so a stay and its room or guest get the same text wherever it is computed.
 * generate fills rooms first through addRooms, then guests, current stays and history, and commits
 * last.
 */
#include "bench_hotel.h"

#include "bench_support.h"
#include "hotel/room_state.h"

#include <QCoreApplication>

namespace bench_hotel {

namespace {

struct Size {
    int rooms = 2000;
    int history = 100000;
};

// The first occurrence of the option counts. With no value after it the fallback stands; text that
// is no number reads as 0 and is then raised to `least`.
int argument(const QStringList &arguments, const QString &name, int fallback, int least)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size())
        return fallback;
    return std::max(least, arguments.at(at + 1).toInt());
}

const Size &size()
{
    // Fixed at the first call for the rest of the process, so the application object must exist
    // before anything asks for a size.
    static const Size read = [] {
        Size s;
        const QStringList arguments = QCoreApplication::arguments();
        // At least 100 rooms keeps the number of departed guests above zero, which the history
        // takes a remainder by.
        s.rooms = argument(arguments, QStringLiteral("--rooms"), s.rooms, 100);
        s.history = argument(arguments, QStringLiteral("--history"), s.history, 0);
        return s;
    }();
    return read;
}

} // namespace

int roomCount()
{
    return size().rooms;
}

int floorCount()
{
    // Rounded up, so a part floor still gets its row: 2,000 rooms give 20 floors, 2,001 give 21.
    return (roomCount() + 99) / 100;
}

int guestCount()
{
    return 10 * roomCount();
}

int historyStays()
{
    return size().history;
}

QString roomName(int room)
{
    return QStringLiteral("%1%2").arg(room / 100 + 1).arg(room % 100, 3, 10, QLatin1Char('0'));
}

QString typeName(int type)
{
    return QStringLiteral("规格%1").arg(type);
}

QString floorName(int floor)
{
    return QStringLiteral("%1楼").arg(floor + 1);
}

QString guestNumber(int guest)
{
    return QStringLiteral("G%1").arg(guest, 6, 10, QLatin1Char('0'));
}

QString guestName(int guest)
{
    return QStringLiteral("客人%1").arg(guest);
}

int typeOf(int room)
{
    return room % kTypes;
}

// The cycles of 3 and of 10 types share no factor, so each type occurs with each bed count within
// 30 rooms.
int bedsOf(int room)
{
    return 1 + room % 3;
}

int listPrice(int type)
{
    return 100 + 20 * type;
}

int hourlyPrice(int type)
{
    return 30 + 5 * type;
}

bool addRooms(Transaction &t, const std::function<int(int room)> &stateOf)
{
    using bench::insertRows;
    return insertRows(t, QStringLiteral("INSERT INTO 客房规格表 (规格名称, 价格一, 价格四)"), 3, kTypes,
                      [](int i) { return QVariantList{typeName(i), listPrice(i), hourlyPrice(i)}; })
        && insertRows(t, QStringLiteral("INSERT INTO 房间楼层表 (楼层名称)"), 1, floorCount(),
                      [](int i) { return QVariantList{floorName(i)}; })
        && insertRows(t, QStringLiteral("INSERT INTO 客房信息表 (房间名称, 规格名称, 楼层名称, 当前状态, 床位数)"), 5, roomCount(),
                      [&](int i) {
                          return QVariantList{roomName(i), typeName(typeOf(i)), floorName(i / 100), stateOf(i), bedsOf(i)};
                      });
}

// `stateOf` is asked here and again in addRooms, so it must give the same answer for a room both
// times, or room states and stays disagree.
bool generate(Transaction &t, const std::function<int(int room)> &stateOf)
{
    using bench::insertRows;
    QList<int> held;
    QList<bool> inHouse(guestCount(), false);
    for (int room = 0; room < roomCount(); ++room) {
        if (room_state::heldByStay(stateOf(room))) {
            held << room;
            // Indexed by guest: guest and room share the number. Guests from roomCount() up stay
            // false and so count as departed.
            inHouse[room] = true;
        }
    }
    const int departed = guestCount() - roomCount();
    return addRooms(t, stateOf)
        && insertRows(t, QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 离开, 登记时间, 客人类型)"), 5, guestCount(),
                      [&](int i) {
                          return QVariantList{guestNumber(i), guestName(i), inHouse[i] ? 0 : 1, kNow.addDays(-2 - i % 400),
                                              QStringLiteral("散客")};
                      })
        && insertRows(t,
                      QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 床位数, 床位使用数, 预住天数, 预定价格, "
                                     "记价方式, 入住处理服务员)"),
                      10, int(held.size()),
                      [&](int k) {
                          const int room = held[k];
                          return QVariantList{roomName(room), guestNumber(room), guestName(room), kNow.addSecs(-60 * (room + 1)),
                                              bedsOf(room), bedsOf(room), 2, 2 * listPrice(typeOf(room)), QStringLiteral("1"),
                                              QStringLiteral("系统管理员")};
                      })
        && insertRows(t,
                      QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 规格名称, 客人编号, 姓名, 入住时间, 退房时间, 预住天数, 实住天数, "
                                     "预定价格, 应付价格, 已结账)"),
                      11, historyStays(),
                      [&](int i) {
                          const int room = i % roomCount();
                          // With 2,000 rooms, stay 18,000 comes back to guest 2000, and to room 0
                          // as stay 0 did, since `departed` is nine times the room count.
                          const int guest = roomCount() + i % departed;
                          // Widened before multiplying, as an int would overflow from 2,386,093
                          // stays on.
                          const QDateTime out = kNow.addSecs(-qint64(i + 1) * 900);
                          const int price = 2 * listPrice(typeOf(room));
                          return QVariantList{roomName(room), typeName(typeOf(room)), guestNumber(guest), guestName(guest),
                                              out.addDays(-2), out, 2, 2.0, price, price, 1};
                      })
        && t.commit();
}

} // namespace bench_hotel
