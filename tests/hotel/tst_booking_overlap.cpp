/*
 * Checks booking_overlap's answers on whether a room is taken on given days, using rows inserted
 * into a test database. reserve() and stay() write reservations and current stays through the same
 * Transaction that the look-ups then read, so a test can ask before a commit, after it or after a
 * rollback. The tables of rows probe the edges of the day ranges: first and last day, empty and
 * reversed ranges, nulls and hourly stays. The last tests drop a table to tell a failed read from
 * a free room.
 */
#include "hotel/booking_overlap.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

using booking_overlap::Overlap;

// Lets Overlap pass through QVariant as a column of the data tables. The macro has to stand
// outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(booking_overlap::Overlap)

namespace {

// A reservation row of `room`; an empty text leaves that date null.
bool reserve(Transaction &t, const QString &room, const QString &arrival, const QString &departure)
{
    // A default QVariant binds as SQL NULL, which is how the rows with a null arrival or departure
    // are made.
    const auto when = [](const QString &text) { return text.isEmpty() ? QVariant() : QVariant(at(text)); };
    return t.execute(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ksrq, jcrq, ts) VALUES (?, ?, ?, ?, ?, ?)"),
                     {room, QStringLiteral("240301001"), QStringLiteral("赵一"), when(arrival), when(departure), 1});
}

// Commits only if the insert succeeded, so after a refused insert the transaction is still open
// and the caller can report its sqlerrtext.
bool reserveCommitted(Transaction &t, const QString &room, const QString &arrival, const QString &departure)
{
    return reserve(t, room, arrival, departure) && t.commit();
}

// A current stay of `room` written as "checked in at|planned days[|pricing]" ("…|" leaves the
// days null; pricing '1' by the day when not given, "…|" leaves it null), for a guest of its own.
bool stay(Transaction &t, const QString &room, const QString &stayText)
{
    // Counts on through the whole run, so several stays in one room get different guest numbers:
    // G1, G2 and so on.
    static int guests = 0;
    // split() keeps empty parts, and that tells "not given" from "null": "…|3" has two parts and
    // gets pricing '1', "…|30|" has three with an empty last one and gets a null pricing, and "…|"
    // has an empty second part and gets null days.
    const QStringList parts = stayText.split(QLatin1Char('|'));
    const QString days = parts.value(1);
    const QVariant pricing = parts.size() < 3 ? QVariant(QStringLiteral("1"))
                             : parts[2].isEmpty() ? QVariant()
                                                  : QVariant(parts[2]);
    // Nothing is committed here; the caller decides whether the stay is kept or rolled back.
    return t.execute(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 预住天数, 记价方式, 床位使用数) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 1)"),
                     {room, QStringLiteral("G%1").arg(++guests), QStringLiteral("住客"), at(parts[0]),
                      days.isEmpty() ? QVariant() : QVariant(days.toInt()), pricing});
}

const QString kRoom = QStringLiteral("101");

} // namespace

