/*
 * Drives the w_xfxmsz window through its own buttons and cells, then checks three places: the rows
 * the list shows, the messages the recorder caught and the rows saved in u_xfxmb. A ListFixture
 * fills the tables first and opens the window after. Edits and deletions gather in the list's
 * store until cb_6 is clicked, which is why tests look at the database on both sides of that
 * click. The entry form is driven by a handler that has to be registered before the click that
 * opens the form.
 */
#include "charges/items/names.h"
#include "items_fixture.h"
#include "platform/dw_preview.h"
#include "printing/preview/names.h"
#include "uikit/uo_flat_button.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using driver::child;
using driver::click;
using items_test::Fixture;
using items_test::itemFacts;
using frame_drive::typeInCell;

namespace {

// Stored in this order (u_id 1 to 4).
const QStringList kItems{itemFacts(QStringLiteral("香烟"), QStringLiteral("中华"), QStringLiteral("zh"), QStringLiteral("45.00")),
                         itemFacts(QStringLiteral("酒水"), QStringLiteral("茅台"), QStringLiteral("mt"), QStringLiteral("5.00")),
                         itemFacts(QStringLiteral("饮料"), QStringLiteral("可乐"), QStringLiteral("kl"), QStringLiteral("3.50")),
                         itemFacts(QStringLiteral("酒水"), QStringLiteral("五粮液"), QStringLiteral("wly"), QStringLiteral("8.80"))};

// The items list open over the fixture's rows.
struct ListFixture : Fixture {
    // Turns null once the window object is deleted, so the destructor can cope with a test that
    // already left through cb_5.
    QPointer<SheetWindow> window;

    // The base class runs first, so the category and the items are stored before the window opens
    // and reads them. With a base that is not ready the window stays null, and ready ends up true
    // only if both steps worked.
    explicit ListFixture(const QStringList &items = kItems) : Fixture({QStringLiteral("1|酒水")}, items)
    {
        if (ready)
            window = windows::openByName(names::w_xfxmsz);
        ready = ready && window;
    }
    ~ListFixture()
    {
        if (window)
            window->close();
        // Called in the body because the base part, with its database and recorder, is destroyed
        // only after this destructor has finished.
        driver::settle();
    }

    // Dereferences window, so it and the helpers built on it may be used only while the window is
    // open.
    dw::DataWindow *list() const { return child<dw::DataWindow>(*window, QStringLiteral("dw_1")); }
    QString cell(int row, const QString &column) const { return list()->store().itemString(row, column); }
    QStringList names() const
    {
        QStringList result;
        // Rows of the store count from 1, hence the loop up to and including rowCount().
        for (int row = 1; row <= list()->rowCount(); ++row)
            result << cell(row, QStringLiteral("xmmc"));
        return result;
    }
    // Turns the 0-based index into a 1-based row: 茅台 at index 0 gives 1. A name not in the list
    // gives -1 + 1 = 0, which tests use as "not there"; with equal names the first row wins.
    int rowOf(const QString &name) const { return int(names().indexOf(name)) + 1; }
    // 删除 on the item, answering the question.
    void remove(const QString &name, int answer)
    {
        // The order matters: cb_2 acts on the current row, and the answer has to be waiting before
        // the click that raises the question.
        list()->setRow(rowOf(name));
        recorder.answer(answer);
        click(*window, "cb_2");
    }
};

} // namespace

class TestItemsList : public QObject {
    Q_OBJECT
private slots:
    void opensEveryItemByCategory()
    {
        ListFixture f;
        REQUIRE_FIXTURE(f);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("商品项目设置"));
        QStringList buttons;
        // Listed in the order of the captions compared below, which is why cb_6 stands before
        // cb_3.
        for (const char *name : {"cb_1", "cb_2", "cb_6", "cb_3", "cb_4", "cb_5"}) {
            auto *button = child<QPushButton>(*f.window, name);
            // isVisibleTo asks whether the button would show if the window did, so the check does
            // not depend on the window being on screen.
            QVERIFY(button->isVisibleTo(f.window));
            buttons << button->text();
        }
        QCOMPARE(buttons, (QStringList{"新增", "删除", "保存", "打印", "类别", "退出"}));
        for (const char *name : {"uo_1", "uo_2", "uo_3", "uo_4", "uo_5"})
            QVERIFY(!child<uo_flat_button>(*f.window, name)->isVisibleTo(f.window));

