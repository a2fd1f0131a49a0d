/*
 * Runs reservations::convert against a test database and checks the result message, the returned
 * rooms and balances, and the rows left in the tables. Each test builds a Fixture, which resets
 * the global state, logs a clerk in and fills a small hotel; it then commits reservations with
 * reserve(), calls convert() and reads back over the same connection. REQUIRE_DATABASE has to
 * follow the Fixture directly, because the hotel is only filled when the database is ready.
 * Refusals are checked by comparing a text snapshot from before the call with one from after it.
 * Two tests let a second PC hold a room's lock, to show what the conversion waits for and in which
 * order it locks.
 */
#include "frontdesk/check_in/stays_data.h"
#include "frontdesk/reservations/reservation_data.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "other_pc.h"
#include "platform/globals.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// Turning reservations into stays: the check-in's records and the deposit's booking in one
// operation, or nothing at all.
using reservations::Conversion;
using reservations::ConversionOutcome;
using Kind = reservations::Outcome::Kind;

// Lets the enum travel through the QTest data table as a column. The macro specializes a Qt
// template, so it stands at global scope, ahead of the addColumn<Kind> and QFETCH that need it.
Q_DECLARE_METATYPE(reservations::Outcome::Kind)

namespace {

// The fake clock is set to this moment too, so the tests can compare stored times for equality
// instead of allowing a margin.
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const QString kType = QStringLiteral("标准间");
const QString kGuest = QStringLiteral("26-05-10001");  // 赵一, registered, holding reservations
const QString kOtherGuest = QStringLiteral("26-05-10002");  // 钱二
// Not zero on purpose for the checks: a deposit of 1000 has to leave 2000 in the shift's row, so a
// write that replaced the amount instead of adding to it would be noticed.
const Money kDeskDeposits = Money::fromYuan(1000);
const Money kGuestDeposit = Money::fromYuan(50);  // 赵一's balance from an earlier deposit
const QDate kToday = kNow.date();

// Amounts are given as decimal text, so a value such as 100.01 does not pass through a
// floating-point literal.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The hotel builder works on the database's connection, so it is declared after the database and
// therefore destroyed before it.
struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;  // none may appear: the action shows nothing
    // Stays empty when the database is not ready; a test may dereference it only after
    // REQUIRE_DATABASE.
    std::optional<fixtures::Hotel> hotel;

