/*
 * Checks how the future room grid gets its days, first on values built by hand and then on rows
 * read from a test database. The heading, cell and start date tests call the wlft functions
 * directly; the last two tests write rows through a Fixture and go through readRooms(). Expected
 * cells are given as spans of day columns counted from 1, which days() turns into the 30-letter
 * text that wlft::cells() returns. kStart is day 1 wherever day() is used.
 */
#include "frontdesk/room_views/wlft_data.h"
#include "hotel_builder.h"
#include "platform/dw_store.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The future grid's days: headings by day of month, stays and reservations with their bounds and
// precedence, shared rooms, and the rooms the read leaves out.
using wlft::Reservation;
using wlft::Stay;

namespace {

const QDate kStart(2026, 5, 10);

struct Span {
    int first;  // 1-based day columns, inclusive
    int last;
    QChar code;
};

// 30 cells, "K" but for the spans.
QString days(const QList<Span> &spans)
{
    // Starts from a row that is free throughout and paints the spans in list order, so on a shared
    // column the later span would win. Columns must lie within 1 to 30: {4, 5, Y} sets the
    // characters at index 3 and 4. A span whose first is past its last paints nothing.
    QString cells(wlft::kDays, wlft::kFree);
    for (const Span &s : spans) {
        for (int k = s.first; k <= s.last; ++k)
            cells[k - 1] = s.code;
    }
    return cells;
}

// day(1) is kStart and day(30), 8 June, is the last column. day(31) is the first date past the
// grid, and day(0) would be the date before it.
QDate day(int k)
{
    return kStart.addDays(k - 1);
}

// hotel takes its connection from database, which therefore has to be declared first.
struct Fixture {
    TestDatabase database;
    FakeServerClock clock{QDateTime(kStart, QTime(9, 0))};
    fixtures::Hotel hotel{database.sqlca()};

    Transaction &t() { return database.sqlca(); }

    // The dates are QVariant so that a null can be stored, as for room 107 below. A failed QVERIFY
    // is recorded but returns from this helper only, not from the test that called it.
    void reserve(const QString &room, const QVariant &arrival, const QVariant &departure)
    {
        QVERIFY(t().execute(QStringLiteral("INSERT INTO u_kfydb (fjh, ksrq, jcrq) VALUES (?, ?, ?)"),
                            {room, arrival, departure}));
        QVERIFY(t().commit());
    }
    // Reads the rooms as of kStart and gives the cells by room name. The map sorts its keys, so
    // the test can compare the list of rooms without regard to the order of the read.
    QMap<QString, QString> grid()
    {
        const wlft::Rooms read = wlft::readRooms(t(), kStart);
        // QVERIFY2 contains a plain return, which does not compile in a function that returns a
        // map. The lambda takes that return, so after a failed read the failure is recorded and
        // the function goes on.
        [&] { QVERIFY2(read.failure.isEmpty(), qPrintable(read.failure)); }();
        QMap<QString, QString> cells;
        for (const wlft::Room &room : read.rooms)
            cells.insert(room.name, wlft::cells(room, kStart));
        return cells;
    }
};

} // namespace

// Test data columns travel as metatypes, so both list types must be declared, and the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(QList<Stay>)
Q_DECLARE_METATYPE(QList<Reservation>)

