// Completing a check-in on a generated hotel of 2,000 rooms and 100,000 past stays, on SQLite
// and on PostgreSQL: one guest into 3 rooms with a cash deposit, against the bare SQL that runs
// the same reads and writes.
//
//     bench_check_in [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_support.h"
#include "frontdesk/check_in/check_in_data.h"
#include "frontdesk/check_in/stays_data.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

using bench::insertRows;
using bench::out;

constexpr int kRooms = 2000;
constexpr int kHistoryRows = 100000;
constexpr int kGuests = 20000;
constexpr int kRoomsPerCheckIn = 3;
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const QString kType = QStringLiteral("规格1");

QString roomName(int i)
{
    return QStringLiteral("%1%2").arg(i / 100 + 1).arg(i % 100, 3, 10, QLatin1Char('0'));
}

// Four rooms in ten are occupied, the others vacant; a guest account for every stay and many
// more, years of stay history, the terminal's shift.
bool generateHotel(Transaction &t)
{
    const QDateTime now = QDateTime(QDate(2026, 5, 10), QTime(12, 0, 0));
    const auto occupied = [](int i) { return i % 10 < 4; };
    return insertRows(t, QStringLiteral("INSERT INTO 客房规格表 (规格名称, 价格一)"), 2, 10,
                      [](int i) { return QVariantList{QStringLiteral("规格%1").arg(i), 100 + 20 * i}; })
        && insertRows(t, QStringLiteral("INSERT INTO 客房信息表 (房间名称, 规格名称, 当前状态, 床位数)"), 4, kRooms,
                      [&](int i) {
                          return QVariantList{roomName(i), QStringLiteral("规格%1").arg(i % 10),
                                              int(occupied(i) ? room_state::Occupied : room_state::Vacant), 1 + i % 3};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 离开, 预付款, csyfk)"), 5, kGuests,
                      [&](int i) {
                          return QVariantList{QStringLiteral("G%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("客人%1").arg(i),
                                              i < kRooms ? 0 : 1, 0, 0};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 床位数, 床位使用数, 记价方式)"), 7,
                      kRooms * 4 / 10, [&](int k) {
                          const int room = k / 4 * 10 + k % 4;
                          return QVariantList{roomName(room), QStringLiteral("G%1").arg(room, 6, 10, QLatin1Char('0')),
                                              QStringLiteral("客人%1").arg(room), now.addSecs(-60 * (k + 1)), 1 + room % 3,
                                              1 + room % 3, QStringLiteral("1")};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 客人编号, 入住时间, 退房时间)"), 4, kHistoryRows,
                      [&](int i) {
                          const QDateTime out = now.addSecs(-qint64(i + 1) * 900);
                          return QVariantList{roomName(i % kRooms), QStringLiteral("G%1").arg(i % kGuests, 6, 10, QLatin1Char('0')),
                                              out.addDays(-2), out};
                      })
        && t.execute(QStringLiteral("INSERT INTO u_zbyb (zdh, zby) VALUES (?, ?)"), {kDesk, kClerk}) && t.commit();
}

// Vacant rooms, handed out three at a time, and fresh guests with a basket of them.
class Baskets {
public:
    explicit Baskets(Transaction &t) : m_t(t) {}

    // A new registered guest with three vacant rooms in his basket; his number.
    QString next()
    {
        const QString guest = QStringLiteral("B%1").arg(++m_guests, 5, 10, QLatin1Char('0'));
        m_t.execute(QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 离开) VALUES (?, ?, 3)"), {guest, guest});
        for (int k = 0; k < kRoomsPerCheckIn; ++k) {
            while (m_room % 10 < 4)
                ++m_room;
            m_t.execute(QStringLiteral("INSERT INTO 入住临时表 (房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, krbh) "
                                       "VALUES (?, ?, 2, ?, 100, '', 1, '1', ?)"),
                        {roomName(m_room), kType, 200 + 50 * k, guest});
            ++m_room;
        }
        m_t.commit();
        return guest;
    }
    bool exhausted(int rounds) const { return (rounds * 2 + 2) * kRoomsPerCheckIn > kRooms * 6 / 10; }

private:
    Transaction &m_t;
    int m_guests = 0;
    int m_room = 0;
};

// The completion's statements through the driver alone, with the same values: the server time,
// the basket and the name, per room the claim, the beds, the once-per-room rule, the stay and
// the state, then the account, the deposit, the movement, the shift, the basket and the balance.
bool bareCompletion(Transaction &sqlca, const QString &guest)
{
    QSqlDatabase db = sqlca.database();
    bool ok = true;
    const auto run = [&](const QString &sql, const QVariantList &binds) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        ok = ok && query.prepare(sql);
        for (const QVariant &value : binds)
            query.addBindValue(value);
        ok = ok && query.exec();
        QList<QVariantList> rows;
        while (ok && query.next()) {
            QVariantList row;
            for (int c = 0; c < query.record().count(); ++c)
                row << query.value(c);
            rows << row;
        }
        return rows;
    };
    const QString now = Dialect::canonical(
        run(QStringLiteral("SELECT %1 FROM 系统设置表 WHERE 编号 = 1").arg(sqlca.dialect().now()), {}).value(0).value(0).toDateTime());
    ok = ok && db.transaction();
    const auto basket = run(QStringLiteral("SELECT 房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, krbh FROM 入住临时表 "
                                           "WHERE krbh = ? AND 房间名称 IS NOT NULL AND 房间名称 <> '' ORDER BY 房间名称"),
                            {guest});
    const QString name = run(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ?"), {guest}).value(0).value(0).toString();
    QStringList rooms;
    for (const QVariantList &row : basket) {
        const QString room = row.value(0).toString();
        rooms << room;
        run(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 = ? AND %1").arg(room_state::lettableSql()), {room});
        const auto beds = run(QStringLiteral("SELECT r.床位数, (SELECT COALESCE(SUM(s.床位使用数), 0) FROM 客房客人入住表 s "
                                             "WHERE s.房间名称 = r.房间名称) FROM 客房信息表 r WHERE r.房间名称 = ?"),
                              {room});
        run(QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM 客房客人入住表 WHERE 房间名称 = ? AND 客人编号 = ?) "
                           "OR EXISTS (SELECT 1 FROM 客房客人入住历史表 WHERE 房间名称 = ? AND 客人编号 = ?)"),
            {room, guest, room, guest});
        run(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, 入住时间, 预住天数, "
                           "折扣, 预定价格, 记价方式, 入住说明, 预付款, sfbm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {room, beds.value(0).value(0), row.value(6), guest, name, kClerk, now, row.value(2), row.value(4),
             row.value(3).toString(), row.value(7), row.value(5), QStringLiteral("300.00"), QStringLiteral("普通")});
        run(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ?"), {int(room_state::PartlyOccupied), room});
    }
    const QString deposit = QStringLiteral("900.00");
    run(QStringLiteral("UPDATE 客人信息表 SET 预付款 = round(预付款 + ?, 2), csyfk = round(csyfk + ?, 2), 离开 = 0 "
                       "WHERE 客人编号 = ? AND 离开 <> 1"),
        {deposit, deposit, guest});
    run(QStringLiteral("INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {guest, name, rooms.join(QLatin1Char(';')), deposit, now, kClerk, QStringLiteral("入住押金")});
    run(QStringLiteral("INSERT INTO 期内发生明细表 (客人编号, 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {guest, name, rooms.join(QLatin1Char(';')), deposit, QVariant(), now, kClerk});
    run(QStringLiteral("UPDATE u_zbyb SET qyf = round(qyf + ?, 2) WHERE zdh = ?"), {deposit, kDesk});
    run(QStringLiteral("DELETE FROM 入住临时表 WHERE krbh = ?"), {guest});
    run(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ? AND 离开 <> 1"), {guest});
    return db.commit() && ok;
}

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    Baskets baskets(sqlca);
    if (baskets.exhausted(rounds)) {
        out() << backend.name << ": too many rounds for the vacant rooms" << Qt::endl;
        sqlca.disconnect();
        return;
    }

    const auto complete = [&](const QString &guest) {
        check_in::Request request;
        request.guest = guest;
        request.deposit = Money::fromYuan(900);
        return check_in::completeCheckIn(request).kind == check_in::Outcome::Kind::Done;
    };
    QList<double> completionTimes, bareTimes;
    bool allDone = true;
    for (int round = -1; round < rounds; ++round) {  // round -1 warms up
        const QString first = baskets.next();
        QElapsedTimer timer;
        timer.start();
        allDone = complete(first) && allDone;
        const double completionMs = double(timer.nsecsElapsed()) / 1e6;
        const QString second = baskets.next();
        timer.restart();
        allDone = bareCompletion(sqlca, second) && allDone;
        const double bareMs = double(timer.nsecsElapsed()) / 1e6;
        if (round >= 0) {
            completionTimes << completionMs;
            bareTimes << bareMs;
        }
    }
    const double completionMs = median(completionTimes);
    const double bareMs = median(bareTimes);
    out() << QStringLiteral("%1: completion %2 ms, bare SQL %3 ms, ratio %4%5")
                 .arg(backend.name, -10)
                 .arg(completionMs, 0, 'f', 2)
                 .arg(bareMs, 0, 'f', 2)
                 .arg(completionMs / bareMs, 0, 'f', 2)
                 .arg(allDone ? QString() : QStringLiteral(" (a check-in did not complete!)"))
          << Qt::endl;
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 15);
    const bench::Workspace work;
    session::logIn(kClerk, QStringLiteral("前台"), QString(), QDateTime::currentDateTime());
    session::setTerminal(kDesk);
    session::setFrontDesk(kClerk, QDateTime::currentDateTime());

    out() << "Check-in of one guest into " << kRoomsPerCheckIn << " rooms with a cash deposit, " << kRooms << " rooms, "
          << kHistoryRows << " history rows, median of " << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return 0;
}