// Whether a room's reservations share a day with a planned stay: closed day ranges on both sides.
class BookingOverlapTest : public QObject {
    Q_OBJECT
private slots:
    void periodAgainstOneReservation_data()
    {
        QTest::addColumn<QString>("arrival");    // ksrq, empty: null
        QTest::addColumn<QString>("departure");  // jcrq, empty: null
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<Overlap>("answer");

        // Shared by most rows: a reservation that takes the 10th, 11th and 12th, its departure day
        // included.
        const QString from10 = QStringLiteral("2024-03-10 00:00:00");
        const QString to12 = QStringLiteral("2024-03-12 00:00:00");
        // Both ranges contain the 12th, so one shared day is enough. The next row starts on the
        // 13th and shares none.
        QTest::newRow("starts on its departure day") << from10 << to12 << QDate(2024, 3, 12) << QDate(2024, 3, 14)
                                                     << Overlap::Reserved;
        QTest::newRow("starts the day after it leaves") << from10 << to12 << QDate(2024, 3, 13) << QDate(2024, 3, 15)
                                                        << Overlap::None;
        QTest::newRow("ends on its arrival day") << from10 << to12 << QDate(2024, 3, 5) << QDate(2024, 3, 10)
                                                 << Overlap::Reserved;
        QTest::newRow("ends the day before it arrives") << from10 << to12 << QDate(2024, 3, 5) << QDate(2024, 3, 9)
                                                        << Overlap::None;
        QTest::newRow("surrounds it") << from10 << to12 << QDate(2024, 3, 8) << QDate(2024, 3, 20) << Overlap::Reserved;
        QTest::newRow("inside it") << from10 << to12 << QDate(2024, 3, 11) << QDate(2024, 3, 11) << Overlap::Reserved;
        // Only the date parts count: the reservation takes the 12th although it ends one second
        // after midnight.
        QTest::newRow("times of day play no part")
            << "2024-03-10 23:59:59" << "2024-03-12 00:00:01" << QDate(2024, 3, 12) << QDate(2024, 3, 12)
            << Overlap::Reserved;
        // The period is the 10th alone and the guest arrives a second before that day ends.
        // Comparing the arrival time with midnight of the 10th would miss it.
        QTest::newRow("late arrival still takes its day")
            << "2024-03-10 23:59:59" << "2024-03-12 00:00:00" << QDate(2024, 3, 10) << QDate(2024, 3, 10)
            << Overlap::Reserved;
        // With either date null the reservation takes no day, even against a period that covers
        // the whole month.
        QTest::newRow("null arrival") << "" << to12 << QDate(2024, 3, 1) << QDate(2024, 3, 31) << Overlap::None;
        QTest::newRow("null departure") << from10 << "" << QDate(2024, 3, 1) << QDate(2024, 3, 31) << Overlap::None;
        // A reversed reservation has no days. Testing only that the period starts by the departure
        // and ends no earlier than the arrival would report it: the 9th is before the 10th, and
        // the 13th is after the 12th.
        QTest::newRow("reservation leaves before it arrives")
            << "2024-03-12 00:00:00" << "2024-03-10 00:00:00" << QDate(2024, 3, 9) << QDate(2024, 3, 13)
            << Overlap::None;
        QTest::newRow("one-day reservation") << to12 << to12 << QDate(2024, 3, 12) << QDate(2024, 3, 12)
                                             << Overlap::Reserved;
        // A reversed period is empty too, although the 12th and the 11th each lie inside the
        // reservation.
        QTest::newRow("period ends before it starts") << from10 << to12 << QDate(2024, 3, 12) << QDate(2024, 3, 11)
                                                      << Overlap::None;
        QTest::newRow("over the year's end") << "2024-12-30 00:00:00" << "2025-01-02 00:00:00" << QDate(2025, 1, 2)
                                             << QDate(2025, 1, 5) << Overlap::Reserved;
    }
    void periodAgainstOneReservation()
    {
        QFETCH(QString, arrival);
        QFETCH(QString, departure);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(Overlap, answer);
        TestDatabase db;
        REQUIRE_DATABASE(db);
        // Committed before the look-up; the database's own text is shown if the insert or the
        // commit fails.
        QVERIFY2(reserveCommitted(db.sqlca(), kRoom, arrival, departure), qPrintable(db.sqlca().sqlerrtext));
        // Another room's reservation over the whole month never counts.
        QVERIFY(reserveCommitted(db.sqlca(), QStringLiteral("102"), "2024-03-01 00:00:00", "2024-03-31 00:00:00"));
        // The other room is taken from the 1st to the 31st, so a look-up that ignored the room
        // would answer Reserved for a row such as "starts the day after it leaves".
        QCOMPARE(booking_overlap::reservedDuring(db.sqlca(), kRoom, first, last), answer);
    }

    // A stay of n planned days from the arrival takes the nights arrival .. arrival + n − 1,
    // and at least the arrival night.
    void stayOfPlannedDays_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("departure");
        QTest::addColumn<Overlap>("answer");

