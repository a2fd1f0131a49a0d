/*
 * Checks that a database operation is all or nothing when one of its statements or its commit is
 * made to fail. A shared helper runs one read, three inserts and a commit; the tests arm a fault
 * on the transaction, run the helper, then compare the messages collected and the rows left in the
 * table. The last test hands whole actions to a sweep, which repeats each with a different point
 * failing and once without a fault. Faults are armed before the action and disarmed before the
 * rows are counted.
 */
#include "fault_sweep.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "test_database.h"

#include <QTest>

namespace {

const QString kInsertFloor = QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES (?)");

// Counts by LIKE with a trailing wildcard, so the prefix 楼 takes in 楼1 to 楼3 but not 外. Each
// action writes under its own prefix, which keeps its rows apart from those of earlier actions in
// the same table.
qint64 floors(const TestDatabase &database, const QString &prefix)
{
    return database.scalar(QStringLiteral("SELECT COUNT(*) FROM 房间楼层表 WHERE 楼层名称 LIKE ?"), {prefix + QLatin1Char('%')})
        .toLongLong();
}

// One operation: a read and three floors written, then the commit.
bool writeThreeFloors(Transaction &t, CollectingReporter &reporter, const QString &prefix)
{
    // Lives until the function returns, so an early return ends the operation without a commit.
    // The callers then expect none of its rows to remain.
    Operation op(t, QStringLiteral("错误"), &reporter);
    // The order here fixes the fault numbers: the read is statement 1 and the inserts for i = 1, 2
    // and 3 are statements 2, 3 and 4.
    if (!op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 房间楼层表"), {}, QStringLiteral("读取楼层出错!")))
        return false;
    for (int i = 1; i <= 3; ++i)
        if (!op.execute(kInsertFloor, {prefix + QString::number(i)}, QStringLiteral("写入楼层出错!")))
            return false;
    return op.commit();
}

} // namespace

class FaultInjectionTest : public QObject {
    Q_OBJECT
private slots:
    // The armed statement fails like a refused one; the others and anything outside an operation run.
    void armedStatementFails_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("shown");
        // The number is the position of the failing statement, counted from 1. Number 3 is
        // therefore the second insert, which fails with one floor already written.
        QTest::newRow("the read") << 1 << "读取楼层出错!\ninjected fault";
        QTest::newRow("a middle write") << 3 << "写入楼层出错!\ninjected fault";
        QTest::newRow("the last write") << 4 << "写入楼层出错!\ninjected fault";
    }
    void armedStatementFails()
    {
        QFETCH(int, failing);
        QFETCH(QString, shown);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        t.armFaults({failing, false});
        QVERIFY(t.execute(kInsertFloor, {QStringLiteral("外")}) && t.commit());  // not counted: no operation
        CollectingReporter reporter;
        QVERIFY(!writeThreeFloors(t, reporter, QStringLiteral("楼")));
        QVERIFY(t.faultHit());
        // The helper returns at the first failure, so the count stops at the armed statement: with
        // 3 armed, the third insert is never tried.
        QCOMPARE(t.countedStatements(), failing);
        t.disarmFaults();
        QCOMPARE(reporter.texts(), QStringList{shown});
        QVERIFY(!t.inTransaction());
        QCOMPARE(floors(database, QStringLiteral("楼")), 0);
        // The row committed before the operation must survive the rollback of the operation's own
        // rows.
        QCOMPARE(floors(database, QStringLiteral("外")), 1);
    }

