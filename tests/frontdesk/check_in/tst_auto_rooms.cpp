/*
 * Runs auto_rooms::choose() against a seeded database and checks both sides of it: the Outcome it
 * returns and the basket rows left behind. A test builds its own Fixture, fills a Request through
 * request(), changes the fields it is about, and reads the basket back with basketRows() or
 * basketOf(). Refused means that nothing was written, RolledBack that a run already begun was
 * undone, Chosen that its rows were committed. The two-PC tests need two writers at once and so
 * run on Postgres alone.
 */
#include "frontdesk/check_in/auto_rooms_data.h"
#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/entry_fields_data.h"
#include "hotel/room_prices.h"
#include "hotel/room_state.h"
#include "hotel_builder.h"
#include "other_pc.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The automatic room choice of the group check-in: vacant rooms of one type, free of
// reservations during the stay, go into the main guest's basket priced like a room added by
// hand, all in one commit or none.
using auto_rooms::Outcome;

// Lets QVariant, and so QtTest's data tables, hold the enum; the macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Outcome::Kind)

namespace {

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kType = QStringLiteral("标准间");
const QString kSuite = QStringLiteral("豪华套房");
const QString kFamily = QStringLiteral("家庭房");
const QString kGuest = QStringLiteral("26-05-10001");
const QString kOtherGuest = QStringLiteral("26-05-10002");
const QString kUnit = QStringLiteral("远大公司");
const QString kContract = room_prices::kContractStayType;

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// Stay types of settings rows 3..10 (price columns 价格一..价格八), and one in row 11, which
// names no price column.
const QStringList kStayTypes = {QStringLiteral("散客"), QStringLiteral("会员"), QStringLiteral("团体"),
                                QStringLiteral("钟点入住"), QStringLiteral("包月"), QStringLiteral("长包"),
                                QStringLiteral("网络"), QStringLiteral("钟点客房")};
const QString kRowElevenType = QStringLiteral("外宾");

// The hotel: 标准间 priced 150, 200, 90, 30, 80, 70, 60, 40 by the stay types; its rooms in
// every state, 103 in another guest's basket; 104 a vacant 豪华套房; 家庭房 rooms 201.. added by
// the tests.
struct Fixture {
    FakeServerClock clock{kNow};
    TestDatabase database;
    std::optional<fixtures::Hotel> hotel;

