/*
 * Checks how guest and VIP numbers are built, read back and handed out under the insert that uses
 * them. The server clock is replaced by a fixed time, so the day inside the numbers is known. The
 * pure functions numberOf and runningOf are tested first. The other tests seed rows in a database,
 * let insertUnderNextNumber choose a number and call the insert, and then look at the operation's
 * state. The last test makes two connections compete for the same number.
 */
#include "hotel/guest_numbers.h"
#include "message_recorder.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// Guest and VIP numbers of the day, taken inside the insert's transaction.
namespace {

// The expected texts below contain this day, as 26-12-18 or 261218, so they must change together
// with it.
const QDate kToday(2026, 12, 18);

// Has the shape insertUnderNextNumber expects of its callback: it gets the transaction and the
// chosen number, and returns whether the row went in.
bool insertGuestRow(Transaction &t, const QString &number)
{
    return t.execute(QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名) VALUES (?, ?)"), {number, QStringLiteral("张三")});
}

// Commits the rows, so they stand before the operation under test begins. A failed QVERIFY leaves
// just this helper; the calling test goes on, although it is already marked as failed.
void seed(Transaction &t, const QStringList &numbers)
{
    for (const QString &number : numbers)
        QVERIFY(insertGuestRow(t, number));
    QVERIFY(t.commit());
}

} // namespace

class GuestNumbersTest : public QObject {
    Q_OBJECT
private slots:
    // Numbers are taken for the server's day, so without this fixed clock the expected values
    // would hold on one date only.
    void init() { clocks::setServerClock([] { return QDateTime(kToday, QTime(9, 30)); }); }
    void cleanup() { clocks::setServerClock({}); }

    // Guest numbers carry the day as "yy-mm-dd", VIP numbers as "yymmdd".
    void numbersOfTheDay_data()
    {
        // Three digits are a minimum width, not a limit: 42 is padded to 042, while 1000 keeps its
        // four digits.
        QTest::addColumn<bool>("vip");
        QTest::addColumn<int>("running");
        QTest::addColumn<QString>("number");
        QTest::newRow("first") << false << 1 << "26-12-18001";
        QTest::newRow("two digits") << false << 42 << "26-12-18042";
        QTest::newRow("after 999") << false << 1000 << "26-12-181000";
        QTest::newRow("vip first") << true << 1 << "261218001";
        QTest::newRow("vip after 999") << true << 1000 << "2612181000";
    }
    void numbersOfTheDay()
    {
        QFETCH(bool, vip);
        QFETCH(int, running);
        QFETCH(QString, number);
        const guest_numbers::Series &series = vip ? guest_numbers::kVips : guest_numbers::kGuests;
        QCOMPARE(guest_numbers::numberOf(series, kToday, running), number);
        QCOMPARE(guest_numbers::runningOf(series, kToday, number), std::optional<int>(running));
        // The number must not be read under the other series: 26-12-18001 does not start with
        // 261218, and 261218001 has no hyphens.
        QCOMPARE(guest_numbers::runningOf(vip ? guest_numbers::kGuests : guest_numbers::kVips, kToday, number), std::nullopt);
    }

    void runningOfRejectsOtherDaysAndText()
    {
        // Three ways to be refused: the day before, letters after the day, and a running part of
        // two digits (01) where at least three are needed.
        QCOMPARE(guest_numbers::runningOf(guest_numbers::kGuests, kToday, "26-12-17005"), std::nullopt);
        QCOMPARE(guest_numbers::runningOf(guest_numbers::kGuests, kToday, "26-12-18abc"), std::nullopt);
        QCOMPARE(guest_numbers::runningOf(guest_numbers::kGuests, kToday, "26-12-1801"), std::nullopt);
    }

