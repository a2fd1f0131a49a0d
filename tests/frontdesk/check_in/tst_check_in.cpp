/*
 * Runs check_in::completeCheckIn against a test database and compares what it returns and writes
 * with hand-worked figures. The database tests build a Fixture, which logs a clerk in and seeds a
 * hotel, then add rooms, fill a guest's basket through basket::addRoom, complete the check-in and
 * read the tables back. Tests that expect a refusal or a failure take a text snapshot after
 * planting the obstacle and compare it with one taken after the attempt. The deposit shares and
 * the closing message are tested as plain calculations, without a Fixture. Session state is
 * global, so the Fixture resets it both before and after a test.
 */
#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/check_in_data.h"
#include "frontdesk/check_in/stays_data.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "other_pc.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// Completing a check-in: the basket becomes stays, rooms, the guest's deposit and its booking in
// one operation, or nothing at all.
using check_in::Outcome;
using Kind = check_in::Outcome::Kind;
using cash_journal::PaidBy;

// QTest::addColumn and QFETCH carry values inside QVariant, so a type used as a data column has to
// be known to Qt's meta-type system. The macro specializes a Qt template and therefore has to
// stand outside every namespace.
Q_DECLARE_METATYPE(QList<Money>)
Q_DECLARE_METATYPE(check_in::Language)
Q_DECLARE_METATYPE(Outcome::Kind)

namespace {

// The fake server clock stands at this moment, which lets the tests compare stored times for
// equality: 入住时间 of the stays and rq of the deposit row must both be exactly this value.
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
// Serves both as the session's terminal and as the key (zdh) of the seeded shift row in u_zbyb.
// The two must agree, because a cash deposit is added to the row of this terminal and the
// completion fails when there is none.
const QString kDesk = QStringLiteral("总台1");
// Logged in and also on duty by default, so cash is accepted unless a test calls
// session::setFrontDesk with another name.
const QString kClerk = QStringLiteral("张三");
const QString kType = QStringLiteral("标准间");
const QString kGuest = QStringLiteral("26-05-10001");  // 赵一, registered, checking in
const QString kOtherGuest = QStringLiteral("26-05-10002");  // 钱二, in house elsewhere
// Not zero on purpose of the arithmetic: a cash deposit of 800 must give 1800, so code that
// overwrote the shift's total instead of adding to it would be caught.
const Money kDeskDeposits = Money::fromYuan(1000);
const Money kGuestDeposit = Money::fromYuan(50);  // 赵一's balance from an earlier deposit

// Amounts come in as text so that cents can be written exactly, such as 100.01. The text is read
// as Latin-1, so plain digits and a point are expected.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The hotel builder is optional because it is created only once the database is ready. A test must
// therefore run REQUIRE_DATABASE before its first use of hotel. The builder works on the
// connection owned by database, which is declared first and so is destroyed last.
struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;  // none may appear: the action shows nothing
    CollectingReporter reporter;
    std::optional<fixtures::Hotel> hotel;

    Fixture()
    {
        // The reset comes before the log-in calls, since these fill the global session state that
        // a reset is there to clear.
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        // The guest checking in starts with left = 3 and the other guest with 0, so a later check
        // that 离开 is 0 shows that the completion changed it. The seeded deposit puts a row into
        // jd_yjb under its own note, which tests have to filter out or subtract when they count
        // deposit rows.
        hotel->type(kType, {Money::fromYuan(300)})
            .floor(QStringLiteral("一楼"))
            .terminal(kDesk)
            .shift(kDesk, {.periodDeposits = kDeskDeposits})
            .guest(QStringLiteral("赵一"), {.number = kGuest, .left = 3})
            .guest(QStringLiteral("钱二"), {.number = kOtherGuest, .left = 0})
            .deposit(kGuest, kGuestDeposit, {.note = QStringLiteral("补加押金")});
    }
    // Leaves no logged-in clerk, terminal or operator on duty behind for the next test, which runs
    // in the same process.
    ~Fixture() { resetGlobals(); }

    // The connection for setup statements and for reading back. A direct change through it needs a
    // commit, because rows() ends with a rollback that would discard it.
    Transaction &t() { return database.sqlca(); }

    // Fills in the fields most tests care about and leaves days, discount, note and pricing at the
    // defaults of basket::Entry. Tests that need other values for these build the entry
    // themselves.
    bool add(const QString &room, Money price, int beds = 1, const QString &guest = kGuest)
    {
        basket::Entry entry;
        entry.room = room;
        entry.type = kType;
        entry.price = price;
        entry.beds = beds;
        entry.guest = guest;
        return basket::addRoom(entry, &reporter);
    }

    // The guest number is passed with a blank on each side, while the tests look for the bare
    // number in the tables. Each completion through this helper thus also checks that the blanks
    // are stripped. The confidential field keeps its default, which the first test expects to be
    // stored as stays::kOrdinary.
    Outcome complete(Money deposit, PaidBy paidBy = PaidBy::Cash, check_in::Language language = check_in::Language::Chinese)
    {
        check_in::Request request;
        request.guest = QStringLiteral(" %1 ").arg(kGuest);
        request.shownName = QStringLiteral("赵一");
        request.deposit = deposit;
        request.paidBy = paidBy;
        request.language = language;
        return check_in::completeCheckIn(request);
    }

    // The rollback after the select closes the read transaction, so the next read starts afresh
    // and no open read is left behind when the code under test begins its own work. It comes after
    // the rows have been copied into result.
    QList<Row> rows(const QString &sql, const QVariantList &binds = {})
    {
        const QList<Row> result = t().select(sql, binds);
        t().rollback();
        return result;
    }
    // The argument is pasted into the statement after FROM, so a caller can pass a condition along
    // with the table, as in "jd_yhjz WHERE flag = '押金'".
    int count(const QString &from) { return database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(from)).toInt(); }
    Money money(const QString &sql, const QVariantList &binds = {})
    {
        return Money::fromVariant(database.scalar(sql, binds));
    }
    int state(const QString &room)
    {
        return database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {room}).toInt();
    }
    // A read without a result becomes -1, which cannot equal an expected count, as those are at
    // least 1.
    int bedsInUse(const QString &room) { return stays::bedsInUse(t(), room).value_or(-1); }

    // Everything a completion writes, as text, to compare before and after.
    QStringList snapshot()
    {
        // The queries sort their rows, so two snapshots of the same content are equal as lists,
        // whatever order the database would return the rows in.
        QStringList lines;
        // Turns each row into one line made of the label and the values, for example "basket:
        // 26-05-10001|101". The label lets a test pick one table's lines with filter(). A NULL and
        // an empty text look alike here, so a test that has to tell them apart must query the
        // column itself.
        const auto dump = [&](const QString &what, const QString &sql) {
            for (const Row &row : rows(sql)) {
                QStringList values;
                for (int i = 0; i < row.columnCount(); ++i)
                    values << row.value(i).toString();
                lines << what + QStringLiteral(": ") + values.join(QLatin1Char('|'));
            }
        };
        dump(QStringLiteral("room"), QStringLiteral("SELECT 房间名称, 当前状态 FROM 客房信息表 ORDER BY 房间名称"));
        dump(QStringLiteral("stay"), QStringLiteral("SELECT 房间名称, 客人编号, 床位使用数, 预付款 FROM 客房客人入住表 "
                                                    "ORDER BY 房间名称, 客人编号"));
        dump(QStringLiteral("guest"), QStringLiteral("SELECT 客人编号, 预付款, csyfk, 离开 FROM 客人信息表 ORDER BY 客人编号"));
        dump(QStringLiteral("basket"), QStringLiteral("SELECT krbh, 房间名称 FROM 入住临时表 ORDER BY krbh, 房间名称"));
        dump(QStringLiteral("shift"), QStringLiteral("SELECT zdh, qyf FROM u_zbyb ORDER BY zdh"));
        // The journals enter the snapshot as three row counts. That is enough to notice an insert
        // that was not undone, but a change to the contents of an existing journal row would not
        // show.
        dump(QStringLiteral("journals"), QStringLiteral("SELECT (SELECT COUNT(*) FROM jd_yjb), (SELECT COUNT(*) FROM jd_yhjz), "
                                                        "(SELECT COUNT(*) FROM 期内发生明细表)"));
        return lines;
    }
};

