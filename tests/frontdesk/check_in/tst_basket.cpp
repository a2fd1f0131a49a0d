/*
 * Exercises the basket functions against a test database and compares the rows they leave in 入住临时表
 * with the expected ones. Each test builds its own Fixture, adds the rooms it needs through
 * f.hotel, then calls the functions under test. Calls that write get the reporter, which collects
 * the texts of refusals and failures, while reads get the transaction from f.t(). REQUIRE_DATABASE
 * has to come before f.hotel is touched, because the hotel is created only when the database is
 * ready.
 */
#include "frontdesk/check_in/basket_data.h"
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

// The check-in basket: a guest's rooms before the check-in, and the free-room list that leaves
// out every room in any basket.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kType = QStringLiteral("标准间");
// The apostrophe would end a string literal early in a query that pasted the type into its text;
// the "a type with a quote" row of freeRooms depends on it.
const QString kSuite = QStringLiteral("豪华'套间");
const QString kGuest = QStringLiteral("26-05-10001");
const QString kOtherGuest = QStringLiteral("26-05-10002");

// Builds a line of type kType whatever type the room itself has. Days, discount, note, beds and
// pricing keep the defaults of basket::Entry, so comparing a line read back with a fresh entry()
// also checks that those defaults survive the database.
basket::Entry entry(const QString &room, const char *price, const QString &guest = kGuest)
{
    basket::Entry e;
    e.room = room;
    e.type = kType;
    e.price = Money::parseOrZero(QString::fromLatin1(price));
    e.guest = guest;
    return e;
}

// Members are destroyed in reverse order, so the hotel goes before the database it was built on;
// keep database declared first.
struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    CollectingReporter reporter;
    std::optional<fixtures::Hotel> hotel;

    Fixture()
    {
        resetGlobals();
        session::logIn(QStringLiteral("张三"), QStringLiteral("前台"), QString(), kNow);
        // A constructor cannot skip the test, so it leaves hotel empty and lets REQUIRE_DATABASE
        // in the test decide.
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->type(kType).type(kSuite).floor(QStringLiteral("一楼"));
    }
    // Also runs when a failed QVERIFY or QCOMPARE returns early from the test, so the session does
    // not leak into the next one.
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }
    // Lists the lines of both kinds as guest/room, for example "26-05-10001/101", sorted by guest
    // and then room so that whole lists can be compared. The kind of line is not shown.
    QStringList basketRows()
    {
        QStringList rows;
        for (const Row &row : t().select(QStringLiteral("SELECT krbh, 房间名称 FROM 入住临时表 ORDER BY krbh, 房间名称")))
            rows << row.text(QStringLiteral("krbh")) + QLatin1Char('/') + row.text(QStringLiteral("房间名称"));
        // Ends the transaction the select ran in. Uncommitted writes on this connection are
        // dropped with it, so setup rows must be committed before this is called.
        t().rollback();
        return rows;
    }
};

// Keeps the order of the list, so comparisons with the result check the order of readFreeRooms
// too.
QStringList names(const QList<basket::FreeRoom> &rooms)
{
    QStringList result;
    for (const basket::FreeRoom &room : rooms)
        result << room.room;
    return result;
}

} // namespace

// Qt Test runs a test once for each row of the _data function named after it, here with a new
// Fixture each time.
class BasketTest : public QObject {
    Q_OBJECT
private slots:
    // Rows go in with every value and come back ordered by room with their total; removing
    // takes one room of one guest (by room and type), emptying all of one guest's rooms.
    void guestsRoomsComeAndGo()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->room(QStringLiteral("101"), {.type = kType})
            .room(QStringLiteral("102"), {.type = kType})
            .room(QStringLiteral("103"), {.type = kType});
        // Fills the fields entry() leaves at their defaults, so the comparison of the whole line
        // below covers them on the way in and out.
        basket::Entry hourly = entry(QStringLiteral("102"), "100.50");
        hourly.days = 3;
        hourly.discount = 95;
        hourly.note = QStringLiteral("加床");
        hourly.beds = 2;
        hourly.pricing = QStringLiteral("0");
        QVERIFY(basket::addRoom(hourly, &f.reporter));
        // Added after 102, so the order by room checked below cannot come from the order of
        // insertion.
        QVERIFY(basket::addRoom(entry(QStringLiteral("101"), "300"), &f.reporter));
        QVERIFY(basket::addRoom(entry(QStringLiteral("103"), "200", kOtherGuest), &f.reporter));

