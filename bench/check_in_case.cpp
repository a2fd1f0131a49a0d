// Check-in: a new guest with three vacant rooms in his basket, completed with a cash deposit,
// against its least SQL.
#include "bench_hotel.h"
#include "cases.h"
#include "frontdesk/check_in/check_in_data.h"
#include "platform/dialect.h"

namespace cases {

namespace {

constexpr int kRoomsPerCheckIn = 3;
const QString kType = QStringLiteral("规格1");
// The columns of a stay the check-in writes, in the order its least SQL gives them.
const QStringList kStayColumns{QStringLiteral("房间名称"), QStringLiteral("床位数"),  QStringLiteral("床位使用数"), QStringLiteral("客人编号"),
                               QStringLiteral("姓名"),     QStringLiteral("入住处理服务员"), QStringLiteral("入住时间"), QStringLiteral("预住天数"),
                               QStringLiteral("折扣"),     QStringLiteral("预定价格"), QStringLiteral("记价方式"), QStringLiteral("入住说明"),
                               QStringLiteral("预付款"),   QStringLiteral("sfbm")};

// A guest of a check-in: his number and name, and the rooms of his basket in order.
struct Guest {
    QString number;
    QString name;
    QStringList rooms;
};

// The given vacant rooms, handed out three at a time, and fresh guests with a basket of them.
class Baskets {
public:
    Baskets(Transaction &t, const QList<int> &rooms) : m_t(t), m_rooms(rooms) {}