    // The globals are reset before the login because the session is shared by the whole process
    // and could still carry values of an earlier test. With onDuty false the clerk stays logged
    // in, but the front desk belongs to somebody else, which is the state in which taking a
    // deposit is refused.
    explicit Fixture(bool onDuty = true)
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(onDuty ? kClerk : QStringLiteral("李四"), kNow);
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        // Rooms 101 to 103 have one to three beds, so a stay's bed count also tells which room it
        // came from. The guest starts with left = 3, so finding 离开 at 0 later proves a write. His
        // earlier deposit has its own note, which keeps it out of the queries for 入住押金.
        hotel->type(kType, {Money::fromYuan(300)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.beds = 1})
            .room(QStringLiteral("102"), {.beds = 2})
            .room(QStringLiteral("103"), {.beds = 3})
            .terminal(kDesk)
            .shift(kDesk, {.periodDeposits = kDeskDeposits})
            .guest(QStringLiteral("赵一"), {.number = kGuest, .left = 3})
            .guest(QStringLiteral("钱二"), {.number = kOtherGuest, .left = 0})
            .deposit(kGuest, kGuestDeposit, {.note = QStringLiteral("补加押金")});
    }
    // Leaves no login, terminal or duty behind for the next test, also when a failed check ends
    // the test early.
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    // A reservation row, committed; its u_id.
    qint64 reserve(const QString &room, Money amount, int days = 2, const QString &guest = kGuest,
                   const QDate &arrival = kToday, int discount = 95, const QString &note = QStringLiteral("靠窗"))
    {
        // The last day counts as a day of the stay: arrival on 2026-05-10 with 2 days gives an end
        // date of 2026-05-11, hence days - 1. The commit makes the row visible to other
        // connections and ends the transaction before the conversion starts. A failure returns 0,
        // so callers can put the result straight into QVERIFY.
        const auto row = t().selectOne(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ydr, lxdh, ydczy, ksrq, jcrq, ts, fj, zk, bz) "
                                                      "VALUES (?, ?, '赵一', '孙经理', '138', '系统管理员', ?, ?, ?, ?, ?, ?) RETURNING u_id"),
                                       {room, guest, arrival, arrival.addDays(days - 1), days, QVariant::fromValue(amount),
                                        discount, note});
        if (!row || !t().commit())
            return 0;
        return row->integer(QStringLiteral("u_id"));
    }

    // The guest's number and name are passed with blanks around them, while the tests expect them
    // back without, so every call also checks the trimming. Without a reservation all rooms of the
    // guest are converted. A null time leaves the stamp to the conversion, and the tests then
    // expect the fake clock's time.
    ConversionOutcome convert(Money deposit, std::optional<qint64> reservation = std::nullopt, const QDateTime &at = {})
    {
        Conversion conversion;
        conversion.guest = QStringLiteral(" %1 ").arg(kGuest);
        conversion.guestName = QStringLiteral(" 赵一");
        conversion.reservation = reservation;
        conversion.deposit = deposit;
        conversion.at = at;
        return reservations::convert(conversion);
    }

    // The rollback ends the transaction that the reading may have opened, so a check between two
    // steps holds nothing open. It also discards uncommitted changes on this connection, so
    // whatever a test writes itself must be committed before it reads.
    QList<Row> rows(const QString &sql, const QVariantList &binds = {})
    {
        const QList<Row> result = t().select(sql, binds);
        t().rollback();
        return result;
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) { return database.scalar(sql, binds); }
    // The argument is pasted into the SQL text, not bound, because a table name cannot be a bind
    // value; pass only literals from the tests.
    int count(const QString &from) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(from)).toInt(); }
    Money money(const QString &sql, const QVariantList &binds = {}) { return Money::fromVariant(scalar(sql, binds)); }
    // Gives "room/guest" texts such as 103/26-05-10002 in the order of u_id, which lets one
    // comparison check both which reservations are left and whose they are.
    QStringList reservedRooms()
    {
        QStringList rooms;
        for (const Row &row : rows(QStringLiteral("SELECT fjh, krbh FROM u_kfydb ORDER BY u_id")))
            rooms << row.text(QStringLiteral("fjh")) + QLatin1Char('/') + row.text(QStringLiteral("krbh"));
        return rooms;
    }

    // Everything a conversion writes, as text, to compare before and after.
    QStringList snapshot()
    {
        QStringList lines;
        const auto dump = [&](const QString &what, const QString &sql) {
            for (const Row &row : rows(sql)) {
                QStringList values;
                for (int i = 0; i < row.columnCount(); ++i)
                    values << row.value(i).toString();
                lines << what + QStringLiteral(": ") + values.join(QLatin1Char('|'));
            }
        };
        dump(QStringLiteral("reservation"), QStringLiteral("SELECT u_id, fjh, krbh FROM u_kfydb ORDER BY u_id"));
        dump(QStringLiteral("room"), QStringLiteral("SELECT 房间名称, 当前状态 FROM 客房信息表 ORDER BY 房间名称"));
        dump(QStringLiteral("stay"), QStringLiteral("SELECT 房间名称, 客人编号, 预付款 FROM 客房客人入住表 ORDER BY 房间名称, 客人编号"));
        dump(QStringLiteral("guest"), QStringLiteral("SELECT 客人编号, 预付款, csyfk, 离开, yd_flag FROM 客人信息表 ORDER BY 客人编号"));
        dump(QStringLiteral("shift"), QStringLiteral("SELECT zdh, qyf FROM u_zbyb ORDER BY zdh"));
        // The two journals go in as row counts, which is enough to show that an entry was added.
        dump(QStringLiteral("journals"), QStringLiteral("SELECT (SELECT COUNT(*) FROM jd_yjb), (SELECT COUNT(*) FROM 期内发生明细表)"));
        return lines;
    }
};