// A fault the test plants before completing.
enum class Spoil { RefuseStatement, GuestDeparted, NoShiftRow };

} // namespace

// Stands after the unnamed namespace because the macro must be used at global scope and needs the
// enum to be declared first.
Q_DECLARE_METATYPE(Spoil)

class CheckInTest : public QObject {
    Q_OBJECT
private slots:
    // Two rooms, a cash deposit: stays with the deposit shared by price, rooms occupied or
    // partly let, the guest in house with the deposit, one deposit row and one cash movement
    // naming both rooms, the shift's deposits up, the basket gone.
    void cashDepositInTwoRooms()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Each basket row takes one bed, so 101 with its single bed must end up Occupied, and 102
        // with one of two beds let must end up PartlyOccupied.
        f.hotel->room(QStringLiteral("101"), {.beds = 1}).room(QStringLiteral("102"), {.beds = 2});
        QVERIFY(f.add(QStringLiteral("101"), yuan("300")));
        QVERIFY(f.add(QStringLiteral("102"), yuan("100")));

        // The prices 300 and 100 add up to 400, so 101 carries 800 × 300 / 400 = 600 of the
        // deposit and 102 the remaining 200.
        const Outcome outcome = f.complete(yuan("800"));

        QCOMPARE(outcome.kind, Kind::Done);
        // A successful completion brings no message of its own. The closing text is made
        // separately by check_in::summary from the checkedIn data.
        QVERIFY(outcome.title.isEmpty() && outcome.text.isEmpty());
        QVERIFY(!outcome.emptyBasket);
        QVERIFY(f.messages.boxes().isEmpty());
        const QList<Row> stays = f.rows(QStringLiteral(
            "SELECT 房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, 入住时间, 预住天数, 折扣, 预定价格, 记价方式, "
            "入住说明, 预付款, sfbm, ystf_flag, ys_flag FROM 客房客人入住表 ORDER BY 房间名称"));
        // QCOMPARE returns from the test function when it fails, so the size check also protects
        // the indexing of stays[0] and stays[1] further down.
        QCOMPARE(stays.size(), 2);
        for (const Row &stay : stays) {
            QCOMPARE(stay.text(QStringLiteral("客人编号")), kGuest);
            QCOMPARE(stay.text(QStringLiteral("姓名")), QStringLiteral("赵一"));
            QCOMPARE(stay.text(QStringLiteral("入住处理服务员")), kClerk);
            QCOMPARE(stay.dateTime(QStringLiteral("入住时间")), kNow);
            QCOMPARE(stay.integer(QStringLiteral("床位使用数")), 1);
            // Days, discount and pricing were not set by add(), so 1, 100 and "1" are the defaults
            // of a basket entry arriving in the stay.
            QCOMPARE(stay.integer(QStringLiteral("预住天数")), 1);
            QCOMPARE(stay.integer(QStringLiteral("折扣")), 100);
            QCOMPARE(stay.text(QStringLiteral("记价方式")), QStringLiteral("1"));
            QCOMPARE(stay.text(QStringLiteral("sfbm")), stays::kOrdinary);
            QCOMPARE(stay.text(QStringLiteral("ystf_flag")), QStringLiteral("0"));
            QCOMPARE(stay.text(QStringLiteral("ys_flag")), QStringLiteral("0"));
        }
        QCOMPARE(stays[0].integer(QStringLiteral("床位数")), 1);
        QCOMPARE(stays[1].integer(QStringLiteral("床位数")), 2);
        QCOMPARE(stays[0].money(QStringLiteral("预定价格")), yuan("300"));
        QCOMPARE(stays[1].money(QStringLiteral("预定价格")), yuan("100"));
        QCOMPARE(stays[0].money(QStringLiteral("预付款")), yuan("600"));
        QCOMPARE(stays[1].money(QStringLiteral("预付款")), yuan("200"));
        QCOMPARE(f.state(QStringLiteral("101")), int(room_state::Occupied));
        QCOMPARE(f.state(QStringLiteral("102")), int(room_state::PartlyOccupied));

        const QList<Row> guest = f.rows(QStringLiteral("SELECT 预付款, csyfk, 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest});
        QCOMPARE(guest.size(), 1);
        // The deposit is added to the balance the guest already had: 50 + 800 = 850. Both 预付款 and
        // csyfk must move by the same amount.
        QCOMPARE(guest[0].money(QStringLiteral("预付款")), kGuestDeposit + yuan("800"));
        QCOMPARE(guest[0].money(QStringLiteral("csyfk")), kGuestDeposit + yuan("800"));
        QCOMPARE(guest[0].integer(QStringLiteral("离开")), 0);

        // The condition on sm leaves out the 50 yuan row that the Fixture seeded for the same
        // guest under another note.
        const QList<Row> deposits =
            f.rows(QStringLiteral("SELECT krbh, xm, fjh, je, rq, czr, sm FROM jd_yjb WHERE krbh = ? AND sm = '入住押金'"), {kGuest});
        QCOMPARE(deposits.size(), 1);
        QCOMPARE(deposits[0].text(QStringLiteral("fjh")), QStringLiteral("101;102"));
        QCOMPARE(deposits[0].money(QStringLiteral("je")), yuan("800"));
        QCOMPARE(deposits[0].dateTime(QStringLiteral("rq")), kNow);
        // Read without a condition: the seeded deposit leaves no row in this table, so the single
        // movement expected here can come only from the completion.
        const QList<Row> movements = f.rows(QStringLiteral("SELECT 客人编号, 房间名称, 预付款, 发生时间 FROM 期内发生明细表"));
        QCOMPARE(movements.size(), 1);
        QCOMPARE(movements[0].text(QStringLiteral("房间名称")), QStringLiteral("101;102"));
        QCOMPARE(movements[0].money(QStringLiteral("预付款")), yuan("800"));
        QCOMPARE(f.count(QStringLiteral("jd_yhjz")), 0);
        QCOMPARE(f.money(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kDesk}), kDeskDeposits + yuan("800"));
        QCOMPARE(f.count(QStringLiteral("入住临时表")), 0);

        // checkedIn is an optional that holds a value after a completed check-in. The kind was
        // compared with Done above, so the test does not get here with an empty one.
        const check_in::CheckedIn &done = *outcome.checkedIn;
        QCOMPARE(done.guest, kGuest);
        QCOMPARE(done.name, QStringLiteral("赵一"));
        QCOMPARE(done.at, kNow);
        // The rooms come in the order of the basket, and their shares below follow the same order.
        QCOMPARE(done.roomNames(), QStringList({QStringLiteral("101"), QStringLiteral("102")}));
        QCOMPARE(done.rooms[0].deposit, yuan("600"));
        QCOMPARE(done.rooms[1].deposit, yuan("200"));
        QCOMPARE(done.deposit, yuan("800"));
        QCOMPARE(done.balance, kGuestDeposit + yuan("800"));
    }

