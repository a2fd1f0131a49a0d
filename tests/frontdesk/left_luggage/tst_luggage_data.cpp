/*
 * Runs the left-luggage functions for storing, looking up, collecting, removing and purging
 * deposits against a test database, then reads 物品寄存表 back with plain SQL. Both halves are
 * compared: the Outcome handed to the caller and the rows left in the table. Each test builds its
 * own Fixture and checks the database before using it. Stored times come from the fixture's fake
 * clock, so a test moves that clock between two operations to tell their times apart.
 */
#include "frontdesk/left_luggage/luggage_data.h"
#include "platform/dialect.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The deposits as the database keeps them: a new deposit gets the number its insert generated,
// a collection changes only a kept deposit, deletions and the purge fail when they find nothing,
// and a refused statement or commit writes nothing.
namespace {

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kName = QStringLiteral("赵一");

struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};

    Transaction &t() { return database.sqlca(); }

    // Returns the generated number, or 0 after logging the failure text, so a test can check
    // success with a plain number > 0.
    qint64 store(const QString &name = kName, const QString &articles = QStringLiteral("行李箱"))
    {
        const luggage::Outcome outcome = luggage::store(t(), {name, QStringLiteral("101"), articles});
        if (!outcome.done)
            qWarning("%s", qPrintable(outcome.failure));
        return outcome.done ? outcome.number : 0;
    }
    // Passes kName, so it fits only deposits stored under the default name; a deposit of another
    // guest needs luggage::collect called directly.
    bool collect(qint64 number) { return luggage::collect(t(), number, kName).done; }
    // The column is pasted into the SQL because an identifier cannot be bound; the number is bound
    // as usual.
    QVariant value(const QString &column, qint64 number) const
    {
        return database.scalar(QStringLiteral("SELECT %1 FROM 物品寄存表 WHERE 寄存编号 = ?").arg(column), {number});
    }
    // The condition is appended as raw SQL. The default 1 = 1 keeps the WHERE clause valid and
    // counts every row.
    qint64 count(const QString &where = QStringLiteral("1 = 1")) const
    {
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM 物品寄存表 WHERE ") + where).toLongLong();
    }
};

} // namespace

