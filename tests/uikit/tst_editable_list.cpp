/*
 * Runs an EditableList against a real table and checks what a save writes, what a failed or
 * refused save keeps, when a deletion asks first, and how further steps share the save's
 * transaction. Most tests build a Fixture: a test database, a recorder for message boxes, a grid
 * holding three retrieved rows and the list working on that grid. Edits go into the grid's store
 * and reach the table only with save(). The result is then read over a second connection, so only
 * committed rows count. REQUIRE_FIXTURE has to come before the first use of a Fixture, since its
 * constructor can only note a failure in ready.
 */
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "test_database.h"
#include "uikit/editable_list.h"

#include <QTableView>
#include <QTest>
#include <functional>

// The pending-changes list on a table of its own: t_list (number, unique name) and a second table
// t_more that the save's further steps write.
namespace {

// First line of the box after a failed write, with the database's text on the next line; also the
// text shown when a further step fails without giving one.
const QString kSaveFailed = QStringLiteral("保存数据不成功!");
const QString kQuestion = QStringLiteral("你确实想删除吗!");

// The hidden u_id still takes model column 0, which makes bh column 1 and mc column 2 for tests
// that address cells through the model. The key is what ties a changed or deleted row to its table
// row.
dw::Definition d_list()
{
    return dw::Definition(QStringLiteral("d_list"))
        .select(QStringLiteral("SELECT u_id, bh, mc FROM t_list"))
        .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
        .column(dw::Column(QStringLiteral("bh")).editable(10))
        .column(dw::Column(QStringLiteral("mc")).editable(20))
        .updateTable(QStringLiteral("t_list"), {QStringLiteral("u_id")}, QStringLiteral("u_id"))
        .sortedBy({QStringLiteral("bh")});
}

// Member order matters: list refers to grid and must be built after it. Destruction runs the other
// way round, so the database goes last, after the grid that works on its transaction.
struct Fixture {
    TestDatabase database;
    MessageRecorder recorder;
    dw::DataWindow grid;
    EditableList list{grid};
    bool ready = false;

    // Rows 1 甲, 2 乙, 3 丙 (as listed, by number).
    Fixture()
    {
        // Without a database nothing else is set up: ready stays false and the grid has no data
        // object.
        if (!database.isReady())
            return;
        Transaction &t = database.sqlca();
        // The text for a key column numbered by the database differs between database systems, so
        // the dialect supplies it and it replaces %1 in both CREATE statements.
        const QString id = t.dialect().identityColumn();
        // The chain stops at the first statement that fails, so that ready is false and sqlerrtext
        // can still tell the reason. UNIQUE on mc is what lets a test provoke a failing insert.
        // The commit makes the tables and rows visible to the second connection and keeps a later
        // rollback from removing them.
        ready = t.execute(QStringLiteral("CREATE TABLE t_list (u_id %1, bh VARCHAR(10), mc VARCHAR(20) UNIQUE)").arg(id))
                && t.execute(QStringLiteral("CREATE TABLE t_more (u_id %1, note VARCHAR(20))").arg(id))
                && t.execute(QStringLiteral("INSERT INTO t_list (bh, mc) VALUES ('1', '甲'), ('2', '乙'), ('3', '丙')"))
                && t.commit();
        grid.setDataObject(d_list());
        grid.setTransObject(t);
        // Retrieves only if the tables were made, and insists on the three rows the tests count
        // from.
        ready = ready && grid.retrieve() == 3;
    }