        QTableView *view = f.list()->grid();
        QStringList headings;
        // Hidden columns are skipped, so the comparison covers the headings a user can see, in
        // model order.
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (!view->isColumnHidden(c))
                headings << view->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"项目类别", "消费项目名称", "助记符", "条形码", "规格", "销售单价一", "销售单价二",
                                        "销售单价三", "参与库存计算"}));
        // By category as text; within one category as stored.
        QCOMPARE(f.names(), (QStringList{"茅台", "五粮液", "中华", "可乐"}));
        // Category and mnemonic are not edited here.
        QVERIFY(!typeInCell(f.list(), 1, QStringLiteral("xmlb"), QStringLiteral("x")));
        QVERIFY(!typeInCell(f.list(), 1, QStringLiteral("jc"), QStringLiteral("x")));
        // The same helper succeeds on a column open to editing, so the two refusals above come
        // from the columns and not from the way of typing.
        QVERIFY(typeInCell(f.list(), 1, QStringLiteral("xmmc"), QStringLiteral("x")));
    }

    void deleteAsksAndSaveWrites_data()
    {
        QTest::addColumn<int>("answer");  // 1 Yes, 2 No
        QTest::addColumn<QString>("then");  // the button after: cb_6 保存 or cb_5 退出
        // Whether the item has left the database at the end; it leaves the list already on Yes.
        QTest::addColumn<bool>("gone");
        QTest::newRow("no, save") << 2 << "cb_6" << false;
        // Yes only marks the row as deleted; leaving without a save drops that mark, so the item
        // survives.
        QTest::newRow("yes, exit") << 1 << "cb_5" << false;
        QTest::newRow("yes, save") << 1 << "cb_6" << true;
    }
    void deleteAsksAndSaveWrites()
    {
        QFETCH(int, answer);
        QFETCH(QString, then);
        QFETCH(bool, gone);
        ListFixture f;
        REQUIRE_FIXTURE(f);
        f.remove(QStringLiteral("茅台"), answer);
        QCOMPARE(f.recorder.count(), 1);
        const msg::Box question = f.recorder.last();
        QCOMPARE(question.title, QStringLiteral("询问:"));
        QCOMPARE(question.text, QStringLiteral("确认删除茅台的记录吗?"));
        QCOMPARE(question.icon, msg::Icon::Question);
        QCOMPARE(question.buttons, msg::Buttons::YesNo);
        // Button 2 is No, so accepting the default deletes nothing.
        QCOMPARE(question.defaultButton, 2);
        // After Yes rowOf gives 0 and both sides are false; after No the row is still found and
        // both are true.
        QCOMPARE(f.rowOf(QStringLiteral("茅台")) > 0, answer == 2);
        QCOMPARE(f.savedItems().size(), 4);  // nothing before 保存

        // Forgets the question, so that the texts compared below come from the second button
        // alone. Leaving by cb_5 is expected to raise no message, even with a deletion pending.
        f.recorder.clear();
        click(*f.window, then);
        driver::settle();
        QCOMPARE(f.recorder.texts(), then == QLatin1String("cb_6") ? QStringList{"保存成功!"} : QStringList());
        QCOMPARE(f.savedItems().contains(kItems.at(1)), !gone);
        QCOMPARE(f.savedItems().size(), gone ? 3 : 4);
    }

    void deleteInAnEmptyListAsksNothing()
    {
        // An explicit empty list replaces the default kItems; the category is still stored.
        ListFixture f(QStringList{});
        REQUIRE_FIXTURE(f);
        click(*f.window, "cb_2");
        QCOMPARE(f.recorder.count(), 0);
        // Saving nothing still says so.
        click(*f.window, "cb_6");
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示:"));
        QCOMPARE(f.recorder.texts(), QStringList{"保存成功!"});
    }

    // One save writes every pending change or none; a failed save keeps them all.
    void saveIsAllOrNothing()
    {
        ListFixture f;
        REQUIRE_FIXTURE(f);
        // Leaves a deletion pending, and the three edits below add changes of two columns, so the
        // save has several statements to take back.
        f.remove(QStringLiteral("中华"), 1);
        QVERIFY(typeInCell(f.list(), f.rowOf(QStringLiteral("茅台")), QStringLiteral("xmmc"), QStringLiteral("飞天茅台")));
        QVERIFY(typeInCell(f.list(), f.rowOf(QStringLiteral("可乐")), QStringLiteral("jg2"), QStringLiteral("4.05")));
        QVERIFY(typeInCell(f.list(), f.rowOf(QStringLiteral("五粮液")), QStringLiteral("xmmc"), QStringLiteral("五粮春")));
        // Another PC removes 五粮液 meanwhile: its update finds no row, after the others ran.
        QVERIFY(f.otherPc(QStringLiteral("DELETE FROM u_xfxmb WHERE xmmc = '五粮液'")));
        // Taken after the other PC's deletion: three rows, with 中华 still among them because its
        // deletion is only pending.
        const QStringList before = f.savedItems();

        // The second round shows that the first failure left the changes pending. Had it marked
        // them as saved, this click would find nothing to write and report success.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            f.recorder.clear();
            click(*f.window, "cb_6");
            QCOMPARE(f.recorder.count(), 1);
            QCOMPARE(f.recorder.last().title, QStringLiteral("错误："));
            QVERIFY(f.recorder.last().text.startsWith(QStringLiteral("保存数据不成功!\n")));
            QCOMPARE(f.savedItems(), before);
            QCOMPARE(f.names(), (QStringList{"飞天茅台", "五粮春", "可乐"}));
            QCOMPARE(f.cell(3, QStringLiteral("jg2")), QStringLiteral("4.05"));
            // The deleted row of 中华 is still kept for the next save.
            QCOMPARE(f.list()->store().deletedCount(), 1);
        }
    }

    // Edits in place are written by u_id: a renamed item keeps its mnemonic, a cleared price is
    // 0, and a name cleared in the list is written as it stands, like any other edit.
    void editsAreSavedInPlace()
    {
        ListFixture f;
        REQUIRE_FIXTURE(f);
        QVERIFY(typeInCell(f.list(), f.rowOf(QStringLiteral("茅台")), QStringLiteral("xmmc"), QStringLiteral("飞天茅台")));
        QVERIFY(typeInCell(f.list(), f.rowOf(QStringLiteral("可乐")), QStringLiteral("jg2"), QStringLiteral("4.05")));
        QVERIFY(typeInCell(f.list(), f.rowOf(QStringLiteral("可乐")), QStringLiteral("jg3"), QString()));  // cleared: 0
        QVERIFY(typeInCell(f.list(), f.rowOf(QStringLiteral("中华")), QStringLiteral("txm"), QStringLiteral("6901028")));
        QVERIFY(typeInCell(f.list(), f.rowOf(QStringLiteral("五粮液")), QStringLiteral("xmmc"), QStringLiteral("  ")));
        click(*f.window, "cb_6");
        QCOMPARE(f.recorder.texts(), QStringList{"保存成功!"});
        // Looked up by the mnemonic because the name is now blank; TRIM accepts the blanks whether
        // or not they were stored.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_xfxmb WHERE jc = 'wly' AND TRIM(xmmc) = ''")).toInt(), 1);

        // Finds the row by the two blanks exactly as typed, then changes it once more, so a row
        // already saved must be savable again.
        QVERIFY(typeInCell(f.list(), f.rowOf(QStringLiteral("  ")), QStringLiteral("xmmc"), QStringLiteral("五粮春")));
        f.recorder.clear();
        click(*f.window, "cb_6");
        QCOMPARE(f.recorder.texts(), QStringList{"保存成功!"});
        // Rows come in stored order. The single price given to itemFacts stands in all three price
        // fields, so 3.50, 4.05, 0.00 for 可乐 shows that just the two edited prices moved.
        QCOMPARE(f.savedItems(), (QStringList{QStringLiteral("香烟|中华|zh|45.00|45.00|45.00||6901028|否"),
                                              QStringLiteral("酒水|飞天茅台|mt|5.00|5.00|5.00|||否"),
                                              QStringLiteral("饮料|可乐|kl|3.50|4.05|0.00|||否"),
                                              QStringLiteral("酒水|五粮春|wly|8.80|8.80|8.80|||否")}));
    }

    // The entry form's cancel (button or Esc) makes the list read its rows again, dropping what
    // was pending; its close box does not.
    void cancelOfTheEntryFormReadsTheListAgain_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("readAgain");
        QTest::newRow("取消") << "cb_4" << true;
        QTest::newRow("Esc") << "esc" << true;
        QTest::newRow("close box") << "close" << false;
    }
    void cancelOfTheEntryFormReadsTheListAgain()
    {
        QFETCH(QString, how);
        QFETCH(bool, readAgain);
        ListFixture f;
        REQUIRE_FIXTURE(f);
        f.remove(QStringLiteral("中华"), 1);
        QVERIFY(typeInCell(f.list(), f.rowOf(QStringLiteral("可乐")), QStringLiteral("xmmc"), QStringLiteral("百事可乐")));
        // Takes the text of a cell still being edited into the store, so the rename is pending
        // before the form opens.
        f.list()->acceptText();

        f.script.on(names::w_xfxmlr, [&](ResponseWindow &window) {
            // One item is stored first in all three cases, so a list that reads again can be told
            // from one that does not by 雪碧 as well.
            driver::type(child<QLineEdit>(window, "sle_spmc"), QStringLiteral("雪碧"));
            click(window, "cb_3");
            if (how == QLatin1String("cb_4")) {
                click(window, how);
            } else if (how == QLatin1String("esc")) {
                window.show();
                // Sent to an edit and not to the form itself: a key the edit does not handle
                // travels up to its parent, as with real typing.
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(child<QLineEdit>(window, "sle_gg"), &esc);
            } else {
                window.show();
                window.close();
            }
        });
        click(*f.window, "cb_1");
        QCOMPARE(f.script.opened(), QStringList{names::w_xfxmlr});
        // The four original items and 雪碧; 中华 counts because its deletion was not saved.
        QCOMPARE(f.savedItems().size(), 5);
        if (readAgain) {
            QCOMPARE(f.names(), (QStringList{"茅台", "五粮液", "雪碧", "中华", "可乐"}));
            // Neither count can be negative, so a sum of 0 means both are 0.
            QCOMPARE(f.list()->store().deletedCount() + f.list()->store().modifiedCount(), 0);
        } else {
            // 雪碧 is missing although it is stored, and the deletion and the rename are still
            // pending.
            QCOMPARE(f.names(), (QStringList{"茅台", "五粮液", "百事可乐"}));
        }
    }

    void printAndCategoriesOpenTheirWindows()
    {
        ListFixture f;
        REQUIRE_FIXTURE(f);
        QVERIFY(typeInCell(f.list(), 1, QStringLiteral("xmmc"), QStringLiteral("飞天茅台")));
        click(*f.window, "cb_3");
        QPointer<QWidget> preview = windows::find(names::w_print_preview);
        QVERIFY(preview);
        // The list as shown: the pending edit and the order.
        dw::DataStore &copy = child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store();
        QCOMPARE(copy.rowCount(), 4);
        QCOMPARE(copy.itemString(1, QStringLiteral("xmmc")), QStringLiteral("飞天茅台"));
        QCOMPARE(copy.itemString(4, QStringLiteral("xmmc")), QStringLiteral("可乐"));
        preview->close();
        // Printing shows the pending name but must not write it.
        QCOMPARE(f.savedItems(), kItems);

        click(*f.window, "cb_4");
        QCOMPARE(f.script.opened(), QStringList{names::w_xflbsz});
        QCOMPARE(f.names().first(), QStringLiteral("飞天茅台"));  // not read again
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestItemsList)
#include "tst_items_list.moc"
