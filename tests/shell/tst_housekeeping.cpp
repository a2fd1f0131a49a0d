/*
 * Tests the job that marks occupied rooms as not cleaned shortly before a set time of day, from
 * its pure time check up to the main window's timer. The lower tests call the job directly with a
 * chosen moment; the frame tests fix the server clock at 05:59 and call the tick handler by hand,
 * so nothing waits for a real timer. Each test that needs a database builds its own fixture, fills
 * the rooms, runs the job, then checks the room flags, the recorded message boxes and that no
 * transaction stays open.
 */
#include "frame_fixture.h"
#include "hotel/room_state.h"
#include "hotel_builder.h"
#include "shell/housekeeping.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// Rooms 101 (occupied), 102 (vacant), 103 (occupied), 104 (to clean), all cleaned.
bool addRooms(Transaction &t, bool occupied = true)
{
    // With occupied false, 101 and 103 become vacant too, so the job finds no room to mark.
    const int state = occupied ? room_state::Occupied : room_state::Vacant;
    // Every room starts as 是, so a 否 seen later can only come from the job.
    const QString yes = QStringLiteral("是");
    fixtures::Hotel h(t);
    h.room(QStringLiteral("101"), {.state = state, .cleaned = yes})
        .room(QStringLiteral("102"), {.state = room_state::Vacant, .cleaned = yes})
        .room(QStringLiteral("103"), {.state = state, .cleaned = yes})
        .room(QStringLiteral("104"), {.state = room_state::ToClean, .cleaned = yes});
    return h.ok();
}

// Passes every box on to the recorder; while the first one waits, the frame's timer fires
// again, as it does in the program.
class TimerDuringBox final : public msg::Handler {
public:
    TimerDuringBox(w_main &frame, MessageRecorder &recorder) : m_frame(frame), m_recorder(recorder)
    {
        msg::setHandler(this);
    }
    // Hands message boxes back to the recorder, so this object must go out of scope before the
    // recorder and the frame it refers to.
    ~TimerDuringBox() override { msg::setHandler(&m_recorder); }
    int show(const msg::Box &box) override
    {
        // The count rises before the nested tick runs. Should that tick raise a box of its own, it
        // would see 2 and go straight to the recorder instead of recursing.
        if (++m_shown == 1)
            m_frame.ue_timer();
        return m_recorder.show(box);
    }

private:
    w_main &m_frame;
    MessageRecorder &m_recorder;
    int m_shown = 0;
};

QString cleaned(const TestDatabase &database, const QString &room)
{
    return database.scalar(QStringLiteral("SELECT 清洁 FROM 客房信息表 WHERE 房间名称 = ?"), {room}).toString();
}

} // namespace

