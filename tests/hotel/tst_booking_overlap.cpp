#include "hotel/booking_overlap.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

using booking_overlap::Overlap;

Q_DECLARE_METATYPE(booking_overlap::Overlap)

namespace {

// A reservation row of `room`; an empty text leaves that date null.
bool reserve(Transaction &t, const QString &room, const QString &arrival, const QString &departure)
{
    const auto when = [](const QString &text) { return text.isEmpty() ? QVariant() : QVariant(at(text)); };
    return t.execute(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ksrq, jcrq, ts) VALUES (?, ?, ?, ?, ?, ?)"),
                     {room, QStringLiteral("240301001"), QStringLiteral("赵一"), when(arrival), when(departure), 1});
}

bool reserveCommitted(Transaction &t, const QString &room, const QString &arrival, const QString &departure)
{
    return reserve(t, room, arrival, departure) && t.commit();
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

        const QString from10 = QStringLiteral("2024-03-10 00:00:00");
        const QString to12 = QStringLiteral("2024-03-12 00:00:00");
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
        QTest::newRow("times of day play no part")
            << "2024-03-10 23:59:59" << "2024-03-12 00:00:01" << QDate(2024, 3, 12) << QDate(2024, 3, 12)
            << Overlap::Reserved;
        QTest::newRow("late arrival still takes its day")
            << "2024-03-10 23:59:59" << "2024-03-12 00:00:00" << QDate(2024, 3, 10) << QDate(2024, 3, 10)
            << Overlap::Reserved;
        QTest::newRow("null arrival") << "" << to12 << QDate(2024, 3, 1) << QDate(2024, 3, 31) << Overlap::None;
        QTest::newRow("null departure") << from10 << "" << QDate(2024, 3, 1) << QDate(2024, 3, 31) << Overlap::None;
        QTest::newRow("reservation leaves before it arrives")
            << "2024-03-12 00:00:00" << "2024-03-10 00:00:00" << QDate(2024, 3, 9) << QDate(2024, 3, 13)
            << Overlap::None;
        QTest::newRow("one-day reservation") << to12 << to12 << QDate(2024, 3, 12) << QDate(2024, 3, 12)
                                             << Overlap::Reserved;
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
        QVERIFY2(reserveCommitted(db.sqlca(), kRoom, arrival, departure), qPrintable(db.sqlca().sqlerrtext));
        // Another room's reservation over the whole month never counts.
        QVERIFY(reserveCommitted(db.sqlca(), QStringLiteral("102"), "2024-03-01 00:00:00", "2024-03-31 00:00:00"));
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
        QTest::newRow("1 day, reservation arriving today at night")
            << 1 << "2024-03-10 22:00:00" << "2024-03-11 00:00:00" << Overlap::Reserved;
        QTest::newRow("1 day, reservation arriving tomorrow")
            << 1 << "2024-03-11 00:00:00" << "2024-03-12 00:00:00" << Overlap::None;
        QTest::newRow("3 days, reservation arriving on the third")
            << 3 << "2024-03-12 00:00:00" << "2024-03-14 00:00:00" << Overlap::Reserved;
        QTest::newRow("3 days, reservation arriving on the departure day")
            << 3 << "2024-03-13 00:00:00" << "2024-03-14 00:00:00" << Overlap::None;
        QTest::newRow("3 days, reservation left yesterday")
            << 3 << "2024-03-07 00:00:00" << "2024-03-09 00:00:00" << Overlap::None;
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
        QCOMPARE(booking_overlap::reservedForStay(db.sqlca(), QStringLiteral(" 101 "), QDate(2024, 3, 10), days), answer);
    }

    // A room without reservations is free; a row the open operation has written counts already.
    void ownUncommittedReservationCounts()
    {
        TestDatabase db;
        REQUIRE_DATABASE(db);
        Transaction &t = db.sqlca();
        QCOMPARE(booking_overlap::reservedDuring(t, kRoom, QDate(2024, 3, 1), QDate(2024, 3, 31)), Overlap::None);
        QVERIFY(reserve(t, kRoom, "2024-03-10 00:00:00", "2024-03-12 00:00:00"));
        QCOMPARE(booking_overlap::reservedDuring(t, kRoom, QDate(2024, 3, 12), QDate(2024, 3, 12)), Overlap::Reserved);
        QVERIFY(t.rollback());
        QCOMPARE(booking_overlap::reservedDuring(t, kRoom, QDate(2024, 3, 12), QDate(2024, 3, 12)), Overlap::None);
    }

    // Reservations that cannot be read are not taken for none.
    void readFailureIsUnknown()
    {
        TestDatabase db;
        REQUIRE_DATABASE(db);
        QVERIFY(db.sqlca().execute(QStringLiteral("DROP TABLE u_kfydb")) && db.sqlca().commit());
        QCOMPARE(booking_overlap::reservedDuring(db.sqlca(), kRoom, QDate(2024, 3, 10), QDate(2024, 3, 12)),
                 Overlap::Unknown);
        QVERIFY(!db.sqlca().sqlerrtext.isEmpty());
    }
};

QTEST_MAIN(BookingOverlapTest)
#include "tst_booking_overlap.moc"