// Qt Test calls the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table of rows for which the slot of the same name is then repeated.
class TestLuggageData : public QObject {
    Q_OBJECT
private slots:
    void storeKeepsTheDepositUnderItsOwnNumber()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Two identical deposits: each insert gives its own number back.
        const qint64 first = f.store();
        // Name, room and articles are the same in both deposits, so the minute sets them apart:
        // 14:30:00 for the first, 14:31:00 for the second.
        f.clock.advance(60);
        const qint64 second = f.store();
        QVERIFY(first > 0);
        QVERIFY(second > first);
        QCOMPARE(f.value(QStringLiteral("寄存者姓名"), first).toString(), kName);
        QCOMPARE(f.value(QStringLiteral("房间号"), first).toString(), QStringLiteral("101"));
        QCOMPARE(f.value(QStringLiteral("已取回"), first).toLongLong(), 0);
        QVERIFY(f.value(QStringLiteral("取回时间"), first).isNull());
        QCOMPARE(Dialect::toDateTime(f.value(QStringLiteral("寄存时间"), first)), kNow);
        QCOMPARE(Dialect::toDateTime(f.value(QStringLiteral("寄存时间"), second)), kNow.addSecs(60));
    }

    void refusedStoreWritesNothing_data()
    {
        QTest::addColumn<bool>("atCommit");
        QTest::newRow("insert refused") << false;
        QTest::newRow("commit refused") << true;
    }
    void refusedStoreWritesNothing()
    {
        QFETCH(bool, atCommit);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (atCommit && TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("a refused commit is made on PostgreSQL");
        // At commit the INSERT itself goes through and the failure comes only afterwards, so the
        // count of 0 below also covers a row that was written but never committed.
        QVERIFY(atCommit ? fixtures::refuseCommitsAfterInsert(f.t(), QStringLiteral("物品寄存表"))
                         : fixtures::refuseStatements(f.t(), QStringLiteral("物品寄存表"), QStringLiteral("INSERT")));
        const luggage::Outcome outcome = luggage::store(f.t(), {kName, QString(), QStringLiteral("伞")});
        QVERIFY(!outcome.done);
        // A database error is reported as the fixed text, a line break and the database's own
        // message, which is where the word "refused" comes from.
        QVERIFY2(outcome.failure.startsWith(luggage::kStoreFailed + QLatin1Char('\n')), qPrintable(outcome.failure));
        QVERIFY(outcome.failure.contains(QStringLiteral("refused")));
        QCOMPARE(f.count(), 0);
    }

    void collectOnlyWhatIsStillKept()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 number = f.store();
        // The lookup gives an optional time. With value_or, a deposit that was not found shows up
        // as a failed comparison with kNow instead of a read of an empty optional.
        const luggage::KeptDeposit kept = luggage::readKept(f.t(), number, kName);
        QCOMPARE(kept.depositedAt.value_or(QDateTime()), kNow);

        f.clock.advance(3600);
        QVERIFY(luggage::collect(f.t(), number, kName).done);
        QCOMPARE(f.value(QStringLiteral("已取回"), number).toLongLong(), 1);
        QCOMPARE(Dialect::toDateTime(f.value(QStringLiteral("取回时间"), number)), kNow.addSecs(3600));

        // A second collection: refused before the question, and by the statement itself.
        QCOMPARE(luggage::readKept(f.t(), number, kName).failure, luggage::kMaybeCollected + QLatin1Char('\n'));
        // Moves on to 15:31:00, so a second collection that overwrote 取回时间 would be noticed; the
        // time must stay at 15:30:00.
        f.clock.advance(60);
        const luggage::Outcome again = luggage::collect(f.t(), number, kName);
        QVERIFY(!again.done);
        // The exact text without a line break: the statement ran without a database error but
        // matched no kept deposit.
        QCOMPARE(again.failure, luggage::kCollectFailed);
        QCOMPARE(Dialect::toDateTime(f.value(QStringLiteral("取回时间"), number)), kNow.addSecs(3600));
    }

    void aDepositIsNamedByNumberAndName()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 number = f.store();
        const QString other = QStringLiteral("钱二");
        QVERIFY(!luggage::readKept(f.t(), number, other).depositedAt);
        QVERIFY(!luggage::collect(f.t(), number, other).done);
        QCOMPARE(luggage::remove(f.t(), number, other).failure, luggage::kRemoveFailed);
        // After the three attempts under the wrong name the row is still there and still
        // uncollected.
        QCOMPARE(f.count(QStringLiteral("已取回 = 0")), 1);
    }

    void refusedCollectionChangesNothing_data()
    {
        QTest::addColumn<bool>("atCommit");
        QTest::newRow("update refused") << false;
        QTest::newRow("commit refused") << true;
    }
    void refusedCollectionChangesNothing()
    {
        QFETCH(bool, atCommit);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (atCommit && TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("a refused commit is made on PostgreSQL");
        // Stored before the refusal is set up, so the collection is the operation that meets it.
        const qint64 number = f.store();
        QVERIFY(atCommit ? fixtures::refuseCommitsAfter(f.t(), QStringLiteral("物品寄存表"), QStringLiteral("UPDATE"))
                         : fixtures::refuseUpdates(f.t(), QStringLiteral("物品寄存表")));
        const luggage::Outcome outcome = luggage::collect(f.t(), number, kName);
        QVERIFY(!outcome.done);
        QVERIFY2(outcome.failure.startsWith(luggage::kCollectFailed + QLatin1Char('\n')), qPrintable(outcome.failure));
        QVERIFY(outcome.failure.contains(QStringLiteral("refused")));
        QCOMPARE(f.value(QStringLiteral("已取回"), number).toLongLong(), 0);
    }

    void removeAKeptDepositOnce()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 number = f.store();
        const qint64 other = f.store(QStringLiteral("钱二"));
        QVERIFY(luggage::remove(f.t(), number, kName).done);
        QCOMPARE(f.count(), 1);
        // The count alone would not tell which row survived; reading the other number back does.
        QCOMPARE(f.value(QStringLiteral("寄存编号"), other).toLongLong(), other);
        QCOMPARE(luggage::remove(f.t(), number, kName).failure, luggage::kRemoveFailed);
    }

    void refusedDeletionsKeepEveryRow_data()
    {
        QTest::addColumn<bool>("purge");
        QTest::addColumn<bool>("atCommit");
        QTest::newRow("one deposit") << false << false;
        QTest::newRow("all collected") << true << false;
        QTest::newRow("one deposit, commit refused") << false << true;
        QTest::newRow("all collected, commit refused") << true << true;
    }
    void refusedDeletionsKeepEveryRow()
    {
        QFETCH(bool, purge);
        QFETCH(bool, atCommit);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (atCommit && TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("a refused commit is made on PostgreSQL");
        const qint64 number = f.store();
        // Collected first because the purge passes over kept deposits. Otherwise it would fail for
        // finding nothing, without the database's message expected below.
        QVERIFY(f.collect(number));
        QVERIFY(atCommit ? fixtures::refuseCommitsAfter(f.t(), QStringLiteral("物品寄存表"), QStringLiteral("DELETE"))
                         : fixtures::refuseStatements(f.t(), QStringLiteral("物品寄存表"), QStringLiteral("DELETE")));
        const luggage::Outcome outcome = purge ? luggage::purgeCollected(f.t()) : luggage::remove(f.t(), number, kName);
        QVERIFY(!outcome.done);
        const QString failText = purge ? luggage::kPurgeFailed : luggage::kRemoveFailed;
        QVERIFY2(outcome.failure.startsWith(failText + QLatin1Char('\n')), qPrintable(outcome.failure));
        QVERIFY(outcome.failure.contains(QStringLiteral("refused")));
        QCOMPARE(f.count(), 1);
    }

    void purgeTakesEveryCollectedDepositAndOnlyThose()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 first = f.store();
        const qint64 second = f.store(QStringLiteral("钱二"));
        f.store(QStringLiteral("孙三"));
        // Three deposits exist but none is collected, so the purge has nothing to take and must
        // report failure while leaving all three.
        const luggage::Outcome empty = luggage::purgeCollected(f.t());
        QVERIFY(!empty.done);
        QCOMPARE(empty.failure, luggage::kPurgeFailed);
        QCOMPARE(f.count(), 3);

        QVERIFY(luggage::collect(f.t(), first, kName).done);
        QVERIFY(luggage::collect(f.t(), second, QStringLiteral("钱二")).done);
        QVERIFY(luggage::purgeCollected(f.t()).done);
        QCOMPARE(f.count(), 1);
        // Two of the three were collected and purged; the one left must be the deposit never
        // collected, identified by name since its number was not kept.
        QCOMPARE(f.count(QStringLiteral("寄存者姓名 = '孙三' AND 已取回 = 0")), 1);
    }
};

// No widgets are used here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestLuggageData)
#include "tst_luggage_data.moc"