class HousekeepingTest : public QObject {
    Q_OBJECT
private slots:
    // The job is due when the set time lies 1 to 120 seconds ahead, counted forwards across
    // midnight. For 06:00, 05:58:00 (120 s) is in, while 05:57:59 (121 s) and 06:00:00 itself (0
    // s) are out.
    void window_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QTime>("at");
        QTest::addColumn<bool>("due");
        const QTime six(6, 0);
        QTest::newRow("two minutes before") << QTime(5, 58, 0) << six << true;
        QTest::newRow("one second before") << QTime(5, 59, 59) << six << true;
        QTest::newRow("at the time") << six << six << false;
        QTest::newRow("121 seconds before") << QTime(5, 57, 59) << six << false;
        QTest::newRow("just after") << QTime(6, 0, 1) << six << false;
        QTest::newRow("08:28:00 for 08:30") << QTime(8, 28, 0) << QTime(8, 30) << true;
        QTest::newRow("08:27:59 for 08:30") << QTime(8, 27, 59) << QTime(8, 30) << false;
        QTest::newRow("08:30:00 for 08:30") << QTime(8, 30) << QTime(8, 30) << false;
        // A plain subtraction gives -86280 s here; adding a day's 86400 s gives 120, the last
        // value still inside the window.
        QTest::newRow("midnight: the evening before") << QTime(23, 58, 0) << QTime(0, 0) << true;
        QTest::newRow("midnight: last second") << QTime(23, 59, 59) << QTime(0, 0) << true;
        QTest::newRow("midnight: too early") << QTime(23, 57, 59) << QTime(0, 0) << false;
        QTest::newRow("midnight: at the time") << QTime(0, 0) << QTime(0, 0) << false;
        // 30 seconds to midnight plus 60 after it make 90, so the window of an early set time
        // begins on the previous day.
        QTest::newRow("00:01 from the evening before") << QTime(23, 59, 30) << QTime(0, 1) << true;
        QTest::newRow("00:01 at midnight") << QTime(0, 0) << QTime(0, 1) << true;
        QTest::newRow("00:01 at 00:00:59") << QTime(0, 0, 59) << QTime(0, 1) << true;
        QTest::newRow("00:01 at the time") << QTime(0, 1) << QTime(0, 1) << false;
        QTest::newRow("noon for 06:00") << QTime(12, 0) << six << false;
    }
    void window()
    {
        QFETCH(QTime, now);
        QFETCH(QTime, at);
        QFETCH(bool, due);
        QCOMPARE(housekeeping::due(now, at), due);
    }

    // Row 6 as the options window leaves it: a time, no time, or no row at all.
    void marksOccupiedRooms_data()
    {
        QTest::addColumn<QString>("row6");  // "null", "none" or a date-time
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("done");
        // A null time acts as 06:00: 05:58 is 120 s ahead and runs, 06:00 is no longer ahead and
        // does not.
        QTest::newRow("no time: 05:58") << "null" << "2024-05-06 05:58:00" << true;
        QTest::newRow("no time: 06:00") << "null" << "2024-05-06 06:00:00" << false;
        // Only the time of day counts; the stored date, years earlier, must not keep the job from
        // running.
        QTest::newRow("08:30 of another day, 08:28") << "2020-01-01 08:30:00" << "2024-05-06 08:28:00" << true;
        QTest::newRow("08:30, 05:59") << "2020-01-01 08:30:00" << "2024-05-06 05:59:00" << false;
        // A stored midnight is a real setting and must not be taken for a missing one.
        QTest::newRow("00:00, the evening before") << "2020-01-01 00:00:00" << "2024-05-05 23:59:00" << true;
        QTest::newRow("no row 6: 05:59") << "none" << "2024-05-06 05:59:00" << true;
        // This would be due if a missing row were read as 00:00; it must fall back to 06:00
        // instead.
        QTest::newRow("no row 6: midnight") << "none" << "2024-05-06 23:59:00" << false;
    }
    void marksOccupiedRooms()
    {
        QFETCH(QString, row6);
        QFETCH(QString, now);
        QFETCH(bool, done);
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        Transaction &t = f.database.sqlca();
        QVERIFY(addRooms(t));
        fixtures::Hotel h(t);
        if (row6 == QLatin1String("none"))
            h.withoutSetting(6);
        else if (row6 == QLatin1String("null"))
            h.setting(6, {.time = QVariant()});
        else
            h.setting(6, {.time = at(row6)});
        QVERIFY(h.ok());

        const auto outcome = housekeeping::run(t, at(now));
        QCOMPARE(outcome, done ? housekeeping::Outcome::Done : housekeeping::Outcome::NotDue);
        const QString occupied = done ? QStringLiteral("否") : QStringLiteral("是");
        QCOMPARE(cleaned(f.database, QStringLiteral("101")), occupied);
        QCOMPARE(cleaned(f.database, QStringLiteral("103")), occupied);
        QCOMPARE(cleaned(f.database, QStringLiteral("102")), QStringLiteral("是"));
        QCOMPARE(cleaned(f.database, QStringLiteral("104")), QStringLiteral("是"));
        QCOMPARE(f.recorder.count(), 0);
        // Holds for both outcomes: even a run that is not due may leave no transaction open on the
        // shared connection.
        QVERIFY(!t.inTransaction());

        // Repeating the run inside the window changes nothing more.
        if (done) {
            // With a tick every 10 seconds and a window of 120, the job runs about a dozen times a
            // day, so a repeat must be harmless.
            QCOMPARE(housekeeping::run(t, at(now)), housekeeping::Outcome::Done);
            QCOMPARE(cleaned(f.database, QStringLiteral("101")), occupied);
        }
    }

    void noOccupiedRoomIsNoFailure()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        Transaction &t = f.database.sqlca();
        QVERIFY(addRooms(t, false));
        // An update that matches no rows counts as done, not as failed, and raises no box.
        QCOMPARE(housekeeping::run(t, at(QStringLiteral("2024-05-06 05:59:00"))), housekeeping::Outcome::Done);
        QCOMPARE(f.recorder.count(), 0);
        QVERIFY(!t.inTransaction());
        QCOMPARE(cleaned(f.database, QStringLiteral("104")), QStringLiteral("是"));
    }

    void failedUpdateIsRolledBackAndReported()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        Transaction &t = f.database.sqlca();
        QVERIFY(addRooms(t));
        QVERIFY(t.execute(QStringLiteral("ALTER TABLE 客房信息表 RENAME TO 客房信息表_old")));
        // The rename is committed first; otherwise the job's own rollback would bring the table
        // back.
        QVERIFY(t.commit());
        QCOMPARE(housekeeping::run(t, at(QStringLiteral("2024-05-06 05:59:00"))), housekeeping::Outcome::Failed);
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(f.recorder.last().text, QStringLiteral("更改房态出错!"));
        QCOMPARE(f.recorder.last().icon, msg::Icon::Information);
        QVERIFY(!t.inTransaction());
        // Outside the window nothing is tried, so nothing is reported.
        QCOMPARE(housekeeping::run(t, at(QStringLiteral("2024-05-06 07:00:00"))), housekeeping::Outcome::NotDue);
        QCOMPARE(f.recorder.count(), 1);
    }

    // The frame runs the job on its 10-second timer from its opening until it closes.
    void frameTimer()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn({2}));
        QVERIFY(addRooms(f.database.sqlca()));
        // The tick handler takes no time argument, so the clock has to be set before the frame
        // opens and must outlive its ticks.
        FakeServerClock clock(at(QStringLiteral("2024-05-06 05:59:00")));

        w_main *frame = w_main::open();
        QVERIFY(frame->timer().isActive());
        QCOMPARE(frame->timer().interval(), 10000);
        frame->ue_timer();
        QCOMPARE(cleaned(f.database, QStringLiteral("101")), QStringLiteral("否"));

        QVERIFY(frame->close());
        QVERIFY(!frame->timer().isActive());
    }

    // Rooms another PC holds locked (the table locked on the server, the embedded database's write
    // lock) hold up no tick: it returns within its period, says nothing and changes nothing, and
    // the tick after the lock is let go marks the rooms.
    void frameSkipsTicksWhileTheRoomsAreLocked()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn({2}));
        QVERIFY(addRooms(f.database.sqlca()));
        FakeServerClock clock(at(QStringLiteral("2024-05-06 05:59:00")));
        w_main *frame = w_main::open();
        shell_test::processEvents();
        // Drops whatever boxes the opening raised, so that later counts cover the ticks alone.
        f.recorder.clear();

        // A lock only blocks others, so it has to be held by a second connection, not by the one
        // the frame uses.
        Transaction other(QStringLiteral("other_pc"));
        QVERIFY(other.connect(f.database.connectionSpec()));
        QVERIFY(TestDatabase::backend() == QLatin1String("postgres")
                    ? other.execute(QStringLiteral("LOCK TABLE 客房信息表 IN ACCESS EXCLUSIVE MODE"))
                    : other.begin());
        // The second tick shows that a skipped one leaves nothing behind that upsets the next.
        for (int tick = 0; tick < 2; ++tick) {
            QElapsedTimer took;
            took.start();
            frame->ue_timer();
            QVERIFY2(took.elapsed() < frame->timer().interval(), qPrintable(QString::number(took.elapsed())));
        }
        QCOMPARE(f.recorder.count(), 0);
        QVERIFY(!f.database.sqlca().inTransaction());

        // The lock must go before the flags are read: on PostgreSQL an ACCESS EXCLUSIVE lock
        // blocks even a plain SELECT from another connection.
        QVERIFY(other.rollback());
        // Still 是, so the change checked below comes from the tick after the release and not from
        // a delayed earlier one.
        QCOMPARE(cleaned(f.database, QStringLiteral("101")), QStringLiteral("是"));
        frame->ue_timer();
        QCOMPARE(cleaned(f.database, QStringLiteral("101")), QStringLiteral("否"));
        QCOMPARE(cleaned(f.database, QStringLiteral("103")), QStringLiteral("否"));
        QCOMPARE(f.recorder.count(), 0);
    }

    // A failed run waits on its one box; the timer firing meanwhile starts no second run, and
    // the next tick after the box tries again.
    void frameShowsOneBoxAtATime()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.logIn({2}));
        FakeServerClock clock(at(QStringLiteral("2024-05-06 05:59:00")));
        w_main *frame = w_main::open();
        shell_test::processEvents();
        f.recorder.clear();
        Transaction &t = f.database.sqlca();
        QVERIFY(t.execute(QStringLiteral("ALTER TABLE 客房信息表 RENAME TO 客房信息表_old")));
        QVERIFY(t.commit());
        {
            TimerDuringBox timer(*frame, f.recorder);
            frame->ue_timer();
            // The nested tick came while this box was pending. A single text proves it started no
            // run, since a second run would have failed and added another.
            QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("更改房态出错!")});
            // The handler is now past its first box and only records, so this tick adds exactly
            // one text, which shows that the block on further runs ended with the box.
            frame->ue_timer();
        }
        QCOMPARE(f.recorder.texts(), (QStringList{QStringLiteral("更改房态出错!"), QStringLiteral("更改房态出错!")}));
        QVERIFY(!t.inTransaction());
    }
};

// Generates a main() that runs the private slots as tests, with each _data slot supplying the rows
// for its namesake. The moc include after it is needed because the Q_OBJECT class is defined in a
// source file.
QTEST_MAIN(HousekeepingTest)
#include "tst_housekeeping.moc"