// Another PC on the PostgreSQL test server that holds one room's row (an update that changes
// nothing) until this PC's action waits for a lock, then tries to lock a second room without
// waiting, and commits: whether the second room was free tells whether the waiting action had
// locked it already.
class RoomProbe {
public:
    RoomProbe(ConnectionSpec server, QString held, QString probed)
        : m_server(std::move(server)), m_held(std::move(held)), m_probed(std::move(probed))
    {
    }
    // Covers a test that leaves between hold() and finish() because a check failed: destroying a
    // std::thread that is still joinable would terminate the program. After finish() the thread is
    // no longer joinable and nothing happens here.
    ~RoomProbe()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    // Returns once the other PC has the row locked, or false when it could not connect or lock.
    // Call it once for each probe, since a promise hands out its future a single time.
    bool hold()
    {
        std::future<bool> holding = m_holding.get_future();
        m_thread = std::thread([this] { run(); });
        return holding.get();
    }
    // True when the other PC saw this PC wait, probed and committed.
    bool finish()
    {
        // The join comes before the flags are read: they are plain bools written by the other
        // thread, and the join is what makes its writes visible here. It needs an earlier hold(),
        // as there is no thread to join without one.
        m_thread.join();
        return m_sawWaiter && m_committed;
    }
    // Means something only after finish() returned true. Without a waiter nothing is probed and
    // the value stays false, which would read as "the room was locked".
    bool probedWasFree() const { return m_probedFree; }

private:
    // Three connections are needed because each has one transaction: the first keeps the held room
    // locked, the second watches for the waiting session, and the third tries the probed room and
    // can fail without disturbing the lock of the first.
    void run()
    {
        Transaction pc(QStringLiteral("probe_pc"));
        Transaction watcher(QStringLiteral("probe_watcher"));
        Transaction prober(QStringLiteral("probe_prober"));
        // An UPDATE that matches no row succeeds as well but locks nothing, so exactly one changed
        // row is required before the room counts as held.
        const bool held = pc.connect(m_server) && watcher.connect(m_server) && prober.connect(m_server)
                          && pc.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 = ?"), {m_held})
                          && pc.sqlnrows == 1;
        // Set on success and failure alike, because hold() blocks until a value arrives. It must
        // come before the polling below: the test thread has to return from hold() to start the
        // very conversion that is waited for.
        m_holding.set_value(held);
        if (held) {
            // Bounds the wait to ten seconds. If the conversion does not stop at the lock, the
            // loop runs out, the row is still released by the commit below, and finish() returns
            // false instead of the test hanging.
            const QDeadlineTimer deadline(10000);
            while (!m_sawWaiter && !deadline.hasExpired()) {
                const auto row = watcher.selectOne(QStringLiteral(
                    "SELECT COUNT(*) AS n FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND datname = current_database()"));
                m_sawWaiter = row && row->integer(QStringLiteral("n")) > 0;
                if (!m_sawWaiter)
                    QThread::msleep(20);
            }
            if (m_sawWaiter) {
                // NOWAIT makes the server report an error at once when somebody holds the row, so
                // sqlcode 0 means the room was free. The rollback then gives the room back, so the
                // conversion does not meet the probe's own lock when it goes on.
                prober.select(QStringLiteral("SELECT 房间名称 FROM 客房信息表 WHERE 房间名称 = ? FOR UPDATE NOWAIT"), {m_probed});
                m_probedFree = prober.sqlcode == 0;
                prober.rollback();
            }
            // Releases the held room and lets the waiting conversion continue. The probe has to be
            // done by then, because the conversion goes on to lock its later rooms as soon as it
            // gets this one.
            m_committed = pc.commit();
        }
        prober.disconnect();
        watcher.disconnect();
        pc.disconnect();
    }

    ConnectionSpec m_server;
    QString m_held;
    QString m_probed;
    std::promise<bool> m_holding;
    std::thread m_thread;
    bool m_sawWaiter = false;
    bool m_committed = false;
    bool m_probedFree = false;
};

// What keeps a conversion from writing.
enum class Spoil {
    // The fixture is left as it is; the row that uses it is refused for its input alone, a
    // negative deposit.
    None,
    RoomToClean,
    RoomPartlyLet,
    StaysInTheRoom,
    GuestDeparted,
    NoShiftRow,
    CancelledElsewhere,
    NothingLeft,
    NotOnDuty,
    Refused,  // the table and statement of the row refuse
};

} // namespace

// Stands outside the unnamed namespace because the macro must be used at global scope; the Spoil
// column of the refusal table depends on it.
Q_DECLARE_METATYPE(Spoil)

