// A group check-in on a generated hotel of 2,000 rooms and 100,000 past stays, on SQLite and on
// PostgreSQL: (a) 自动选房 choosing 100 vacant rooms of one type for the main guest's basket, and
// (b) completing the check-in of a 100-room basket with a cash deposit. Each against its least SQL
// (set-based: the rooms held, the basket rows, the stays and the rooms' states each in one
// statement for all rooms).
//
//     bench_group_checkin [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_support.h"
#include "cases.h"
#include "frontdesk/check_in/auto_rooms_data.h"
#include "frontdesk/check_in/check_in_data.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "platform/dialect.h"
#include "platform/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

namespace {

using bench::insertRows;
using bench::out;

using bench_hotel::bedsOf;
using bench_hotel::roomName;
using bench_hotel::typeName;
using bench_hotel::typeOf;

constexpr int kGroupRooms = 100;
constexpr int kChosenType = 3;     // the type 自动选房 chooses from
constexpr int kOtherBaskets = 20;  // rooms of that type standing in another group's basket
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const QString kStayType = QStringLiteral("标准入住");  // settings row 3: priced by 价格一
const QString kGroup = QStringLiteral("T000001");      // the main guest choosing rooms
const QString kCompleting = QStringLiteral("T000002"); // the main guest whose basket is completed
const QString kOtherGroup = QStringLiteral("T000003");
const Money kDeposit = Money::fromYuan(1000);

// Three rooms in ten are let, spread over every type.
int stateOf(int room)
{
    return (room / 10) % 10 < 3 ? room_state::Occupied : room_state::Vacant;
}

int listPrice(int room)
{
    return 100 + 20 * typeOf(room);
}

// The rooms of the completed basket: the first vacant rooms of the other types.
QList<int> completedRooms()
{
    QList<int> rooms;
    for (int room = 0; room < bench_hotel::roomCount() && rooms.size() < kGroupRooms; ++room) {
        if (stateOf(room) == room_state::Vacant && typeOf(room) != kChosenType)
            rooms << room;
    }
    return rooms;
}

// The hotel with the three main guests, the terminal's shift, every other room reserved a month
// ahead (so that each candidate's reservations are read and none conflicts), and rooms of the
// chosen type in another group's basket.
bool generateHotel(Transaction &t)
{
    if (!bench_hotel::generate(t, stateOf))
        return false;
    const QDateTime ahead(QDate::currentDate().addDays(30), QTime(14, 0));
    QList<int> others;
    for (int room = 0; room < bench_hotel::roomCount() && others.size() < kOtherBaskets; ++room) {
        if (stateOf(room) == room_state::Vacant && typeOf(room) == kChosenType && room % 3 == 0)
            others << room;
    }
    return t.execute(QStringLiteral("UPDATE 系统设置表 SET 字串值200 = ? WHERE 编号 = 3"), {kStayType})
        && insertRows(t, QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 离开, 客人类型, 预付款, csyfk)"), 6, 3,
                      [](int i) {
                          return QVariantList{QStringLiteral("T%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                                              QStringLiteral("团队%1").arg(i + 1), 3, kStayType, 0, 0};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ksrq, jcrq, ts)"), 6, bench_hotel::roomCount() / 2,
                      [&](int k) {
                          return QVariantList{roomName(2 * k), QStringLiteral("R%1").arg(k), QStringLiteral("订房%1").arg(k), ahead,
                                              ahead.addDays(2), 2};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 入住临时表 (房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, krbh)"),
                      9, int(others.size()),
                      [&](int k) {
                          const int room = others[k];
                          return QVariantList{roomName(room), typeName(typeOf(room)), 1, listPrice(room), 100, QString(),
                                              bedsOf(room), QStringLiteral("1"), kOtherGroup};
                      })
        && t.execute(QStringLiteral("INSERT INTO u_zbyb (zdh, zby) VALUES (?, ?)"), {kDesk, kClerk}) && t.commit();
}

// --- (a) the choice ------------------------------------------------------------------------------

auto_rooms::Request choiceRequest()
{
    auto_rooms::Request r;
    r.guest = kGroup;
    r.stayType = kStayType;
    r.days = QStringLiteral("2");
    r.discount = QStringLiteral("90%");
    r.type = typeName(kChosenType);
    r.count = QString::number(kGroupRooms);
    return r;
}

// Whether a reservation of the room `room` (a column) shares a day with ?..? (last, first).
QString reservedSql(const Dialect &sql, const QString &room)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM u_kfydb WHERE fjh = %3 AND %1 <= %2 AND %1 <= ? AND %2 >= ?)")
        .arg(sql.dateText(QStringLiteral("ksrq")), sql.dateText(QStringLiteral("jcrq")), room);
}

// The least SQL of the choice, in one transaction: one read of the time, the stay type's
// settings row and the type's price; the first kGroupRooms candidates (vacant, of the type, in
// no basket, reserved on none of the days) held at once; their basket rows in one insert.
bool leastChoice(bench::BareSql &sql)
{
    const QString type = typeName(kChosenType);
    sql.begin();
    const QVariantList read = sql.row(QStringLiteral("SELECT %1, (SELECT 价格一 FROM 客房规格表 WHERE 规格名称 = ?), "
                                                     "(SELECT MIN(编号) FROM 系统设置表 WHERE TRIM(字串值200) = ? AND 编号 >= 3 AND 编号 <= 10) "
                                                     "FROM 系统设置表 WHERE 编号 = 1")
                                          .arg(sql.dialect().now()),
                                      {type, kStayType});
    sql.check(read.size() == 3 && !read.value(2).isNull());
    const QDate today = Dialect::toDateTime(read.value(0)).date();
    const QString price = Money::fromCents(qRound64(read.value(1).toDouble() * 2 * 90)).toSql();
    const QList<QVariantList> held = sql.rows(
        QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 IN (SELECT r.房间名称 FROM 客房信息表 r WHERE r.当前状态 = 0 "
                       "AND r.规格名称 = ? AND NOT EXISTS (SELECT 1 FROM 入住临时表 b WHERE b.房间名称 = r.房间名称) AND NOT %1 "
                       "ORDER BY r.房间名称 LIMIT %2) AND %3 RETURNING 房间名称, 床位数")
            .arg(reservedSql(sql.dialect(), QStringLiteral("r.房间名称")))
            .arg(kGroupRooms)
            .arg(QStringLiteral("当前状态 IN (0, 5)")),  // still lettable: vacant or partly occupied
        {type, today.addDays(1).toString(Qt::ISODate), today.toString(Qt::ISODate)});
    if (held.size() != kGroupRooms)
        return sql.fail();
    QVariantList rows;
    for (const QVariantList &room : held)
        rows << room.value(0) << type << price << std::max(room.value(1).toInt(), 1) << kGroup;
    sql.change(QStringLiteral("INSERT INTO 入住临时表 (房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, krbh, yd) VALUES ")
                   + QStringList(held.size(), QStringLiteral("(?, ?, 2, ?, 90, '', ?, '1', ?, '0')")).join(QStringLiteral(", ")),
               rows);
    return sql.commit();
}

// --- (b) the completion --------------------------------------------------------------------------

// The basket of kCompleting as the group window leaves it, the rooms vacant and nobody's stay.
bool restoreCompletion(Transaction &t, const QList<int> &rooms)
{
    QStringList names;
    for (int room : rooms)
        names << roomName(room);
    const QString inList = QStringLiteral("'") + names.join(QStringLiteral("','")) + QStringLiteral("'");
    return t.execute(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ?"), {kCompleting})
        && t.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 0 WHERE 房间名称 IN (%1)").arg(inList))
        && t.execute(QStringLiteral("DELETE FROM 入住临时表 WHERE krbh = ?"), {kCompleting})
        && insertRows(t, QStringLiteral("INSERT INTO 入住临时表 (房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, krbh)"),
                      9, int(rooms.size()),
                      [&](int k) {
                          const int room = rooms[k];
                          return QVariantList{roomName(room), typeName(typeOf(room)), 2, 2 * listPrice(room), 100, QString(),
                                              bedsOf(room), QStringLiteral("1"), kCompleting};
                      })
        && t.commit();
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    bool restored = true;

    // (a) Every run starts from the same baskets: kGroup's is emptied before it.
    const auto_rooms::Request request = choiceRequest();
    cases::Sides choice;
    choice.restore = [&] {
        restored = sqlca.execute(QStringLiteral("DELETE FROM 入住临时表 WHERE krbh = ?"), {kGroup}) && sqlca.commit() && restored;
    };
    choice.program = [&] { return auto_rooms::choose(request).kind == auto_rooms::Outcome::Kind::Chosen; };
    choice.least = leastChoice;
    choice.written = [&](const cases::Run &) {
        return cases::rowTexts(sqlca, QStringLiteral("SELECT 房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, yd "
                                                     "FROM 入住临时表 WHERE krbh = ?"),
                               {kGroup});
    };
    cases::Result chosen = cases::againstLeastSql(sqlca, rounds, choice);
    chosen.allDone = chosen.allDone && restored;
    cases::report(backend.name, QStringLiteral("choose() 100 rooms"), chosen);
    choice.restore();

    // (b) Every run completes the same basket from the same rooms, the account, its deposit rows
    // and the desk's shift sums as before the first.
    const QList<int> rooms = completedRooms();
    check_in::Request completion;
    completion.guest = kCompleting;
    completion.shownName = QStringLiteral("团队2");
    completion.deposit = kDeposit;
    completion.paidBy = cash_journal::PaidBy::Cash;
    cases::Sides complete;
    complete.restore = [&] {
        restored = sqlca.execute(QStringLiteral("UPDATE 客人信息表 SET 预付款 = 0, csyfk = 0, 离开 = 3 WHERE 客人编号 = ?"), {kCompleting})
                   && sqlca.execute(QStringLiteral("DELETE FROM jd_yjb WHERE krbh = ?"), {kCompleting})
                   && sqlca.execute(QStringLiteral("DELETE FROM 期内发生明细表 WHERE 客人编号 = ?"), {kCompleting})
                   && sqlca.execute(QStringLiteral("UPDATE u_zbyb SET qyf = 0 WHERE zdh = ?"), {kDesk}) && restoreCompletion(sqlca, rooms)
                   && restored;
    };
    complete.program = [&] { return check_in::completeCheckIn(completion).kind == check_in::Outcome::Kind::Done; };
    complete.least = [](bench::BareSql &sql) { return cases::leastCheckIn(sql, kCompleting, kDeposit); };
    complete.written = [&](const cases::Run &) {
        return cases::rowTexts(sqlca, QStringLiteral("SELECT 'stay', 房间名称, 床位数, 床位使用数, 姓名, 入住处理服务员, 预住天数, 折扣, 预定价格, "
                                                     "记价方式, 入住说明, 预付款, sfbm FROM 客房客人入住表 WHERE 客人编号 = ?"),
                               {kCompleting})
               + cases::rowTexts(sqlca, QStringLiteral("SELECT 'room', r.房间名称, r.当前状态 FROM 客房信息表 r JOIN 客房客人入住表 s "
                                                       "ON s.房间名称 = r.房间名称 WHERE s.客人编号 = ?"),
                                 {kCompleting})
               + cases::rowTexts(sqlca, QStringLiteral("SELECT 'account', 预付款, csyfk, 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kCompleting})
               + cases::rowTexts(sqlca, QStringLiteral("SELECT 'deposit', xm, fjh, je, czr, sm FROM jd_yjb WHERE krbh = ?"), {kCompleting})
               + cases::rowTexts(sqlca, QStringLiteral("SELECT 'journal', 姓名, 房间名称, 预付款, 营业款, 操作人员, zdh FROM 期内发生明细表 "
                                                       "WHERE 客人编号 = ?"),
                                 {kCompleting})
               + cases::rowTexts(sqlca, QStringLiteral("SELECT 'shift', qyf, qyy FROM u_zbyb WHERE zdh = ?"), {kDesk})
               + cases::rowTexts(sqlca, QStringLiteral("SELECT 'basket', COUNT(*) FROM 入住临时表 WHERE krbh = ?"), {kCompleting});
    };
    restored = true;
    cases::Result completed = cases::againstLeastSql(sqlca, rounds, complete);
    completed.allDone = completed.allDone && restored;
    cases::report(backend.name, QStringLiteral("completeCheckIn() 100"), completed);
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 9);
    const bench::Workspace work;
    session::logIn(kClerk, QStringLiteral("前台"), QString(), QDateTime::currentDateTime());
    session::setTerminal(kDesk);
    session::setFrontDesk(kClerk, QDateTime::currentDateTime());

    out() << "A group check-in: " << kGroupRooms << " rooms chosen by 自动选房 and a " << kGroupRooms
          << "-room basket completed with a cash deposit, " << bench_hotel::roomCount() << " rooms, " << bench_hotel::historyStays()
          << " history rows, median of " << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return bench::failureSaid() ? 1 : 0;
}
