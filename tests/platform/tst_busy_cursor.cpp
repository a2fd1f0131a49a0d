#include "message_recorder.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "response_script.h"
#include "test_database.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

// The cursor the application shows over every window: "busy", "arrow" or "none" (the windows'
// own cursors).
QString shownCursor()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return QStringLiteral("none");
    switch (cursor->shape()) {
    case Qt::BusyCursor: return QStringLiteral("busy");
    case Qt::ArrowCursor: return QStringLiteral("arrow");
    default: return QStringLiteral("shape %1").arg(int(cursor->shape()));
    }
}

const QString kAddFloor = QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES (?)");
const QString kFloors = QStringLiteral("SELECT 楼层名称 FROM 房间楼层表");

// The cursor while a read's rows come in.
QString cursorWhileReading(Transaction &t)
{
    QString seen = QStringLiteral("no row read");
    t.selectEach(QStringLiteral("SELECT 1 AS one"), {}, [&](const QStringList &, QVector<QVariant> &) { seen = shownCursor(); });
    return seen;
}

// A message box handler that notes the cursor over each box, and the cursor while a read runs
// from inside the box (what the box's own code would do).
class CursorAtBoxes final : public msg::Handler {
public:
    explicit CursorAtBoxes(Transaction *reader = nullptr) : m_reader(reader) { msg::setHandler(this); }
    ~CursorAtBoxes() override { msg::setHandler(nullptr); }
    int show(const msg::Box &box) override
    {
        seen << shownCursor();
        if (m_reader)
            seen << QStringLiteral("reading: ") + cursorWhileReading(*m_reader);
        return box.defaultButton;
    }
    QStringList seen;

private:
    Transaction *m_reader;
};

enum class End { Commit, FailedStatement, LeftUncommitted, Exception, CollectingCommit, CollectingFailure };

} // namespace

Q_DECLARE_METATYPE(End)

class BusyCursorTest : public QObject {
    Q_OBJECT

private slots:
    // The busy cursor comes with an operation's first statement, stays between its statements,
    // and is gone once the operation ends, however it ends.
    void operationHoldsTheBusyCursorUntilItEnds_data()
    {
        QTest::addColumn<End>("end");
        QTest::newRow("committed") << End::Commit;
        QTest::newRow("a statement failed") << End::FailedStatement;
        QTest::newRow("left without commit") << End::LeftUncommitted;
        QTest::newRow("left by an exception") << End::Exception;
        QTest::newRow("collecting, committed") << End::CollectingCommit;
        QTest::newRow("collecting, a statement failed") << End::CollectingFailure;
    }
    void operationHoldsTheBusyCursorUntilItEnds()
    {
        QFETCH(End, end);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        MessageRecorder recorder;
        QStringList seen;
        const bool collecting = end == End::CollectingCommit || end == End::CollectingFailure;
        try {
            std::optional<FailureLog> log;
            std::optional<Operation> op;
            if (collecting)
                op.emplace(log.emplace(t));
            else
                op.emplace(t);
            seen << shownCursor();
            op->select(kFloors, {}, QStringLiteral("读楼层出错!"));
            seen << shownCursor();
            op->execute(kAddFloor, {QStringLiteral("一楼")}, QStringLiteral("写入楼层出错!"));
            seen << shownCursor();
            switch (end) {
            case End::Commit:
            case End::CollectingCommit:
                QVERIFY(op->commit());
                break;
            case End::FailedStatement:
            case End::CollectingFailure:
                QVERIFY(!op->execute(QStringLiteral("INSERT INTO 无此表 (a) VALUES (?)"), {1}, QStringLiteral("写入出错!")));
                QVERIFY(!op->commit());
                break;
            case End::LeftUncommitted:
                break;
            case End::Exception:
                throw std::runtime_error("left");
            }
        } catch (const std::runtime_error &) {
        }
        seen << shownCursor();
        QCOMPARE(seen, (QStringList{QStringLiteral("none"), QStringLiteral("busy"), QStringLiteral("busy"), QStringLiteral("none")}));
        QVERIFY(!t.inTransaction());
        const bool kept = end == End::Commit || end == End::CollectingCommit;
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM 房间楼层表")).toInt(), kept ? 1 : 0);
    }

    // Outside an operation: a transaction holds the busy cursor from its first write until it
    // commits or rolls back, a read-only read while it runs, a lone read while it reads.
    void transactionOutsideAnOperation()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QCOMPARE(cursorWhileReading(t), QStringLiteral("busy"));
        QCOMPARE(shownCursor(), QStringLiteral("none"));