class ReservationConversionTest : public QObject {
    Q_OBJECT
private slots:
    // Every reservation of the guest becomes a stay of the whole room with its days, discount,
    // amount and note; the deposit is booked once and shared over the stays in cents.
    // The stay and its deposit are stamped with the time the window took at the click (before
    // its question), not with the time the answer came.
    void theClickTimeStampsTheStay()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserve(QStringLiteral("101"), yuan("288.50"), 2));
        // Five minutes before the fake clock, so 14:25:00 against 14:30:00; a stay or deposit
        // stamped from the clock would not match.
        const QDateTime clicked = kNow.addSecs(-300);

        QCOMPARE(f.convert(yuan("100"), std::nullopt, clicked).outcome.kind, Kind::Done);

        const QList<Row> stays = f.rows(QStringLiteral("SELECT 入住时间 FROM 客房客人入住表"));
        QCOMPARE(stays.size(), 1);
        QCOMPARE(stays[0].dateTime(QStringLiteral("入住时间")), clicked);
        // The amount picks out the conversion's own entry, as the guest's earlier deposit in this
        // table is 50.
        const QList<Row> deposits = f.rows(QStringLiteral("SELECT rq FROM jd_yjb WHERE je = 100"));
        QCOMPARE(deposits.size(), 1);
        QCOMPARE(deposits[0].dateTime(QStringLiteral("rq")), clicked);
    }

    void allRoomsWithADeposit()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserve(QStringLiteral("101"), yuan("288.50"), 2));
        // Days, discount and note differ from the defaults, so values mixed up between two rooms
        // would show in the stays.
        QVERIFY(f.reserve(QStringLiteral("102"), yuan("198"), 3, kGuest, kToday, 100, QString()));
        QVERIFY(f.reserve(QStringLiteral("103"), yuan("100.01"), 1));
        // Same room and same day as the guest's own reservation of 103, so a delete by room
        // instead of by reservation would remove this row too.
        QVERIFY(f.reserve(QStringLiteral("103"), yuan("100"), 1, kOtherGuest));  // another guest's: not touched

        const ConversionOutcome outcome = f.convert(yuan("1000"));

        QCOMPARE(outcome.outcome.kind, Kind::Done);
        QCOMPARE(outcome.outcome.title, QStringLiteral("操作成功"));
        // The total in the message is the balance after the deposit: 50 from before plus 1000
        // gives 1050. Whole amounts appear without decimals.
        QCOMPARE(outcome.outcome.text, QStringLiteral("客人编号：26-05-10001\n姓名：赵一\n此次订房3套\n收取押金合计：￥1000元\n"
                                                      "退房时根据实住天数计算应实收费用.\n\n此客户现在预付费总额已达：￥1050元\n"
                                                      "现在是否打印住宿及押金凭证？"));
        QVERIFY(outcome.converted);
        QCOMPARE(outcome.converted->rooms, (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
        QCOMPARE(outcome.converted->guest, kGuest);
        QCOMPARE(outcome.converted->guestName, QStringLiteral("赵一"));
        QCOMPARE(outcome.converted->deposit, yuan("1000"));
        QCOMPARE(outcome.converted->balance, kGuestDeposit + yuan("1000"));

        const QList<Row> stays = f.rows(QStringLiteral(
            "SELECT 房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, 入住时间, 预住天数, 折扣, 预定价格, 记价方式, 入住说明, 预付款 "
            "FROM 客房客人入住表 ORDER BY 房间名称"));
        QCOMPARE(stays.size(), 3);
        const QList<Money> prices{yuan("288.50"), yuan("198"), yuan("100.01")};
        // 1000 over three rooms is 333.33 each, which adds up to 999.99; the last room takes the
        // missing cent and gets 333.34. The shares therefore sum to exactly what was booked.
        const QList<Money> shares{yuan("333.33"), yuan("333.33"), yuan("333.34")};
        const QList<int> days{2, 3, 1};
        for (int i = 0; i < 3; ++i) {
            const Row &stay = stays[i];
            // Room 101 + i was built with i + 1 beds, and both columns must show them all because
            // the whole room is let.
            QCOMPARE(stay.integer(QStringLiteral("床位数")), i + 1);
            QCOMPARE(stay.integer(QStringLiteral("床位使用数")), i + 1);
            QCOMPARE(stay.text(QStringLiteral("客人编号")), kGuest);
            QCOMPARE(stay.text(QStringLiteral("姓名")), QStringLiteral("赵一"));
            QCOMPARE(stay.text(QStringLiteral("入住处理服务员")), kClerk);
            QCOMPARE(stay.dateTime(QStringLiteral("入住时间")), kNow);
            QCOMPARE(stay.integer(QStringLiteral("预住天数")), days[i]);
            // The price comes from the reservation, not from the room type, whose price of 300
            // matches none of the three.
            QCOMPARE(stay.money(QStringLiteral("预定价格")), prices[i]);
            QCOMPARE(stay.text(QStringLiteral("记价方式")), QStringLiteral("1"));
            QCOMPARE(stay.money(QStringLiteral("预付款")), shares[i]);
        }
        QCOMPARE(stays[0].integer(QStringLiteral("折扣")), 95);
        QCOMPARE(stays[0].text(QStringLiteral("入住说明")), QStringLiteral("靠窗"));
        QCOMPARE(stays[1].integer(QStringLiteral("折扣")), 100);
        for (const char *room : {"101", "102", "103"})
            QCOMPARE(f.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {QString::fromLatin1(room)}).toInt(),
                     int(room_state::Occupied));
        QCOMPARE(f.reservedRooms(), QStringList{QStringLiteral("103/26-05-10002")});

        const QList<Row> guest = f.rows(QStringLiteral("SELECT 预付款, csyfk, 离开, yd_flag FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest});
        QCOMPARE(guest[0].money(QStringLiteral("预付款")), kGuestDeposit + yuan("1000"));
        QCOMPARE(guest[0].integer(QStringLiteral("离开")), 0);
        QCOMPARE(guest[0].text(QStringLiteral("yd_flag")), QStringLiteral("1"));
        const QList<Row> deposits =
            f.rows(QStringLiteral("SELECT xm, fjh, je, rq, czr FROM jd_yjb WHERE krbh = ? AND sm = '入住押金'"), {kGuest});
        // One entry for all three rooms, with their names joined by semicolons; the shares per
        // room appear only in the stays.
        QCOMPARE(deposits.size(), 1);
        QCOMPARE(deposits[0].text(QStringLiteral("xm")), QStringLiteral("赵一"));
        QCOMPARE(deposits[0].text(QStringLiteral("fjh")), QStringLiteral("101;102;103"));
        QCOMPARE(deposits[0].money(QStringLiteral("je")), yuan("1000"));
        QCOMPARE(deposits[0].dateTime(QStringLiteral("rq")), kNow);
        QCOMPARE(deposits[0].text(QStringLiteral("czr")), kClerk);
        const QList<Row> movements = f.rows(QStringLiteral("SELECT 客人编号, 房间名称, 预付款, 发生时间, 操作人员 FROM 期内发生明细表"));
        QCOMPARE(movements.size(), 1);
        QCOMPARE(movements[0].text(QStringLiteral("房间名称")), QStringLiteral("101;102;103"));
        QCOMPARE(movements[0].money(QStringLiteral("预付款")), yuan("1000"));
        QCOMPARE(movements[0].dateTime(QStringLiteral("发生时间")), kNow);
        QCOMPARE(movements[0].text(QStringLiteral("操作人员")), kClerk);
        // The shift's cash grows by the full deposit once: 1000 + 1000 = 2000, not once for each
        // room.
        QCOMPARE(f.money(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kDesk}), kDeskDeposits + yuan("1000"));
        QVERIFY(f.messages.boxes().isEmpty());
    }

    // A single conversion takes the clicked reservation alone: the guest's reservation of the
    // same room for other days and his other rooms stay, and neither stands in the way.
    void singleReservation()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The later reservation is entered first and so has the lowest number. Choosing by room,
        // or taking the first row found, would convert this one instead of the one asked for.
        const qint64 later = f.reserve(QStringLiteral("101"), yuan("200"), 2, kGuest, kToday.addDays(20));
        const qint64 today = f.reserve(QStringLiteral("101"), yuan("168.80"), 2);
        const qint64 other = f.reserve(QStringLiteral("102"), yuan("198"));
        QVERIFY(later && today && other);

        const ConversionOutcome outcome = f.convert(yuan("300"), today);

        QCOMPARE(outcome.outcome.kind, Kind::Done);
        // For a single reservation the message has no line with the number of rooms. The total is
        // 50 + 300 = 350.
        QCOMPARE(outcome.outcome.text, QStringLiteral("客人编号：26-05-10001\n姓名：赵一\n收取押金合计：￥300元\n"
                                                      "退房时根据实住天数计算应实收费用.\n\n此客户现在预付费总额已达：￥350元\n"
                                                      "现在是否打印住宿及押金凭证？"));
        QCOMPARE(outcome.converted->rooms, QStringList{QStringLiteral("101")});
        const QList<Row> stays = f.rows(QStringLiteral("SELECT 房间名称, 预定价格, 预付款 FROM 客房客人入住表"));
        QCOMPARE(stays.size(), 1);
        QCOMPARE(stays[0].text(QStringLiteral("房间名称")), QStringLiteral("101"));
        QCOMPARE(stays[0].money(QStringLiteral("预定价格")), yuan("168.80"));
        QCOMPARE(stays[0].money(QStringLiteral("预付款")), yuan("300"));
        QCOMPARE(f.reservedRooms(), (QStringList{QStringLiteral("101/26-05-10001"), QStringLiteral("102/26-05-10001")}));
        // The room alone would not tell the two reservations of 101 apart, so the number confirms
        // that the one for later days is left.
        QCOMPARE(f.scalar(QStringLiteral("SELECT u_id FROM u_kfydb WHERE fjh = '101'")).toLongLong(), later);
    }

    // All rooms: the earliest reservation of each room (by arrival, then number) becomes a stay,
    // the rooms taken in room order whatever their arrivals; the guest's later reservations of
    // those rooms stay for their days, and the deposit is shared over the rooms converted.
    void allRoomsTakeTheEarliestOfEachRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Entered before first101 but arriving 19 days after it, so the lower number must lose
        // against the earlier arrival. Room 102 tests the tie: two reservations for the same day,
        // where the lower number wins. Room 101 arrives a day after 102 and must still come first.
        const qint64 later101 = f.reserve(QStringLiteral("101"), yuan("400"), 2, kGuest, kToday.addDays(20));
        const qint64 first101 = f.reserve(QStringLiteral("101"), yuan("168.80"), 2, kGuest, kToday.addDays(1));
        const qint64 first102 = f.reserve(QStringLiteral("102"), yuan("198"), 1);
        const qint64 second102 = f.reserve(QStringLiteral("102"), yuan("99"), 1);  // the same day, a higher number
        QVERIFY(later101 && first101 && first102 && second102);

        const ConversionOutcome outcome = f.convert(yuan("100.01"));

        QCOMPARE(outcome.outcome.kind, Kind::Done);
        QVERIFY2(outcome.outcome.text.contains(QStringLiteral("此次订房2套")), qPrintable(outcome.outcome.text));
        QCOMPARE(outcome.converted->rooms, (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
        QStringList stays;
        for (const Row &row : f.rows(QStringLiteral("SELECT 房间名称, 预定价格, 预付款 FROM 客房客人入住表 ORDER BY 房间名称")))
            stays << QStringLiteral("%1 %2 %3").arg(row.text(QStringLiteral("房间名称")), row.money(QStringLiteral("预定价格")).toPlain(),
                                                    row.money(QStringLiteral("预付款")).toPlain());
        // 100.01 over two rooms gives 50.00 for the first and 50.01 for the last, so the order of
        // the shares also proves the order of the rooms.
        QCOMPARE(stays, (QStringList{QStringLiteral("101 168.80 50.00"), QStringLiteral("102 198.00 50.01")}));
        QList<qint64> left;
        for (const Row &row : f.rows(QStringLiteral("SELECT u_id FROM u_kfydb ORDER BY u_id")))
            left << row.integer(QStringLiteral("u_id"));
        QCOMPARE(left, (QList<qint64>{later101, second102}));
        QCOMPARE(f.scalar(QStringLiteral("SELECT fjh FROM jd_yjb WHERE krbh = ? AND sm = '入住押金'"), {kGuest}).toString(),
                 QStringLiteral("101;102"));
    }

    // The room's row is held before its state is read: a check-in another PC has open for the
    // room is waited for and then seen, and the conversion refused for that room.
    void checkInOnAnotherPcIsWaitedFor()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        const qint64 reservation = f.reserve(QStringLiteral("101"), yuan("300"));
        QVERIFY(reservation);
        // The other PC places its stay through the same placeStay as the check-in and keeps the
        // operation open, so the room's new state is written but not yet committed when the
        // conversion starts.
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            stays::NewStay stay;
            stay.room = QStringLiteral("101");
            stay.guest = kOtherGuest;
            stay.guestName = QStringLiteral("钱二");
            stay.checkIn = kNow;
            return stays::placeStay(op, stay) == stays::Placement::Placed;
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        // Blocks in this thread until the other PC commits. A conversion that read the state
        // without waiting would still see the room as free and go on.
        const ConversionOutcome outcome = f.convert(yuan("300"), reservation);
        QVERIFY2(other.finish(), "the conversion did not wait for the other PC's check-in of the room");

        QCOMPARE(outcome.outcome.kind, Kind::Refused);
        QCOMPARE(outcome.outcome.title, QStringLiteral("提示:"));
        QCOMPARE(outcome.outcome.text, QStringLiteral("房间101目前状态不能入住!"));
        QCOMPARE(f.reservedRooms(), QStringList{QStringLiteral("101/26-05-10001")});
        // With the conversion refused, the other guest's stay is the only one in the table.
        QCOMPARE(f.scalar(QStringLiteral("SELECT 客人编号 FROM 客房客人入住表")).toString(), kOtherGuest);
    }

    // Rooms are locked in room order, as the completion and the check-in lock them, whatever the
    // arrivals: waiting for the first room, the conversion holds no later one that another PC
    // may be waiting for.
    void roomsAreLockedInRoomOrder()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        // 103 arrives today and 101 in two days, so locking by arrival would take 103 first. The
        // probe holds 101 and looks at 103: a conversion that locks in room order is stopped at
        // 101 with 103 still free.
        QVERIFY(f.reserve(QStringLiteral("103"), yuan("300"), 1, kGuest, kToday));
        QVERIFY(f.reserve(QStringLiteral("101"), yuan("300"), 1, kGuest, kToday.addDays(2)));
        RoomProbe probe(f.database.connectionSpec(), QStringLiteral("101"), QStringLiteral("103"));
        QVERIFY(probe.hold());
        const ConversionOutcome outcome = f.convert(Money());
        QVERIFY2(probe.finish(), "the conversion did not wait for the other PC's hold of room 101");

        QVERIFY2(probe.probedWasFree(), "the conversion held room 103 while it waited for room 101");
        QCOMPARE(outcome.outcome.kind, Kind::Done);
        // Once 101 is released the conversion must finish normally; having waited is no reason to
        // refuse.
        QCOMPARE(outcome.converted->rooms, (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
    }

    // Without a deposit nothing is booked, also for an operator who is not on duty; the guest is
    // in house all the same.
    void noDepositBooksNothing_data()
    {
        QTest::addColumn<bool>("onDuty");
        QTest::newRow("on duty") << true;
        QTest::newRow("not on duty") << false;
    }
    void noDepositBooksNothing()
    {
        QFETCH(bool, onDuty);
        Fixture f(onDuty);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserve(QStringLiteral("101"), yuan("288")));
        // The guest's earlier deposit is already in this journal, so the count is compared with
        // its value before the call and not with zero.
        const int depositRows = f.count(QStringLiteral("jd_yjb"));

        const ConversionOutcome outcome = f.convert(Money());

        QCOMPARE(outcome.outcome.kind, Kind::Done);
        QVERIFY(outcome.outcome.text.contains(QStringLiteral("收取押金合计：￥0元")));
        QCOMPARE(f.count(QStringLiteral("jd_yjb")), depositRows);
        QCOMPARE(f.count(QStringLiteral("期内发生明细表")), 0);
        QCOMPARE(f.money(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kDesk}), kDeskDeposits);
        QCOMPARE(f.money(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}), kGuestDeposit);
        QCOMPARE(f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 0);
        // The stay is still created, with a share of zero.
        QCOMPARE(f.money(QStringLiteral("SELECT 预付款 FROM 客房客人入住表 WHERE 房间名称 = '101'")), Money());
    }

    // A conversion that cannot be made writes nothing; the message says why.
    void refusedConversionWritesNothing_data()
    {
        // The order of the columns is the order in which row and refuse below stream their values,
        // and QFETCH finds them by name; a new column has to be added in all of these places.
        QTest::addColumn<Spoil>("spoil");
        QTest::addColumn<bool>("single");  // the first reservation alone, else all rooms
        QTest::addColumn<Money>("deposit");
        QTest::addColumn<QString>("table");  // Refused: the table and statement that fail
        QTest::addColumn<QString>("event");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");  // the first line of the message

        const Money deposit = yuan("600");
        const auto row = [&](const char *name, Spoil spoil, bool single, Money amount, Kind kind, const char *title,
                             const QString &text) {
            QTest::newRow(name) << spoil << single << amount << QString() << QString() << kind << QString::fromUtf8(title) << text;
        };
        // The second room is the bad one here: room 101 could be converted, but nothing may remain
        // of it when 102 is refused.
        row("room to be cleaned", Spoil::RoomToClean, false, deposit, Kind::Refused, "提示:", "房间102目前状态不能入住!");
        row("room partly let", Spoil::RoomPartlyLet, true, deposit, Kind::Refused, "提示:", "房间101目前状态不能入住!");
        row("guest stays in the room already", Spoil::StaysInTheRoom, false, deposit, Kind::Refused, "操作错误:",
            "同一客人只能入住同一房间一次!");
        // The same departed guest gives two messages: with a deposit the write to his account
        // fails, without one the conversion reports that he may have left.
        row("departed guest with a deposit", Spoil::GuestDeparted, false, deposit, Kind::Failed, "出错",
            stays::kGuestWriteFailed);
        row("departed guest without a deposit", Spoil::GuestDeparted, true, Money(), Kind::Failed, "错误",
            "该客人可能已离开,请取消预定,重新登记入住!");
        row("terminal without a shift row", Spoil::NoShiftRow, false, deposit, Kind::Failed, "出错",
            "写入 \"system\" 出错!");
        row("reservation cancelled elsewhere", Spoil::CancelledElsewhere, true, deposit, Kind::Refused, "出错",
            "写入 \"u_kfydb\" 出错!");
        row("no reservation left", Spoil::NothingLeft, false, deposit, Kind::Refused, "提示", "此操作未订任何房间！");
        row("deposit from an operator not on duty", Spoil::NotOnDuty, false, deposit, Kind::Refused, "提示",
            "只有本前台的当班服务员才能收取押金！");
        row("negative deposit", Spoil::None, false, yuan("-1"), Kind::Refused, "提示", "押金不能为负数!");

        // Each row makes one of the conversion's writes fail. All rooms and a deposit are used so
        // that the deposit's tables are written at all; with a zero deposit those three rows would
        // not fail.
        const auto refuse = [&](const char *name, const char *table, const char *event, const QString &text) {
            QTest::newRow(name) << Spoil::Refused << false << deposit << QString::fromUtf8(table) << QString::fromLatin1(event)
                                << Kind::Failed << QStringLiteral("出错") << text;
        };
        refuse("reservation delete refused", "u_kfydb", "DELETE", "写入 \"u_kfydb\" 出错!");
        refuse("stay insert refused", "客房客人入住表", "INSERT", stays::kRoomWriteFailed);
        refuse("room state refused", "客房信息表", "UPDATE", stays::kRoomWriteFailed);
        refuse("guest account refused", "客人信息表", "UPDATE", stays::kGuestWriteFailed);
        refuse("deposit journal refused", "jd_yjb", "INSERT", "写入押金表出错!");
        refuse("cash movement refused", "期内发生明细表", "INSERT", "写入期内发生明细表出错!");
        refuse("shift's cash refused", "u_zbyb", "UPDATE", "写入 \"system\" 出错!");
    }
    void refusedConversionWritesNothing()
    {
        QFETCH(Spoil, spoil);
        QFETCH(bool, single);
        QFETCH(Money, deposit);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(Kind, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Fixture f(spoil != Spoil::NotOnDuty);
        REQUIRE_DATABASE(f.database);
        const qint64 first = f.reserve(QStringLiteral("101"), yuan("300"));
        QVERIFY(first);
        QVERIFY(f.reserve(QStringLiteral("102"), yuan("300")));
        // Commits the spoiled state, so it is part of the database before the conversion starts
        // and is not undone by the rollback that follows a read.
        const auto exec = [&](const QString &sql, const QVariantList &binds = {}) {
            return f.t().execute(sql, binds) && f.t().commit();
        };
        switch (spoil) {
        case Spoil::None:
        case Spoil::NotOnDuty:
            break;
        case Spoil::RoomToClean:
            QVERIFY(exec(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 2 WHERE 房间名称 = '102'")));
            break;
        case Spoil::RoomPartlyLet:
            QVERIFY(exec(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 5 WHERE 房间名称 = '101'")));
            break;
        case Spoil::StaysInTheRoom:
            // A stay row of his in the room that its state and beds do not show; an earlier,
            // ended stay would not refuse.
            f.hotel->stay(kGuest, QStringLiteral("102"), {.beds = 0});
            break;
        case Spoil::GuestDeparted:
            QVERIFY(exec(QStringLiteral("UPDATE 客人信息表 SET 离开 = 1 WHERE 客人编号 = ?"), {kGuest}));
            break;
        case Spoil::NoShiftRow:
            QVERIFY(exec(QStringLiteral("DELETE FROM u_zbyb WHERE zdh = ?"), {kDesk}));
            break;
        case Spoil::CancelledElsewhere:
        // Both rows delete the guest's reservations but ask differently: one passes the number of
        // a row that is gone and gets a write error, the other asks for all rooms and is told that
        // none is reserved.
        case Spoil::NothingLeft:
            QVERIFY(exec(QStringLiteral("DELETE FROM u_kfydb WHERE krbh = ?"), {kGuest}));
            break;
        case Spoil::Refused:
            // Installed after the reservations were entered, so only the conversion's statements
            // meet the refusal.
            QVERIFY(fixtures::refuseStatements(f.t(), table, event));
            break;
        }
        // Taken after the spoiling, so the comparison shows the conversion's changes alone.
        const QStringList before = f.snapshot();

        const ConversionOutcome outcome = f.convert(deposit, single ? std::optional<qint64>(first) : std::nullopt);

        QCOMPARE(outcome.outcome.kind, kind);
        QCOMPARE(outcome.outcome.title, title);
        // Only the first line is compared, because further lines may follow it in the message.
        QCOMPARE(outcome.outcome.text.section(QLatin1Char('\n'), 0, 0), text);
        QVERIFY(!outcome.converted);
        QCOMPARE(f.snapshot(), before);
        QVERIFY(!f.t().inTransaction());
        QVERIFY(f.messages.boxes().isEmpty());
    }

    // A commit the server refuses is a failure: nothing stays.
    void refusedCommitWritesNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("a check deferred to the commit needs the server");
        QVERIFY(f.reserve(QStringLiteral("101"), yuan("300")));
        // The insert itself succeeds and the error comes at the commit, after the other writes
        // have gone through. The deposit must not be zero, since without one nothing is inserted
        // into jd_yjb and the commit would pass.
        QVERIFY(fixtures::refuseCommitsAfterInsert(f.t(), QStringLiteral("jd_yjb")));
        const QStringList before = f.snapshot();

        const ConversionOutcome outcome = f.convert(yuan("300"));

        QCOMPARE(outcome.outcome.kind, Kind::Failed);
        QVERIFY2(outcome.outcome.text.contains(QStringLiteral("refused at commit")), qPrintable(outcome.outcome.text));
        QCOMPARE(f.snapshot(), before);
    }
};

// The class has Q_OBJECT in a source file, so its generated moc code is included below, after the
// class is complete; without it the test slots would not link.
QTEST_MAIN(ReservationConversionTest)
#include "tst_reservation_data_conversion.moc"