    Transaction &t() { return database.sqlca(); }
    dw::DataStore &store() { return grid.store(); }
    // Writes straight into the store and past any cell editor, so no acceptText() is needed before
    // a save.
    void set(int row, const QString &column, const QString &value) { store().setItem(row, column, value); }
    // What another PC reads: "bh:mc" of every row by number.
    QStringList saved() const
    {
        // A connection of its own cannot see what sqlca has not committed. If it fails to connect,
        // the marker text makes the comparison fail with a readable reason.
        Transaction other(QStringLiteral("other_pc"));
        if (!other.connect(database.connectionSpec()))
            return {QStringLiteral("not connected")};
        QStringList rows;
        // bh is text, so "11" sorts before "2"; expected lists with a renumbered row follow that
        // order.
        for (const Row &row : other.select(QStringLiteral("SELECT bh, mc FROM t_list ORDER BY bh")))
            rows << row.text(QStringLiteral("bh")) + QLatin1Char(':') + row.text(QStringLiteral("mc"));
        return rows;
    }
    // Must not see uncommitted work either: nothingPendingOpensNoTransaction expects 0 here while
    // sqlca holds an open insert.
    qint64 count(const QString &table) const { return database.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); }
};

// A macro and not a function, because QVERIFY2 returns only from the function it stands in, and
// here that has to be the test. The database is checked first, since without one ready is false as
// well and sqlerrtext would explain nothing.
#define REQUIRE_FIXTURE(f)                                  \
    do {                                                    \
        REQUIRE_DATABASE((f).database);                     \
        QVERIFY2((f).ready, qPrintable((f).t().sqlerrtext)); \
    } while (false)

} // namespace

// A slot ending in _data fills the table of cases for the slot of the same name; Qt Test runs it
// first and does not count it as a test.
class TestEditableList : public QObject {
    Q_OBJECT

private slots:
    void emptyAddedRowIsNotWritten();
    void editorLeftWithoutTypingEntersNothing();
    void failedSaveKeepsEveryEditAndSavesWhenCorrected();
    void checkRefusesBeforeWriting();
    void deleteAsks_data();
    void deleteAsks();
    void deleteWithNoRowsAsksNothing();
    void deleteWithNoRowsMayStillAsk();
    void nothingPendingOpensNoTransaction();
    void moreStepsShareTheTransaction_data();
    void moreStepsShareTheTransaction();
};

void TestEditableList::emptyAddedRowIsNotWritten()
{
    Fixture f;
    REQUIRE_FIXTURE(f);
    // Row 4 stays empty and row 5 gets a number, so the save has one row to skip and one to write.
    const int empty = f.list.addRow();
    QCOMPARE(empty, 4);
    QCOMPARE(f.grid.getRow(), 4);
    const int filled = f.list.addRow();
    f.set(filled, QStringLiteral("bh"), QStringLiteral("4"));

    QVERIFY(f.list.save());
    QCOMPARE(f.recorder.count(), 0);
    // The fourth entry ends after the colon because that row was given no name.
    QCOMPARE(f.saved(), (QStringList{"1:甲", "2:乙", "3:丙", "4:"}));
    // After the insert the store holds the key the database assigned, which later updates of the
    // row depend on.
    QVERIFY(!f.store().item(filled, QStringLiteral("u_id")).isNull());
    // The empty row stays in the list, still unwritten and pending nothing.
    QCOMPARE(f.grid.rowCount(), 5);
    QVERIFY(!f.list.hasPendingChanges());
}

void TestEditableList::editorLeftWithoutTypingEntersNothing()
{
    Fixture f;
    REQUIRE_FIXTURE(f);
    f.grid.show();
    const int row = f.list.addRow();
    // The user opens the number cell of the new row and leaves it as it was; also a saved row's.
    QTableView *view = f.grid.grid();
    // Model rows count from 0, so the new row is row - 1; column 1 is bh.
    view->edit(view->model()->index(row - 1, 1));
    // acceptText() takes over what the open editor holds. If an untouched editor counted as an
    // entry, the new row would be marked as changed and written, and the count below would be 4.
    QVERIFY(f.grid.acceptText());
    view->edit(view->model()->index(0, 2));
    QVERIFY(f.grid.acceptText());

    QVERIFY(!f.list.hasPendingChanges());
    QVERIFY(f.list.save());
    QCOMPARE(f.count(QStringLiteral("t_list")), 3);
}