    // A new registered guest with three vacant rooms in his basket.
    Guest next()
    {
        Guest guest;
        guest.number = QStringLiteral("B%1").arg(++m_guests, 5, 10, QLatin1Char('0'));
        guest.name = QStringLiteral("客人") + guest.number;
        m_t.execute(QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 离开) VALUES (?, ?, 3)"), {guest.number, guest.name});
        for (int k = 0; k < kRoomsPerCheckIn; ++k) {
            guest.rooms << bench_hotel::roomName(m_rooms.value(m_next++));
            m_t.execute(QStringLiteral("INSERT INTO 入住临时表 (房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, krbh) "
                                       "VALUES (?, ?, 2, ?, 100, '', 1, '1', ?)"),
                        {guest.rooms.last(), kType, 200 + 50 * k, guest.number});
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

// Each room's share of `deposit`, by the basket's prices (rows with the price at `priceColumn`), in
// cents: each room but the last deposit × price ÷ total rounded half away from zero, the last
// the rest (all of it when the prices add up to 0).
QList<Money> sharesOf(const QList<QVariantList> &basket, int priceColumn, const Money &deposit)
{
    QList<qint64> prices;
    qint64 total = 0;
    for (const QVariantList &row : basket) {
        prices << Money::fromVariant(row.value(priceColumn)).cents();
        total += prices.last();
    }
    QList<Money> shares;
    qint64 given = 0;
    for (qsizetype i = 0; i + 1 < prices.size(); ++i) {
        qint64 share = 0;
        if (total > 0) {
            const qint64 part = deposit.cents() * prices.at(i);
            const qint64 rounded = ((part < 0 ? -part : part) * 2 + total) / (2 * total);
            share = qint64(part < 0 ? -rounded : rounded);
        }
        shares << Money::fromCents(share);
        given += share;
    }
    if (!prices.isEmpty())
        shares << Money::fromCents(deposit.cents() - given);
    return shares;
}

// The rows a check-in of `guest` leaves in `run` (his number, his rooms and the times are each
// run's own: a room stands as its place in his basket, a time as whether it is the check-in's,
// the one moment of the stays, the deposit and the movement, within the run).
QStringList writtenBy(Transaction &t, const Guest &guest, const Run &run)
{
    const QString rooms = QStringLiteral("(SELECT 房间名称 FROM 客房客人入住表 WHERE 客人编号 = ?)");
    const QString place = QStringLiteral("CASE %1 WHEN ? THEN 1 WHEN ? THEN 2 WHEN ? THEN 3 END");
    const QVariantList basket{guest.rooms.value(0), guest.rooms.value(1), guest.rooms.value(2)};
    const QString joined = guest.rooms.join(QLatin1Char(';'));
    const QString moment = QStringLiteral("(SELECT d.rq FROM jd_yjb d WHERE d.krbh = s.客人编号)");
    const QVariantList span = run.span();
    return rowTexts(t, QStringLiteral("SELECT 'stay', %1, 床位数 = (SELECT r.床位数 FROM 客房信息表 r WHERE r.房间名称 = s.房间名称), "
                                      "床位使用数, 姓名 = ?, 入住处理服务员, 入住时间 = %2, %3, 预住天数, 折扣, "
                                      "预定价格, 记价方式, 入住说明, 预付款, sfbm FROM 客房客人入住表 s WHERE 客人编号 = ?")
                           .arg(place.arg(QStringLiteral("房间名称")), moment, Run::holds(QStringLiteral("入住时间"))),
                    basket + QVariantList{guest.name} + span + QVariantList{guest.number})
           + rowTexts(t, QStringLiteral("SELECT 'room', %1, 当前状态 FROM 客房信息表 WHERE 房间名称 IN %2").arg(place.arg(QStringLiteral("房间名称")), rooms),
                      basket + QVariantList{guest.number})
           + rowTexts(t, QStringLiteral("SELECT 'account', 姓名 = ?, 预付款, csyfk, 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {guest.name, guest.number})
           + rowTexts(t, QStringLiteral("SELECT 'deposit', xm = ?, fjh = ?, je, %1, czr, sm FROM jd_yjb WHERE krbh = ?").arg(Run::holds(QStringLiteral("rq"))),
                      QVariantList{guest.name, joined} + span + QVariantList{guest.number})
           + rowTexts(t, QStringLiteral("SELECT 'journal', 姓名 = ?, 房间名称 = ?, 预付款, 营业款, 发生时间 = %1, 操作人员, zdh "
                                        "FROM 期内发生明细表 s WHERE 客人编号 = ?")
                             .arg(moment),
                      {guest.name, joined, guest.number})
           + rowTexts(t, QStringLiteral("SELECT 'shift', qyf, qyy FROM u_zbyb WHERE zdh = ?"), {kDesk})
           + rowTexts(t, QStringLiteral("SELECT 'basket', COUNT(*) FROM 入住临时表 WHERE krbh = ?"), {guest.number});
}

} // namespace

// The least SQL of the completion: the server time; the basket's lettable rooms claimed at once;
// one read of the basket with each room's state, beds and beds in use, whether the guest stays
// or stayed in it, and his name; the stays in one insert; the rooms' states in one update; the
// account credited, giving the balance; the deposit row, the movement, the shift (unless handed
// over since) and the basket emptied.
bool leastCheckIn(bench::BareSql &sql, const QString &guest, const Money &deposit)
{
    const QString amount = deposit.toSql();
    const QDateTime at = sql.rows(QStringLiteral("SELECT %1 FROM 系统设置表 WHERE 编号 = 1").arg(sql.dialect().now())).value(0).value(0).toDateTime();
    const QString now = Dialect::canonical(at);
    const QString basketRooms = QStringLiteral("SELECT 房间名称 FROM 入住临时表 WHERE krbh = ? AND yd = '0' AND 房间名称 IS NOT NULL "
                                               "AND 房间名称 <> ''");
    sql.begin();
    // The rooms lettable: vacant (0) or partly occupied (5). The state's own index is kept out
    // ("+"): the rooms are found by name.
    sql.rows(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 IN (%1) AND +当前状态 IN (0, 5)").arg(basketRooms),
            {guest});
    const QList<QVariantList> basket = sql.rows(
        QStringLiteral("SELECT b.房间名称, b.预住天数, b.预定价格, b.折扣, b.说明, b.使用床位数, b.记价方式, r.当前状态, r.床位数, "
                       "(SELECT COALESCE(SUM(s.床位使用数), 0) FROM 客房客人入住表 s WHERE s.房间名称 = b.房间名称), "
                       "CASE WHEN EXISTS (SELECT 1 FROM 客房客人入住表 s WHERE s.房间名称 = b.房间名称 AND s.客人编号 = b.krbh) "
                       "OR EXISTS (SELECT 1 FROM 客房客人入住历史表 h WHERE h.房间名称 = b.房间名称 AND h.客人编号 = b.krbh) THEN 1 ELSE 0 END, "
                       "g.姓名 FROM 入住临时表 b LEFT JOIN 客房信息表 r ON r.房间名称 = b.房间名称 LEFT JOIN 客人信息表 g ON g.客人编号 = b.krbh "
                       "WHERE b.krbh = ? AND b.yd = '0' AND b.房间名称 IS NOT NULL AND b.房间名称 <> '' ORDER BY b.房间名称"),
        {guest});
    if (basket.isEmpty())
        return sql.fail();
    const QList<Money> shares = sharesOf(basket, 2, deposit);
    QStringList rooms;
    QList<QVariantList> stayRows;
    for (qsizetype i = 0; i < basket.size(); ++i) {
        const QVariantList &row = basket[i];
        const QVariant beds = row.value(8);
        const bool lettable = !row.value(7).isNull() && (row.value(7).toInt() == 0 || row.value(7).toInt() == 5);
        if (!lettable || (!beds.isNull() && beds.toInt() < row.value(9).toInt() + row.value(5).toInt()) || row.value(10).toInt() != 0)
            return sql.fail();
        rooms << row.value(0).toString();
        stayRows << QVariantList{row.value(0), beds, row.value(5), guest, row.value(11), kClerk, at, row.value(1), row.value(3),
                                 Money::fromVariant(row.value(2)).toSql(), row.value(6), QStringLiteral("") + row.value(4).toString(),
                                 shares[i].toSql(), QStringLiteral("普通")};
    }
    // HOTEL_BENCH_FAULT=column:<name>: a wrong value in the column <name> of the first stay.
    bench::plantColumnFault(kStayColumns, stayRows);
    QVariantList stays;
    for (const QVariantList &stay : std::as_const(stayRows))
        stays += stay;
    const QString name = basket.first().value(11).toString();
    const QString oneStay = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sql.rows(QStringLiteral("INSERT INTO 客房客人入住表 (%1) VALUES ").arg(kStayColumns.join(QStringLiteral(", ")))
                + QStringList(basket.size(), oneStay).join(QStringLiteral(", ")),
            stays);
    // Occupied (1) when the stays use every bed, else partly occupied (5).
    sql.rows(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = CASE WHEN 床位数 = (SELECT SUM(s.床位使用数) FROM 客房客人入住表 s "
                           "WHERE s.房间名称 = 客房信息表.房间名称) THEN 1 ELSE 5 END WHERE 房间名称 IN (%1)")
                .arg(basketRooms),
            {guest});
    if (sql.rows(QStringLiteral("UPDATE 客人信息表 SET 预付款 = round(预付款 + ?, 2), csyfk = round(csyfk + ?, 2), 离开 = 0 "
                               "WHERE 客人编号 = ? AND 离开 <> 1 RETURNING 预付款"),
                {amount, amount, guest})
            .isEmpty())
        return sql.fail();
    const QString joined = rooms.join(QLatin1Char(';'));
    sql.rows(QStringLiteral("INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {guest, name, joined, amount, now, kClerk, QStringLiteral("入住押金")});
    sql.rows(QStringLiteral("INSERT INTO 期内发生明细表 (客人编号, 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员, zdh) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {guest, name, joined, amount, QVariant(), now, kClerk, kDesk});
    if (sql.rows(QStringLiteral("UPDATE u_zbyb SET qyf = round(qyf + ?, 2) WHERE zdh = ? AND NOT EXISTS (SELECT 1 FROM 交缴接表 "
                               "WHERE zdh = ? AND 交缴方式 = 0 AND 交缴时间 >= ?) RETURNING zdh"),
                {amount, kDesk, kDesk, now})
            .isEmpty())
        return sql.fail();
    sql.rows(QStringLiteral("DELETE FROM 入住临时表 WHERE krbh = ? AND yd = '0'"), {guest});
    return sql.commit();
}

int checkInRooms(int rounds)
{
    return 2 * (rounds + 1) * kRoomsPerCheckIn;  // the operation's and its least SQL's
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
    // Each run gets its own guest and basket, made outside the timing, and the desk's shift sums
    // at 0 (the rows a run leaves hold its own amounts alone).
    Guest guest;
    Sides sides;
    sides.restore = [&] {
        sqlca.execute(QStringLiteral("UPDATE u_zbyb SET qyf = 0 WHERE zdh = ?"), {kDesk});
        guest = baskets.next();
    };
    sides.program = [&] { return complete(guest.number); };
    sides.least = [&](bench::BareSql &sql) { return leastCheckIn(sql, guest.number, Money::fromYuan(900)); };
    sides.written = [&](const Run &run) { return writtenBy(sqlca, guest, run); };
    return againstLeastSql(sqlca, rounds, sides);
}

} // namespace cases
