// A group check-in on a generated hotel of 2,000 rooms and 100,000 past stays, on SQLite and on
// PostgreSQL: (a) 自动选房 choosing 100 vacant rooms of one type for the main guest's basket, and
// (b) completing the check-in of a 100-room basket with a cash deposit. Each against the bare SQL
// of the same work: the statements it cannot do without, and the statements the action runs;
// then the number of statements one run of the action sends.
//
//     bench_group_checkin [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_support.h"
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
using bench::runBare;

using bench_hotel::bedsOf;
using bench_hotel::kRooms;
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
    for (int room = 0; room < kRooms && rooms.size() < kGroupRooms; ++room) {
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
    for (int room = 0; room < kRooms && others.size() < kOtherBaskets; ++room) {
        if (stateOf(room) == room_state::Vacant && typeOf(room) == kChosenType && room % 3 == 0)
            others << room;
    }
    return t.execute(QStringLiteral("UPDATE 系统设置表 SET 字串值200 = ? WHERE 编号 = 3"), {kStayType})
        && insertRows(t, QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 离开, 客人类型, 预付款, csyfk)"), 6, 3,
                      [](int i) {
                          return QVariantList{QStringLiteral("T%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                                              QStringLiteral("团队%1").arg(i + 1), 3, kStayType, 0, 0};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ksrq, jcrq, ts)"), 6, kRooms / 2,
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

// The median of each of several runs, each run on the state `restore` puts back before it
// (outside the timing); round -1 warms up.
QList<double> restoredMedians(int rounds, const std::function<void()> &restore, const QList<std::function<void()>> &runs)
{
    QList<QList<double>> times(runs.size());
    for (int round = -1; round < rounds; ++round) {
        for (qsizetype i = 0; i < runs.size(); ++i) {
            restore();
            QElapsedTimer timer;
            timer.start();
            runs[i]();
            if (round >= 0)
                times[i] << double(timer.nsecsElapsed()) / 1e6;
        }
    }
    QList<double> medians;
    for (QList<double> &list : times) {
        std::sort(list.begin(), list.end());
        medians << list.at(list.size() / 2);
    }
    return medians;
}

struct Bare {
    QSqlDatabase db;
    const Dialect &sql;
    bool ok = true;

    QList<QVariantList> run(const QString &statement, const QVariantList &binds = {}) { return runBare(db, statement, binds, ok); }
    QDateTime serverNow() { return run(QStringLiteral("SELECT %1 FROM 系统设置表 WHERE 编号 = 1").arg(sql.now())).value(0).value(0).toDateTime(); }
    QString now() { return Dialect::canonical(serverNow()); }
};

// --- (a) the choice ------------------------------------------------------------------------------

const QString kCandidates = QStringLiteral("SELECT r.房间名称, r.床位数 FROM 客房信息表 r WHERE r.当前状态 = 0 AND r.规格名称 = ? "
                                           "AND NOT EXISTS (SELECT 1 FROM 入住临时表 b WHERE b.房间名称 = r.房间名称) ORDER BY r.房间名称");
const QString kBasketInsert = QStringLiteral("INSERT INTO 入住临时表 (房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, krbh, yd) "
                                             "VALUES (?, ?, 2, ?, 90, '', ?, '1', ?, '0')");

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

// The candidates and one insert per room wanted, in one transaction.
bool bareChoiceWrites(Transaction &sqlca, const QString &price)
{
    Bare bare{sqlca.database(), sqlca.dialect()};
    bare.ok = bare.db.transaction();
    const QList<QVariantList> candidates = bare.run(kCandidates, {typeName(kChosenType)});
    for (qsizetype i = 0; i < kGroupRooms && i < candidates.size(); ++i)
        bare.run(kBasketInsert, {candidates[i].value(0), typeName(kChosenType), price, std::max(candidates[i].value(1).toInt(), 1), kGroup});
    return bare.db.commit() && bare.ok && candidates.size() >= kGroupRooms;
}

// The statements the choice runs: the server time, the candidates, the stay type's price, and
// per room its reservations, the hold on the room and the guarded insert.
bool bareChoiceStatements(Transaction &sqlca)
{
    Bare bare{sqlca.database(), sqlca.dialect()};
    const QDateTime now = bare.serverNow();
    bare.ok = bare.ok && bare.db.transaction();
    const QString type = typeName(kChosenType);
    const QList<QVariantList> candidates = bare.run(kCandidates, {type});
    bare.run(QStringLiteral("SELECT 编号, 字串值30, 字串值200 FROM 系统设置表 WHERE TRIM(字串值200) = ? AND 编号 >= 3 AND 编号 <= 10"), {kStayType});
    const double unit = bare.run(QStringLiteral("SELECT 价格一 FROM 客房规格表 WHERE 规格名称 = ?"), {type}).value(0).value(0).toDouble();
    const QString price = Money::fromCents(qRound64(unit * 2 * 90)).toSql();
    const QString first = now.date().toString(Qt::ISODate);
    const QString last = now.date().addDays(1).toString(Qt::ISODate);
    const QString reservedSql = QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM u_kfydb WHERE fjh = ? AND %1 <= %2 AND %1 <= ? "
                                               "AND %2 >= ?) THEN 1 ELSE 0 END")
                                    .arg(bare.sql.dateText(QStringLiteral("ksrq")), bare.sql.dateText(QStringLiteral("jcrq")));
    qsizetype chosen = 0;
    for (qsizetype i = 0; chosen < kGroupRooms && i < candidates.size(); ++i) {
        const QString room = candidates[i].value(0).toString();
        if (bare.run(reservedSql, {room, last, first}).value(0).value(0).toInt() != 0)
            continue;
        ++chosen;
        bare.run(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 = ? AND %1").arg(room_state::lettableSql()), {room});
        bare.run(QStringLiteral("INSERT INTO 入住临时表 (房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, krbh, yd) "
                                "SELECT ?, ?, CAST(? AS INTEGER), CAST(? AS NUMERIC(14,4)), CAST(? AS INTEGER), ?, CAST(? AS INTEGER), ?, ?, ? "
                                "WHERE NOT EXISTS (SELECT 1 FROM 入住临时表 WHERE 房间名称 = ?)"),
                 {room, type, 2, price, 90, QString(), std::max(candidates[i].value(1).toInt(), 1), QStringLiteral("1"), kGroup,
                  QStringLiteral("0"), room});
    }
    return bare.db.commit() && bare.ok && chosen == kGroupRooms;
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

// The completion through the driver alone. The writes: per room the stay and the room's state,
// then the account, the deposit row, the period row, the shift and the basket, with the server
// time, the basket and the name they need. `asAction` adds the reads the action makes on top:
// per room the hold, the beds and the earlier stays, and at the end the balance.
bool bareCompletion(Transaction &sqlca, bool asAction)
{
    Bare bare{sqlca.database(), sqlca.dialect()};
    const QString now = bare.now();
    bare.ok = bare.ok && bare.db.transaction();
    const QList<QVariantList> basket =
        bare.run(QStringLiteral("SELECT 房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, krbh FROM 入住临时表 "
                                "WHERE krbh = ? AND yd = '0' AND 房间名称 IS NOT NULL AND 房间名称 <> '' ORDER BY 房间名称"),
                 {kCompleting});
    const QString name = bare.run(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ?"), {kCompleting}).value(0).value(0).toString();
    qint64 total = 0;
    for (const QVariantList &row : basket)
        total += Money::fromVariant(row.value(3)).cents();
    QStringList rooms;
    qint64 shared = 0;
    for (qsizetype i = 0; i < basket.size(); ++i) {
        const QVariantList &row = basket[i];
        const QString room = row.value(0).toString();
        rooms << room;
        const qint64 share = i + 1 < basket.size() ? kDeposit.cents() * Money::fromVariant(row.value(3)).cents() / total
                                                   : kDeposit.cents() - shared;
        shared += share;
        QVariant beds = row.value(6);
        if (asAction) {
            bare.run(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 = ? AND %1").arg(room_state::lettableSql()), {room});
            beds = bare.run(QStringLiteral("SELECT r.床位数, (SELECT COALESCE(SUM(s.床位使用数), 0) FROM 客房客人入住表 s "
                                           "WHERE s.房间名称 = r.房间名称) FROM 客房信息表 r WHERE r.房间名称 = ?"),
                            {room})
                       .value(0)
                       .value(0);
            bare.run(QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM 客房客人入住表 WHERE 房间名称 = ? AND 客人编号 = ?) "
                                    "OR EXISTS (SELECT 1 FROM 客房客人入住历史表 WHERE 房间名称 = ? AND 客人编号 = ?)"),
                     {room, kCompleting, room, kCompleting});
        }
        bare.run(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, 入住时间, 预住天数, "
                                "折扣, 预定价格, 记价方式, 入住说明, 预付款, sfbm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {room, beds, row.value(6), kCompleting, name, kClerk, now, row.value(2), row.value(4),
                  Money::fromVariant(row.value(3)).toSql(), row.value(7), row.value(5), Money::fromCents(share).toSql(),
                  QStringLiteral("普通")});
        bare.run(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ?"), {int(room_state::Occupied), room});
    }
    const QString deposit = kDeposit.toSql();
    const QString joined = rooms.join(QLatin1Char(';'));
    bare.run(QStringLiteral("UPDATE 客人信息表 SET 预付款 = round(预付款 + ?, 2), csyfk = round(csyfk + ?, 2), 离开 = 0 "
                            "WHERE 客人编号 = ? AND 离开 <> 1"),
             {deposit, deposit, kCompleting});
    bare.run(QStringLiteral("INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {kCompleting, name, joined, deposit, now, kClerk, QStringLiteral("入住押金")});
    bare.run(QStringLiteral("INSERT INTO 期内发生明细表 (客人编号, 姓名, 房间名称, 预付款, 发生时间, 操作人员) VALUES (?, ?, ?, ?, ?, ?)"),
             {kCompleting, name, joined, deposit, now, kClerk});
    bare.run(QStringLiteral("UPDATE u_zbyb SET qyf = round(qyf + ?, 2) WHERE zdh = ?"), {deposit, kDesk});
    bare.run(QStringLiteral("DELETE FROM 入住临时表 WHERE krbh = ? AND yd = '0'"), {kCompleting});
    if (asAction)
        bare.run(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ? AND 离开 <> 1"), {kCompleting});
    return bare.db.commit() && bare.ok && basket.size() == kGroupRooms;
}

void report(const QString &backend, const QString &what, const QList<double> &medians, bool allDone)
{
    out() << QStringLiteral("%1: %2 %3 ms; bare SQL: the writes %4 ms (ratio %5), the action's statements %6 ms (ratio %7)%8")
                 .arg(backend, -10)
                 .arg(what, -22)
                 .arg(medians[0], 8, 'f', 2)
                 .arg(medians[1], 0, 'f', 2)
                 .arg(medians[0] / medians[1], 0, 'f', 2)
                 .arg(medians[2], 0, 'f', 2)
                 .arg(medians[0] / medians[2], 0, 'f', 2)
                 .arg(allDone ? QString() : QStringLiteral(" (a run did not complete!)"))
          << Qt::endl;
}

// The statements one run of `work` sends, on the state `restore` puts back before it.
int statementsOf(Transaction &t, const std::function<void()> &restore, const std::function<void()> &work)
{
    restore();
    t.armFaults({});
    work();
    const int statements = t.countedStatements();
    t.disarmFaults();
    return statements;
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    bool allDone = true;

    // (a) Every run starts from the same baskets: kGroup's is emptied before it.
    const auto emptyGroupBasket = [&] {
        allDone = sqlca.execute(QStringLiteral("DELETE FROM 入住临时表 WHERE krbh = ?"), {kGroup}) && sqlca.commit() && allDone;
    };
    const auto_rooms::Request request = choiceRequest();
    const QString price = Money::fromCents(2 * (100 + 20 * kChosenType) * 90).toSql();
    const auto groupRows = [&] {
        return sqlca.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 入住临时表 WHERE krbh = ?"), {kGroup})->integer(QStringLiteral("n"));
    };
    const QList<double> choice = restoredMedians(
        rounds, emptyGroupBasket,
        {[&] { allDone = auto_rooms::choose(request).kind == auto_rooms::Outcome::Kind::Chosen && groupRows() == kGroupRooms && allDone; },
         [&] { allDone = bareChoiceWrites(sqlca, price) && allDone; },
         [&] { allDone = bareChoiceStatements(sqlca) && allDone; }});
    sqlca.rollback();
    report(backend.name, QStringLiteral("choose() 100 rooms"), choice, allDone);
    out() << "  choose() statements: "
          << statementsOf(sqlca, emptyGroupBasket, [&] { allDone = auto_rooms::choose(request).kind == auto_rooms::Outcome::Kind::Chosen && allDone; })
          << Qt::endl;
    emptyGroupBasket();

    // (b) Every run completes the same basket from the same rooms.
    allDone = true;
    const QList<int> rooms = completedRooms();
    check_in::Request completion;
    completion.guest = kCompleting;
    completion.shownName = QStringLiteral("团队2");
    completion.deposit = kDeposit;
    completion.paidBy = cash_journal::PaidBy::Cash;
    const QList<double> completed = restoredMedians(
        rounds, [&] { allDone = restoreCompletion(sqlca, rooms) && allDone; },
        {[&] { allDone = check_in::completeCheckIn(completion).kind == check_in::Outcome::Kind::Done && allDone; },
         [&] { allDone = bareCompletion(sqlca, false) && allDone; },
         [&] { allDone = bareCompletion(sqlca, true) && allDone; }});
    report(backend.name, QStringLiteral("completeCheckIn() 100"), completed, allDone);
    out() << "  completeCheckIn() statements: "
          << statementsOf(
                 sqlca, [&] { allDone = restoreCompletion(sqlca, rooms) && allDone; },
                 [&] { allDone = check_in::completeCheckIn(completion).kind == check_in::Outcome::Kind::Done && allDone; })
          << Qt::endl;
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 9);
    const bench::Workspace work;
    session::logIn(kClerk, QStringLiteral("前台"), QString(), QDateTime::currentDateTime());
    session::setTerminal(kDesk);
    session::setFrontDesk(kClerk, QDateTime::currentDateTime());

    out() << "A group check-in: " << kGroupRooms << " rooms chosen by 自动选房 and a " << kGroupRooms
          << "-room basket completed with a cash deposit, " << kRooms << " rooms, " << bench_hotel::kHistoryRows
          << " history rows, median of " << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return 0;
}
