// Room changes and deposits: a room change to a room of another type (the segment closed as a
// history row, the charges and deposit rows moved, the change logged) by an operator without the
// room-price right, and a cash deposit taken at the desk, each against the bare SQL that reads and
// writes the same.
#include "bare_sql.h"
#include "bench_hotel.h"
#include "cases.h"
#include "frontdesk/room_change/room_change.h"
#include "frontdesk/room_change/room_change_data.h"
#include "hotel/deposit_top_up.h"
#include "hotel/room_state.h"
#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/operation.h"

#include <QSqlQuery>

namespace cases {

namespace {

using bench_hotel::guestName;
using bench_hotel::guestNumber;
using bench_hotel::roomName;

const Money kDeposit = Money::fromYuan(100);

struct Move {
    int room = 0;  // the let room; the guest moves to room + 4
    QString guest() const { return guestNumber(room); }
    QString name() const { return guestName(room); }
    QString from() const { return roomName(room); }
    QString to() const { return roomName(room + 4); }
};

const QString kStayColumns = QStringLiteral("s.床位使用数, s.入住时间, s.预住天数, s.姓名, s.折扣, s.预定价格, s.入住处理服务员, s.入住说明, "
                                            "s.预付款, s.记价方式, s.sfbm, s.ys_flag, s.ystf_flag");

// The stay as read, from the columns of kStayColumns on at `c`.
struct StayRead {
    QVariantList row;
    int c = 0;
    QVariant at(int i) const { return row.value(c + i); }
    QDateTime checkIn() const { return at(1).toDateTime(); }
    int plannedDays() const { return at(2).toInt(); }
    QVariant name() const { return at(3); }
    Money booked() const { return Money::fromVariant(at(5)); }
    QString remark() const { return at(7).toString(); }
};

// The days the price dialog proposes in the new room, as the operator takes them.
constexpr int kNewDays = 1;

// What the change writes, worked out by hand from the stay, the new room type's price a day, the
// time the terms were proposed for and the change's time.
struct Written {
    QString remark;       // the stay's remark with the change
    QVariantList history; // the closed segment's row
    Money price;          // the new stay's booked price: the price a day × kNewDays
    Money oldRate, newRate;
};

Written writtenFor(const Move &m, const StayRead &s, const QString &oldType, const Money &newDailyPrice, const QDateTime &proposedAt,
                   const QDateTime &at)
{
    Written w;
    const QString note = at.toString(QStringLiteral("yy-MM-dd hh:mm")) + QStringLiteral("由") + m.from() + QStringLiteral("换房为") + m.to();
    w.remark = s.remark().left(std::max<qsizetype>(0, 200 - note.size())) + note;
    const QDateTime proposed = proposedAt.isValid() && proposedAt <= at && proposedAt.secsTo(at) <= 24 * 60 * 60 ? proposedAt : at;
    const qint64 daysSoFar = s.checkIn().isValid() ? std::max<qint64>(0, s.checkIn().date().daysTo(proposed.date())) : 0;
    // A day's rate: the booked price over the planned days (at least one), to the cent half away
    // from zero; the fee so far: the booked price × the calendar days so far over the planned days.
    const qint64 plannedDays = std::max(s.plannedDays(), 1);
    const Money fee = s.booked().times(daysSoFar, plannedDays);
    w.history = {m.from(), oldType, s.at(0), Dialect::canonical(s.checkIn()), Dialect::canonical(at), s.plannedDays(), double(daysSoFar),
                 m.guest(), s.name(), s.at(4), fee.toSql(), fee.toSql(), s.at(6), kClerk, w.remark, Money().toSql(), s.at(9),
                 QStringLiteral("换房"), m.from() + QStringLiteral("换为") + m.to(), m.to(), QVariant()};
    w.price = newDailyPrice * kNewDays;
    w.oldRate = s.booked().times(1, plannedDays);
    w.newRate = w.price.times(1, kNewDays);
    return w;
}

const QString kHistoryInsert =
    QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 规格名称, 床位使用数, 入住时间, 退房时间, 预住天数, 实住天数, 客人编号, 姓名, 折扣, "
                   "预定价格, 应付价格, 已结账, 开房处理服务员, 退房处理服务员, 说明, 已提成, 预付款, 记价方式, czflag, czsm, hffj, ys_flag) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?) RETURNING 历史编号");
const QString kLogInsert = QStringLiteral("INSERT INTO 客人换房表 (krbh, xm, krlb, old_fjh, new_fjh, old_gg, new_gg, old_fj, new_fj, czy, sj) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QStringList kDetailTables{QStringLiteral("u_dhfqd"), QStringLiteral("u_cyfqd"), QStringLiteral("杂费详单表")};

// The room change's least SQL, in one transaction: one read of the time, the stay (on
// PostgreSQL the stay, the old room and the account locked), the old room's type, the account,
// the new room and its type's price, the stay type's settings row and whether the old room has
// fee totals or the new one an open ledger row; the earlier changes, the room fees and the
// wake-up calls re-pointed; the segment closed; the stay moved in its row; the ledger rows and
// each detail table's lines moved (one statement each); the deposit rows re-pointed in one
// statement; the change logged; both rooms' states in one statement.
bool leastRoomChange(bench::BareSql &sql, const Move &m, const QDateTime &proposedAt)
{
    const QString g = m.guest();
    const QString from = m.from();
    const QString to = m.to();
    sql.begin();
    const QVariantList row = sql.row(
        QStringLiteral("SELECT %1 AS now, o.规格名称, g.客人类型, g.客人类别, n.规格名称, n.床位数, p.价格一, "
                       "(SELECT MIN(c.编号) FROM 系统设置表 c WHERE c.字串值200 = g.客人类型) AS settings, "
                       "(SELECT COUNT(*) FROM jd_gffzb f WHERE f.krbh = s.客人编号 AND f.fjh = s.房间名称) AS fee_totals, "
                       "(SELECT COUNT(*) FROM 附加费用表 a WHERE a.客人编号 = s.客人编号 AND a.房间名称 = n.房间名称 AND a.结账 = 0) AS open_there, "
                       "%2 FROM 客房客人入住表 s JOIN 客房信息表 o ON o.房间名称 = s.房间名称 JOIN 客人信息表 g ON g.客人编号 = s.客人编号 "
                       "JOIN 客房信息表 n ON n.房间名称 = ? LEFT JOIN 客房规格表 p ON p.规格名称 = n.规格名称 "
                       "WHERE s.客人编号 = ? AND s.房间名称 = ?%3")
            .arg(sql.dialect().now(), kStayColumns, sql.onPostgres() ? QStringLiteral(" FOR UPDATE OF s, o, g") : QString()),
        {to, g, from});
    const StayRead stay{row, 10};
    const QDateTime now = row.value(0).toDateTime();
    const QString at = Dialect::canonical(now);
    const QString oldType = row.value(1).toString();
    const QString newType = row.value(4).toString();
    const QVariant beds = row.value(5);
    // Rows this hotel does not hold would take the program's longer way.
    sql.check(row.size() == 23 && oldType != newType && row.value(8).toInt() == 0 && row.value(9).toInt() == 0);
    // The new room type's price a day for the guests' stay type (标准入住: the first price column).
    const Written w = writtenFor(m, stay, oldType, Money::fromVariant(row.value(6)), proposedAt, now);

    sql.change(QStringLiteral("UPDATE 客房客人入住历史表 SET hffj = ? WHERE 客人编号 = ? AND hffj = ?"), {to, g, from});
    sql.change(QStringLiteral("UPDATE jd_gffb SET fjh = ? WHERE krbh = ? AND fjh = ?"), {to, g, from});
    sql.change(QStringLiteral("UPDATE u_krhx SET fjh = ? WHERE krbh = ? AND fjh = ?"), {to, g, from});
    sql.check(sql.rows(kHistoryInsert, w.history).size() == 1);
    sql.check(sql.change(QStringLiteral("UPDATE 客房客人入住表 SET 房间名称 = ?, 床位数 = ?, 床位使用数 = ?, 入住处理服务员 = ?, 入住时间 = ?, "
                                        "预住天数 = ?, 预定价格 = ?, 入住说明 = ? WHERE 客人编号 = ? AND 房间名称 = ?"),
                         {to, beds, beds, kClerk, at, kNewDays, w.price.toSql(), w.remark, g, from})
              == 1);
    sql.change(QStringLiteral("UPDATE 附加费用表 SET 房间名称 = ? WHERE 客人编号 = ? AND 房间名称 = ?"), {to, g, from});
    for (const QString &table : kDetailTables)
        sql.change(QStringLiteral("UPDATE %1 SET krbh = ?, fjh = ? WHERE krbh = ? AND fjh = ?").arg(table), {g, to, g, from});
    const QString listed = QStringLiteral("REPLACE(';' || fjh || ';', ?, ?)");
    sql.change(QStringLiteral("UPDATE jd_yjb SET fjh = SUBSTR(%1, 2, LENGTH(%1) - 2) WHERE krbh = ? AND ';' || fjh || ';' LIKE ?").arg(listed),
               {QStringLiteral(";%1;").arg(from), QStringLiteral(";%1;").arg(to), QStringLiteral(";%1;").arg(from),
                QStringLiteral(";%1;").arg(to), g, QStringLiteral("%;%1;%").arg(from)});
    sql.change(kLogInsert, {g, stay.name(), row.value(3), from, to, oldType, newType, w.oldRate.toSql(), w.newRate.toSql(), kClerk, at});
    sql.check(sql.change(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = CASE WHEN 房间名称 = ? THEN %1 "
                                        "WHEN EXISTS (SELECT 1 FROM 客房客人入住表 WHERE 房间名称 = ?) THEN %2 ELSE %3 END "
                                        "WHERE (房间名称 = ? AND 当前状态 = %4) OR 房间名称 = ?")
                             .arg(int(room_state::Occupied))
                             .arg(int(room_state::PartlyOccupied))
                             .arg(int(room_state::ToClean))
                             .arg(int(room_state::Vacant)),
                         {to, from, to, from})
              == 2);
    return sql.commit();
}

// The least SQL of a cash deposit taken at the desk, in one transaction: the time, the stay and
// the account credited, the deposit row, the journal row, the shift unless handed over since.
bool leastDeposit(bench::BareSql &sql, const Move &m)
{
    const QString at = sql.now();
    const QString amount = kDeposit.toSql();
    sql.begin();
    sql.check(sql.change(QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = round(预付款 + ?, 2) WHERE 客人编号 = ? AND 房间名称 = ?"),
                         {amount, m.guest(), m.from()})
              == 1);
    sql.check(sql.change(QStringLiteral("UPDATE 客人信息表 SET 预付款 = round(预付款 + ?, 2), csyfk = round(csyfk + ?, 2), 离开 = 0 "
                                        "WHERE 客人编号 = ? AND 离开 <> 1"),
                         {amount, amount, m.guest()})
              == 1);
    sql.change(QStringLiteral("INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES (?, ?, ?, ?, ?, ?, '入住押金')"),
               {m.guest(), m.name(), m.from(), amount, at, kClerk});
    sql.change(QStringLiteral("INSERT INTO 期内发生明细表 (客人编号, 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员, zdh) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {m.guest(), m.name(), m.from(), amount, QVariant(), at, kClerk, kDesk});
    sql.check(sql.change(QStringLiteral("UPDATE u_zbyb SET qyf = round(qyf + ?, 2) WHERE zdh = ? AND NOT EXISTS (SELECT 1 FROM 交缴接表 "
                                        "WHERE zdh = ? AND 交缴方式 = 0 AND 交缴时间 >= ?)"),
                         {amount, kDesk, kDesk, at})
              == 1);
    return sql.commit();
}

// The rows a deposit for `m` leaves in `run`, its guest and room left out, its times as whether
// they are the run's.
QStringList depositWrittenBy(Transaction &t, const Move &m, const Run &run)
{
    return rowTexts(t, QStringLiteral("SELECT 'stay', 预付款 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"), {m.guest(), m.from()})
           + rowTexts(t, QStringLiteral("SELECT 'account', 预付款, csyfk, 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {m.guest()})
           + rowTexts(t, QStringLiteral("SELECT 'deposit', xm = ?, fjh = ?, je, %1, czr, sm FROM jd_yjb WHERE krbh = ?").arg(Run::holds(QStringLiteral("rq"))),
                      QVariantList{m.name(), m.from()} + run.span() + QVariantList{m.guest()})
           + rowTexts(t, QStringLiteral("SELECT 'journal', 姓名 = ?, 房间名称 = ?, 预付款, 营业款, %1, 操作人员, zdh FROM 期内发生明细表 WHERE 客人编号 = ?")
                             .arg(Run::holds(QStringLiteral("发生时间"))),
                      QVariantList{m.name(), m.from()} + run.span() + QVariantList{m.guest()})
           + rowTexts(t, QStringLiteral("SELECT 'shift', qyf, qyy FROM u_zbyb WHERE zdh = ?"), {kDesk});
}

// The deposit as the deposit window takes it: one operation, the top-up step, a tested commit.
bool takeDeposit(const Move &m)
{
    CollectingReporter reporter;
    Operation op(db::sqlca(), QStringLiteral("错误"), &reporter);
    deposit_top_up::TopUp topUp{m.guest(), m.name(), m.from(), kDeposit, cash_journal::PaidBy::Cash, {},
                                QStringLiteral("入住押金"), deposit_top_up::Account::Taken};
    return deposit_top_up::book(op, topUp) && op.commit();
}

// The room change the window asks for, with the proposal's terms (computed before the timing, as
// the price dialog does before the press).
std::optional<room_change::Request> changeRequest(Transaction &t, const Move &m)
{
    const auto stay = room_change::stayToMove(t, m.guest(), m.from());
    const auto terms = stay ? room_change::propose(t, *stay, m.to(), f_getdate()) : std::nullopt;
    t.rollback();
    if (!terms)
        return std::nullopt;
    return room_change::Request{m.guest(), m.from(), m.to(), false, terms};
}

} // namespace

bool addRoomChangeRows(Transaction &t, const QList<int> &letRooms)
{
    QStringList guests;
    for (const int room : letRooms)
        guests << guestNumber(room);
    const auto each = [&](const QString &head, int columns, const std::function<QVariantList(int)> &row) {
        return bench::insertRows(t, head, columns, int(letRooms.size()), [&](int k) { return row(letRooms.at(k)); });
    };
    bool ok = true;
    for (const QString &guest : std::as_const(guests))
        ok = ok && t.execute(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = '标准入住' WHERE 客人编号 = ?"), {guest});
    return ok
           && each(QStringLiteral("INSERT INTO u_dhfqd (krbh, fjh, je)"), 3,
                   [](int i) { return QVariantList{guestNumber(i), roomName(i), 10}; })
           && each(QStringLiteral("INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je)"), 5,
                   [](int i) { return QVariantList{guestNumber(i), guestName(i), roomName(i), QStringLiteral("洗衣"), 30}; })
           && each(QStringLiteral("INSERT INTO jd_yjb (krbh, xm, fjh, je, sm)"), 5,
                   [](int i) { return QVariantList{guestNumber(i), guestName(i), roomName(i), 300, QStringLiteral("入住押金")}; });
}

namespace {

// The rows a room change of `m` leaves in `run`, its rooms named by what they are (A the old, B
// the new), its guest left out, its times as whether they are the run's, its prices in units of
// their room type's.
QStringList writtenBy(Transaction &t, const Move &m, const Run &run)
{
    const QString g = m.guest();
    const QString rooms = QStringLiteral("CASE %1 WHEN ? THEN 'A' WHEN ? THEN 'B' ELSE %1 END");
    const QString ofPrice = QStringLiteral("round(%1 / (SELECT p.价格一 FROM 客房信息表 r JOIN 客房规格表 p ON p.规格名称 = r.规格名称 "
                                         "WHERE r.房间名称 = ?), 4)");
    const QString beds = QStringLiteral("(SELECT r.床位数 FROM 客房信息表 r WHERE r.房间名称 = ?)");
    const QString typeOf = QStringLiteral("(SELECT r.规格名称 FROM 客房信息表 r WHERE r.房间名称 = ?)");
    const QVariantList named{m.from(), m.to()};
    QStringList rows =
        rowTexts(t, QStringLiteral("SELECT 'stay', %1, 床位数 = %3, 床位使用数 = %3, 入住处理服务员, %4, 预住天数, %2, length(入住说明), 预付款, 记价方式, sfbm "
                                   "FROM 客房客人入住表 WHERE 客人编号 = ?")
                        .arg(rooms.arg(QStringLiteral("房间名称")), ofPrice.arg(QStringLiteral("预定价格")), beds, Run::holds(QStringLiteral("入住时间"))),
                 named + QVariantList{m.to(), m.to()} + run.span() + QVariantList{m.to(), g})
        + rowTexts(t, QStringLiteral("SELECT 'history', %1, 床位使用数 = %5, %6, %7, 预住天数, 实住天数, %2, %3, 已结账, 开房处理服务员, 退房处理服务员, "
                                     "length(说明), 预付款, 记价方式, czflag, length(czsm), %4, ys_flag FROM 客房客人入住历史表 WHERE 客人编号 = ?")
                          .arg(rooms.arg(QStringLiteral("房间名称")), ofPrice.arg(QStringLiteral("预定价格")), ofPrice.arg(QStringLiteral("应付价格")),
                               rooms.arg(QStringLiteral("hffj")), beds, Run::holds(QStringLiteral("入住时间")), Run::holds(QStringLiteral("退房时间"))),
                   named + QVariantList{m.from()} + run.span() + run.span() + QVariantList{m.from(), m.from()} + named + QVariantList{g})
        + rowTexts(t, QStringLiteral("SELECT 'ledger', %1, 电话费, 餐饮费, 杂费, 结账 FROM 附加费用表 WHERE 客人编号 = ?").arg(rooms.arg(QStringLiteral("房间名称"))),
                   named + QVariantList{g})
        + rowTexts(t, QStringLiteral("SELECT 'deposit', %1, je, sm FROM jd_yjb WHERE krbh = ?").arg(rooms.arg(QStringLiteral("fjh"))), named + QVariantList{g})
        + rowTexts(t, QStringLiteral("SELECT 'change', xm = ?, krlb, %1, %2, old_gg = %6, new_gg = %6, czy, %3, %4, %5 FROM 客人换房表 WHERE krbh = ?")
                          .arg(rooms.arg(QStringLiteral("old_fjh")), rooms.arg(QStringLiteral("new_fjh")), ofPrice.arg(QStringLiteral("old_fj")),
                               ofPrice.arg(QStringLiteral("new_fj")), Run::holds(QStringLiteral("sj")), typeOf),
                   QVariantList{m.name()} + named + named + QVariantList{m.from(), m.to(), m.from(), m.to()} + run.span() + QVariantList{g})
        + rowTexts(t, QStringLiteral("SELECT 'room', %1, 当前状态 FROM 客房信息表 WHERE 房间名称 IN (?, ?)").arg(rooms.arg(QStringLiteral("房间名称"))),
                   named + named)
        + rowTexts(t, QStringLiteral("SELECT 'shift', qyf, qyy FROM u_zbyb WHERE zdh = ?"), {kDesk});
    for (const QString &table : {QStringLiteral("u_dhfqd"), QStringLiteral("u_cyfqd"), QStringLiteral("杂费详单表")})
        rows += rowTexts(t, QStringLiteral("SELECT '%1', %2, je FROM %1 WHERE krbh = ?").arg(table, rooms.arg(QStringLiteral("fjh"))),
                         named + QVariantList{g});
    return rows;
}

} // namespace

int roomChanges(int rounds)
{
    return 2 * (rounds + 1);  // the work's and the least SQL's, warm-up included
}

Result roomChange(Transaction &sqlca, int rounds, QList<int> &letRooms)
{
    Result result;
    if (letRooms.size() < roomChanges(rounds)) {
        result.allDone = false;
        return result;
    }
    QList<room_change::Request> requests;
    struct BareMove {
        Move move;
        QDateTime proposedAt;  // the time the dialog proposed the terms for
    };
    QList<BareMove> leastMoves;
    QList<Move> workMoves;
    for (int i = 0; i <= rounds; ++i) {
        const Move workMove{letRooms.takeFirst()};
        const auto r = changeRequest(sqlca, workMove);
        const Move leastMove{letRooms.takeFirst()};
        const auto l = changeRequest(sqlca, leastMove);
        result.allDone = result.allDone && r && l;
        if (r && l) {
            requests << *r;
            workMoves << workMove;
            leastMoves.append({leastMove, l->terms->at});
        }
    }
    qsizetype nextWork = 0, nextLeast = 0;
    Move last;
    bool restored = true;
    Sides sides;
    // The desk's shift sums at 0 before each run: the rows a run leaves hold its own amounts alone.
    sides.restore = [&] {
        restored = sqlca.execute(QStringLiteral("UPDATE u_zbyb SET qyf = 0 WHERE zdh = ?"), {kDesk}) && sqlca.commit() && restored;
    };
    sides.program = [&] {
        last = workMoves.value(nextWork);
        return nextWork < requests.size() && room_change::change(requests.at(nextWork++)).kind == room_change::Outcome::Kind::Changed;
    };
    sides.least = [&](bench::BareSql &sql) {
        const qsizetype at = nextLeast++;
        last = leastMoves.value(at).move;
        return at < leastMoves.size() && leastRoomChange(sql, leastMoves.at(at).move, leastMoves.at(at).proposedAt);
    };
    sides.written = [&](const Run &run) { return writtenBy(sqlca, last, run); };
    const bool prepared = result.allDone;
    result = againstLeastSql(sqlca, rounds, sides);
    result.allDone = result.allDone && prepared && restored;
    return result;
}

Result depositTaken(Transaction &sqlca, int rounds, QList<int> &letRooms)
{
    if (letRooms.size() < 2 * (rounds + 1)) {
        Result result;
        result.allDone = false;
        return result;
    }
    Move last;
    bool restored = true;
    Sides sides;
    // The desk's shift sums at 0 before each run: the rows a run leaves hold its own amounts alone.
    sides.restore = [&] {
        restored = sqlca.execute(QStringLiteral("UPDATE u_zbyb SET qyf = 0 WHERE zdh = ?"), {kDesk}) && sqlca.commit() && restored;
    };
    sides.program = [&] { return takeDeposit(last = Move{letRooms.takeFirst()}); };
    sides.least = [&](bench::BareSql &sql) { return leastDeposit(sql, last = Move{letRooms.takeFirst()}); };
    sides.written = [&](const Run &run) { return depositWrittenBy(sqlca, last, run); };
    Result result = againstLeastSql(sqlca, rounds, sides);
    result.allDone = result.allDone && restored;
    return result;
}

} // namespace cases
