/*
 * Commits three bookings of one hall on a fixed day, then has room_spans::check judge the span of
 * the current data row and compares the answer. The test function builds its own TestDatabase, so
 * every data row starts from these three bookings and no other row's. The answer is compared as an
 * int, the type of the "overlap" column.
 */
#include "members/meeting_rooms/room_spans_data.h"
#include "platform/operation.h"
#include "test_database.h"

#include <QTest>

// The overlap check of a meeting room's span with the room's bookings: touching ends meet, a
// span enclosing a booking meets it, other rooms and bookings without a whole span never do.
class RoomSpansTest : public QObject {
    Q_OBJECT
private slots:
    void spansMeetWhenEachStartsBeforeTheOtherEnds_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("overlap");
        const int taken = int(room_spans::Overlap::Taken);
        const int free = int(room_spans::Overlap::Free);
        // The stored bookings of 一号厅: 10:00-12:00, one with no end, one reversed (15:00-14:00).
        QTest::newRow("starts as the booking ends") << "一号厅" << "12:00" << "13:00" << taken;
        QTest::newRow("ends as the booking starts") << "一号厅" << "09:00" << "10:00" << taken;
        QTest::newRow("a minute after") << "一号厅" << "12:01" << "13:00" << free;
        QTest::newRow("inside") << "一号厅" << "10:30" << "11:00" << taken;
        QTest::newRow("enclosing the booking") << "一号厅" << "08:00" << "18:00" << taken;
        // 13:30 is before the stored end 14:00 and 15:30 is after the stored start 15:00, so
        // comparing the ends alone would report a meeting. Free is expected because a booking that
        // ends before it starts has no whole span.
        QTest::newRow("over the reversed span only") << "一号厅" << "13:30" << "15:30" << free;
        QTest::newRow("another room") << "二号厅" << "10:30" << "11:00" << free;
    }
    void spansMeetWhenEachStartsBeforeTheOtherEnds()
    {
        QFETCH(QString, room);
        QFETCH(QString, start);
        QFETCH(QString, end);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const QDate day(2026, 12, 21);
        const auto at = [&day](const char *time) { return QDateTime(day, QTime::fromString(QString::fromLatin1(time), QStringLiteral("hh:mm"))); };
        const QString insert = QStringLiteral("INSERT INTO jd_hysydb (hysmc, ksrq, jcrq, yj) VALUES (?, ?, ?, 0)");
        QVERIFY(t.execute(insert, {QStringLiteral("一号厅"), at("10:00"), at("12:00")}));
        // The empty QVariant is stored as NULL. This booking starts at 13:00, so the row
        // 12:01-13:00 touches its start and still has to come out free.
        QVERIFY(t.execute(insert, {QStringLiteral("一号厅"), at("13:00"), QVariant()}));
        QVERIFY(t.execute(insert, {QStringLiteral("一号厅"), at("15:00"), at("14:00")}));
        QVERIFY(t.commit());
        Operation op(t);
        const room_spans::Overlap found = room_spans::check(op, room, QDateTime(day, QTime::fromString(start, QStringLiteral("hh:mm"))),
                                                            QDateTime(day, QTime::fromString(end, QStringLiteral("hh:mm"))));
        QTEST(int(found), "overlap");
    }
};

QTEST_MAIN(RoomSpansTest)
#include "tst_room_spans.moc"