void TestEditableList::failedSaveKeepsEveryEditAndSavesWhenCorrected()
{
    Fixture f;
    REQUIRE_FIXTURE(f);
    // Pending: 丙 deleted, 甲 renumbered, and a new row whose name 乙 is taken (it fails last).
    f.store().deleteRow(3);
    f.set(1, QStringLiteral("bh"), QStringLiteral("11"));
    // With row 3 deleted two rows remain, so the added one becomes row 3 and the list again has
    // three rows.
    const int added = f.list.addRow();
    f.set(added, QStringLiteral("bh"), QStringLiteral("4"));
    f.set(added, QStringLiteral("mc"), QStringLiteral("乙"));

    // The insert breaks the UNIQUE rule on mc. The deletion and the renumbering belong to the same
    // transaction and have to be undone with it, so the table still shows its three original rows.
    QVERIFY(!f.list.save());
    QCOMPARE(f.recorder.count(), 1);
    QCOMPARE(f.recorder.last().title, QStringLiteral("错误："));
    QCOMPARE(f.recorder.last().icon, msg::Icon::Information);
    QVERIFY2(f.recorder.last().text.startsWith(kSaveFailed + QLatin1Char('\n')), qPrintable(f.recorder.last().text));
    QVERIFY(f.recorder.last().text.size() > kSaveFailed.size() + 1);  // the database's own text follows
    QVERIFY(!f.t().inTransaction());
    QCOMPARE(f.saved(), (QStringList{"1:甲", "2:乙", "3:丙"}));
    // Every edit and its mark is kept.
    QCOMPARE(f.grid.rowCount(), 3);
    // The deleted row has to stay noted, and each status has to stay as it was, for the corrected
    // save to delete, update and insert the same three rows again.
    QCOMPARE(f.store().deletedCount(), 1);
    QCOMPARE(f.store().itemString(1, QStringLiteral("bh")), QStringLiteral("11"));
    QCOMPARE(f.store().rowStatus(1), dw::RowStatus::DataModified);
    QCOMPARE(f.store().rowStatus(added), dw::RowStatus::NewModified);

    f.set(added, QStringLiteral("mc"), QStringLiteral("丁"));
    f.recorder.clear();
    QVERIFY(f.list.save());
    QCOMPARE(f.recorder.count(), 0);
    // All three pending changes arrive together: 丙 is gone, 甲 has number 11 and the new row is
    // there as 丁.
    QCOMPARE(f.saved(), (QStringList{"11:甲", "2:乙", "4:丁"}));
    QVERIFY(!f.list.hasPendingChanges());
    QCOMPARE(f.store().deletedCount(), 0);

    // The new row now carries its key: a later change updates it instead of adding another.
    f.set(added, QStringLiteral("mc"), QStringLiteral("戊"));
    QVERIFY(f.list.save());
    QCOMPARE(f.saved(), (QStringList{"11:甲", "2:乙", "4:戊"}));
}

void TestEditableList::checkRefusesBeforeWriting()
{
    Fixture f;
    REQUIRE_FIXTURE(f);
    // The check answers with the text to show; an empty string lets the save go on.
    f.list.setCheck([&f] {
        return f.store().itemString(1, QStringLiteral("mc")).isEmpty() ? QStringLiteral("名称不能为空！") : QString();
    });
    f.set(1, QStringLiteral("mc"), QString());
    // A second, valid edit shows that a refusal stops the whole save and not just the bad row: 22
    // stays in the list while the table keeps 2.
    f.set(2, QStringLiteral("bh"), QStringLiteral("22"));

    QVERIFY(!f.list.save());
    QCOMPARE(f.recorder.count(), 1);
    QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
    QCOMPARE(f.recorder.last().text, QStringLiteral("名称不能为空！"));
    QCOMPARE(f.saved(), (QStringList{"1:甲", "2:乙", "3:丙"}));
    QCOMPARE(f.store().itemString(2, QStringLiteral("bh")), QStringLiteral("22"));
    QVERIFY(f.list.hasPendingChanges());
}