        const auto contents = basket::read(f.t(), kGuest);
        QVERIFY(contents);
        QCOMPARE(contents->count(), 2);
        QCOMPARE(contents->entries[0], entry(QStringLiteral("101"), "300"));
        QCOMPARE(contents->entries[1], hourly);
        // 300 + 100.50: the total adds up the prices as stored, without applying the 3 days or the
        // 95 discount of the second line.
        QCOMPARE(contents->total, Money::parseOrZero(QStringLiteral("400.50")));

        QVERIFY(basket::removeRoom(kGuest, QStringLiteral("102"), kSuite, &f.reporter));  // another type: nothing
        QCOMPARE(f.basketRows().size(), 3);
        QVERIFY(basket::removeRoom(kGuest, QStringLiteral("102"), kType, &f.reporter));
        QCOMPARE(f.basketRows(), QStringList({kGuest + "/101", kOtherGuest + "/103"}));
        QVERIFY(basket::emptyBasket(kGuest, &f.reporter));
        QCOMPARE(f.basketRows(), QStringList({kOtherGuest + "/103"}));
        QCOMPARE(basket::read(f.t(), kGuest)->count(), 0);
        // Covers the removal with the wrong type as well: matching no row counts as success and
        // reports nothing.
        QVERIFY(f.reporter.isEmpty());
    }

    // A check-in and a reservation of the same guest keep their lines apart: each reads, removes
    // and empties its own (the reservation's marked yd '1'); a room in a line of either kind is
    // in no free-room list and in no second basket.
    void checkInAndReservationLinesApart()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const char *room : {"101", "102", "103", "104", "105"})
            f.hotel->room(QString::fromLatin1(room), {.type = kType});
        const auto reservation = basket::Admission::Reservation;
        QVERIFY(basket::addRoom(entry(QStringLiteral("101"), "100"), &f.reporter));
        QVERIFY(basket::addRoom(entry(QStringLiteral("102"), "100"), &f.reporter));
        QVERIFY(basket::addRoom(entry(QStringLiteral("103"), "300"), &f.reporter, reservation));
        QVERIFY(basket::addRoom(entry(QStringLiteral("104"), "300", kOtherGuest), &f.reporter, reservation));
        // 103 is in a reservation line of kGuest, which blocks a check-in line of another guest:
        // the check crosses both guest and kind.
        QVERIFY(!basket::addRoom(entry(QStringLiteral("103"), "100", kOtherGuest), &f.reporter));
        QCOMPARE(f.reporter.texts(), QStringList{basket::inBasketText(QStringLiteral("103"))});

        // A failed read gives an empty list, which fails the comparisons below since both expect
        // rooms. The local names hides the free function of that name.
        const auto rooms = [&](basket::Admission admission) {
            QStringList names;
            if (const auto contents = basket::read(f.t(), kGuest, admission))
                for (const basket::Entry &line : contents->entries)
                    names << line.room;
            return names;
        };
        QCOMPARE(rooms(basket::Admission::CheckIn), (QStringList{"101", "102"}));
        QCOMPARE(rooms(reservation), QStringList{"103"});
        // Just 103 counts: the check-in lines of the same guest (100 each) and the other guest's
        // reservation of 104 stay out.
        QCOMPARE(basket::read(f.t(), kGuest, reservation)->total, Money::fromYuan(300));
        QStringList marks;
        for (const Row &row : f.t().select(QStringLiteral("SELECT 房间名称, yd FROM 入住临时表 ORDER BY 房间名称")))
            marks << row.text(QStringLiteral("房间名称")) + QLatin1Char(':') + row.text(QStringLiteral("yd"));
        f.t().rollback();
        // 101 and 102 were added without an admission and carry '0', so the default is a check-in
        // line.
        QCOMPARE(marks, (QStringList{"101:0", "102:0", "103:1", "104:1"}));
        for (const auto admission : {basket::Admission::CheckIn, reservation})
            QCOMPARE(names(basket::readFreeRooms(f.t(), std::nullopt, admission).value()), QStringList{"105"});

        // Each removes its own line of a room only.
        QVERIFY(basket::removeRoom(kGuest, QStringLiteral("103"), kType, &f.reporter));
        QVERIFY(basket::removeRoom(kGuest, QStringLiteral("101"), kType, &f.reporter, reservation));
        // Neither removal matched, as 103 is held by a reservation line and 101 by a check-in
        // line, so all four rows remain.
        QCOMPARE(f.basketRows(), (QStringList{kGuest + "/101", kGuest + "/102", kGuest + "/103", kOtherGuest + "/104"}));
        QVERIFY(basket::emptyBasket(kGuest, &f.reporter));
        QCOMPARE(f.basketRows(), (QStringList{kGuest + "/103", kOtherGuest + "/104"}));
        QVERIFY(basket::removeRoom(kGuest, QStringLiteral("103"), kType, &f.reporter, reservation));
        // 101 can be taken again because emptying the check-in basket above released it.
        QVERIFY(basket::addRoom(entry(QStringLiteral("101"), "300"), &f.reporter, reservation));
        QVERIFY(basket::emptyBasket(kGuest, &f.reporter, reservation));
        QCOMPARE(f.basketRows(), QStringList{kOtherGuest + "/104"});
        // The one text is the refusal of 103 above; the removals that matched nothing added none.
        QCOMPARE(f.reporter.texts().size(), 1);
    }

    // A room goes into a basket only while it can take a guest and is in no basket; a refused
    // or failed add says why and changes nothing.
    void addRefused_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("basketOf");  // whose basket holds the room already
        QTest::addColumn<bool>("refuseInsert");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("text");

        const QString inBasket = basket::inBasketText(QStringLiteral("101"));
        const QString notLettable = basket::notLettableText(QStringLiteral("101"));
        QTest::newRow("vacant") << int(room_state::Vacant) << QString() << false << true << QString();
        QTest::newRow("partly let") << int(room_state::PartlyOccupied) << QString() << false << true << QString();
        QTest::newRow("in another guest's basket") << int(room_state::Vacant) << kOtherGuest << false << false << inBasket;
        QTest::newRow("in this guest's basket") << int(room_state::Vacant) << kGuest << false << false << inBasket;
        QTest::newRow("occupied") << int(room_state::Occupied) << QString() << false << false << notLettable;
        QTest::newRow("to be cleaned") << int(room_state::ToClean) << QString() << false << false << notLettable;
        QTest::newRow("held") << int(room_state::Held) << QString() << false << false << notLettable;
        QTest::newRow("out of order") << int(room_state::OutOfOrder) << QString() << false << false << notLettable;
        QTest::newRow("house use") << int(room_state::HouseUse) << QString() << false << false << notLettable;
        // The room is vacant and in no basket, so the add gets past those checks and fails at the
        // write itself.
        QTest::newRow("the insert fails") << int(room_state::Vacant) << QString() << true << false << basket::kAddFailed;
    }
    void addRefused()
    {
        QFETCH(int, state);
        QFETCH(QString, basketOf);
        QFETCH(bool, refuseInsert);
        QFETCH(bool, added);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->room(QStringLiteral("101"), {.state = state});
        // Written directly, so the setup does not rest on addRoom, and committed because
        // basketRows() rolls back.
        if (!basketOf.isEmpty())
            QVERIFY(f.t().execute(QStringLiteral("INSERT INTO 入住临时表 (房间名称, 规格名称, krbh) VALUES ('101', ?, ?)"),
                                  {kType, basketOf})
                    && f.t().commit());
        // Comes after the preset row, whose own insert it would refuse too.
        if (refuseInsert)
            QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("入住临时表"), QStringLiteral("INSERT")));
        const QStringList before = f.basketRows();

        QCOMPARE(basket::addRoom(entry(QStringLiteral("101"), "300"), &f.reporter), added);

        if (added) {
            QCOMPARE(f.basketRows(), QStringList({kGuest + "/101"}));
            QVERIFY(f.reporter.isEmpty());
            return;
        }
        QCOMPARE(f.reporter.texts().size(), 1);
        // Compares up to the first line break, so further lines of a failure text do not matter.
        QCOMPARE(f.reporter.texts().first().section(QLatin1Char('\n'), 0, 0), text.section(QLatin1Char('\n'), 0, 0));
        QCOMPARE(f.basketRows(), before);
    }

    // The free-room list: vacant and partly let rooms in no basket (of any guest), of one type
    // when one is chosen, the type bound as a value.
    void freeRooms_data()
    {
        QTest::addColumn<std::optional<QString>>("type");
        QTest::addColumn<QStringList>("rooms");

        QTest::newRow("every type") << std::optional<QString>() << QStringList{"101", "106", "108"};
        QTest::newRow("one type") << std::optional(kType) << QStringList{"101", "106"};
        QTest::newRow("a type with a quote") << std::optional(kSuite) << QStringList{"108"};
        // Pasted into the SQL text this would make the condition true for every room; bound as a
        // value it is a type no room has.
        QTest::newRow("an unknown type") << std::optional(QStringLiteral("' OR 1=1 --")) << QStringList();
    }
    void freeRooms()
    {
        QFETCH(std::optional<QString>, type);
        QFETCH(QStringList, rooms);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // 102 to 105 and 107 drop out by state, 109 and 110 by the baskets filled below, which
        // leaves 101, 106 and 108. 101 gets beds and pricing for the field checks at the end.
        f.hotel->room(QStringLiteral("101"), {.type = kType, .state = room_state::Vacant, .beds = 3, .pricing = QStringLiteral("2")})
            .room(QStringLiteral("102"), {.type = kType, .state = room_state::Occupied})
            .room(QStringLiteral("103"), {.type = kType, .state = room_state::ToClean})
            .room(QStringLiteral("104"), {.type = kType, .state = room_state::Held})
            .room(QStringLiteral("105"), {.type = kType, .state = room_state::OutOfOrder})
            .room(QStringLiteral("106"), {.type = kType, .state = room_state::PartlyOccupied})
            .room(QStringLiteral("107"), {.type = kType, .state = room_state::HouseUse})
            .room(QStringLiteral("108"), {.type = kSuite, .state = room_state::Vacant})
            .room(QStringLiteral("109"), {.type = kType, .state = room_state::Vacant})
            .room(QStringLiteral("110"), {.type = kSuite, .state = room_state::PartlyOccupied});
        QVERIFY(basket::addRoom(entry(QStringLiteral("109"), "300", kOtherGuest), &f.reporter));
        // The line says kType while room 110 is a kSuite, so 110 stays out of the kSuite list only
        // if the exclusion goes by room and not by type.
        QVERIFY(basket::addRoom(entry(QStringLiteral("110"), "300"), &f.reporter));

        const auto free = basket::readFreeRooms(f.t(), type);

        QVERIFY(free);
        QCOMPARE(names(*free), rooms);
        // Applies to the rows whose list starts with 101; the kSuite list starts with 108 and the
        // unknown type gives none.
        if (!free->isEmpty() && free->first().room == QLatin1String("101")) {
            QCOMPARE(free->first().type, kType);
            QCOMPARE(free->first().beds, 3);
            QCOMPARE(free->first().pricing, QStringLiteral("2"));
        }
    }

    // Two PCs add the same room at once: the second waits for the first and is refused.
    void twoPcsAddTheSameRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        f.hotel->room(QStringLiteral("101"), {.type = kType});

        // Runs basket::insert inside an Operation on a second connection, so that the insert can
        // be left open while this PC adds the same room.
        OtherPc other(f.database.connectionSpec(),
                      [&](Operation &op) { return basket::insert(op, entry(QStringLiteral("101"), "300", kOtherGuest)); });
        // The other insert must be in place before the local add starts, or there would be nothing
        // to wait for.
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        const bool added = basket::addRoom(entry(QStringLiteral("101"), "300"), &f.reporter);
        QVERIFY2(other.finish(), "the add did not wait for the other PC's open add of the room");

        // The waiting add ends like an ordinary conflict, with the text for a room already in a
        // basket, and the first PC's line stays.
        QVERIFY(!added);
        QCOMPARE(f.reporter.texts(), QStringList{basket::inBasketText(QStringLiteral("101"))});
        QCOMPARE(f.basketRows(), QStringList({kOtherGuest + "/101"}));
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here, after the
// class.
QTEST_MAIN(BasketTest)
#include "tst_basket.moc"
