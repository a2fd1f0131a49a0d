/*
 * Runs room_leaving::settle and room_leaving::dropWakeUpCalls against a test database and reads
 * the tables back to see what changed. Each test first lets build() commit the same small hotel,
 * then makes its call in an Operation on the same connection. Where success is expected the
 * operation is committed before the rows are read, so the checks cover what was stored. The
 * failure case looks at the operation's failure text instead.
 */
#include "hotel/room_leaving.h"
#include "hotel_builder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "test_database.h"

#include <QTest>

// A room after a stay left it: partly occupied while another stay is left, else the state the
// caller gives; and the leaving stay's wake-up calls, matched exactly.
namespace {

const QString kGuest = QStringLiteral("26-05-10001");
const QString kOther = QStringLiteral("26-05-10002");

// Rooms 101 (a stay of kOther left in it or not) and 102; wake-up calls of both guests.
bool build(TestDatabase &database, bool stayLeft)
{
    fixtures::Hotel h(database.sqlca());
    h.type(QStringLiteral("标准间"))
        .floor(QStringLiteral("一楼"))
        .room(QStringLiteral("101"), {.state = room_state::Occupied})
        .room(QStringLiteral("102"))
        .guest(QStringLiteral("赵一"), {.number = kGuest})
        .guest(QStringLiteral("钱二"), {.number = kOther});
    // The stay belongs to kOther, so a room with it stands for one that kGuest has left while
    // somebody else is still in.
    if (stayLeft)
        h.stay(kOther, QStringLiteral("101"));
    Transaction &t = database.sqlca();
    const QString call = QStringLiteral("INSERT INTO u_krhx (krbh, xm, fjh) VALUES (?, '', ?)");
    // Three calls go in: kGuest for 101 and 102, kOther for 101. The other two differ from the
    // first in just one of guest and room, so a delete that matched on one of them alone would
    // take too many.
    return h.ok() && t.execute(call, {kGuest, QStringLiteral("101")}) && t.execute(call, {kGuest, QStringLiteral("102")})
        && t.execute(call, {kOther, QStringLiteral("101")}) && t.commit();
}

} // namespace

class RoomLeavingTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { resetGlobals(); }

    void settleSetsTheStateByTheStaysLeft_data()
    {
        QTest::addColumn<bool>("stayLeft");
        QTest::addColumn<int>("whenEmpty");  // -1: the default
        QTest::addColumn<int>("state");
        // Room 101 is built as Occupied and no row expects that state, so a settle that wrote
        // nothing would fail.
        QTest::newRow("empty, default") << false << -1 << int(room_state::ToClean);
        QTest::newRow("empty, vacant") << false << int(room_state::Vacant) << int(room_state::Vacant);
        // With a stay left, the caller's state plays no part: this row and the next expect the
        // same result.
        QTest::newRow("stay left, default") << true << -1 << int(room_state::PartlyOccupied);
        QTest::newRow("stay left, vacant") << true << int(room_state::Vacant) << int(room_state::PartlyOccupied);
    }
    void settleSetsTheStateByTheStaysLeft()
    {
        QFETCH(bool, stayLeft);
        QFETCH(int, whenEmpty);
        QFETCH(int, state);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        QVERIFY(build(database, stayLeft));
        CollectingReporter reporter;
        Operation op(database.sqlca(), QString(), &reporter);

        const QString room = QStringLiteral("101");
        // A negative whenEmpty leaves the last argument out, so that settle's own default is
        // tested and not a copy of it.
        const bool settled = whenEmpty < 0 ? room_leaving::settle(op, room, QStringLiteral("fail"), QStringLiteral("missing"))
                                           : room_leaving::settle(op, room, QStringLiteral("fail"), QStringLiteral("missing"),
                                                                  room_state::State(whenEmpty));
        QVERIFY(settled && op.commit());
        QCOMPARE(database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = '101'")).toInt(), state);
    }

    void settleFailsForARoomWithoutARow()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        QVERIFY(build(database, false));
        CollectingReporter reporter;
        Operation op(database.sqlca(), QString(), &reporter);

        // Room 999 is not among the rooms built. The two texts differ to show which of them settle
        // reports: the last one, for the missing row.
        QVERIFY(!room_leaving::settle(op, QStringLiteral("999"), QStringLiteral("fail"), QStringLiteral("missing"),
                                      room_state::Vacant));
        QCOMPARE(op.failureText(), QStringLiteral("missing"));
    }

    // Only the leaving guest's calls for that room go.
    void wakeUpCallsOfTheStayOnly()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        QVERIFY(build(database, false));
        CollectingReporter reporter;
        Operation op(database.sqlca(), QString(), &reporter);

        QVERIFY(room_leaving::dropWakeUpCalls(op, kGuest, QStringLiteral("101"), QStringLiteral("fail")) && op.commit());
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_krhx WHERE krbh = ? AND fjh = '101'"), {kGuest}).toInt(), 0);
        // Of the three calls, kGuest's for 102 and kOther's for 101 remain.
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_krhx")).toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(RoomLeavingTest)
#include "tst_room_leaving.moc"