void TestEditableList::deleteAsks_data()
{
    QTest::addColumn<bool>("newRow");
    QTest::addColumn<int>("answer");    // 1 Yes, 2 No
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("removed");

    QTest::newRow("no keeps the row") << false << 2 << QString() << false;
    QTest::newRow("yes removes a saved row") << false << 1 << QString() << true;
    QTest::newRow("yes removes a new row") << true << 1 << QString() << true;
    QTest::newRow("a refusal keeps the row") << false << 1 << QStringLiteral("不能删除!") << false;
}

void TestEditableList::deleteAsks()
{
    QFETCH(bool, newRow);
    QFETCH(int, answer);
    QFETCH(QString, refusal);
    QFETCH(bool, removed);
    Fixture f;
    REQUIRE_FIXTURE(f);
    // addRow() makes the new row current, so the deletion hits that row; otherwise the saved row 2
    // is chosen.
    if (newRow)
        f.set(f.list.addRow(), QStringLiteral("bh"), QStringLiteral("9"));
    else
        f.grid.setRow(2);
    const int rows = f.grid.rowCount();
    int refusalAsked = 0;

    // The answer must be set before the call, because the question is asked and answered inside
    // it.
    f.recorder.answer(answer);
    // An empty text allows the deletion, any other refuses it. Being handed a row other than the
    // current one would show up as an unexpected refusal.
    const bool result = f.list.deleteCurrentRow(kQuestion, [&](int row) {
        ++refusalAsked;
        return row == f.grid.getRow() ? refusal : QStringLiteral("wrong row");
    });

    QCOMPARE(result, removed);
    QCOMPARE(f.recorder.boxes().first().title, QStringLiteral("询问:"));
    QCOMPARE(f.recorder.boxes().first().text, kQuestion);
    QCOMPARE(f.recorder.boxes().first().buttons, msg::Buttons::YesNo);
    // Button 2 is No, so the preselected answer keeps the row.
    QCOMPARE(f.recorder.boxes().first().defaultButton, 2);
    QCOMPARE(f.recorder.boxes().first().icon, msg::Icon::Question);
    QCOMPARE(refusalAsked, answer == 1 ? 1 : 0);  // asked after the question only
    // One box for the question, and a second only when the answer was Yes and a refusal text
    // follows.
    QCOMPARE(f.recorder.count(), refusal.isEmpty() || answer != 1 ? 1 : 2);
    if (!refusal.isEmpty()) {
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(f.recorder.last().text, refusal);
    }
    QCOMPARE(f.grid.rowCount(), removed ? rows - 1 : rows);
    // The database row goes only with the save; a row never saved leaves nothing to delete.
    QCOMPARE(f.count(QStringLiteral("t_list")), 3);
    // A saved row leaves 2 of 3 rows in the list, 1 noted deletion and, after the save, 2 table
    // rows. A new row takes the list from 4 back to 3, notes no deletion and leaves the table at
    // 3.
    QCOMPARE(f.store().deletedCount(), removed && !newRow ? 1 : 0);
    QVERIFY(f.list.save());
    QCOMPARE(f.count(QStringLiteral("t_list")), removed && !newRow ? 2 : 3);
}

void TestEditableList::deleteWithNoRowsAsksNothing()
{
    TestDatabase database;
    REQUIRE_DATABASE(database);
    MessageRecorder recorder;
    dw::DataWindow grid;
    // Nothing is retrieved, so the grid has columns but no rows. The Fixture would not do here, as
    // it comes with three.
    grid.setDataObject(d_list());
    EditableList list(grid);
    bool refusalAsked = false;

    QVERIFY(!list.deleteCurrentRow(kQuestion, [&](int) {
        refusalAsked = true;
        return QString();
    }));
    QCOMPARE(recorder.count(), 0);
    QVERIFY(!refusalAsked);
    QCOMPARE(grid.store().deletedCount(), 0);
}

void TestEditableList::deleteWithNoRowsMayStillAsk()
{
    TestDatabase database;
    REQUIRE_DATABASE(database);
    MessageRecorder recorder;
    dw::DataWindow grid;
    grid.setDataObject(d_list());
    EditableList list(grid);
    list.askEvenWhenEmpty();
    bool refusalAsked = false;

    // Even a Yes must not delete anything or reach the refusal callback when there is no row; only
    // the question itself appears.
    recorder.answer(1);
    QVERIFY(!list.deleteCurrentRow(kQuestion, [&](int) {
        refusalAsked = true;
        return QString();
    }));
    QCOMPARE(recorder.texts(), QStringList{kQuestion});
    QVERIFY(!refusalAsked);
    QCOMPARE(grid.store().deletedCount(), 0);
}

