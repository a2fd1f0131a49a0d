// Room changes and deposits: a room change to a room of another type (the segment closed as a
// history row, the charges and deposit rows moved, the change logged) by an operator without the
// room-price right, and a cash deposit taken at the desk, each against the bare SQL that reads and
// writes the same.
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

using bench::runBare;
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

struct Bare {
    QSqlDatabase db;
    const Dialect &sql;
    bool ok = true;

    QList<QVariantList> run(const QString &statement, const QVariantList &binds) { return runBare(db, statement, binds, ok); }
    void control(const QString &statement)
    {
        QSqlQuery query(db);
        ok = ok && query.exec(statement);
    }
    QString now()
    {
        return Dialect::canonical(
            run(QStringLiteral("SELECT %1 FROM 系统设置表 WHERE 编号 = 1").arg(sql.now()), {}).value(0).value(0).toDateTime());
    }
};

// The room change through the driver alone, with the terms the window would pass: the old room,
// the stay and the account held, the stay, the types and the guest read, the price proposed, the
// new room taken, the earlier changes and the room fees re-pointed, the segment closed, the stay
// moved, its open ledger row (added to the new room's when there is one), settled rows, detail
// lines and deposit rows moved, the change logged, the old room's state.
bool bareRoomChange(Transaction &sqlca, const Move &m, const room_change::Proposal &terms)
{
    Bare bare{sqlca.database(), sqlca.dialect()};
    const QString at = bare.now();
    bare.ok = bare.ok && bare.db.transaction();
    const QString g = m.guest();
    const QString from = m.from();
    const QString to = m.to();
    bare.run(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 = ?"), {from});
    bare.run(QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = 预付款 WHERE 客人编号 = ? AND 房间名称 = ?"), {g, from});
    bare.run(QStringLiteral("UPDATE 客人信息表 SET 离开 = 离开 WHERE 客人编号 = ?"), {g});
    const QVariantList s = bare.run(QStringLiteral("SELECT 床位使用数, 入住时间, 预住天数, 姓名, 折扣, 预定价格, 入住处理服务员, 入住说明, "
                                                   "预付款, 记价方式, sfbm FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"),
                                    {g, from})
                               .value(0);
    const QString oldType = bare.run(QStringLiteral("SELECT 规格名称 FROM 客房信息表 WHERE 房间名称 = ?"), {from}).value(0).value(0).toString();
    const QVariantList guest = bare.run(QStringLiteral("SELECT 客人类型, 客人类别 FROM 客人信息表 WHERE 客人编号 = ?"), {g}).value(0);
    const QVariantList room = bare.run(QStringLiteral("SELECT 规格名称, 床位数 FROM 客房信息表 WHERE 房间名称 = ?"), {to}).value(0);
    bare.run(QStringLiteral("SELECT 编号 FROM 系统设置表 WHERE 字串值200 = ?"), {guest.value(0)});
    bare.run(QStringLiteral("SELECT 价格一 FROM 客房规格表 WHERE 规格名称 = ?"), {room.value(0)});
    bare.run(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 1 WHERE 房间名称 = ? AND 当前状态 = 0"), {to});
    bare.run(QStringLiteral("UPDATE 客房客人入住历史表 SET hffj = ? WHERE 客人编号 = ? AND czflag = '换房' AND hffj = ?"), {to, g, from});
    bare.run(QStringLiteral("UPDATE jd_gffb SET fjh = ? WHERE krbh = ? AND fjh = ?"), {to, g, from});
    bare.run(QStringLiteral("SELECT zff FROM jd_gffzb WHERE krbh = ? AND fjh = ?"), {g, from});
    bare.run(QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 规格名称, 床位使用数, 入住时间, 退房时间, 预住天数, 实住天数, 客人编号, "
                            "姓名, 折扣, 预定价格, 应付价格, 已结账, 开房处理服务员, 退房处理服务员, 说明, 已提成, 预付款, 记价方式, czflag, "
                            "czsm, hffj) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, 0, ?, '换房', ?, ?)"),
             {from, oldType, s.value(0), Dialect::canonical(s.value(1).toDateTime()), at, s.value(2), g, s.value(3), s.value(4),
              terms.fee.toSql(), terms.fee.toSql(), s.value(6), kClerk, s.value(7), s.value(9), from + QStringLiteral("换为") + to, to});
    bare.run(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"), {g, from});
    bare.run(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, 入住时间, 预住天数, 折扣, "
                            "预定价格, 记价方式, 入住说明, 预付款, sfbm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {to, room.value(1), room.value(1), g, s.value(3), kClerk, at, terms.days, s.value(4), terms.price.toSql(), s.value(9),
              s.value(7), s.value(8), s.value(10)});
    const QVariant open =
        bare.run(QStringLiteral("SELECT 附加编号 FROM 附加费用表 WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 0"), {g, from}).value(0).value(0);
    QStringList sums;
    for (const char *column : {"电话费", "餐饮费", "杂费", "yjdhf", "yjcyf", "yjzf"})
        sums << QStringLiteral("%1 = round(COALESCE(%1, 0) + COALESCE((SELECT s.%1 FROM 附加费用表 s WHERE s.附加编号 = ?), 0), 2)")
                    .arg(QString::fromUtf8(column));
    bare.run(QStringLiteral("UPDATE 附加费用表 SET %1 WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 0").arg(sums.join(QStringLiteral(", "))),
             {open, open, open, open, open, open, g, to});
    // The move runs under a savepoint, as a row another PC opened meanwhile would refuse it.
    bare.control(QStringLiteral("SAVEPOINT moved"));
    bare.run(QStringLiteral("UPDATE 附加费用表 SET 客人编号 = ?, 房间名称 = ? WHERE 附加编号 = ?"), {g, to, open});
    bare.control(QStringLiteral("RELEASE SAVEPOINT moved"));
    bare.run(QStringLiteral("UPDATE 附加费用表 SET 客人编号 = ?, 房间名称 = ? WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 <> 0"), {g, to, g, from});
    for (const char *table : {"u_dhfqd", "u_cyfqd", "杂费详单表"})
        bare.run(QStringLiteral("UPDATE %1 SET krbh = ?, fjh = ? WHERE krbh = ? AND fjh = ?").arg(QString::fromUtf8(table)), {g, to, g, from});
    for (const QVariantList &deposit : bare.run(QStringLiteral("SELECT u_id, fjh FROM jd_yjb WHERE krbh = ?"), {g})) {
        if (deposit.value(1).toString().split(QLatin1Char(';')).contains(from))
            bare.run(QStringLiteral("UPDATE jd_yjb SET fjh = ? WHERE u_id = ?"), {to, deposit.value(0)});
    }
    bare.run(QStringLiteral("INSERT INTO 客人换房表 (krbh, xm, krlb, old_fjh, new_fjh, old_gg, new_gg, old_fj, new_fj, czy, sj) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {g, s.value(3), guest.value(1), from, to, oldType, room.value(0), s.value(5), terms.price.toSql(), kClerk, at});
    bare.run(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = CASE WHEN EXISTS (SELECT 1 FROM 客房客人入住表 WHERE 房间名称 = ?) "
                            "THEN %1 ELSE %2 END WHERE 房间名称 = ?")
                 .arg(int(room_state::PartlyOccupied))
                 .arg(int(room_state::ToClean)),
             {from, from});
    return bare.db.commit() && bare.ok;
}

// A cash deposit taken at the desk through the driver alone.
bool bareDeposit(Transaction &sqlca, const Move &m)
{
    Bare bare{sqlca.database(), sqlca.dialect()};
    const QString at = bare.now();
    bare.ok = bare.ok && bare.db.transaction();
    const QString amount = kDeposit.toSql();
    bare.run(QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = round(预付款 + ?, 2) WHERE 客人编号 = ? AND 房间名称 = ?"),
             {amount, m.guest(), m.from()});
    bare.run(QStringLiteral("UPDATE 客人信息表 SET 预付款 = round(预付款 + ?, 2), csyfk = round(csyfk + ?, 2), 离开 = 0 "
                            "WHERE 客人编号 = ? AND 离开 <> 1"),
             {amount, amount, m.guest()});
    bare.run(QStringLiteral("INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES (?, ?, ?, ?, ?, ?, '入住押金')"),
             {m.guest(), m.name(), m.from(), amount, at, kClerk});
    bare.run(QStringLiteral("INSERT INTO 期内发生明细表 (客人编号, 姓名, 房间名称, 预付款, 发生时间, 操作人员) VALUES (?, ?, ?, ?, ?, ?)"),
             {m.guest(), m.name(), m.from(), amount, at, kClerk});
    bare.run(QStringLiteral("UPDATE u_zbyb SET qyf = round(qyf + ?, 2) WHERE zdh = ?"), {amount, kDesk});
    return bare.db.commit() && bare.ok;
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

int roomChanges(int rounds)
{
    return 2 * (rounds + 1);  // the work's and the bare SQL's, warm-up included
}

Result roomChange(Transaction &sqlca, int rounds, QList<int> &letRooms)
{
    Result result;
    if (letRooms.size() < roomChanges(rounds)) {
        result.allDone = false;
        return result;
    }
    QList<room_change::Request> requests;
    QList<Move> bareMoves;
    QList<room_change::Proposal> bareTerms;
    for (int i = 0; i <= rounds; ++i) {
        const auto r = changeRequest(sqlca, Move{letRooms.takeFirst()});
        const Move bareMove{letRooms.takeFirst()};
        const auto b = changeRequest(sqlca, bareMove);
        result.allDone = result.allDone && r && b;
        if (r && b) {
            requests << *r;
            bareMoves << bareMove;
            bareTerms << *b->terms;
        }
    }
    qsizetype work = 0;
    qsizetype bare = 0;
    result.medians = bench::interleavedMedians(
        rounds,
        [&] {
            result.allDone = work < requests.size()
                             && room_change::change(requests.at(work++)).kind == room_change::Outcome::Kind::Changed
                             && result.allDone;
        },
        [&] {
            result.allDone = bare < bareMoves.size() && bareRoomChange(sqlca, bareMoves.at(bare), bareTerms.at(bare))
                             && result.allDone;
            ++bare;
        });
    return result;
}

Result depositTaken(Transaction &sqlca, int rounds, QList<int> &letRooms)
{
    Result result;
    if (letRooms.size() < 2 * (rounds + 1)) {
        result.allDone = false;
        return result;
    }
    result.medians = bench::interleavedMedians(
        rounds, [&] { result.allDone = takeDeposit(Move{letRooms.takeFirst()}) && result.allDone; },
        [&] { result.allDone = bareDeposit(sqlca, Move{letRooms.takeFirst()}) && result.allDone; });
    return result;
}

} // namespace cases