    Fixture()
    {
        resetGlobals();
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        for (int row = 3; row <= 10; ++row)
            hotel->setting(row, {.text200 = kStayTypes[row - 3]});
        hotel->setting(11, {.text200 = kRowElevenType});
        // The tests' counts rest on this list: 101, 106 and 108 are the vacant 标准间 rooms that end
        // up in no basket, so three rooms can be had and four cannot. 106 has 0 beds to show the
        // stored minimum of 1. The suite and 家庭房 have a price in the first column alone, that of
        // 散客.
        hotel->type(kType, {yuan("150"), yuan("200"), yuan("90"), yuan("30"), yuan("80"), yuan("70"), yuan("60"), yuan("40")})
            .type(kSuite, {yuan("300")})
            .type(kFamily, {yuan("260")})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.type = kType, .beds = 2})
            .room(QStringLiteral("102"), {.type = kType, .state = room_state::PartlyOccupied})
            .room(QStringLiteral("103"), {.type = kType})
            .room(QStringLiteral("104"), {.type = kSuite})
            .room(QStringLiteral("105"), {.type = kType, .state = room_state::Occupied})
            .room(QStringLiteral("106"), {.type = kType, .beds = 0})
            .room(QStringLiteral("107"), {.type = kType, .state = room_state::ToClean})
            .room(QStringLiteral("108"), {.type = kType, .beds = 3})
            .guest(QStringLiteral("赵一"), {.number = kGuest, .left = 3})
            .guest(QStringLiteral("钱二"), {.number = kOtherGuest, .left = 3});
        inBasket(kOtherGuest, QStringLiteral("103"));
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }
    bool write(const QString &sql, const QVariantList &binds = {})
    {
        // Committed at once, so that the rollback of a failed run cannot take the test's own rows
        // away with it, and other connections see them.
        const bool ok = t().execute(sql, binds) && t().commit();
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        return ok;
    }
    bool inBasket(const QString &guest, const QString &room)
    {
        // The entry says 标准间 at 100 whatever the room is, so a suite such as 104 goes in under
        // that type too; the tests look at the row's presence, not its price.
        basket::Entry entry;
        entry.room = room;
        entry.type = kType;
        entry.price = yuan("100");
        entry.guest = guest;
        CollectingReporter reporter;
        return basket::addRoom(entry, &reporter);
    }
    // Rooms of 家庭房 named 201, 202, ….
    void familyRooms(int count)
    {
        for (int i = 1; i <= count; ++i)
            hotel->room(QString::number(200 + i), {.type = kFamily, .beds = 2});
    }
    // A reservation of the room from `first` to `last` (dates).
    bool reserve(const QString &room, const QString &first, const QString &last)
    {
        // Both ends are set to noon; passing the same day twice, as stayRange() does, makes a
        // reservation of that one day.
        return write(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ksrq, jcrq, ts) VALUES (?, 'R001', '孙三', ?, ?, 1)"),
                     {room, at(first + QStringLiteral(" 12:00:00")), at(last + QStringLiteral(" 12:00:00"))});
    }
    bool contractGuest(const QString &unit)
    {
        // Changes the stored guest, not the request. A test that wants contract prices has to set
        // stayType in its Request as well.
        return write(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = ?, 协议单位 = ? WHERE 客人编号 = ?"), {kContract, unit, kGuest});
    }
    bool agreement(const QString &type, const char *byDay, const char *byHour, const QString &from = QStringLiteral("01-01"),
                   const QString &to = QStringLiteral("12-31"))
    {
        // Month and day bound the agreement, the whole year unless told otherwise; byDay goes into
        // bzj and byHour into zdj, and the unit is kUnit.
        return write(QStringLiteral("INSERT INTO u_xyfjb (xydwmc, qsrq, cjrq, gg, bzj, zdj) VALUES (?, ?, ?, ?, ?, ?)"),
                     {kUnit, from, to, type, QVariant::fromValue(yuan(byDay)), QVariant::fromValue(yuan(byHour))});
    }

    // Every basket row, "krbh/room".
    QStringList basketRows()
    {
        // Sorted by guest and then by room, so kGuest's rows come before 26-05-10002/103 and
        // expected lists are written in that order. The rollback below ends the transaction the
        // read opened.
        QStringList rows;
        for (const Row &row : t().select(QStringLiteral("SELECT krbh, 房间名称 FROM 入住临时表 ORDER BY krbh, 房间名称")))
            rows << row.text(QStringLiteral("krbh")) + QLatin1Char('/') + row.text(QStringLiteral("房间名称"));
        t().rollback();
        return rows;
    }
    QList<basket::Entry> basketOf(const QString &guest)
    {
        // A failed read gives an empty list, which then fails the comparison with the expected
        // rows.
        const auto contents = basket::read(t(), guest);
        t().rollback();
        return contents ? contents->entries : QList<basket::Entry>();
    }
};

auto_rooms::Request request(const QString &type, const QString &count, const QString &stayType = kStayTypes[0])
{
    // The common ground of the tests: 2 days, no discount, and the note box still showing its
    // hint, which counts as no note. byHour keeps its default, so a test sets just what it is
    // about.
    auto_rooms::Request r;
    r.guest = kGuest;
    r.stayType = stayType;
    r.days = QStringLiteral("2");
    r.discount = QStringLiteral("不打折");
    r.note = entry_fields::kNoteHint;
    r.type = type;
    r.count = count;
    return r;
}

QStringList roomsOf(const QList<basket::Entry> &entries)
{
    QStringList rooms;
    for (const basket::Entry &entry : entries)
        rooms << entry.room;
    return rooms;
}

} // namespace

