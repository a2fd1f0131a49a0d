// Room changes and deposits on a generated hotel of 2,000 rooms and 100,000 past stays, on SQLite
// and on PostgreSQL: a room change to a room of another type (the segment closed as a history row,
// the charges and deposit rows moved, the change logged) by an operator without the room-price
// right, and a cash deposit taken at the desk, each against the bare SQL that reads and writes the
// same.
//
//     bench_room_change [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_support.h"
#include "frontdesk/room_change/room_change.h"
#include "frontdesk/room_change/room_change_data.h"
#include "hotel/deposit_top_up.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include <QCoreApplication>

namespace {

using bench::insertRows;
using bench::out;
using bench::runBare;

using bench_hotel::guestName;
using bench_hotel::guestNumber;
using bench_hotel::kRooms;
using bench_hotel::roomName;

const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const Money kDeposit = Money::fromYuan(100);

// Four rooms in ten are let, the others vacant: room i (let) and room i + 4 (vacant) differ in type.
int stateOf(int room)
{
    return room % 10 < 4 ? room_state::Occupied : room_state::Vacant;
}

// Every let room's guest stays as 标准入住 (priced by 价格一, so that a type change has a price to
// propose) and has an open charge row with its detail lines and a deposit row.
bool generateHotel(Transaction &t)
{
    if (!bench_hotel::generate(t, stateOf)
        || !t.execute(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = '标准入住' WHERE 离开 = 0")))
        return false;
    QList<int> let;
    for (int i = 0; i < kRooms; ++i) {
        if (stateOf(i) == room_state::Occupied)
            let << i;
    }
    const auto each = [&](const QString &head, int columns, const std::function<QVariantList(int)> &row) {
        return insertRows(t, head, columns, int(let.size()), [&](int k) { return row(let.at(k)); });
    };
    return each(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账)"), 6,
                [](int i) { return QVariantList{roomName(i), guestNumber(i), 10, 20, 30, 0}; })
        && each(QStringLiteral("INSERT INTO u_dhfqd (krbh, fjh, je)"), 3, [](int i) { return QVariantList{guestNumber(i), roomName(i), 10}; })
        && each(QStringLiteral("INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je)"), 5,
                [](int i) { return QVariantList{guestNumber(i), guestName(i), roomName(i), QStringLiteral("洗衣"), 30}; })
        && each(QStringLiteral("INSERT INTO jd_yjb (krbh, xm, fjh, je, sm)"), 5,
                [](int i) { return QVariantList{guestNumber(i), guestName(i), roomName(i), 300, QStringLiteral("入住押金")}; })
        && t.execute(QStringLiteral("INSERT INTO u_zbyb (zdh, zby) VALUES (?, ?)"), {kDesk, kClerk}) && t.commit();
}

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
    QString now()
    {
        return Dialect::canonical(
            run(QStringLiteral("SELECT %1 FROM 系统设置表 WHERE 编号 = 1").arg(sql.now()), {}).value(0).value(0).toDateTime());
    }
};

// The room change through the driver alone, with the terms the window would pass.
bool bareRoomChange(Transaction &sqlca, const Move &m, const room_change::Proposal &terms)
{
    Bare bare{sqlca.database(), sqlca.dialect()};
    const QString at = bare.now();
    bare.ok = bare.ok && bare.db.transaction();
    const QString g = m.guest();
    const QString from = m.from();
    const QString to = m.to();
    const QVariantList s = bare.run(QStringLiteral("SELECT 床位使用数, 入住时间, 预住天数, 姓名, 折扣, 预定价格, 入住处理服务员, 入住说明, "
                                                   "预付款, 记价方式, sfbm FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"),
                                    {g, from})
                               .value(0);
    const QString oldType = bare.run(QStringLiteral("SELECT 规格名称 FROM 客房信息表 WHERE 房间名称 = ?"), {from}).value(0).value(0).toString();
    const QVariantList room = bare.run(QStringLiteral("SELECT 规格名称, 床位数 FROM 客房信息表 WHERE 房间名称 = ?"), {to}).value(0);
    const QVariantList guest = bare.run(QStringLiteral("SELECT 客人类型, 客人类别 FROM 客人信息表 WHERE 客人编号 = ?"), {g}).value(0);
    bare.run(QStringLiteral("SELECT 编号 FROM 系统设置表 WHERE 字串值200 = ?"), {guest.value(0)});
    bare.run(QStringLiteral("SELECT 价格一 FROM 客房规格表 WHERE 规格名称 = ?"), {room.value(0)});
    bare.run(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 1 WHERE 房间名称 = ? AND 当前状态 = 0"), {to});
    bare.run(QStringLiteral("UPDATE 客房客人入住历史表 SET hffj = ? WHERE 客人编号 = ? AND czflag = '换房' AND hffj = ?"), {to, g, from});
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
    bare.run(QStringLiteral("UPDATE 附加费用表 SET 房间名称 = ? WHERE 客人编号 = ? AND 房间名称 = ?"), {to, g, from});
    for (const char *table : {"u_dhfqd", "u_cyfqd", "杂费详单表", "jd_yjb"})
        bare.run(QStringLiteral("UPDATE %1 SET fjh = ? WHERE krbh = ? AND fjh = ?").arg(QString::fromUtf8(table)), {to, g, from});
    bare.run(QStringLiteral("INSERT INTO 客人换房表 (krbh, xm, krlb, old_fjh, new_fjh, old_gg, new_gg, new_fj, czy, sj) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {g, s.value(3), guest.value(1), from, to, oldType, room.value(0), terms.price.toSql(), kClerk, at});
    bare.run(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 2 WHERE 房间名称 = ?"), {from});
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

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    int nextRoom = 0;  // let rooms are 0..3 of each ten
    const auto next = [&] {
        const Move m{nextRoom};
        nextRoom += nextRoom % 10 == 3 ? 7 : 1;
        return m;
    };
    if (6 * (rounds + 1) > kRooms * 4 / 10) {  // four changes and two deposits a round, warm-up included
        out() << backend.name << ": too many rounds for the let rooms" << Qt::endl;
        sqlca.disconnect();
        return;
    }
    const auto report = [&](const QString &what, const bench::Medians &medians, bool allDone) {
        out() << QStringLiteral("%1: %2 %3 ms, bare SQL %4 ms, ratio %5%6")
                     .arg(backend.name, -10)
                     .arg(what, -18)
                     .arg(medians.firstMs, 8, 'f', 2)
                     .arg(medians.secondMs, 8, 'f', 2)
                     .arg(medians.firstMs / medians.secondMs, 0, 'f', 2)
                     .arg(allDone ? QString() : QStringLiteral(" (a run did not complete!)"))
              << Qt::endl;
    };

    QList<room_change::Request> requests;
    QList<Move> bareMoves;
    QList<room_change::Proposal> bareTerms;
    bool allDone = true;
    for (int i = 0; i <= rounds; ++i) {
        const auto r = changeRequest(sqlca, next());
        const Move bareMove = next();
        const auto b = changeRequest(sqlca, bareMove);
        allDone = allDone && r && b;
        if (r && b) {
            requests << *r;
            bareMoves << bareMove;
            bareTerms << *b->terms;
        }
    }
    qsizetype work = 0;
    qsizetype bare = 0;
    const bench::Medians changes = bench::interleavedMedians(
        rounds,
        [&] { allDone = work < requests.size() && room_change::change(requests.at(work++)).kind == room_change::Outcome::Kind::Changed && allDone; },
        [&] {
            allDone = bare < bareMoves.size() && bareRoomChange(sqlca, bareMoves.at(bare), bareTerms.at(bare)) && allDone;
            ++bare;
        });
    report(QStringLiteral("change()"), changes, allDone);

    allDone = true;
    const bench::Medians deposits =
        bench::interleavedMedians(rounds, [&] { allDone = takeDeposit(next()) && allDone; }, [&] { allDone = bareDeposit(sqlca, next()) && allDone; });
    report(QStringLiteral("deposit taken"), deposits, allDone);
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
    tavrinel().g_gff = 1;

    out() << "A room change to another type and a cash deposit, " << kRooms << " rooms, " << bench_hotel::kHistoryRows
          << " history rows, median of " << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return 0;
}
