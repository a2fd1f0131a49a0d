/*
 * Works the three list windows as an operator would, through menu, buttons and cells, and compares
 * what the grid holds with what a second connection reads from the table. A data row carries just
 * a window's name; listOf() turns it back into the record with the table and columns, so one test
 * body serves all three lists. Rows a test starts with are committed before the window opens,
 * because the grid shows what the table held at opening. Answers to message boxes are likewise
 * queued before the click that raises them. Every test function starts on a new desk, so row
 * counts begin at zero.
 */
#include "goods_desk.h"

#include "fault_sweep.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "stock/goods/names.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The warehouses, suppliers and requisition departments, kept from 库存管理: a grid whose
// additions, changes and removals are written by one save, all or nothing.
namespace {

// Only the start of the box's text: a line break and further text follow it, so the tests compare
// with startsWith().
const QString kSaveFailed = QStringLiteral("保存数据不成功!");
const QString kDeleteQuestion = QStringLiteral("你确实想删除吗!");

// One code list: its menu item, window, table, the column its name is typed in and its first
// column shown.
struct List {
    // Holds Chinese text, so open() decodes it as UTF-8; the other members are plain ASCII and go
    // through Latin-1.
    const char *item;
    const char *window;
    const char *table;
    const char *nameColumn;
    // Where the cursor must stand after 新增. The suppliers show no number column, so there it is
    // the name itself.
    const char *firstColumn;
};

// The order matters: removalWaitsForTheSave() takes entry 0 and reads its ckmc, and
// faultAnywhereKeepsTheChanges() takes entry 1 and types into lxr and bz, columns of the
// suppliers.
const List kLists[] = {
    {"m_仓库设置", names::w_kfcksz, "jd_kfckb", "ckmc", "bh"},
    {"m_供货商设置", names::w_kfghssz, "jd_kfghsb", "mc", "mc"},
    {"m_领料部门设置", names::w_kfllbmsz, "jd_kfllbmb", "mc", "bh"},
};

const List &listOf(const QString &window)
{
    for (const List &list : kLists) {
        if (window == QLatin1String(list.window))
            return list;
    }
    // An unknown name falls back to the warehouses, so a data row must use one of the names in
    // kLists to test the list it means.
    return kLists[0];
}

// Call it from a _data function, as QTest adds columns and rows to the table of the test being
// prepared. The window's name is also the row's tag, so a failure tells which list it was.
void addListRows()
{
    QTest::addColumn<QString>("window");
    for (const List &list : kLists)
        QTest::newRow(list.window) << QString::fromLatin1(list.window);
}

// Through Desk::rows() each result reads "key|name". The order by key puts the row inserted last
// at the end, on which the uses of last() rely.
QString namesQuery(const List &list)
{
    return QStringLiteral("SELECT u_id, %1 FROM %2 ORDER BY u_id").arg(QLatin1String(list.nameColumn), QLatin1String(list.table));
}

// The name goes between the quotes as it stands, so it must hold no apostrophe. The other columns
// are left to the table's defaults.
QString insertNamed(const List &list, const QString &name)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3')").arg(QLatin1String(list.table), QLatin1String(list.nameColumn), name);
}

} // namespace

class TestStockCodeLists : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<goods_test::Desk> desk;
    // Turns null by itself when the window is destroyed, which is how a test sees that 退出 closed
    // it. A later open() points it at the new window.
    QPointer<SheetWindow> sheet;

    bool open(const List &list)
    {
        sheet = frame_drive::fromMenu<SheetWindow>(QString::fromUtf8(list.item), list.window);
        return sheet;
    }
    // Looked up at each call and not kept, since a test may close the sheet and open another. The
    // sheet must be open, as it is dereferenced here and in click().
    dw::DataWindow *grid() const { return driver::child<dw::DataWindow>(*sheet, QStringLiteral("dw_1")); }
    bool click(const char *button) const { return driver::click(*sheet, QString::fromLatin1(button)); }
    // Rows count from 1, as in the store: the first row added below two stored ones is row 3.
    bool type(int row, const char *column, const QString &text) const
    {
        return frame_drive::typeInCell(grid(), row, QString::fromLatin1(column), text);
    }