    // The next number follows the highest of the day by value: "1000" sorts before "999" as
    // text, and other days and odd keys do not count.
    void nextNumberFollowsTheHighestByValue_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty day") << QStringList{"26-12-17009"} << "26-12-18001";
        // The numbers 002 to 006 are free but are not filled in; 007 is the highest, so 008
        // follows.
        QTest::newRow("gap kept") << QStringList{"26-12-18001", "26-12-18007"} << "26-12-18008";
        QTest::newRow("999 to 1000") << QStringList{"26-12-18999"} << "26-12-181000";
        // As text 26-12-18999 is the higher of the two. Taking it would give 1000 again, which
        // already exists.
        QTest::newRow("past 1000") << QStringList{"26-12-18999", "26-12-181000"} << "26-12-181001";
        QTest::newRow("odd key ignored") << QStringList{"26-12-18x", "26-12-18002"} << "26-12-18003";
    }
    void nextNumberFollowsTheHighestByValue()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, next);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        seed(database.sqlca(), existing);
        // Asking for the next number does not use it up: the insert below is expected to get the
        // same one.
        QCOMPARE(guest_numbers::nextNumber(database.sqlca(), guest_numbers::kGuests), next);

        Operation op(database.sqlca());
        const auto taken = guest_numbers::insertUnderNextNumber(op, guest_numbers::kGuests, insertGuestRow, "fail");
        QVERIFY(op.commit());
        QCOMPARE(taken, std::optional<QString>(next));
    }

    // A full day refuses with a message instead of going round.
    void aFullDayRefuses()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        // 9999 is the last running number of a day, so one seeded row is enough to fill it.
        seed(database.sqlca(), {"26-12-189999"});
        MessageRecorder messages;
        Operation op(database.sqlca());
        QCOMPARE(guest_numbers::insertUnderNextNumber(op, guest_numbers::kGuests, insertGuestRow, "fail"), std::nullopt);
        QVERIFY(op.failed());
        QCOMPARE(op.failureText(), guest_numbers::kDayFull);
    }

    // Another failure than a taken number fails the operation with the database's text and
    // leaves nothing written.
    void anotherFailureFailsTheOperation()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        MessageRecorder messages;
        Operation op(database.sqlca());
        // The callback fails for a reason that has nothing to do with the number, so trying the
        // next number would not help and the operation has to fail.
        QCOMPARE(guest_numbers::insertUnderNextNumber(
                     op, guest_numbers::kGuests,
                     [](Transaction &t, const QString &) { return t.execute("INSERT INTO no_such_table (a) VALUES (1)"); },
                     "客人资料加入数据库失败"),
                 std::nullopt);
        QVERIFY(op.failed());
        QVERIFY(op.failureText().startsWith("客人资料加入数据库失败\n"));
        // The operation's text is the caller's text, a line break and then the database's own
        // message; the greater length shows that something follows the break.
        QVERIFY(op.failureText().size() > QString("客人资料加入数据库失败\n").size());
        QCOMPARE(database.scalar("SELECT COUNT(*) FROM 客人信息表").toInt(), 0);
    }

    // Two PCs registering at the same moment: the other PC commits the number this one has
    // just chosen; the key refuses this insert and the next number is taken.
    void twoConnectionsGetDistinctNumbers()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        // The test needs a second connection that commits while this one has its transaction open.
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        MessageRecorder messages;
        Transaction otherPc(QStringLiteral("other_pc"));
        QVERIFY(otherPc.connect(database.connectionSpec()));

        Operation op(database.sqlca());
        bool otherRegistered = false;
        const auto taken = guest_numbers::insertUnderNextNumber(
            op, guest_numbers::kGuests,
            [&](Transaction &t, const QString &number) {
                // The callback runs once for every number tried, so the flag keeps the other PC
                // from registering again on the second try. On the first call both choose
                // 26-12-18001, the other PC commits it and the insert below is refused. On the
                // second call the number is 26-12-18002 and goes in.
                if (!otherRegistered) {
                    otherRegistered = true;
                    Operation other(otherPc);
                    const auto otherNumber =
                        guest_numbers::insertUnderNextNumber(other, guest_numbers::kGuests, insertGuestRow, "fail");
                    // If the other PC had got a different number there would be no collision to
                    // test, so the insert is reported as failed.
                    if (otherNumber != number || !other.commit())
                        return false;
                }
                return insertGuestRow(t, number);
            },
            "fail");
        QVERIFY(op.commit());
        QCOMPARE(taken, std::optional<QString>("26-12-18002"));
        QCOMPARE(database.scalar("SELECT COUNT(DISTINCT 客人编号) FROM 客人信息表").toInt(), 2);
        // A number lost to another PC is settled by the retry, without a message to the user.
        QVERIFY(messages.texts().isEmpty());
    }
};

QTEST_MAIN(GuestNumbersTest)
#include "tst_guest_numbers.moc"