// QtTest calls a slot whose name ends in _data first and then runs its partner once for each row,
// so every row gets a new Fixture and rows cannot lean on one another.
class AutoRoomsTest : public QObject {
    Q_OBJECT
private slots:
    // Only vacant rooms of the type that stand in no basket are taken, by room name; each row
    // has the run's values and the room's beds (at least one); the guest and the note are
    // trimmed, the hint text is no note; the run is committed.
    void vacantRoomsInNoBasket()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        auto_rooms::Request r = request(kType, QStringLiteral("3"));
        // Blanks around the number have to go before the row is stored: the reads below look for
        // the bare kGuest.
        r.guest = QStringLiteral("  ") + kGuest + QStringLiteral(" ");
        r.discount = QStringLiteral("90%");

        const Outcome outcome = auto_rooms::choose(r);

        QCOMPARE(outcome.kind, Outcome::Kind::Chosen);
        QCOMPARE(outcome.title, auto_rooms::kTitle);
        QCOMPARE(outcome.text, auto_rooms::kChosen);
        QVERIFY(outcome.closesDialog());
        QCOMPARE(outcome.rooms, (QStringList{"101", "106", "108"}));
        QList<basket::Entry> expected;
        // 106 has 0 beds in the hotel but 1 in its row; 101 and 108 keep their 2 and 3.
        for (const auto &[room, beds] : QList<std::pair<QString, int>>{{"101", 2}, {"106", 1}, {"108", 3}}) {
            basket::Entry e;
            e.room = room;
            e.type = kType;
            e.days = 2;
            // Two days at 150 make 300, and 90% of that is 270. The price is for the whole stay,
            // not for a day.
            e.price = yuan("270");
            e.discount = 90;
            e.note = QString();
            e.beds = beds;
            e.pricing = QStringLiteral("1");
            e.guest = kGuest;
            expected << e;
        }
        // Compares whole entries, so a field left alone here has to come back with its default
        // value too.
        QCOMPARE(f.basketOf(kGuest), expected);
        QCOMPARE(f.basketRows(), (QStringList{kGuest + "/101", kGuest + "/106", kGuest + "/108", kOtherGuest + "/103"}));
        // Committed: another PC sees the rows.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 入住临时表 WHERE krbh = ?"), {kGuest}).toInt(), 3);
    }

    // Refused before anything is tried: the message, nothing written, the dialog stays open.
    void refusals_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("stayType");
        QTest::addColumn<bool>("byHour");
        QTest::addColumn<QString>("unit");      // the main guest's contract unit
        QTest::addColumn<QString>("agreement");  // "day|hour" prices of the unit for 标准间; empty: none
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        const QString ordinary = kStayTypes[0];
        const QString prompt = auto_rooms::kTitle;
        const QString contract = room_prices::kContractTitle;
        QTest::newRow("count 0") << "0" << kGuest << ordinary << false << "" << "" << prompt << auto_rooms::kNoCount;
        QTest::newRow("count left empty") << "" << kGuest << ordinary << false << "" << "" << prompt << auto_rooms::kNoCount;
        QTest::newRow("no main guest") << "1" << "  " << ordinary << false << "" << "" << prompt << auto_rooms::kNoGuest;
        // 101, 106 and 108 only: 102 is partly let, 103 in another basket, 105 and 107 not vacant.
        QTest::newRow("four wanted, three vacant in no basket")
            << "4" << kGuest << ordinary << false << "" << "" << prompt << auto_rooms::kTooFew;
        // The prices exist here, so the refusal can come from the missing unit alone.
        QTest::newRow("contract guest without a unit")
            << "2" << kGuest << kContract << false << "" << "168|20" << contract << room_prices::kNoContractUnit;
        QTest::newRow("contract unit without a price for the type")
            << "2" << kGuest << kContract << false << kUnit << "" << contract << room_prices::kNoContractPrice;
        // An hourly price of 0 counts as no price, although the day price of 168 is there.
        QTest::newRow("contract unit without an hourly price")
            << "2" << kGuest << kContract << true << kUnit << "168|0" << contract << room_prices::kNoContractPrice;
    }
    void refusals()
    {
        QFETCH(QString, count);
        QFETCH(QString, guest);
        QFETCH(QString, stayType);
        QFETCH(bool, byHour);
        QFETCH(QString, unit);
        QFETCH(QString, agreement);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.contractGuest(unit));
        if (!agreement.isEmpty()) {
            // The cell 168|20 becomes 168 by the day and 20 by the hour. A filled cell needs both
            // parts, since both indexes are read.
            const QStringList prices = agreement.split(QLatin1Char('|'));
            QVERIFY(f.agreement(kType, qPrintable(prices[0]), qPrintable(prices[1])));
        }
        auto_rooms::Request r = request(kType, count, stayType);
        r.guest = guest;
        r.byHour = byHour;

        const Outcome outcome = auto_rooms::choose(r);

        QCOMPARE(outcome.kind, Outcome::Kind::Refused);
        QVERIFY(!outcome.closesDialog());
        QCOMPARE(outcome.title, title);
        QCOMPARE(outcome.text, text);
        // The one row left is the fixture's own, so not even part of a run was written.
        QCOMPARE(f.basketRows(), QStringList{kOtherGuest + "/103"});
    }

    // The price of every row: the days (at least one) × the stay type's price column, or the
    // contract unit's price by the day or by the hour, × the discount, to the cent.
    void prices_data()
    {
        QTest::addColumn<QString>("stayType");
        QTest::addColumn<QString>("days");
        QTest::addColumn<bool>("byHour");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<Money>("price");
        QTest::addColumn<int>("storedDays");
        QTest::addColumn<int>("percent");

        // The price is days times column price times discount: 2 × 150 × 90% = 270. In the rows
        // below 全免 stands for 0% and 不打折 for 100%.
        QTest::newRow("2 days at 150, 90%") << "散客" << "2" << false << "90%" << yuan("270") << 2 << 90;
        QTest::newRow("3 days at 200, 95%") << "会员" << "3" << false << "95%" << yuan("570") << 3 << 95;
        QTest::newRow("free of charge") << "散客" << "2" << false << "全免" << yuan("0") << 2 << 0;
        QTest::newRow("5%") << "散客" << "2" << false << "5%" << yuan("15") << 2 << 5;
        // Fewer than one day is both priced and stored as 1, so the row's days and price agree.
        QTest::newRow("0 days priced as one") << "散客" << "0" << false << "不打折" << yuan("150") << 1 << 100;
        QTest::newRow("days left empty priced as one") << "散客" << "" << false << "不打折" << yuan("150") << 1 << 100;
        // 网络 stands in settings row 9, the seventh stay type, so it takes the seventh price: 2 ×
        // 60 = 120.
        QTest::newRow("row 9 prices from 价格七") << "网络" << "2" << false << "不打折" << yuan("120") << 2 << 100;
        // 钟点入住 is the fourth stay type with price 30, and the 3 hours multiply it as days would,
        // to 90.
        QTest::newRow("hours at the stay type's price") << "钟点入住" << "3" << true << "不打折" << yuan("90") << 3 << 100;
        // A stay type without a price column does not stop the run: the rooms are chosen at price
        // 0.
        QTest::newRow("a stay type of row 11 has no price") << kRowElevenType << "2" << false << "不打折" << yuan("0") << 2 << 100;
        QTest::newRow("an unknown stay type has no price") << "旅行社团" << "2" << false << "不打折" << yuan("0") << 2 << 100;
        // 3 × 168.50 = 505.50, of which 95% is 480.225, rounded up to 480.23. Rounding the
        // discounted day price first would give 3 × 160.08 = 480.24, so the row also pins the
        // rounding to the end of the sum.
        QTest::newRow("contract by the day") << kContract << "3" << false << "95%" << yuan("480.23") << 3 << 95;
        QTest::newRow("contract by the hour") << kContract << "3" << true << "不打折" << yuan("75") << 3 << 100;
    }
    void prices()
    {
        QFETCH(QString, stayType);
        QFETCH(QString, days);
        QFETCH(bool, byHour);
        QFETCH(QString, discount);
        QFETCH(Money, price);
        QFETCH(int, storedDays);
        QFETCH(int, percent);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The stored guest is a contract guest with a unit in every row, yet 散客 still pays 150 a
        // day: the stay type in the request decides the price, not the one in the database.
        QVERIFY(f.contractGuest(kUnit));
        QVERIFY(f.agreement(kType, "168.50", "25"));
        auto_rooms::Request r = request(kType, QStringLiteral("2"), stayType);
        r.days = days;
        r.byHour = byHour;
        r.discount = discount;
        r.note = QStringLiteral(" 团队早餐 ");

        QCOMPARE(auto_rooms::choose(r).kind, Outcome::Kind::Chosen);

        const QList<basket::Entry> rows = f.basketOf(kGuest);
        // Two of the three possible rooms are wanted, so 108, the last by name, is left out.
        QCOMPARE(roomsOf(rows), (QStringList{"101", "106"}));
        for (const basket::Entry &row : rows) {
            QCOMPARE(row.price, price);
            QCOMPARE(row.days, storedDays);
            QCOMPARE(row.discount, percent);
            QCOMPARE(row.pricing, byHour ? QStringLiteral("0") : QStringLiteral("1"));
            QCOMPARE(row.note, QStringLiteral("团队早餐"));
        }
    }

    // A candidate reserved during the stay is passed over and does not count; when too few are
    // left the whole run is rolled back (rooms the guest chose before stay in the basket).
    void reservedRoomsPassedOver_data()
    {
        QTest::addColumn<int>("rooms");
        QTest::addColumn<QStringList>("reserved");
        QTest::addColumn<QStringList>("chosen");  // empty: the run rolls back

        QTest::newRow("five, three wanted, the first reserved")
            << 5 << QStringList{"201"} << QStringList{"202", "203", "204"};
        // With 202 and 204 passed over, 201, 203 and 205 are exactly the three wanted, so the
        // search has to go on to the last candidate.
        QTest::newRow("five, three wanted, the second and fourth reserved")
            << 5 << QStringList{"202", "204"} << QStringList{"201", "203", "205"};
        // Four candidates are enough to start a run for three, so this is not refused beforehand;
        // after two drop out only 202 and 204 are left and the run is undone.
        QTest::newRow("four, three wanted, two reserved") << 4 << QStringList{"201", "203"} << QStringList();
    }
    void reservedRoomsPassedOver()
    {
        QFETCH(int, rooms);
        QFETCH(QStringList, reserved);
        QFETCH(QStringList, chosen);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.familyRooms(rooms);
        // A room from before the run and of another type; it has to survive both outcomes.
        QVERIFY(f.inBasket(kGuest, QStringLiteral("101")));
        // 11 to 13 May overlaps the request's 2 days, which cover 10 to 12 May.
        for (const QString &room : reserved)
            QVERIFY(f.reserve(room, QStringLiteral("2026-05-11"), QStringLiteral("2026-05-13")));

        const Outcome outcome = auto_rooms::choose(request(kFamily, QStringLiteral("3")));

        QVERIFY(outcome.closesDialog());
        if (chosen.isEmpty()) {
            QCOMPARE(outcome.kind, Outcome::Kind::RolledBack);
            QCOMPARE(outcome.title, auto_rooms::kTitle);
            QCOMPARE(outcome.text, auto_rooms::kTooFew);
            QCOMPARE(f.basketRows(), (QStringList{kGuest + "/101", kOtherGuest + "/103"}));
            return;
        }
        QCOMPARE(outcome.kind, Outcome::Kind::Chosen);
        QCOMPARE(outcome.rooms, chosen);
        QCOMPARE(roomsOf(f.basketOf(kGuest)), QStringList{"101"} + chosen);
    }

    // The days a reservation is checked for (the server's now is 2026-05-10 14:30): n days take
    // today to today + n, the day of departure included; fewer than one day count as one, and
    // hours count as days.
    void stayRange_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("byHour");
        QTest::addColumn<QString>("reservedOn");  // the day 101 is reserved
        QTest::addColumn<QString>("chosen");

        // One day covers 10 and 11 May, so a reservation on the 11th rules 101 out and 106, the
        // next vacant room, is taken. On the 12th, in the next row, 101 is free again for this
        // stay.
        QTest::newRow("1 day, reserved tomorrow") << "1" << false << "2026-05-11" << "106";
        QTest::newRow("1 day, reserved the day after") << "1" << false << "2026-05-12" << "101";
        QTest::newRow("2 days, reserved the day after") << "2" << false << "2026-05-12" << "106";
        QTest::newRow("0 days count as one, reserved tomorrow") << "0" << false << "2026-05-11" << "106";
        QTest::newRow("0 days count as one, reserved the day after") << "0" << false << "2026-05-12" << "101";
        QTest::newRow("reserved until yesterday") << "3" << false << "2026-05-09" << "101";
        // Nine hours reach as far as nine days would, 10 to 19 May. The 19th therefore still
        // blocks 101, and the 20th in the next row does not.
        QTest::newRow("9 hours count as days, reserved in nine days") << "9" << true << "2026-05-19" << "106";
        QTest::newRow("9 hours count as days, reserved in ten days") << "9" << true << "2026-05-20" << "101";
    }
    void stayRange()
    {
        QFETCH(QString, count);
        QFETCH(bool, byHour);
        QFETCH(QString, reservedOn);
        QFETCH(QString, chosen);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserve(QStringLiteral("101"), reservedOn, reservedOn));
        auto_rooms::Request r = request(kType, QStringLiteral("1"));
        // The column named count is the length of the stay; the number of rooms wanted is 1 in
        // every row.
        r.days = count;
        r.byHour = byHour;

        const Outcome outcome = auto_rooms::choose(r);

        QCOMPARE(outcome.kind, Outcome::Kind::Chosen);
        QCOMPARE(outcome.rooms, QStringList{chosen});
    }

    // A failure once the run has started rolls back every room of it; the dialog closes.
    void failuresRollBack_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");  // the first line
        // The expected Outcome::fault: false for a refused insert, true for unreadable
        // reservations and for a refused commit.
        QTest::addColumn<bool>("fault");

        // 101 and 106 come before 108 in room order, so the refusal hits a run that already has
        // rows to undo.
        QTest::newRow("the third insert refused") << "insert" << auto_rooms::kTitle << auto_rooms::kSaveFailed << false;
        QTest::newRow("reservations unreadable") << "reservations" << auto_rooms::kErrorTitle
                                                 << auto_rooms::kReservationsUnreadable << true;
        QTest::newRow("the commit refused") << "commit" << auto_rooms::kTitle << auto_rooms::kSaveFailed << true;
    }
    void failuresRollBack()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, fault);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const bool postgres = TestDatabase::backend() == QLatin1String("postgres");
        if (spoil == QLatin1String("commit") && !postgres)
            QSKIP("the embedded database checks nothing at the commit");
        // Comes before the spoiling below, since refused commits would stop this insert as well.
        // 104 is a suite, so the run for 标准间 does not want it.
        QVERIFY(f.inBasket(kGuest, QStringLiteral("104")));  // chosen before: stays
        // The ways fail at different points of the run: at the insert of 108, at the reading of
        // the reservations, or at the commit, when the inserts have gone through.
        if (spoil == QLatin1String("insert"))
            QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("入住临时表"), QStringLiteral("INSERT"),
                                               QStringLiteral("NEW.房间名称 = '108'")));
        else if (spoil == QLatin1String("reservations"))
            QVERIFY(f.write(QStringLiteral("ALTER TABLE u_kfydb RENAME TO u_kfydb_gone")));
        else
            QVERIFY(fixtures::refuseCommitsAfterInsert(f.t(), QStringLiteral("入住临时表")));

        const Outcome outcome = auto_rooms::choose(request(kType, QStringLiteral("3")));

        QCOMPARE(outcome.kind, Outcome::Kind::RolledBack);
        QVERIFY(outcome.closesDialog());
        QCOMPARE(outcome.title, title);
        QCOMPARE(outcome.text.section(QLatin1Char('\n'), 0, 0), text);
        // A refusal set up by the test brings the word refused into the text after the first line;
        // the renamed table is reported in other words, so that row is let off.
        QVERIFY2(outcome.text.contains(QLatin1String("refused")) || spoil == QLatin1String("reservations"),
                 qPrintable(outcome.text));
        QCOMPARE(outcome.fault, fault);
        QCOMPARE(f.basketRows(), (QStringList{kGuest + "/104", kOtherGuest + "/103"}));
    }

    // Two PCs choose at once: the one that comes second waits for the first PC's hold on a room
    // and, finding it in that PC's basket, rolls back its whole run.
    void twoPcsChooseAtOnce()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        basket::Entry theirs;
        theirs.room = QStringLiteral("106");
        theirs.type = kType;
        theirs.guest = kOtherGuest;
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) { return basket::insert(op, theirs); });
        // The insert of 106 has to be held on the other connection before choose() starts, or
        // there is nothing to wait for.
        QVERIFY2(other.hold(), qPrintable(other.failure()));

        const Outcome outcome = auto_rooms::choose(request(kType, QStringLiteral("3")));
        // Tells whether choose() really waited; without this check the test could pass although
        // the two PCs never met.
        QVERIFY2(other.finish(), "the choice did not wait for the other PC's hold on 106");

        QCOMPARE(outcome.kind, Outcome::Kind::RolledBack);
        QCOMPARE(outcome.text, auto_rooms::kSaveFailed + QLatin1Char('\n') + basket::inBasketText(QStringLiteral("106")));
        // 101 and 108 were free the whole time, yet kGuest has no row: one lost room costs the
        // whole run.
        QCOMPARE(f.basketRows(), (QStringList{kOtherGuest + "/103", kOtherGuest + "/106"}));
    }

    // The other PC takes two of the three rooms chosen, one into its basket and one let: the
    // first of them in room order is named, whichever way it was taken.
    void twoRoomsLostToTheOtherPc_data()
    {
        QTest::addColumn<QString>("intoBasket");
        QTest::addColumn<QString>("let");
        QTest::addColumn<QString>("named");

        // In both rows the room named is 101, as it comes before 108; just the reason differs, a
        // basket here and a room that cannot be let in the next.
        QTest::newRow("the first into a basket, the last let")
            << "101" << "108" << basket::inBasketText(QStringLiteral("101"));
        QTest::newRow("the first let, the last into a basket")
            << "108" << "101" << basket::notLettableText(QStringLiteral("101"));
    }
    void twoRoomsLostToTheOtherPc()
    {
        QFETCH(QString, intoBasket);
        QFETCH(QString, let);
        QFETCH(QString, named);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        basket::Entry theirs;
        theirs.room = intoBasket;
        theirs.type = kType;
        theirs.guest = kOtherGuest;
        // Both changes are made in one Operation, and the update is reached only if the insert
        // succeeded. The lambda refers to theirs and let, so both have to outlive other.
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            return basket::insert(op, theirs)
                   && op.executeChanging(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ?"),
                                         {int(room_state::Occupied), let}, QStringLiteral("let"), QStringLiteral("let"));
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));

        const Outcome outcome = auto_rooms::choose(request(kType, QStringLiteral("3")));
        QVERIFY2(other.finish(), "the choice did not wait for the other PC's rooms");

        QCOMPARE(outcome.kind, Outcome::Kind::RolledBack);
        QCOMPARE(outcome.text, auto_rooms::kSaveFailed + QLatin1Char('\n') + named);
        // Sorting puts the new row where basketRows() has it: 101 comes before 103, 108 after it.
        // The let room adds no basket row.
        QStringList theirRows{kOtherGuest + "/103", kOtherGuest + "/" + intoBasket};
        theirRows.sort();
        QCOMPARE(f.basketRows(), theirRows);
    }
};

// Supplies main() for this test program. The class with Q_OBJECT stands in a .cpp file, so the moc
// output has to be included after it.
QTEST_MAIN(AutoRoomsTest)
#include "tst_auto_rooms.moc"