class TestWlftData : public QObject {
    Q_OBJECT
private slots:
    void headingsAreTheDaysOfMonth_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QStringList>("expected");
        // Each list of headings has 30 entries: here 15 to 31 gives 17, and 1 to 13 the rest.
        QStringList january;
        for (int d = 15; d <= 31; ++d)
            january << QString::number(d);
        for (int d = 1; d <= 13; ++d)
            january << QString::number(d);
        QTest::newRow("over a month end") << QDate(2026, 1, 15) << january;
        // 2028 is a leap year: 15 to 29 February are 15 days, then 15 days of March.
        QStringList leap;
        for (int d = 15; d <= 29; ++d)
            leap << QString::number(d);
        for (int d = 1; d <= 15; ++d)
            leap << QString::number(d);
        QTest::newRow("29 February") << QDate(2028, 2, 15) << leap;
        // In 2027 February ends on the 28th: 14 days and then 16 of March.
        QStringList common;
        for (int d = 15; d <= 28; ++d)
            common << QString::number(d);
        for (int d = 1; d <= 16; ++d)
            common << QString::number(d);
        QTest::newRow("February of a common year") << QDate(2027, 2, 15) << common;
        // 20 to 31 December are 12 days, then 18 of January.
        QStringList yearEnd;
        for (int d = 20; d <= 31; ++d)
            yearEnd << QString::number(d);
        for (int d = 1; d <= 18; ++d)
            yearEnd << QString::number(d);
        QTest::newRow("over a year end") << QDate(2026, 12, 20) << yearEnd;
    }
    void headingsAreTheDaysOfMonth()
    {
        QFETCH(QDate, start);
        QFETCH(QStringList, expected);
        dw::DataStore grid(wlft::d_wlft());
        // One room without stays or reservations is enough: the headings come from the start date,
        // and the free cell in d30 shows that the row is filled to its end.
        wlft::fill(grid, {wlft::Room{QStringLiteral("101"), {}, {}}}, start);
        QStringList headings;
        for (int k = 1; k <= wlft::kDays; ++k)
            headings << grid.definition().findColumn(wlft::dayColumn(k))->headingText;
        QCOMPARE(headings, expected);
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.itemString(1, QStringLiteral("fh")), QStringLiteral("101"));
        QCOMPARE(grid.itemString(1, QStringLiteral("d30")), QStringLiteral("K"));
    }

    void cellsFollowStaysAndReservations_data()
    {
        QTest::addColumn<QList<Stay>>("stays");
        QTest::addColumn<QList<Reservation>>("reservations");
        QTest::addColumn<QString>("expected");
        const QChar Z = wlft::kOccupied;
        const QChar Y = wlft::kReserved;
        QTest::newRow("nothing") << QList<Stay>{} << QList<Reservation>{} << days({});
        QTest::newRow("stay of 1 night from day 1") << QList<Stay>{{day(1), 1}} << QList<Reservation>{} << days({{1, 1, Z}});
        // Nights on days 1 to 3 mean departure on day 4, which is not marked.
        QTest::newRow("stay of 3 nights: departure day free")
            << QList<Stay>{{day(1), 3}} << QList<Reservation>{} << days({{1, 3, Z}});
        // Five of the ten nights lie before day 1, so the other five fill days 1 to 5.
        QTest::newRow("stay begun 5 days before, 10 nights")
            << QList<Stay>{{kStart.addDays(-5), 10}} << QList<Reservation>{} << days({{1, 5, Z}});
        QTest::newRow("stay of 0 nights") << QList<Stay>{{day(1), 0}} << QList<Reservation>{} << days({});
        // Ten nights from day 28 would reach day 37; the row is cut at day 30.
        QTest::newRow("stay past the range") << QList<Stay>{{day(28), 10}} << QList<Reservation>{} << days({{28, 30, Z}});
        // The last of the five nights is the one before day 1, so nothing reaches the grid.
        QTest::newRow("stay over before the range")
            << QList<Stay>{{kStart.addDays(-5), 5}} << QList<Reservation>{} << days({});
        // A reservation includes its last date, unlike a stay: days 3 to 5 are three cells.
        QTest::newRow("reservation days 3 to 5, both included")
            << QList<Stay>{} << QList<Reservation>{{day(3), day(5)}} << days({{3, 5, Y}});
        // The later reservation is given first, so the result must not depend on the list being
        // sorted.
        QTest::newRow("two reservations, free between")
            << QList<Stay>{} << QList<Reservation>{{day(10), day(12)}, {day(2), day(3)}}
            << days({{2, 3, Y}, {10, 12, Y}});
        QTest::newRow("reservation departing before arriving")
            << QList<Stay>{} << QList<Reservation>{{day(5), day(3)}} << days({});
        // A null departure marks nothing, not even the day of arrival.
        QTest::newRow("reservation without departure")
            << QList<Stay>{} << QList<Reservation>{{day(5), QDate()}} << days({});
        QTest::newRow("reservation ending on day 1") << QList<Stay>{}
                                                     << QList<Reservation>{{kStart.addDays(-3), day(1)}} << days({{1, 1, Y}});
        // Days 2 and 3 are claimed by both and go to the stay; the reservation keeps days 4 and 5.
        QTest::newRow("stay beats reservation")
            << QList<Stay>{{day(1), 3}} << QList<Reservation>{{day(2), day(5)}} << days({{1, 3, Z}, {4, 5, Y}});
        // The stay of 0 nights between the others marks nothing and must not stop the later one
        // from being counted.
        QTest::newRow("shared room: any stay occupies")
            << QList<Stay>{{day(1), 2}, {day(4), 0}, {day(6), 2}} << QList<Reservation>{} << days({{1, 2, Z}, {6, 7, Z}});
    }
    void cellsFollowStaysAndReservations()
    {
        QFETCH(QList<Stay>, stays);
        QFETCH(QList<Reservation>, reservations);
        QFETCH(QString, expected);
        const wlft::Room room{QStringLiteral("101"), QVector<Stay>(stays.begin(), stays.end()),
                              QVector<Reservation>(reservations.begin(), reservations.end())};
        QCOMPARE(wlft::cells(room, kStart), expected);
    }

    void startDateRefusesNoDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("a date") << QStringLiteral("2028-02-29") << QDate(2028, 2, 29);
        // This is the text an empty date picker hands over; it is refused just as the empty text
        // below is.
        QTest::newRow("empty picker") << QStringLiteral("[NONE]") << QDate();
        // 2027 is no leap year, so the text has the form of a date but names none.
        QTest::newRow("no such day") << QStringLiteral("2027-02-29") << QDate();
        QTest::newRow("nothing") << QString() << QDate();
    }
    void startDateRefusesNoDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        // A refusal is an empty optional; value_or() turns it into a null date so that one column
        // can hold both outcomes.
        QCOMPARE(wlft::startDate(text).value_or(QDate()), expected);
    }

    void readListsLettableRoomsWithTheirDays()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼"));
        // The rooms cover seven states between them. Those out of order and in house use, 105 and
        // 106, must be missing from the read, while one still to be cleaned is listed.
        f.hotel.room(QStringLiteral("101"), {.state = room_state::Occupied})
            .room(QStringLiteral("102"), {.state = room_state::ToClean})
            .room(QStringLiteral("103"), {.state = room_state::Held})
            .room(QStringLiteral("104"), {.state = room_state::PartlyOccupied})
            .room(QStringLiteral("105"), {.state = room_state::OutOfOrder})
            .room(QStringLiteral("106"), {.state = room_state::HouseUse})
            .room(QStringLiteral("107"));
        f.hotel.guest(QStringLiteral("赵一")).guest(QStringLiteral("钱二")).guest(QStringLiteral("孙三"));
        // A check-in at 23:59 occupies its whole date; the shared room 104 has two stays.
        f.hotel.stay(QStringLiteral("赵一"), QStringLiteral("101"), {.checkIn = QDateTime(day(2), QTime(23, 59)), .days = 2})
            .stay(QStringLiteral("钱二"), QStringLiteral("104"), {.checkIn = QDateTime(day(1), QTime(8, 0)), .days = 1})
            .stay(QStringLiteral("孙三"), QStringLiteral("104"), {.checkIn = QDateTime(day(3), QTime(8, 0)), .days = 2});
        QVERIFY(f.hotel.ok());
        // Times of day play no part; rows out of the range, of a room left out or empty mark nothing.
        f.reserve(QStringLiteral("101"), QDateTime(day(3), QTime(14, 0)), QDateTime(day(6), QTime(0, 0)));
        // Ends at 23:59 on the date before day 1, so it misses the grid by a minute.
        f.reserve(QStringLiteral("102"), QDateTime(kStart.addDays(-9), QTime(12, 0)), QDateTime(kStart.addDays(-1), QTime(23, 59)));
        // Begins at 23:59 on day 30 and still marks that whole day; the rest lies past the grid.
        f.reserve(QStringLiteral("102"), QDateTime(day(30), QTime(23, 59)), QDateTime(day(33), QTime(12, 0)));
        // Ends at 00:00 on day 1, which is marked all the same because the last date is included.
        f.reserve(QStringLiteral("103"), QDateTime(kStart.addDays(-2), QTime(12, 0)), QDateTime(day(1), QTime(0, 0)));
        // Room 105 is not listed, so this reservation must not bring it into the result.
        f.reserve(QStringLiteral("105"), QDateTime(day(1), QTime(12, 0)), QDateTime(day(5), QTime(12, 0)));
        // A null arrival marks nothing, although the departure lies within the grid.
        f.reserve(QStringLiteral("107"), QVariant(), QDateTime(day(5), QTime(12, 0)));
        // Day 31 is the first date past the last column.
        f.reserve(QStringLiteral("107"), QDateTime(day(31), QTime(0, 0)), QDateTime(day(32), QTime(0, 0)));

        const QMap<QString, QString> grid = f.grid();
        QCOMPARE(grid.keys(), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                                           QStringLiteral("104"), QStringLiteral("107")}));
        const QChar Z = wlft::kOccupied;
        const QChar Y = wlft::kReserved;
        // The stay covers days 2 and 3, the reservation days 3 to 6. Day 3 goes to the stay, which
        // leaves 4 to 6 reserved.
        QCOMPARE(grid[QStringLiteral("101")], days({{2, 3, Z}, {4, 6, Y}}));
        QCOMPARE(grid[QStringLiteral("102")], days({{30, 30, Y}}));
        QCOMPARE(grid[QStringLiteral("103")], days({{1, 1, Y}}));
        // The two stays in room 104 leave day 2 free: one night from day 1, two from day 3.
        QCOMPARE(grid[QStringLiteral("104")], days({{1, 1, Z}, {3, 4, Z}}));
        QCOMPARE(grid[QStringLiteral("107")], days({}));
    }

    void readOfNoRoomsIsEmpty()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Clears the room table whatever the test database starts with. No rooms is a valid
        // answer: the list is empty and so is the failure text.
        QVERIFY(f.t().execute(QStringLiteral("DELETE FROM 客房信息表")));
        QVERIFY(f.t().commit());
        const wlft::Rooms read = wlft::readRooms(f.t(), kStart);
        QVERIFY(read.failure.isEmpty());
        QVERIFY(read.rooms.isEmpty());
    }
};

QTEST_MAIN(TestWlftData)
#include "tst_wlft_data.moc"