void TestEditableList::nothingPendingOpensNoTransaction()
{
    Fixture f;
    REQUIRE_FIXTURE(f);
    f.list.addRow();  // left empty
    // A statement of someone else's in sqlca: a save that commits would write it too.
    QVERIFY(f.t().execute(QStringLiteral("INSERT INTO t_more (note) VALUES ('uncommitted')")));

    QVERIFY(f.list.save());
    QCOMPARE(f.recorder.count(), 0);
    // The transaction is still open, so save() has neither committed nor rolled back, and the
    // other statement is still invisible from outside.
    QVERIFY(f.t().inTransaction());
    QCOMPARE(f.count(QStringLiteral("t_more")), 0);
    // Ends the open insert before the fixture and its tables go away.
    QVERIFY(f.t().rollback());
}

void TestEditableList::moreStepsShareTheTransaction_data()
{
    QTest::addColumn<QString>("step");  // what the further step does
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("message");

    // The step names are matched as text in moreStepsShareTheTransaction(). "writes" and "gives
    // up" have no branch of their own there and differ only in the final return.
    QTest::newRow("writes") << "writes" << true << QString();
    QTest::newRow("a statement fails") << "fails" << false << QStringLiteral("写入失败!");
    QTest::newRow("refuses with its own text") << "refuses" << false << QStringLiteral("备注不对!");
    QTest::newRow("gives up without a word") << "gives up" << false << kSaveFailed;
}

void TestEditableList::moreStepsShareTheTransaction()
{
    QFETCH(QString, step);
    QFETCH(bool, saved);
    QFETCH(QString, message);
    Fixture f;
    REQUIRE_FIXTURE(f);
    // One update and one deletion are pending, so a save that works leaves 甲一 and 丙 in the table.
    f.set(1, QStringLiteral("mc"), QStringLiteral("甲一"));
    f.store().deleteRow(2);

    const bool result = f.list.save([&](Operation &op) {
        // This insert runs in every case. In the failing ones it has succeeded by then, so an
        // empty t_more proves that the rollback covers the step's writes too.
        if (!op.execute(QStringLiteral("INSERT INTO t_more (note) VALUES ('more')"), {}, QStringLiteral("写入失败!")))
            return false;
        if (step == QLatin1String("fails"))
            return op.execute(QStringLiteral("INSERT INTO no_such_table (note) VALUES ('x')"), {}, QStringLiteral("写入失败!"));
        if (step == QLatin1String("refuses"))
            return op.fail(QStringLiteral("备注不对!"));
        // True for "writes". For "gives up" it is false with no text set, and the box then falls
        // back on kSaveFailed.
        return step != QLatin1String("gives up");
    });

    QCOMPARE(result, saved);
    QVERIFY(!f.t().inTransaction());
    QCOMPARE(f.count(QStringLiteral("t_more")), saved ? 1 : 0);
    QCOMPARE(f.saved(), saved ? (QStringList{"1:甲一", "3:丙"}) : (QStringList{"1:甲", "2:乙", "3:丙"}));
    // A step that fails keeps the edits pending just as a failed write of the list itself does,
    // including the one noted deletion.
    QCOMPARE(f.list.hasPendingChanges(), !saved);
    QCOMPARE(f.store().deletedCount(), saved ? 0 : 1);
    if (saved) {
        QCOMPARE(f.recorder.count(), 0);
    } else {
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误："));
        // Only the beginning is compared, because the database's own text may follow the message.
        QVERIFY2(f.recorder.last().text.startsWith(message), qPrintable(f.recorder.last().text));
    }
}

QTEST_MAIN(TestEditableList)
#include "tst_editable_list.moc"