    void armedCommitFailsAndRollsBack()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        // Statement 0 matches none of the four, so they all run and only the commit fails.
        t.armFaults({0, true});
        CollectingReporter reporter;
        QVERIFY(!writeThreeFloors(t, reporter, QStringLiteral("楼")));
        QCOMPARE(t.countedStatements(), 4);
        t.disarmFaults();
        QCOMPARE(reporter.texts(), QStringList{QStringLiteral("提交数据出错!\ninjected fault")});
        QCOMPARE(floors(database, QStringLiteral("楼")), 0);
        // The same transaction must be usable again after the failed commit. A total of 3 rather
        // than 6 also shows that the first attempt left nothing.
        QVERIFY(writeThreeFloors(t, reporter, QStringLiteral("楼")));
        QCOMPARE(floors(database, QStringLiteral("楼")), 3);
    }

    // The sweep passes an action that is one operation, and names the run where one is not.
    void sweepFindsHalfWrittenActions()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        CollectingReporter reporter;
        QStringList checked;
        // Called after each run with a fault, with the name of the failing point; it accepts the
        // run if a message has been reported. The clean run adds no entry, hence five names for
        // four statements and a commit.
        const auto check = [&](const QString &where) {
            checked.append(where);
            return !reporter.isEmpty();
        };
        const auto sound = faults::sweep(t, [&] { writeThreeFloors(t, reporter, QStringLiteral("楼")); }, check);
        QVERIFY2(sound.ok, qPrintable(sound.problem));
        QCOMPARE(sound.statements, 4);
        QCOMPARE(floors(database, QStringLiteral("楼")), 3);  // the last, clean run
        QCOMPARE(checked, (QStringList{QStringLiteral("the commit"), QStringLiteral("statement 1 of 4"),
                                       QStringLiteral("statement 2 of 4"), QStringLiteral("statement 3 of 4"),
                                       QStringLiteral("statement 4 of 4")}));

        // Two operations for one action: found by the clean run's two commits.
        const auto split = faults::sweep(t, [&] {
            // The second operation starts only if the first committed, so a failed first commit
            // leaves nothing behind.
            if (writeThreeFloors(t, reporter, QStringLiteral("甲")))
                writeThreeFloors(t, reporter, QStringLiteral("乙"));
        }, check);
        QVERIFY(!split.ok);
        QVERIFY2(split.problem.contains(QStringLiteral("committed 2 times")), qPrintable(split.problem));

        // A statement written outside the operation stays when the operation fails.
        const auto outside = faults::sweep(t, [&] {
            // This row is committed before the operation begins, so it is already permanent when
            // the operation's commit fails. The sweep's first run, the one failing the commit,
            // finds it.
            t.execute(kInsertFloor, {QStringLiteral("丙")});
            t.commit();
            writeThreeFloors(t, reporter, QStringLiteral("丁"));
        }, check);
        QVERIFY(!outside.ok);
        QVERIFY2(outside.problem.startsWith(QStringLiteral("the commit: the database changed")) && outside.problem.contains(QStringLiteral("丙")),
                 qPrintable(outside.problem));

        // Reads of a follow-up operation after the one commit are let be and counted apart.
        const auto followUp = faults::sweep(t, [&] {
            if (!writeThreeFloors(t, reporter, QStringLiteral("戊")))
                return;
            Operation read(t, QStringLiteral("错误"), &reporter);
            read.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 房间楼层表"), {}, QStringLiteral("读取楼层出错!"));
        }, check);
        QVERIFY2(followUp.ok, qPrintable(followUp.problem));
        QCOMPARE(followUp.statements, 4);
        // The trailing read is kept out of the four statements and needs no commit of its own.
        QCOMPARE(followUp.followUps, 1);

        // A write left uncommitted after the commit is found.
        const auto leftOpen = faults::sweep(t, [&] {
            if (writeThreeFloors(t, reporter, QStringLiteral("己")))
                t.execute(kInsertFloor, {QStringLiteral("庚")});
        }, check);
        QVERIFY(!leftOpen.ok);
        QVERIFY2(leftOpen.problem.contains(QStringLiteral("left a transaction open")), qPrintable(leftOpen.problem));
        // The sweep leaves the action's transaction open, so it is ended here before the next
        // sweep uses the same connection.
        QVERIFY(t.rollback());

        // An action that refuses before any operation never reaches the fault.
        const auto refused = faults::sweep(t, [] {}, check);
        QVERIFY(!refused.ok);
        QVERIFY2(refused.problem.contains(QStringLiteral("never reached")), qPrintable(refused.problem));
    }
};

QTEST_GUILESS_MAIN(FaultInjectionTest)
#include "tst_fault_injection.moc"