    // A reservation basket open for the same guest (on this PC or another) is not checked in:
    // its room stays vacant and its line stays in the basket.
    void reservationLinesAreNotCheckedIn()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->room(QStringLiteral("101")).room(QStringLiteral("102"));
        QVERIFY(f.add(QStringLiteral("102"), yuan("300")));
        // Built by hand because add() has no parameter for the admission, and that argument of
        // basket::addRoom is what marks the line as a reservation.
        basket::Entry reserved;
        reserved.room = QStringLiteral("101");
        reserved.type = kType;
        reserved.price = yuan("500");
        reserved.guest = kGuest;
        QVERIFY(basket::addRoom(reserved, &f.reporter, basket::Admission::Reservation));

        const Outcome outcome = f.complete(yuan("300"));

        QCOMPARE(outcome.kind, Kind::Done);
        QCOMPARE(outcome.checkedIn->roomNames(), QStringList{QStringLiteral("102")});
        QCOMPARE(f.rows(QStringLiteral("SELECT 房间名称 FROM 客房客人入住表")).size(), 1);
        QCOMPARE(f.state(QStringLiteral("101")), int(room_state::Vacant));
        // The whole 300 must land on 102. If the reserved room's price of 500 counted as well, 102
        // would carry just 300 × 300 / 800 = 112.50.
        QCOMPARE(f.money(QStringLiteral("SELECT 预付款 FROM 客房客人入住表 WHERE 房间名称 = '102'")), yuan("300"));
        // The filter keeps the basket lines of the snapshot. The reservation of 101 is still
        // there, and the line of 102 went away with its check-in.
        QCOMPARE(f.snapshot().filter(QStringLiteral("basket")), QStringList{QStringLiteral("basket: 26-05-10001|101")});
    }

    // A check-in of many rooms names them all in the deposit journals.
    void manyRoomsInOneDeposit_data()
    {
        QTest::addColumn<int>("paidBy");
        QTest::addColumn<int>("roomCount");
        // The room names are five characters long, so 14 of them joined by semicolons make 14 × 5
        // + 13 = 83 characters. The rows with 100 rooms make 599, and the journal's fjh has to
        // hold that text uncut.
        QTest::newRow("cash") << int(PaidBy::Cash) << 14;
        QTest::newRow("bank card") << int(PaidBy::BankCard) << 14;
        QTest::newRow("a group of 100 rooms, cash") << int(PaidBy::Cash) << 100;
        QTest::newRow("a group of 100 rooms, bank card") << int(PaidBy::BankCard) << 100;
    }
    void manyRoomsInOneDeposit()
    {
        QFETCH(int, paidBy);
        QFETCH(int, roomCount);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QStringList rooms;
        for (int n = 1; n <= roomCount; ++n) {
            // Counting from 1001 gives all names the same length, so their order as text equals
            // their order as numbers: A1001 up to A1100.
            const QString room = QStringLiteral("A%1").arg(1000 + n);
            rooms << room;
            f.hotel->room(room, {.beds = 1});
        }
        for (const QString &room : rooms)
            QVERIFY(f.add(room, yuan("100")));
        // The deposit is 100 yuan for each room and the prices are equal, so the shares come out
        // even and their sum can be checked against the deposit directly.
        const Outcome outcome = f.complete(Money::fromYuan(100 * roomCount), PaidBy(paidBy));
        QCOMPARE(outcome.kind, Kind::Done);
        QCOMPARE(f.money(QStringLiteral("SELECT SUM(预付款) FROM 客房客人入住表")), Money::fromYuan(100 * roomCount));
        const QString table = PaidBy(paidBy) == PaidBy::Cash ? QStringLiteral("jd_yjb") : QStringLiteral("jd_yhjz");
        // In the cash case jd_yjb also holds the deposit row seeded by the Fixture. MAX brings out
        // the new row as long as the seeded row's fjh sorts below the list of rooms.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT MAX(fjh) FROM %1").arg(table)).toString(), rooms.join(u';'));
    }

    // A basket larger than one statement takes (a hundred rooms): every room gets its stay and
    // its state, and a room refused past the first hundred is named with nothing written.
    void basketOfMoreRoomsThanAStatementTakes_data()
    {
        // With 150 the obstacle lies in the second hundred, so a refusal must also cover rooms
        // beyond the first statement's share and still leave nothing of the first hundred behind.
        QTest::addColumn<int>("taken");  // the room made occupied after the basket was filled; 0: none
        QTest::newRow("all placed") << 0;
        QTest::newRow("the 150th taken") << 150;
    }
    void basketOfMoreRoomsThanAStatementTakes()
    {
        QFETCH(int, taken);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        constexpr int kRooms = 230;
        const auto name = [](int n) { return QStringLiteral("A%1").arg(1000 + n); };
        // Odd numbers get two beds and even numbers one. Since each basket row takes one bed, odd
        // rooms end up partly occupied and even rooms occupied, and a mix-up of states between
        // rooms becomes visible.
        for (int n = 1; n <= kRooms; ++n)
            f.hotel->room(name(n), {.beds = 1 + n % 2});
        for (int n = 1; n <= kRooms; ++n)
            QVERIFY(f.add(name(n), yuan("100")));
        // The room changes state after the basket was filled, as if somebody else had let it in
        // between. The commit keeps the change when snapshot() rolls back.
        if (taken) {
            QVERIFY(f.t().execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ?"),
                                  {int(room_state::Occupied), name(taken)}));
            QVERIFY(f.t().commit());
        }
        // Taken after the obstacle was planted, so any later difference comes from the completion
        // and not from the setup.
        const QStringList before = f.snapshot();

        // 230 yuan over 230 rooms of equal price gives exactly 1 yuan each, the figure the count
        // of stays below looks for.
        const Outcome outcome = f.complete(Money::fromYuan(kRooms));

        if (taken) {
            QCOMPARE(outcome.kind, Kind::Refused);
            QCOMPARE(outcome.text, stays::roomTakenText(name(taken)));
            QCOMPARE(outcome.room, name(taken));
            QCOMPARE(f.snapshot(), before);
            return;
        }
        QCOMPARE(outcome.kind, Kind::Done);
        QCOMPARE(f.count(QStringLiteral("客房客人入住表 WHERE 客人编号 = '%1' AND 床位使用数 = 1 AND 预付款 = 1").arg(kGuest)), kRooms);
        for (int n = 1; n <= kRooms; ++n)
            QCOMPARE(f.state(name(n)), int(n % 2 ? room_state::PartlyOccupied : room_state::Occupied));
        QCOMPARE(f.count(QStringLiteral("入住临时表")), 0);
    }

    // The deposit is booked by how it was paid; a deposit of 0 books nothing but still puts the
    // guest in house.
    void depositBookedByHowItWasPaid_data()
    {
        // The last four columns are what must be found afterwards: new rows in jd_yjb, rows in
        // jd_yhjz, rows in 期内发生明细表, and the shift's total.
        QTest::addColumn<PaidBy>("paidBy");
        QTest::addColumn<Money>("deposit");
        QTest::addColumn<int>("depositRows");
        QTest::addColumn<int>("cardRows");
        QTest::addColumn<int>("cashMovements");
        QTest::addColumn<Money>("shiftDeposits");

        QTest::newRow("cash") << PaidBy::Cash << yuan("800") << 1 << 0 << 1 << kDeskDeposits + yuan("800");
        // A card deposit still gets its row in jd_yjb, and one more in jd_yhjz. It creates no cash
        // movement and leaves the shift's 1000 alone, since no cash came into the drawer.
        QTest::newRow("bank card") << PaidBy::BankCard << yuan("800") << 1 << 1 << 0 << kDeskDeposits;
        QTest::newRow("no deposit, cash") << PaidBy::Cash << Money() << 0 << 0 << 0 << kDeskDeposits;
        QTest::newRow("no deposit, card") << PaidBy::BankCard << Money() << 0 << 0 << 0 << kDeskDeposits;
    }
    void depositBookedByHowItWasPaid()
    {
        QFETCH(PaidBy, paidBy);
        QFETCH(Money, deposit);
        QFETCH(int, depositRows);
        QFETCH(int, cardRows);
        QFETCH(int, cashMovements);
        QFETCH(Money, shiftDeposits);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->room(QStringLiteral("101"));
        QVERIFY(f.add(QStringLiteral("101"), yuan("300")));
        // The Fixture has already put a deposit into this journal, so the test compares the
        // increase and not the total.
        const int depositRowsBefore = f.count(QStringLiteral("jd_yjb"));

        QCOMPARE(f.complete(deposit, paidBy).kind, Kind::Done);

        QCOMPARE(f.count(QStringLiteral("jd_yjb")) - depositRowsBefore, depositRows);
        QCOMPARE(f.count(QStringLiteral("jd_yhjz WHERE flag = '押金' AND fjh = '101'")), cardRows);
        QCOMPARE(f.count(QStringLiteral("期内发生明细表")), cashMovements);
        QCOMPARE(f.money(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kDesk}), shiftDeposits);
        QCOMPARE(f.money(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}), kGuestDeposit + deposit);
        // Checked in the rows without a deposit too: the guest's account has to be updated even
        // when there is no money to book.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 0);
        QCOMPARE(f.money(QStringLiteral("SELECT 预付款 FROM 客房客人入住表 WHERE 房间名称 = '101'")), deposit);
    }

    // Shares follow the prices in cents and add up to the deposit: the last room takes what
    // rounding leaves.
    void depositSharesAddUp_data()
    {
        QTest::addColumn<QList<Money>>("prices");
        QTest::addColumn<Money>("deposit");
        QTest::addColumn<QList<Money>>("shares");

        QTest::newRow("300 and 100, 800") << QList{yuan("300"), yuan("100")} << yuan("800") << QList{yuan("600"), yuan("200")};
        QTest::newRow("a group: 200, 300 and 500, 1000")
            << QList{yuan("200"), yuan("300"), yuan("500")} << yuan("1000") << QList{yuan("200"), yuan("300"), yuan("500")};
        // 1000 × 300.80 / 500.80 = 600.638…, rounded to 600.64, and the last room takes 1000 −
        // 600.64 = 399.36. Dropping the 80 cents from the price would give 600 and 400 instead.
        QTest::newRow("a group: 300.80 and 200, 1000")
            << QList{yuan("300.80"), yuan("200")} << yuan("1000") << QList{yuan("600.64"), yuan("399.36")};
        QTest::newRow("prices with cents") << QList{yuan("100.01"), yuan("200.02")} << yuan("100")
                                           << QList{yuan("33.33"), yuan("66.67")};
        // Each of the first two rooms gets 100 / 3 rounded to 33.33, which leaves 33.34 for the
        // third. Rounding all three alike would lose a cent.
        QTest::newRow("three equal rooms") << QList{yuan("100"), yuan("100"), yuan("100")} << yuan("100")
                                           << QList{yuan("33.33"), yuan("33.33"), yuan("33.34")};
        // Half of one cent rounds up to 0.01 for the first room, so nothing is left for the last.
        // The remainder rule keeps the sum at 0.01 instead of 0.02.
        QTest::newRow("half a cent rounds up") << QList{yuan("1"), yuan("1")} << yuan("0.01") << QList{yuan("0.01"), Money()};
        // The prices add up to 0, so there is no ratio to divide by. The earlier room gets 0 and
        // the remainder rule gives the whole 500 to the last one.
        QTest::newRow("prices of 0: the last room holds it")
            << QList{Money(), Money()} << yuan("500") << QList{Money(), yuan("500")};
        // A single room is also the last room, so it takes the deposit whole, whatever its price.
        QTest::newRow("one room with a fraction") << QList{yuan("268.50")} << yuan("300") << QList{yuan("300")};
        QTest::newRow("no deposit") << QList{yuan("300"), yuan("100")} << Money() << QList{Money(), Money()};
        // In cents, deposit times price is about 10^10 × 10^11 = 10^21, far above the 9.2 × 10^18
        // a signed 64-bit integer can hold. The result must still be exact to the cent.
        QTest::newRow("large amounts") << QList{yuan("999999999.99"), yuan("999999999.99")} << yuan("99999999")
                                       << QList{yuan("49999999.50"), yuan("49999999.50")};
    }
    void depositSharesAddUp()
    {
        QFETCH(QList<Money>, prices);
        QFETCH(Money, deposit);
        QFETCH(QList<Money>, shares);
        // Calls the calculation directly, so this test needs neither a database nor a session. The
        // shares are expected in the order of the prices.
        QCOMPARE(stays::depositShares(deposit, prices), shares);
    }

    // Prices and shares are stored to the cent, and every basket value reaches its stay.
    void staysKeepTheBasketsValues()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->room(QStringLiteral("101"), {.beds = 3}).room(QStringLiteral("102"));
        // Sets the fields that add() leaves at their defaults, each to a value other than the
        // default seen in the first test. A field that was not carried over would then show the
        // default and fail the comparison.
        basket::Entry hourly;
        hourly.room = QStringLiteral("101");
        hourly.type = kType;
        hourly.days = 3;
        hourly.price = yuan("100.01");
        hourly.discount = 95;
        hourly.note = QStringLiteral("靠窗");
        hourly.beds = 2;
        hourly.pricing = QStringLiteral("0");
        hourly.guest = kGuest;
        QVERIFY(basket::addRoom(hourly, &f.reporter));
        QVERIFY(f.add(QStringLiteral("102"), yuan("200.02")));

        // Built by hand because complete() offers no way to set confidential.
        check_in::Request request;
        request.guest = kGuest;
        request.deposit = yuan("100");
        request.confidential = true;
        const Outcome outcome = check_in::completeCheckIn(request);

        QCOMPARE(outcome.kind, Kind::Done);
        const QList<Row> stays = f.rows(QStringLiteral("SELECT 房间名称, 床位数, 床位使用数, 预住天数, 折扣, 预定价格, 记价方式, 入住说明, "
                                                       "预付款, sfbm FROM 客房客人入住表 ORDER BY 房间名称"));
        QCOMPARE(stays.size(), 2);
        QCOMPARE(stays[0].integer(QStringLiteral("床位数")), 3);
        QCOMPARE(stays[0].integer(QStringLiteral("床位使用数")), 2);
        QCOMPARE(stays[0].integer(QStringLiteral("预住天数")), 3);
        QCOMPARE(stays[0].integer(QStringLiteral("折扣")), 95);
        QCOMPARE(stays[0].text(QStringLiteral("记价方式")), QStringLiteral("0"));
        QCOMPARE(stays[0].text(QStringLiteral("入住说明")), QStringLiteral("靠窗"));
        QCOMPARE(stays[0].money(QStringLiteral("预定价格")), yuan("100.01"));
        QCOMPARE(stays[1].money(QStringLiteral("预定价格")), yuan("200.02"));
        // The share follows the bare price: 100 × 100.01 / 300.03 = 33.33. Neither the discount
        // nor the beds enter it. With 95 percent applied to 101 it would be 32.20, and with its
        // price counted for two beds 50.00.
        QCOMPARE(stays[0].money(QStringLiteral("预付款")), yuan("33.33"));
        QCOMPARE(stays[1].money(QStringLiteral("预付款")), yuan("66.67"));
        // The confidential mark belongs to the request and not to a basket line, so both rooms
        // must carry it.
        QCOMPARE(stays[0].text(QStringLiteral("sfbm")), stays::kConfidential);
        QCOMPARE(stays[1].text(QStringLiteral("sfbm")), stays::kConfidential);
        QCOMPARE(outcome.checkedIn->rooms[0].pricing, QStringLiteral("0"));
        QCOMPARE(outcome.checkedIn->rooms[0].days, 3);
    }

    // A room becomes occupied when its beds are all let, partly occupied otherwise; a basket row
    // that takes more beds than are free refuses the check-in, and the basket is to be emptied.
    void bedsDecideTheRoomState_data()
    {
        QTest::addColumn<int>("roomBeds");
        QTest::addColumn<int>("takenBefore");  // by another guest's stay
        QTest::addColumn<int>("basketBeds");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<int>("state");

        QTest::newRow("1 of 2 beds") << 2 << 0 << 1 << true << int(room_state::PartlyOccupied);
        // One bed is held by the other guest and one is added, which makes 2 of 2, so the room
        // turns Occupied although this guest takes a single bed.
        QTest::newRow("the last of 2 beds") << 2 << 1 << 1 << true << int(room_state::Occupied);
        QTest::newRow("2 of 3 beds") << 3 << 0 << 2 << true << int(room_state::PartlyOccupied);
        QTest::newRow("all 3 beds") << 3 << 0 << 3 << true << int(room_state::Occupied);
        // 1 bed taken and 2 wanted make 3 in a room of 2. In the refused rows the expected state
        // is the one the room had before.
        QTest::newRow("2 beds where 1 is free") << 2 << 1 << 2 << false << int(room_state::PartlyOccupied);
        // The basket accepts 4 beds for a room of 3, as the QVERIFY around add() shows, so it is
        // the completion that has to compare the beds.
        QTest::newRow("4 beds in a room of 3") << 3 << 0 << 4 << false << int(room_state::Vacant);
    }
    void bedsDecideTheRoomState()
    {
        QFETCH(int, roomBeds);
        QFETCH(int, takenBefore);
        QFETCH(int, basketBeds);
        QFETCH(bool, placed);
        QFETCH(int, state);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The state is seeded to agree with the beds already taken. A room with a guest in it but
        // marked Vacant would be a combination this test does not mean to examine.
        f.hotel->room(QStringLiteral("101"), {.state = takenBefore ? room_state::PartlyOccupied : room_state::Vacant,
                                               .beds = roomBeds});
        if (takenBefore)
            f.hotel->stay(kOtherGuest, QStringLiteral("101"), {.beds = takenBefore});
        QVERIFY(f.add(QStringLiteral("101"), yuan("300"), basketBeds));
        const QStringList before = f.snapshot();

        const Outcome outcome = f.complete(yuan("300"));

        // Checked before the two outcomes part, so it holds for the new state of a placed room and
        // for the unchanged state of a refused one.
        QCOMPARE(f.state(QStringLiteral("101")), state);
        if (placed) {
            QCOMPARE(outcome.kind, Kind::Done);
            QCOMPARE(f.bedsInUse(QStringLiteral("101")), takenBefore + basketBeds);
            return;
        }
        QCOMPARE(outcome.kind, Kind::Refused);
        QCOMPARE(outcome.title, QStringLiteral("提示:"));
        // Written out in full and not taken from stays::bedsExceededText, so a change of the
        // wording in that function is noticed here.
        QCOMPARE(outcome.text, QStringLiteral("所选床位数超过了101房能提供的床位数!"));
        QVERIFY(outcome.emptyBasket);
        QCOMPARE(f.snapshot(), before);
    }

    // A guest is put into a room once: not while he stays in it, nor after he stayed in it. The
    // rooms placed before the refused one are undone too.
    void sameGuestInTheSameRoomAgain_data()
    {
        QTest::addColumn<bool>("staysNow");

        QTest::newRow("stays in it now") << true;
        QTest::newRow("stayed in it before") << false;
    }
    void sameGuestInTheSameRoomAgain()
    {
        QFETCH(bool, staysNow);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Room 102 has three beds, so two are still free even while the guest stays in it. The
        // refusal can then not be mistaken for a lack of beds.
        f.hotel->room(QStringLiteral("101"))
            .room(QStringLiteral("102"), {.state = staysNow ? room_state::PartlyOccupied : room_state::Vacant, .beds = 3});
        if (staysNow)
            f.hotel->stay(kGuest, QStringLiteral("102"), {.beds = 1});
        else
            f.hotel->pastStay(kGuest, QStringLiteral("102"), {.checkOut = kNow.addDays(-30)});
        // Room 101 goes in first and could take the guest. That makes the unchanged snapshot at
        // the end prove that a stay placed before the refusal is undone as well.
        QVERIFY(f.add(QStringLiteral("101"), yuan("300")));
        QVERIFY(f.add(QStringLiteral("102"), yuan("300")));
        const QStringList before = f.snapshot();

        const Outcome outcome = f.complete(yuan("600"));

        QCOMPARE(outcome.kind, Kind::Refused);
        QCOMPARE(outcome.title, QStringLiteral("操作错误:"));
        QCOMPARE(outcome.text, QStringLiteral("同一客人只能入住同一房间一次!"));
        // The two refusals differ in what happens next: for the same room again, or for too many
        // beds, the window is told to empty the basket. For a room taken meanwhile it is not.
        QVERIFY(outcome.emptyBasket);
        QCOMPARE(f.snapshot(), before);
    }

    // A room that left the lettable states after it went into the basket (another PC filled it,
    // it was taken out of use) refuses the check-in; the basket is kept so that the operator can
    // remove that room and complete the others.
    void roomTakenMeanwhile_data()
    {
        QTest::addColumn<int>("stateNow");

        // Three states that refuse the guest even though the room has no stay in it.
        // PartlyOccupied is not among them, since such a room can still take guests as long as
        // beds are free.
        QTest::newRow("occupied") << int(room_state::Occupied);
        QTest::newRow("out of order") << int(room_state::OutOfOrder);
        QTest::newRow("to be cleaned") << int(room_state::ToClean);
    }
    void roomTakenMeanwhile()
    {
        QFETCH(int, stateNow);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->room(QStringLiteral("101")).room(QStringLiteral("102"));
        QVERIFY(f.add(QStringLiteral("101"), yuan("300")));
        QVERIFY(f.add(QStringLiteral("102"), yuan("300")));
        // Written directly to the table once both rooms are in the basket. Room 101 stays
        // available, so the refusal comes from the second room and has to undo the first.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = '102'"), {stateNow}));
        QVERIFY(f.t().commit());
        const QStringList before = f.snapshot();

        const Outcome outcome = f.complete(yuan("600"));

        QCOMPARE(outcome.kind, Kind::Refused);
        QCOMPARE(outcome.title, stays::kRoomTakenTitle);
        QCOMPARE(outcome.text, stays::roomTakenText(QStringLiteral("102")));
        // The flag is the caller's instruction and the snapshot below shows the table: the basket
        // line of 102 must still be there for the operator to remove.
        QVERIFY(!outcome.emptyBasket);
        QCOMPARE(f.snapshot(), before);
    }

    // Several rooms of the basket cannot take the guest: the first of them in the basket's order
    // is refused and pointed at, as if the rooms were placed one after the other.
    void firstRefusedRoomNamed_data()
    {
        // The first three columns name the room that gets each obstacle, and an empty text means
        // no room gets it. The basket holds 101, 102 and 103 in that order, so the lower number
        // must win.
        QTest::addColumn<QString>("taken");     // made occupied after it went into the basket
        QTest::addColumn<QString>("fewBeds");   // one bed, two wanted
        QTest::addColumn<QString>("stayedIn");  // the guest stayed in it before
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("emptyBasket");

        const QString sameRoom = stays::kSameRoomAgain;
        QTest::newRow("taken before too few beds")
            << "102" << "103" << "" << stays::kRoomTakenTitle << stays::roomTakenText(QStringLiteral("102")) << "102" << false;
        // Room 102 lacks a bed and 103 is occupied. Checking all rooms for their state first and
        // for their beds afterwards would name 103, while the basket's order demands 102 and its
        // own title, text and emptyBasket.
        QTest::newRow("too few beds before taken")
            << "103" << "102" << "" << stays::kBedsTitle << stays::bedsExceededText(QStringLiteral("102")) << "102" << true;
        QTest::newRow("stayed in before taken") << "102" << "" << "101" << stays::kSameRoomTitle << sameRoom << "101" << true;
        QTest::newRow("taken before stayed in")
            << "101" << "" << "103" << stays::kRoomTakenTitle << stays::roomTakenText(QStringLiteral("101")) << "101" << false;
        // The first two rooms could be placed, so this row shows that the search goes on to the
        // end of the basket.
        QTest::newRow("the last room taken")
            << "103" << "" << "" << stays::kRoomTakenTitle << stays::roomTakenText(QStringLiteral("103")) << "103" << false;
    }
    void firstRefusedRoomNamed()
    {
        QFETCH(QString, taken);
        QFETCH(QString, fewBeds);
        QFETCH(QString, stayedIn);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, room);
        QFETCH(bool, emptyBasket);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The loop decides the basket's order. The room named in fewBeds has one bed and asks for
        // two, while the others have two and ask for one, so beds are an obstacle for that room
        // alone.
        for (const QString &name : {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}) {
            f.hotel->room(name, {.beds = name == fewBeds ? 1 : 2});
            QVERIFY(f.add(name, yuan("300"), name == fewBeds ? 2 : 1));
        }
        if (!stayedIn.isEmpty())
            f.hotel->pastStay(kGuest, stayedIn, {.checkOut = kNow.addDays(-30)});
        // The room is marked occupied after the basket was filled, and the change is committed so
        // that the rollback inside snapshot() does not undo it.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ?"),
                              {int(room_state::Occupied), taken}));
        QVERIFY(f.t().commit());
        const QStringList before = f.snapshot();

        const Outcome outcome = f.complete(yuan("900"));

        QCOMPARE(outcome.kind, Kind::Refused);
        QCOMPARE(outcome.title, title);
        QCOMPARE(outcome.text, text);
        QCOMPARE(outcome.room, room);
        QCOMPARE(outcome.emptyBasket, emptyBasket);
        QCOMPARE(f.snapshot(), before);
    }

    // A failure anywhere undoes everything and keeps the basket; the message names what failed.
    void failureUndoesEverything_data()
    {
        // Each row breaks one step of the completion. Whichever step it is, the steps that went
        // before must be undone, which the snapshot comparison at the end of the test checks.
        QTest::addColumn<Spoil>("spoil");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<PaidBy>("paidBy");
        QTest::addColumn<check_in::Language>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");  // the first line of the message

        const auto chinese = check_in::Language::Chinese;
        const QString error = QStringLiteral("出错");
        // Shortens the rows in which one kind of statement on one table is refused. Table names go
        // through fromUtf8 because some are Chinese, while the event is plain ASCII.
        const auto refuse = [&](const char *name, const char *table, const char *event, PaidBy paidBy, const QString &text,
                                check_in::Language language = check_in::Language::Chinese) {
            QTest::newRow(name) << Spoil::RefuseStatement << QString::fromUtf8(table) << QString::fromLatin1(event) << paidBy
                                << language << error << text;
        };
        refuse("stay insert", "客房客人入住表", "INSERT", PaidBy::Cash, stays::kRoomWriteFailed);
        // The same failure from an English window still expects the Chinese title and text: the
        // language of the request does not change a failure message.
        refuse("stay insert, English window", "客房客人入住表", "INSERT", PaidBy::Cash, stays::kRoomWriteFailed,
               check_in::Language::English);
        refuse("room state", "客房信息表", "UPDATE", PaidBy::Cash, stays::kRoomWriteFailed);
        refuse("guest account", "客人信息表", "UPDATE", PaidBy::Cash, stays::kGuestWriteFailed);
        refuse("deposit journal", "jd_yjb", "INSERT", PaidBy::Cash, QStringLiteral("写入押金表出错!"));
        // Needs a card payment, because a cash deposit does not write to jd_yhjz and the refused
        // insert would then not be reached. The rows for the cash movement and the shift need cash
        // for the same reason.
        refuse("bank-card journal", "jd_yhjz", "INSERT", PaidBy::BankCard, QStringLiteral("写入 \"system\" 出错!"));
        refuse("cash movement", "期内发生明细表", "INSERT", PaidBy::Cash, QStringLiteral("写入期内发生明细表出错!"));
        refuse("shift's cash", "u_zbyb", "UPDATE", PaidBy::Cash, QStringLiteral("写入 \"system\" 出错!"));
        refuse("basket removal", "入住临时表", "DELETE", PaidBy::Cash, basket::kRemoveFailed);
        // No statement is refused here. The guest was marked as departed, and the completion must
        // report that as a failed write to the guest's account and not carry on without it.
        QTest::newRow("departed guest") << Spoil::GuestDeparted << QString() << QString() << PaidBy::Cash << chinese << error
                                        << stays::kGuestWriteFailed;
        // An UPDATE that finds no row is not an error to the database, so the completion has to
        // notice it. Otherwise the cash would be journalled without entering any shift. The
        // expected text is the one for a refused update of the shift.
        QTest::newRow("terminal without a shift row") << Spoil::NoShiftRow << QString() << QString() << PaidBy::Cash
                                                      << chinese << error << QStringLiteral("写入 \"system\" 出错!");
    }
    void failureUndoesEverything()
    {
        QFETCH(Spoil, spoil);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(PaidBy, paidBy);
        QFETCH(check_in::Language, language);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->room(QStringLiteral("101")).room(QStringLiteral("102"));
        QVERIFY(f.add(QStringLiteral("101"), yuan("300")));
        QVERIFY(f.add(QStringLiteral("102"), yuan("100")));
        // The fault is planted after the basket was filled, so that filling it is not disturbed,
        // and before the snapshot, so that the fault itself is not taken for a change.
        switch (spoil) {
        case Spoil::RefuseStatement:
            QVERIFY(fixtures::refuseStatements(f.t(), table, event));
            break;
        case Spoil::GuestDeparted:
            // Overwrites the seeded 3 with 1, the mark of a departed guest that this test uses.
            QVERIFY(f.t().execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 1 WHERE 客人编号 = ?"), {kGuest}));
            QVERIFY(f.t().commit());
            break;
        case Spoil::NoShiftRow:
            QVERIFY(f.t().execute(QStringLiteral("DELETE FROM u_zbyb WHERE zdh = ?"), {kDesk}));
            QVERIFY(f.t().commit());
            break;
        }
        const QStringList before = f.snapshot();

        const Outcome outcome = f.complete(yuan("800"), paidBy, language);

        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.title, title);
        // Only the first line is fixed. What follows the line break gives the reason, which
        // differs with the kind of failure, so the next check asks merely that the break is there.
        QCOMPARE(outcome.text.section(QLatin1Char('\n'), 0, 0), text);
        QVERIFY2(outcome.text.contains(QLatin1Char('\n')), "the message says why");
        QVERIFY(!outcome.emptyBasket);
        // A failed completion must hand over no check-in data, so that a caller cannot go on to
        // show a summary for it.
        QVERIFY(!outcome.checkedIn);
        QCOMPARE(f.snapshot(), before);
        QVERIFY(f.messages.boxes().isEmpty());
    }

    // Cash goes into the shift of the operator on duty at this terminal: for anybody else (also
    // on a PC that is no registered terminal) a cash deposit fails where it would enter the shift,
    // with the shift's text and the reason under it; a deposit by bank card is taken. Nothing is
    // written; a room that cannot take the guest is refused before that.
    void cashDepositNeedsTheOperatorOnDuty_data()
    {
        // The logged-in clerk stays the same in all rows. What varies is who is on duty at the
        // terminal, and the two are compared when cash is to be booked.
        QTest::addColumn<QString>("onDuty");  // login_front_name
        QTest::addColumn<PaidBy>("paidBy");
        QTest::addColumn<Money>("deposit");
        QTest::addColumn<int>("beds");        // the basket row's
        QTest::addColumn<Outcome::Kind>("kind");
        QTest::addColumn<QString>("text");
        const QString refused = QStringLiteral("写入 \"system\" 出错!\n") + check_in::kCashNotOnDuty;
        QTest::newRow("another operator on duty, cash") << "李四" << PaidBy::Cash << yuan("300") << 1 << Kind::Failed << refused;
        QTest::newRow("no terminal, cash") << "" << PaidBy::Cash << yuan("300") << 1 << Kind::Failed << refused;
        // Two obstacles at once: the third bed is too many for the room, and the cash has no shift
        // to go to. The expected Refused shows that the rooms are examined before the deposit is
        // booked.
        QTest::newRow("another operator on duty, too many beds")
            << "李四" << PaidBy::Cash << yuan("300") << 3 << Kind::Refused << stays::bedsExceededText(QStringLiteral("101"));
        // A card deposit does not touch the shift, so it does not matter who is on duty. The next
        // row reaches the same result because a cash deposit of 0 books nothing.
        QTest::newRow("another operator on duty, bank card") << "李四" << PaidBy::BankCard << yuan("300") << 1 << Kind::Done << "";
        QTest::newRow("another operator on duty, no deposit") << "李四" << PaidBy::Cash << Money() << 1 << Kind::Done << "";
        QTest::newRow("on duty, cash") << kClerk << PaidBy::Cash << yuan("300") << 1 << Kind::Done << "";
    }
    void cashDepositNeedsTheOperatorOnDuty()
    {
        QFETCH(QString, onDuty);
        QFETCH(PaidBy, paidBy);
        QFETCH(Money, deposit);
        QFETCH(int, beds);
        QFETCH(Outcome::Kind, kind);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Replaces the operator on duty set by the Fixture. It has to come after the Fixture was
        // built, as its constructor would overwrite the name.
        session::setFrontDesk(onDuty, kNow);
        f.hotel->room(QStringLiteral("101"));
        QVERIFY(f.add(QStringLiteral("101"), yuan("300"), beds));
        const QStringList before = f.snapshot();

        const Outcome outcome = f.complete(deposit, paidBy);

        QCOMPARE(outcome.kind, kind);
        // After a completed check-in the tables are bound to differ from the snapshot, so the
        // comparison applies to the other outcomes.
        if (kind != Kind::Done) {
            QCOMPARE(outcome.text, text);
            QCOMPARE(f.snapshot(), before);
        }
    }

    // A window that does not ask whether the stays are confidential (the group check-in) leaves
    // sfbm empty.
    void confidentialityNotAsked()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->room(QStringLiteral("101"));
        QVERIFY(f.add(QStringLiteral("101"), yuan("300")));
        check_in::Request request;
        request.guest = kGuest;
        // The field has three possible answers: true is stored as stays::kConfidential, the
        // untouched default as stays::kOrdinary, and no answer as NULL.
        request.confidential = std::nullopt;
        QCOMPARE(check_in::completeCheckIn(request).kind, Kind::Done);
        // isNull tells a column without a value from one holding a text, which a comparison of
        // strings would not do.
        QVERIFY(f.database.scalar(QStringLiteral("SELECT sfbm FROM 客房客人入住表 WHERE 房间名称 = '101'")).isNull());
    }

    // Without a guest nothing happens; without a room in his basket the window says so.
    void nothingToCheckIn_data()
    {
        QTest::addColumn<QString>("guest");
        QTest::addColumn<check_in::Language>("language");
        QTest::addColumn<Outcome::Kind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        // A number made of blanks counts as no guest. This outcome comes without title and text,
        // while an empty basket brings a message in the language of the window.
        QTest::newRow("no guest") << "  " << check_in::Language::Chinese << Kind::NoGuest << "" << "";
        QTest::newRow("empty basket") << kGuest << check_in::Language::Chinese << Kind::EmptyBasket << "提示"
                                      << "此操作未订任何房间！";
        QTest::newRow("empty basket, English window")
            << kGuest << check_in::Language::English << Kind::EmptyBasket << "information" << "no room!";
    }
    void nothingToCheckIn()
    {
        QFETCH(QString, guest);
        QFETCH(check_in::Language, language);
        QFETCH(Outcome::Kind, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->room(QStringLiteral("101"));
        QVERIFY(f.add(QStringLiteral("101"), yuan("300"), 1, kOtherGuest));  // another guest's basket
        const QStringList before = f.snapshot();

        // Built by hand because complete() always asks for the same guest. The deposit of 300 is
        // there to show that no money is booked when no room can be checked in.
        check_in::Request request;
        request.guest = guest;
        request.deposit = yuan("300");
        request.language = language;
        const Outcome outcome = check_in::completeCheckIn(request);

        QCOMPARE(outcome.kind, kind);
        QCOMPARE(outcome.title, title);
        QCOMPARE(outcome.text, text);
        QVERIFY(!outcome.emptyBasket);
        QCOMPARE(f.snapshot(), before);
    }

    // Two PCs fill the same room at once: the second waits for the first, then counts its beds.
    void twoPcsFillTheSameRoom_data()
    {
        // Beds add up as one of the third guest, plus otherPcTakes, plus weWant. In the first row
        // the other PC fills the room, 1 + 1 of 2, so the room itself is refused as taken and the
        // basket is kept.
        QTest::addColumn<int>("roomBeds");
        QTest::addColumn<int>("otherPcTakes");
        QTest::addColumn<int>("weWant");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("emptyBasket");
        QTest::addColumn<int>("state");

        // A third guest has one bed already.
        QTest::newRow("the other PC takes the last bed")
            << 2 << 1 << 1 << stays::kRoomTakenTitle << stays::roomTakenText(QStringLiteral("101")) << false
            << int(room_state::Occupied);
        // 1 + 1 of 3 beds are in use once the other PC is done, which leaves one where two are
        // wanted. The room is still partly free, so the refusal is about beds and the basket is to
        // be emptied.
        QTest::newRow("the other PC takes one of the two free beds we want")
            << 3 << 1 << 2 << stays::kBedsTitle << stays::bedsExceededText(QStringLiteral("101")) << true
            << int(room_state::PartlyOccupied);
    }
    void twoPcsFillTheSameRoom()
    {
        QFETCH(int, roomBeds);
        QFETCH(int, otherPcTakes);
        QFETCH(int, weWant);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, emptyBasket);
        QFETCH(int, state);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        f.hotel->guest(QStringLiteral("孙三"), {.number = QStringLiteral("26-05-10003")})
            .room(QStringLiteral("101"), {.state = room_state::PartlyOccupied, .beds = roomBeds})
            .stay(QStringLiteral("孙三"), QStringLiteral("101"), {.beds = 1});
        // The basket is filled while both free places are still there, so the conflict arises in
        // the completion and not when the room is added.
        QVERIFY(f.add(QStringLiteral("101"), yuan("300"), weWant));

        // The other PC works over a connection of its own and places its stay with
        // stays::placeStay, without basket or deposit. Beds are then the one thing the two sides
        // compete for.
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            stays::NewStay stay;
            stay.room = QStringLiteral("101");
            stay.guest = kOtherGuest;
            stay.guestName = QStringLiteral("钱二");
            stay.beds = otherPcTakes;
            stay.checkIn = kNow;
            return stays::placeStay(op, stay) == stays::Placement::Placed;
        });
        // The order matters: hold() leaves the other stay placed but not finished, the completion
        // then runs into it, and finish() reports whether it really waited. Without that last
        // check the test could pass with the two running one after the other.
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        const Outcome outcome = f.complete(yuan("300"));
        QVERIFY2(other.finish(), "the check-in did not wait for the other PC's open check-in of the room");

        QCOMPARE(outcome.kind, Kind::Refused);
        QCOMPARE(outcome.title, title);
        QCOMPARE(outcome.text, text);
        QCOMPARE(outcome.emptyBasket, emptyBasket);
        QCOMPARE(f.state(QStringLiteral("101")), state);
        // The third guest's bed plus those of the other PC. A bed of ours in this sum would mean
        // that the refused check-in left something behind.
        QCOMPARE(f.bedsInUse(QStringLiteral("101")), 1 + otherPcTakes);
        QCOMPARE(f.count(QStringLiteral("客房客人入住表 WHERE 客人编号 = '26-05-10001'")), 0);
        QCOMPARE(f.count(QStringLiteral("jd_yjb WHERE krbh = '26-05-10001' AND sm = '入住押金'")), 0);
    }

    // The message after the commit: the operator on duty is asked about the voucher, any other
    // operator told the number of rooms.
    void summaryAfterTheCommit_data()
    {
        // The texts are compared whole, line breaks included, so a change in wording, order or
        // number format shows up here.
        QTest::addColumn<check_in::Language>("language");
        QTest::addColumn<bool>("anotherOnDuty");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        // The two amounts are formatted differently: the deposit appears as the prepared text
        // 800.00, and the balance of 850.50 is printed as 850.5 without its last zero.
        QTest::newRow("on duty") << check_in::Language::Chinese << false << "操作成功"
                                 << "客人编号：26-05-10001\n姓名：赵一\n此次订房2套\n收取押金合计：￥800.00元\n"
                                    "退房时根据实住天数计算应实收费用.\n\n此客户现在预付费总额已达：￥850.5元\n"
                                    "现在是否打印住宿及押金凭证？";
        // With another operator on duty the text stops after the number of rooms: no amounts and
        // no question about printing.
        QTest::newRow("another on duty") << check_in::Language::Chinese << true << "操作成功"
                                         << "客人编号：26-05-10001\n姓名：赵一\n此次订房2套";
        QTest::newRow("on duty, English") << check_in::Language::English << false << "Operate successfully"
                                          << "Account no：26-05-10001\nGuest name：赵一\nPay depoist：800.00\n\n"
                                             "Total amount of advanced payment：850.5\nWhether print cash deposit certificate now?";
        QTest::newRow("another on duty, English") << check_in::Language::English << true << "Operate successfully"
                                                  << "Account no：26-05-10001\nGuest name：赵一\nCheck in2";
    }
    void summaryAfterTheCommit()
    {
        QFETCH(check_in::Language, language);
        QFETCH(bool, anotherOnDuty);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // Filled by hand with the fields the message shows, which makes the test independent of
        // the database. The name comes from shownName, the text for the window.
        check_in::CheckedIn done;
        done.guest = kGuest;
        done.shownName = QStringLiteral("赵一");
        // The content of the rooms does not matter beyond their number: two entries give the 2 in
        // the expected texts.
        for (const char *room : {"101", "102"}) {
            check_in::CheckedInRoom checkedIn;
            checkedIn.room = QString::fromLatin1(room);
            done.rooms << checkedIn;
        }
        done.deposit = yuan("800");
        // The deposit as the field shows it.
        done.shownDeposit = QStringLiteral("800.00");
        done.balance = yuan("850.50");

        const check_in::Summary summary = check_in::summary(done, language, anotherOnDuty);

        QCOMPARE(summary.title, title);
        QCOMPARE(summary.text, text);
        // The flag has to agree with the text: it is set exactly when the message ends with the
        // question about printing the voucher.
        QCOMPARE(summary.asksForVoucher, !anotherOnDuty);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it has to be included here, after the class definition it refers to.
QTEST_MAIN(CheckInTest)
#include "tst_check_in.moc"
