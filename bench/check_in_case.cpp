// Check-in: a new guest with three vacant rooms in his basket, completed with a cash deposit,
// against the bare SQL that runs the same reads and writes.
#include "bench_hotel.h"
#include "cases.h"
#include "frontdesk/check_in/check_in_data.h"
#include "hotel/room_state.h"
#include "platform/dialect.h"

namespace cases {

namespace {

constexpr int kRoomsPerCheckIn = 3;
const QString kType = QStringLiteral("规格1");

// The given vacant rooms, handed out three at a time, and fresh guests with a basket of them.
class Baskets {
public:
    Baskets(Transaction &t, const QList<int> &rooms) : m_t(t), m_rooms(rooms) {}

    // A new registered guest with three vacant rooms in his basket; his number.
    QString next()
    {
        const QString guest = QStringLiteral("B%1").arg(++m_guests, 5, 10, QLatin1Char('0'));
        m_t.execute(QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 离开) VALUES (?, ?, 3)"), {guest, guest});
        for (int k = 0; k < kRoomsPerCheckIn; ++k) {
            m_t.execute(QStringLiteral("INSERT INTO 入住临时表 (房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, krbh) "
                                       "VALUES (?, ?, 2, ?, 100, '', 1, '1', ?)"),
                        {bench_hotel::roomName(m_rooms.value(m_next++)), kType, 200 + 50 * k, guest});
        }
        m_t.commit();
        return guest;
    }

private:
    Transaction &m_t;
    QList<int> m_rooms;
    qsizetype m_next = 0;
    int m_guests = 0;
};

// The completion's statements through the driver alone, with the same values: the server time,
// the basket and the name, per room the claim, the beds, the once-per-room rule, the stay and
// the state, then the account, the deposit, the movement, the shift, the basket and the balance.
bool bareCompletion(Transaction &sqlca, const QString &guest)
{
    QSqlDatabase db = sqlca.database();
    bool ok = true;
    const auto run = [&](const QString &sql, const QVariantList &binds) { return bench::runBare(db, sql, binds, ok); };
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

} // namespace

int checkInRooms(int rounds)
{
    return 2 * (rounds + 1) * kRoomsPerCheckIn;
}

Result checkIn(Transaction &sqlca, int rounds, const QList<int> &vacantRooms)
{
    Result result;
    if (vacantRooms.size() < checkInRooms(rounds)) {
        result.allDone = false;
        return result;
    }
    Baskets baskets(sqlca, vacantRooms);
    const auto complete = [&](const QString &guest) {
        check_in::Request request;
        request.guest = guest;
        request.deposit = Money::fromYuan(900);
        return check_in::completeCheckIn(request).kind == check_in::Outcome::Kind::Done;
    };
    // Each run gets its own guest and basket, made outside the timing.
    QString guest;
    result.medians = bench::restoredMedians(
        rounds, [&] { guest = baskets.next(); }, [&] { result.allDone = complete(guest) && result.allDone; },
        [&] { result.allDone = bareCompletion(sqlca, guest) && result.allDone; });
    return result;
}

} // namespace cases