        QVERIFY(t.execute(kAddFloor, {QStringLiteral("一楼")}));
        t.select(kFloors);
        QCOMPARE(shownCursor(), QStringLiteral("busy"));
        QVERIFY(t.commit());
        QCOMPARE(shownCursor(), QStringLiteral("none"));

        QVERIFY(t.begin());
        QCOMPARE(shownCursor(), QStringLiteral("busy"));
        QVERIFY(t.rollback());
        QCOMPARE(shownCursor(), QStringLiteral("none"));

        QString insideTheRead;
        QVERIFY(t.readOnly([&] {
            t.select(kFloors);
            insideTheRead = shownCursor();
            return true;
        }));
        QCOMPARE(insideTheRead, QStringLiteral("busy"));
        QCOMPARE(shownCursor(), QStringLiteral("none"));
    }

    // A box or window shown while an operation runs has the arrow over it; a statement run from
    // it shows the busy cursor while it runs; the operation has the busy cursor again after it.
    void boxesAndWindowsDuringAnOperationHaveTheArrow()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        CursorAtBoxes boxes(&t);
        ResponseScript script;
        QString overTheWindow;
        script.on(QStringLiteral("w_pick"), [&](ResponseWindow &) { overTheWindow = shownCursor(); });
        {
            Operation op(t);
            QVERIFY(op.execute(kAddFloor, {QStringLiteral("一楼")}, QStringLiteral("写入楼层出错!")));
            msg::messageBox(QStringLiteral("提示"), QStringLiteral("继续吗?"), msg::Icon::Question, msg::Buttons::YesNo);
            QCOMPARE(shownCursor(), QStringLiteral("busy"));
            windows::open(new ResponseWindow(QStringLiteral("w_pick")));
            QCOMPARE(shownCursor(), QStringLiteral("busy"));
            QVERIFY(op.commit());
            msg::messageBox(QStringLiteral("提示"), QStringLiteral("已保存"));
        }
        QCOMPARE(overTheWindow, QStringLiteral("arrow"));
        QCOMPARE(boxes.seen, (QStringList{QStringLiteral("arrow"), QStringLiteral("reading: busy"), QStringLiteral("arrow"),
                                          QStringLiteral("reading: busy")}));
        QCOMPARE(shownCursor(), QStringLiteral("none"));
    }

    // The operation's own failure message, shown before or after its rollback.
    void failureMessageHasTheArrow_data()
    {
        QTest::addColumn<Operation::Order>("order");
        QTest::newRow("after the rollback") << Operation::Order::RollbackThenMessage;
        QTest::newRow("before the rollback") << Operation::Order::MessageThenRollback;
    }
    void failureMessageHasTheArrow()
    {
        QFETCH(Operation::Order, order);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        CursorAtBoxes boxes;
        {
            Operation op(database.sqlca());
            op.reportFailures(QStringLiteral("错误"), order);
            QVERIFY(op.execute(kAddFloor, {QStringLiteral("一楼")}, QStringLiteral("写入楼层出错!")));
            QVERIFY(!op.execute(kAddFloor, {QStringLiteral("一楼")}, QStringLiteral("写入楼层出错!")));
        }
        QCOMPARE(boxes.seen, QStringList{QStringLiteral("arrow")});
        QCOMPARE(shownCursor(), QStringLiteral("none"));
    }
    // A connection of another thread (a second PC inside one program): its operation shows no
    // busy cursor, and the holds of the window system's own operations are theirs alone.
    void anotherThreadsOperationLeavesTheCursorAlone()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        std::promise<bool> underWay;
        std::promise<void> mayEnd;
        std::thread worker([&] {
            Transaction pc(QStringLiteral("worker"));
            CollectingReporter reporter;
            {
                const bool connected = pc.connect(database.connectionSpec());
                Operation op(pc, QStringLiteral("出错"), &reporter);
                op.select(kFloors, {}, QStringLiteral("读楼层出错!"));
                underWay.set_value(connected && !op.failed());
                mayEnd.get_future().wait();
            }
            pc.disconnect();
        });
        const bool working = underWay.get_future().get();
        const QString whileItWorks = shownCursor();
        QString duringOwn;
        {
            Operation op(database.sqlca());
            op.select(kFloors, {}, QStringLiteral("读楼层出错!"));
            duringOwn = shownCursor();
        }
        const QString afterOwn = shownCursor();
        mayEnd.set_value();
        worker.join();
        QVERIFY2(working, qPrintable(QStringLiteral("the other thread's read failed")));
        QCOMPARE((QStringList{whileItWorks, duringOwn, afterOwn, shownCursor()}),
                 (QStringList{QStringLiteral("none"), QStringLiteral("busy"), QStringLiteral("none"), QStringLiteral("none")}));
    }
};

QTEST_MAIN(BusyCursorTest)
#include "tst_busy_cursor.moc"