private slots:
    void init()
    {
        desk = std::make_unique<goods_test::Desk>();
        REQUIRE_DATABASE(desk->database);
    }
    void cleanup()
    {
        // The windows go before the desk because their saves run on the desk's transaction.
        driver::closeWorkWindows();
        desk.reset();
    }

    void opensWithEveryRow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<bool>("verticalScrollBar");
        QTest::newRow("warehouses") << names::w_kfcksz << "仓库设置" << QStringList{"编号", "仓库名称"} << false;
        // The only list with a vertical scroll bar, and the only one whose headings have no 编号.
        QTest::newRow("suppliers") << names::w_kfghssz << "供货商设置"
                                   << QStringList{"供货商名称", "联系人", "电话", "传真", "地址", "邮编", "备注"} << true;
        QTest::newRow("departments") << names::w_kfllbmsz << "领料部门设置" << QStringList{"编号", "领料部门名称", "负责人"}
                                     << false;
    }
    void opensWithEveryRow()
    {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QStringList, headings);
        QFETCH(bool, verticalScrollBar);
        const List &list = listOf(window);
        QVERIFY(desk->given({insertNamed(list, QStringLiteral("一号")), insertNamed(list, QStringLiteral("二号"))}));
        QVERIFY(open(list));

        QCOMPARE(sheet->windowTitle(), title);
        QStringList captions;
        for (const char *name : {"cb_1", "cb_2", "cb_3", "cb_4"})
            captions << driver::child<QPushButton>(*sheet, QString::fromLatin1(name))->text();
        QCOMPARE(captions, (QStringList{"新增(&A)", "删除(&D)", "保存(&S)", "退出(&E)"}));
        QCOMPARE(goods_test::shownHeadings(grid()->grid()), headings);
        QCOMPARE(grid()->grid()->verticalScrollBarPolicy(), verticalScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        QCOMPARE(grid()->rowCount(), 2);
        // The sheet opens wholly inside the frame.
        auto *sub = qobject_cast<QMdiSubWindow *>(sheet->parentWidget());
        // The sheet's parent must be a subwindow placed in an MDI area; otherwise the next line
        // would have no area to ask.
        QVERIFY(sub && sub->mdiArea());
        // A subwindow's geometry is given in the coordinates of the viewport, its parent, so the
        // two rectangles can be compared directly.
        QVERIFY(sub->mdiArea()->viewport()->rect().contains(sub->geometry()));

        // 退出 closes without a question, whatever is pending.
        QVERIFY(click("cb_1"));
        QVERIFY(type(3, list.nameColumn, QStringLiteral("三号")));
        QVERIFY(click("cb_4"));
        driver::settle();
        QVERIFY(!sheet);
        QCOMPARE(desk->messages.count(), 0);
        // The two rows from the start: the typed third one went with the window.
        QCOMPARE(desk->rows(namesQuery(list)).size(), 2);
    }

    // Rows added and left empty are never written; a row typed into is, once.
    void untouchedAddedRowsAreNotWritten_data() { addListRows(); }
    void untouchedAddedRowsAreNotWritten()
    {
        QFETCH(QString, window);
        const List &list = listOf(window);
        QVERIFY(desk->given({insertNamed(list, QStringLiteral("一号"))}));
        QVERIFY(open(list));

        QVERIFY(click("cb_1"));
        QVERIFY(click("cb_1"));
        // One stored row and two added ones: the current row is the last one added.
        QCOMPARE(grid()->getRow(), 3);
        // The cursor stands in the first column shown.
        QCOMPARE(grid()->getColumnName(), QString::fromLatin1(list.firstColumn));
        QVERIFY(click("cb_3"));
        QCOMPARE(desk->messages.count(), 0);
        QCOMPARE(desk->rows(namesQuery(list)).size(), 1);

        // Row 2 is the first of the two blank rows; row 3 stays untouched through this save as
        // well.
        QVERIFY(type(2, list.nameColumn, QStringLiteral("二号")));
        QVERIFY(click("cb_3"));
        QCOMPARE(desk->messages.count(), 0);
        const QStringList stored = desk->rows(namesQuery(list));
        QCOMPARE(stored.size(), 2);
        QVERIFY(stored.last().endsWith(QStringLiteral("|二号")));
        // The table has two rows and the grid three: saving neither writes the blank row nor takes
        // it out of the grid.
        QCOMPARE(grid()->rowCount(), 3);
    }

    // An added row saved gets its key back: changing it later in the same window updates that row.
    void addedRowSavedThenChangedIsTheSameRow_data() { addListRows(); }
    void addedRowSavedThenChangedIsTheSameRow()
    {
        QFETCH(QString, window);
        const List &list = listOf(window);
        QVERIFY(open(list));
        QVERIFY(click("cb_1"));
        QVERIFY(type(1, list.nameColumn, QStringLiteral("中心库")));
        QVERIFY(click("cb_3"));
        const QStringList first = desk->rows(namesQuery(list));
        QCOMPARE(first.size(), 1);
        // The key is made by the database at the insert, so it can be in the buffer only if the
        // save brought it back. Without it the next change could not be tied to the stored row.
        const std::optional<qint64> key = grid()->store().itemKey(1, QStringLiteral("u_id"));
        QVERIFY(key);
        QCOMPARE(first.first(), QStringLiteral("%1|中心库").arg(*key));

        QVERIFY(type(1, list.nameColumn, QStringLiteral("东区库")));
        QVERIFY(click("cb_3"));
        QCOMPARE(desk->messages.count(), 0);
        // Still one row and still the same key: a second insert would give two rows, a delete and
        // insert another key.
        QCOMPARE(desk->rows(namesQuery(list)), QStringList{QStringLiteral("%1|东区库").arg(*key)});
        // Nothing is pending any more: a third save writes nothing.
        const auto swept = faults::sweep(desk->t(), [&] { click("cb_3"); }, [](const QString &) { return true; });
        // The sweep counts the statements the click sends. No save is expected to fail here, so
        // the check given to it accepts everything.
        QCOMPARE(swept.statements, 0);
    }

    // 删除 asks first, even in an empty grid; the row leaves the grid at once and the table only
    // with the next save.
    void removalWaitsForTheSave()
    {
        // The first part runs on an empty grid, to show that the question comes even with no row
        // to remove.
        const List &list = kLists[0];
        QVERIFY(open(list));
        desk->messages.answer(1);
        QVERIFY(click("cb_2"));
        QCOMPARE(desk->messages.count(), 1);
        QCOMPARE(desk->messages.last().title, QStringLiteral("询问:"));
        QCOMPARE(desk->messages.last().text, kDeleteQuestion);
        QCOMPARE(desk->messages.last().icon, msg::Icon::Question);
        QCOMPARE(desk->messages.last().buttons, msg::Buttons::YesNo);
        // Button 2 is the "no", so a hasty Enter keeps the row.
        QCOMPARE(desk->messages.last().defaultButton, 2);
        driver::closeWorkWindows();

        QVERIFY(desk->given({insertNamed(list, QStringLiteral("一号")), insertNamed(list, QStringLiteral("二号"))}));
        const QStringList both = desk->rows(namesQuery(list));
        QVERIFY(open(list));
        // Answer 2 declines and leaves both rows; answer 1 below confirms.
        desk->messages.answer(2);
        QVERIFY(click("cb_2"));
        QCOMPARE(grid()->rowCount(), 2);
        // Without a click the first row goes.
        desk->messages.answer(1);
        QVERIFY(click("cb_2"));
        QCOMPARE(grid()->rowCount(), 1);
        QCOMPARE(grid()->store().itemString(1, QStringLiteral("ckmc")), QStringLiteral("二号"));
        // The removal has reached the grid only: another PC still reads both rows, keys included.
        QCOMPARE(desk->rows(namesQuery(list)), both);
        // Closed unsaved, the row is still there at the next opening.
        QVERIFY(click("cb_4"));
        driver::settle();
        QVERIFY(open(list));
        QCOMPARE(grid()->rowCount(), 2);
        desk->messages.answer(1);
        QVERIFY(click("cb_2"));
        QVERIFY(click("cb_3"));
        // The confirmed removal is now saved, and the remaining row keeps its old key.
        QCOMPARE(desk->rows(namesQuery(list)), QStringList{both.last()});
    }

    // A row another PC deleted meanwhile fails the save: nothing is written, every change stays
    // pending, and the next save tries them all again.
    void rowDeletedElsewhereFailsTheSave_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("removed");  // the gone row was removed here; otherwise changed
        QTest::newRow("warehouse changed") << names::w_kfcksz << false;
        QTest::newRow("supplier removed") << names::w_kfghssz << true;
        QTest::newRow("department changed") << names::w_kfllbmsz << false;
    }
    void rowDeletedElsewhereFailsTheSave()
    {
        QFETCH(QString, window);
        QFETCH(bool, removed);
        const List &list = listOf(window);
        QVERIFY(desk->given({insertNamed(list, QStringLiteral("一号")), insertNamed(list, QStringLiteral("二号"))}));
        QVERIFY(open(list));
        // Three changes become pending: a new row 3, a changed row 2, and row 1 changed or removed
        // below. Only the one on row 1 is bound to fail, so the others show whether the save is
        // all or nothing.
        QVERIFY(click("cb_1"));
        QVERIFY(type(3, list.nameColumn, QStringLiteral("三号")));
        QVERIFY(type(2, list.nameColumn, QStringLiteral("二号改")));
        // 删除 takes the current row, and the adding and typing above have moved it away from row 1.
        grid()->setRow(1);
        if (removed) {
            desk->messages.answer(1);
            QVERIFY(click("cb_2"));
        } else {
            QVERIFY(type(1, list.nameColumn, QStringLiteral("一号改")));
        }
        // The table still has the old name here, since the changes in the grid are unsaved, so the
        // row can be found by it.
        QVERIFY(desk->otherPc(QStringLiteral("DELETE FROM %1 WHERE %2 = '一号'").arg(QLatin1String(list.table), QLatin1String(list.nameColumn))));
        // Read after the other PC's delete: just the unchanged 二号 is left, and each failed save
        // must leave exactly that.
        const QStringList before = desk->rows(namesQuery(list));
        // Drops the delete question of the removed case, so that the count below equals the number
        // of attempts.
        desk->messages.clear();

        // The second attempt shows that the first failure did not mark any change as written: it
        // must fail in the same way with the same counts.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QVERIFY(click("cb_3"));
            QCOMPARE(desk->messages.count(), attempt);
            QCOMPARE(desk->messages.last().title, QStringLiteral("错误："));
            QCOMPARE(desk->messages.last().icon, msg::Icon::Information);
            QVERIFY2(desk->messages.last().text.startsWith(kSaveFailed + QLatin1Char('\n')), qPrintable(desk->messages.last().text));
            QVERIFY(!desk->t().inTransaction());
            QCOMPARE(desk->rows(namesQuery(list)), before);
            QCOMPARE(grid()->store().deletedCount(), removed ? 1 : 0);
            // New rows count as modified. With row 1 changed these are rows 1, 2 and 3; with row 1
            // removed it counts as deleted instead, leaving 2.
            QCOMPARE(grid()->store().modifiedCount(), removed ? 2 : 3);
        }
    }

    // A fault at any statement of a save, or at its commit, leaves the table as it was and the
    // grid's changes pending; then the save goes through.
    void faultAnywhereKeepsTheChanges()
    {
        const List &list = kLists[1];
        QVERIFY(desk->given({insertNamed(list, QStringLiteral("甲")), insertNamed(list, QStringLiteral("乙"))}));
        QVERIFY(open(list));
        QVERIFY(type(1, "lxr", QStringLiteral("张三")));
        grid()->setRow(2);
        desk->messages.answer(1);
        QVERIFY(click("cb_2"));
        QVERIFY(click("cb_1"));
        // With 乙 removed one row is left, so the added row is row 2 again.
        QVERIFY(type(2, "mc", QStringLiteral("丙")));
        // The apostrophe must reach the table as typed, and not end the text in the statement.
        QVERIFY(type(2, "bz", QStringLiteral("O'Neil")));

        const auto swept = faults::sweep(
            desk->t(), [&] { click("cb_3"); },
            [&](const QString &where) {
                const msg::Box box = desk->messages.last();
                // qVerify() is called directly because the QVERIFY macro leaves with a plain
                // return, which a lambda returning bool cannot have. The pending changes are one
                // removal (乙) and two modified rows (甲 and the new 丙).
                return QTest::qVerify(box.title == QStringLiteral("错误：") && box.text.startsWith(kSaveFailed), "save failed",
                                      qPrintable(where + QStringLiteral(": ") + box.text), __FILE__, __LINE__)
                    && QTest::qVerify(grid()->store().deletedCount() == 1 && grid()->store().modifiedCount() == 2,
                                      "changes pending", qPrintable(where), __FILE__, __LINE__);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        // One delete for 乙, one update for 甲 and one insert for 丙; the commit is not in this
        // count.
        QCOMPARE(swept.statements, 3);
        // Cells that were not typed into are stored as NULL, not as empty text: 甲 has no bz and 丙
        // no lxr.
        QCOMPARE(desk->rows(QStringLiteral("SELECT mc, lxr, bz FROM jd_kfghsb ORDER BY u_id")),
                 (QStringList{"甲|张三|NULL", "丙|NULL|O'Neil"}));
    }

    // Input stops at the column's width in GBK bytes.
    void inputStopsAtTheColumnWidth_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // A Chinese character takes two bytes in GBK, so 20 of them are 40 bytes, more than any
        // column tested with them keeps: 13 characters are 26 bytes, 18 are 36 and 8 are 16.
        const QString wide(20, QChar(0x5E93));  // 库
        QTest::newRow("warehouse name: 13") << names::w_kfcksz << "ckmc" << wide << wide.left(13);
        // ASCII takes one byte each: of 11 characters typed, 10 stay.
        QTest::newRow("warehouse number: 10 bytes") << names::w_kfcksz << "bh" << "A123456789X" << "A123456789";
        QTest::newRow("supplier name: 18") << names::w_kfghssz << "mc" << wide << wide.left(18);
        // 30 characters would be 60 bytes; the 25 that stay fill the 50.
        QTest::newRow("supplier note: 50 bytes") << names::w_kfghssz << "bz" << QString(30, QChar(0x5907)) << QString(25, QChar(0x5907));
        QTest::newRow("department name: 18") << names::w_kfllbmsz << "mc" << wide << wide.left(18);
        QTest::newRow("person responsible: 8") << names::w_kfllbmsz << "fzr" << wide << wide.left(8);
    }
    void inputStopsAtTheColumnWidth()
    {
        QFETCH(QString, window);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QVERIFY(open(listOf(window)));
        QVERIFY(click("cb_1"));
        QVERIFY(type(1, qPrintable(column), typed));
        QVERIFY(click("cb_3"));
        // Checked in the buffer and then in the table, so text cut only on its way to the database
        // would be noticed. The table holds just the row saved here, hence the query without a
        // condition.
        QCOMPARE(grid()->store().itemString(1, column), kept);
        QCOMPARE(desk->database.scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, QLatin1String(listOf(window).table))).toString(),
                 kept);
    }
};

QTEST_MAIN(TestStockCodeLists)
#include "tst_stock_goods_code_lists.moc"