        // The stay arrives on 2024-03-10.
        QTest::newRow("1 day, reservation leaving today")
            << 1 << "2024-03-08 12:00:00" << "2024-03-10 12:00:00" << Overlap::Reserved;
        // One planned day covers the 10th only. The reservation begins late that evening, but it
        // still takes the whole day.
        QTest::newRow("1 day, reservation arriving today at night")
            << 1 << "2024-03-10 22:00:00" << "2024-03-11 00:00:00" << Overlap::Reserved;
        QTest::newRow("1 day, reservation arriving tomorrow")
            << 1 << "2024-03-11 00:00:00" << "2024-03-12 00:00:00" << Overlap::None;
        // Three days from the 10th are the nights of the 10th, 11th and 12th (10 + 3 − 1), so an
        // arrival on the 12th collides. In the next row the arrival is on the 13th, the day the
        // stay leaves, and the room is free.
        QTest::newRow("3 days, reservation arriving on the third")
            << 3 << "2024-03-12 00:00:00" << "2024-03-14 00:00:00" << Overlap::Reserved;
        QTest::newRow("3 days, reservation arriving on the departure day")
            << 3 << "2024-03-13 00:00:00" << "2024-03-14 00:00:00" << Overlap::None;
        QTest::newRow("3 days, reservation left yesterday")
            << 3 << "2024-03-07 00:00:00" << "2024-03-09 00:00:00" << Overlap::None;
        // 0 days would end on the 9th, before the stay begins; the minimum of one night makes it
        // the 10th. A basket row with 0 days has no such minimum.
        QTest::newRow("0 days take the arrival night")
            << 0 << "2024-03-10 00:00:00" << "2024-03-10 00:00:00" << Overlap::Reserved;
    }
    void stayOfPlannedDays()
    {
        QFETCH(int, days);
        QFETCH(QString, arrival);
        QFETCH(QString, departure);
        QFETCH(Overlap, answer);
        TestDatabase db;
        REQUIRE_DATABASE(db);
        QVERIFY(reserveCommitted(db.sqlca(), kRoom, arrival, departure));
        // The room was stored as "101" and is asked for with blanks around it, so the name must be
        // matched without them.
        QCOMPARE(booking_overlap::reservedForStay(db.sqlca(), QStringLiteral(" 101 "), QDate(2024, 3, 10), days), answer);
    }

    // A basket row takes its planned days as typed, hours too: a check-in from today to today +
    // days − 1 (none for fewer than one day), a group check-in to today + days.
    void basketRowDays_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("departureCounted");
        QTest::addColumn<Overlap>("answer");

        // The room is reserved from 2024-03-12 to 2024-03-13.
        QTest::newRow("check-in, 2 days from the 10th") << "2024-03-10" << 2 << false << Overlap::None;
        // 10 + 3 − 1 = 12, the first reserved day. With 2 days the range ends on the 11th and the
        // room is free.
        QTest::newRow("check-in, 3 days from the 10th") << "2024-03-10" << 3 << false << Overlap::Reserved;
        // The 12 is taken as days although it was meant as hours: the range runs to the 21st and
        // covers the reservation, where twelve real hours would not reach it.
        QTest::newRow("check-in, 12 hours from the 10th") << "2024-03-10" << 12 << false << Overlap::Reserved;
        // 12 + 0 − 1 = 11 lies before the start, so the range is empty and the answer is None even
        // though the 12th is reserved.
        QTest::newRow("check-in, 0 days on the 12th") << "2024-03-12" << 0 << false << Overlap::None;
        QTest::newRow("group, 1 day from the 10th") << "2024-03-10" << 1 << true << Overlap::None;
        // With the departure day counted the range ends on 10 + 2 = 12, so two days already
        // collide, where a check-in needs three.
        QTest::newRow("group, 2 days from the 10th") << "2024-03-10" << 2 << true << Overlap::Reserved;
        // 12 + 0 = 12 leaves a range of one day, so 0 days are not empty here, unlike for a
        // check-in.
        QTest::newRow("group, 0 days on the 12th") << "2024-03-12" << 0 << true << Overlap::Reserved;
    }
    void basketRowDays()
    {
        QFETCH(QString, today);
        QFETCH(int, days);
        QFETCH(bool, departureCounted);
        QFETCH(Overlap, answer);
        TestDatabase db;
        REQUIRE_DATABASE(db);
        QVERIFY(reserveCommitted(db.sqlca(), kRoom, QStringLiteral("2024-03-12 14:00:00"), QStringLiteral("2024-03-13 12:00:00")));
        // The bool column keeps the table simple; Counted adds today + days itself to the range,
        // Free stops one day before it.
        const auto departure = departureCounted ? booking_overlap::Departure::Counted : booking_overlap::Departure::Free;
        QCOMPARE(booking_overlap::reservedForBasketRow(db.sqlca(), kRoom, QDate::fromString(today, Qt::ISODate), days,
                                                       departure),
                 answer);
    }

    // A room without reservations is free; a row the open operation has written counts already.
    void ownUncommittedReservationCounts()
    {
        TestDatabase db;
        REQUIRE_DATABASE(db);
        Transaction &t = db.sqlca();
        QCOMPARE(booking_overlap::reservedDuring(t, kRoom, QDate(2024, 3, 1), QDate(2024, 3, 31)), Overlap::None);
        // Not committed: the next look-up goes through the same transaction and so sees the row.
        QVERIFY(reserve(t, kRoom, "2024-03-10 00:00:00", "2024-03-12 00:00:00"));
        QCOMPARE(booking_overlap::reservedDuring(t, kRoom, QDate(2024, 3, 12), QDate(2024, 3, 12)), Overlap::Reserved);
        // Takes back the insert, so the same question about the 12th that was just answered
        // Reserved now gives None.
        QVERIFY(t.rollback());
        QCOMPARE(booking_overlap::reservedDuring(t, kRoom, QDate(2024, 3, 12), QDate(2024, 3, 12)), Overlap::None);
    }

    // Counting stays, every current stay of the room takes the days from its check-in date to that
    // date + planned days − 1, whatever the time of day; a stay by the hour its check-in day
    // alone; reservations still count.
    void periodAgainstStays_data()
    {
        QTest::addColumn<QStringList>("stays");  // "checked in at|planned days[|pricing]" of the room
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<Overlap>("answer");

        // 10 + 3 − 1 = 12. Checking in ten minutes before midnight does not push the days on: the
        // 10th still counts as the first.
        const QStringList lateThreeDays{QStringLiteral("2024-03-10 23:50:00|3")};  // the 10th, 11th and 12th
        QTest::newRow("starts the day it is due to leave") << lateThreeDays << QDate(2024, 3, 13) << QDate(2024, 3, 15)
                                                          << Overlap::None;
        QTest::newRow("starts on its last day") << lateThreeDays << QDate(2024, 3, 12) << QDate(2024, 3, 14)
                                                << Overlap::Reserved;
        QTest::newRow("ends on its check-in day") << lateThreeDays << QDate(2024, 3, 5) << QDate(2024, 3, 10)
                                                  << Overlap::Reserved;
        QTest::newRow("the day before it came") << lateThreeDays << QDate(2024, 3, 9) << QDate(2024, 3, 9) << Overlap::None;
        QTest::newRow("surrounds it") << lateThreeDays << QDate(2024, 3, 8) << QDate(2024, 3, 20) << Overlap::Reserved;
        QTest::newRow("one planned day takes its check-in day")
            << QStringList{QStringLiteral("2024-03-10 08:00:00|1")} << QDate(2024, 3, 10) << QDate(2024, 3, 10)
            << Overlap::Reserved;
        QTest::newRow("one planned day, the next day is free")
            << QStringList{QStringLiteral("2024-03-10 08:00:00|1")} << QDate(2024, 3, 11) << QDate(2024, 3, 11) << Overlap::None;
        // 10 + 0 − 1 = 9 lies before the check-in, so the stay takes no day at all, not even the
        // 10th. A null number of days, in the next row, has the same result.
        QTest::newRow("0 planned days take none")
            << QStringList{QStringLiteral("2024-03-10 08:00:00|0")} << QDate(2024, 3, 1) << QDate(2024, 3, 31) << Overlap::None;
        QTest::newRow("no planned days take none")
            << QStringList{QStringLiteral("2024-03-10 08:00:00|")} << QDate(2024, 3, 1) << QDate(2024, 3, 31) << Overlap::None;
        // Both the 12th and the 10th are days of the stay, but a period running backwards contains
        // none.
        QTest::newRow("period ends before it starts") << lateThreeDays << QDate(2024, 3, 12) << QDate(2024, 3, 10)
                                                      << Overlap::None;
        // 2024 is a leap year, so three days from 28 February are the 28th, the 29th and 1 March.
        QTest::newRow("over the month's end")
            << QStringList{QStringLiteral("2024-02-28 12:00:00|3")} << QDate(2024, 3, 1) << QDate(2024, 3, 1)
            << Overlap::Reserved;
        // Guests on separate beds: the stay that ends first does not hide the other.
        const QStringList shared{QStringLiteral("2024-03-10 12:00:00|1"), QStringLiteral("2024-03-09 12:00:00|5")};
        // The first stay takes the 10th only, the second the 9th to the 13th (9 + 5 − 1). Looking
        // at just one of the room's stays could miss the second.
        QTest::newRow("shared room, the longer stay") << shared << QDate(2024, 3, 13) << QDate(2024, 3, 13)
                                                      << Overlap::Reserved;
        QTest::newRow("shared room, after both") << shared << QDate(2024, 3, 14) << QDate(2024, 3, 20) << Overlap::None;
        // 30 hours from late at night: the planned number counts hours, not days.
        const QStringList hourly{QStringLiteral("2024-03-10 22:00:00|30|0")};
        QTest::newRow("by the hour, its check-in day") << hourly << QDate(2024, 3, 10) << QDate(2024, 3, 10)
                                                       << Overlap::Reserved;
        // Read as days, 30 would hold the room until 8 April. Even the real 30 hours end on the
        // 12th at 04:00, yet only the check-in day is taken.
        QTest::newRow("by the hour, the next days are free") << hourly << QDate(2024, 3, 11) << QDate(2024, 4, 10)
                                                             << Overlap::None;
        // A null pricing is treated like '0', by the hour, so the 11th is free although 30 days
        // would cover it.
        QTest::newRow("no pricing counts hours")
            << QStringList{QStringLiteral("2024-03-10 22:00:00|30|")} << QDate(2024, 3, 11) << QDate(2024, 3, 11)
            << Overlap::None;
        // An hourly stay takes its check-in day only when its planned number is above zero.
        QTest::newRow("0 hours take none")
            << QStringList{QStringLiteral("2024-03-10 22:00:00|0|0")} << QDate(2024, 3, 10) << QDate(2024, 3, 10)
            << Overlap::None;
        // The 3 of the hourly guest are hours and take the 10th alone; the other guest's 2 days
        // take the 10th and 11th, and that is what makes the 11th Reserved.
        QTest::newRow("an hourly guest beside one by the day")
            << QStringList{QStringLiteral("2024-03-10 09:00:00|3|0"), QStringLiteral("2024-03-10 12:00:00|2")}
            << QDate(2024, 3, 11) << QDate(2024, 3, 11) << Overlap::Reserved;
    }
    void periodAgainstStays()
    {
        QFETCH(QStringList, stays);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(Overlap, answer);
        TestDatabase db;
        REQUIRE_DATABASE(db);
        Transaction &t = db.sqlca();
        // These inserts stay open until the commit that follows the other room's stay, which
        // commits them together. That stay runs from 20 February to 19 April (60 days), past the
        // end of the latest period asked about.
        for (const QString &stayText : stays)
            QVERIFY2(stay(t, kRoom, stayText), qPrintable(t.sqlerrtext));
        // Another room's stay over the whole month never counts.
        QVERIFY(stay(t, QStringLiteral("102"), QStringLiteral("2024-02-20 00:00:00|60")) && t.commit());

        // Stays are counted only when the last argument asks for them. Without it the same
        // question gives None in each row, because no reservation is written here.
        QCOMPARE(booking_overlap::reservedDuring(t, kRoom, first, last, booking_overlap::Counting::ReservationsAndStays), answer);
        // Asked for reservations alone, the stays are not looked at.
        QCOMPARE(booking_overlap::reservedDuring(t, kRoom, first, last), Overlap::None);
    }

    // Counting stays, the reservations still count, and so do rows of the open operation.
    void staysAndReservationsTogether()
    {
        TestDatabase db;
        REQUIRE_DATABASE(db);
        Transaction &t = db.sqlca();
        // Holds the transaction by reference, so each call reads the state at that moment: before
        // the stay, with it still open, and after the rollback.
        const auto taken = [&](const QDate &first, const QDate &last) {
            return booking_overlap::reservedDuring(t, QStringLiteral(" 101 "), first, last,
                                                   booking_overlap::Counting::ReservationsAndStays);
        };
        // Committed, so the rollback further down takes back the stay alone and not this
        // reservation.
        QVERIFY(reserveCommitted(t, kRoom, "2024-03-20 00:00:00", "2024-03-22 00:00:00"));
        QCOMPARE(taken(QDate(2024, 3, 22), QDate(2024, 3, 25)), Overlap::Reserved);
        // Free at this point; the stay written next takes the 10th to the 12th, which turns the
        // 12th to Reserved.
        QCOMPARE(taken(QDate(2024, 3, 10), QDate(2024, 3, 12)), Overlap::None);
        QVERIFY(stay(t, kRoom, QStringLiteral("2024-03-10 23:50:00|3")));
        QCOMPARE(taken(QDate(2024, 3, 12), QDate(2024, 3, 12)), Overlap::Reserved);
        QVERIFY(t.rollback());
        QCOMPARE(taken(QDate(2024, 3, 12), QDate(2024, 3, 12)), Overlap::None);
    }

    // Reservations that cannot be read are not taken for none.
    void readFailureIsUnknown()
    {
        TestDatabase db;
        REQUIRE_DATABASE(db);
        QVERIFY(db.sqlca().execute(QStringLiteral("DROP TABLE u_kfydb")) && db.sqlca().commit());
        // The failed read must come back as Unknown and not None, so that a caller does not take
        // the room for free. The error text has to be left in sqlerrtext as well.
        QCOMPARE(booking_overlap::reservedDuring(db.sqlca(), kRoom, QDate(2024, 3, 10), QDate(2024, 3, 12)),
                 Overlap::Unknown);
        QVERIFY(!db.sqlca().sqlerrtext.isEmpty());
    }
    void staysThatCannotBeReadAreUnknown()
    {
        TestDatabase db;
        REQUIRE_DATABASE(db);
        Transaction &t = db.sqlca();
        QVERIFY(t.execute(QStringLiteral("DROP TABLE 客房客人入住表")) && t.commit());
        // Asked for reservations alone, the look-up must not need the table of stays, so it still
        // answers None.
        QCOMPARE(booking_overlap::reservedDuring(t, kRoom, QDate(2024, 3, 10), QDate(2024, 3, 12)), Overlap::None);
        // The reservations can be read and there are none, but with the stays unreadable the room
        // cannot be called free, so the whole answer is Unknown.
        QCOMPARE(booking_overlap::reservedDuring(t, kRoom, QDate(2024, 3, 10), QDate(2024, 3, 12),
                                                 booking_overlap::Counting::ReservationsAndStays),
                 Overlap::Unknown);
    }
};

QTEST_MAIN(BookingOverlapTest)
#include "tst_booking_overlap.moc"
