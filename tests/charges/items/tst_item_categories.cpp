/*
 * Drives the category window w_xflbsz through its buttons and cells and checks what it shows, asks
 * and stores. Each test seeds a Fixture, registers a script for the window and then calls
 * openByName(). The script acts on the window and copies what it sees into locals, which are
 * compared once openByName() returns, so it has to be registered before the open. Stored rows are
 * read back over a second connection and therefore show committed data. A QVERIFY that fails
 * inside a script returns from that lambda, not from the test, whose own comparisons still run.
 */
#include "charges/items/names.h"
#include "items_fixture.h"
#include "platform/dw_preview.h"
#include "printing/preview/names.h"
#include "uikit/uo_flat_button.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

using driver::child;
using driver::click;
using items_test::Fixture;
using items_test::itemFacts;
using frame_drive::typeInCell;

namespace {

// The order matters: savedCategories() sorts by u_id and is compared with this list as it stands,
// and the tests address the rows as 1 to 3 in this order.
const QStringList kCategories{QStringLiteral("01|酒水"), QStringLiteral("02|饮料"), QStringLiteral("03|香烟")};

dw::DataWindow *grid(QWidget &window)
{
    return child<dw::DataWindow>(window, QStringLiteral("dw_1"));
}

// Reads the store rather than the view, so edits and added rows count before any save. Rows are
// numbered from 1, hence the inclusive limit; an empty list gives an empty result.
QStringList column(dw::DataWindow *list, const QString &name)
{
    QStringList values;
    for (int row = 1; row <= list->rowCount(); ++row)
        values << list->store().itemString(row, name);
    return values;
}

// The list counts rows and columns from 1 and the Qt model from 0, so both indexes drop by one:
// row 2 is model row 1. A cell without a background yields an invalid colour, named #000000, which
// cannot pass for the expected white.
QColor numberCellColour(dw::DataWindow *list, int row)
{
    return list->grid()->model()->index(row - 1, list->store().columnNumber(QStringLiteral("bh")) - 1).data(Qt::BackgroundRole).value<QColor>();
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name plus _data supplies. Every
// test builds its own Fixture, so recorded messages and scripts do not carry over.
class TestItemCategories : public QObject {
    Q_OBJECT
private slots:
    void opensEveryCategoryAndAddsRows()
    {
        Fixture f(kCategories);
        REQUIRE_FIXTURE(f);
        QString title;
        QStringList buttons, headings, names, colours;
        int hiddenFlatButtons = 0;
        QString columnAtOpen, columnAfterAdd;
        int rowsAfterAdd = 0, currentAfterAdd = 0;
        f.script.on(names::w_xflbsz, [&](ResponseWindow &window) {
            title = window.windowTitle();
            for (const char *name : {"cb_1", "cb_2", "cb_3", "cb_4", "cb_5"})
                buttons << child<QPushButton>(window, name)->text();
            // isVisibleTo() asks whether the button would show if the window did, so the count is
            // right even while the window is not on screen.
            for (const char *name : {"uo_1", "uo_2", "uo_3", "uo_4", "uo_5"})
                hiddenFlatButtons += child<uo_flat_button>(window, name)->isVisibleTo(&window) ? 0 : 1;
            dw::DataWindow *list = grid(window);
            QTableView *view = list->grid();
            for (int c = 0; c < view->model()->columnCount(); ++c)
                if (!view->isColumnHidden(c))
                    headings << view->model()->headerData(c, Qt::Horizontal).toString();
            names = column(list, QStringLiteral("xmlb"));
            // Has to be read before setRow() and the add below, which may move the current cell.
            columnAtOpen = list->getColumnName();

            // Row 2 is made current so that the highlight has a plain row on either side to be
            // compared with.
            list->setRow(2);
            for (int row = 1; row <= 3; ++row)
                colours << numberCellColour(list, row).name();
            click(window, "cb_1");
            rowsAfterAdd = list->rowCount();
            currentAfterAdd = list->getRow();
            columnAfterAdd = list->getColumnName();
        });
        windows::openByName(names::w_xflbsz);
        QCOMPARE(title, QStringLiteral("消费类别设置"));
        QCOMPARE(buttons, (QStringList{"新增", "删除", "保存", "打印", "退出"}));
        QCOMPARE(hiddenFlatButtons, 5);
        QCOMPARE(headings, (QStringList{"编号", "消费类别"}));
        QCOMPARE(names, (QStringList{"酒水", "饮料", "香烟"}));
        QCOMPARE(columnAtOpen, QStringLiteral("xmlb"));
        // The highlight 160, 200, 240 is #a0c8f0 in hex; rows 1 and 3 stay white.
        QCOMPARE(colours, (QStringList{"#ffffff", QColor(160, 200, 240).name(), "#ffffff"}));
        QCOMPARE(rowsAfterAdd, 4);
        QCOMPARE(currentAfterAdd, 4);
        QCOMPARE(columnAfterAdd, QStringLiteral("xmlb"));
        // Closing drops the added row without a question.
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(f.savedCategories(), kCategories);
    }

    void deleteAsksByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::newRow("yes") << "饮料" << 1 << "确认删除饮料的记录吗?";
        QTest::newRow("no") << "饮料" << 2 << "确认删除饮料的记录吗?";
        // The stored name keeps its blanks while the question shows it trimmed; the last row
        // expects a wording of its own because there is no name to quote.
        QTest::newRow("blanks around the name") << " 饮料 " << 1 << "确认删除饮料的记录吗?";
        QTest::newRow("no name") << "" << 1 << "确认删除该记录吗?";
    }
    void deleteAsksByName()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QString, question);
        Fixture f({QStringLiteral("01|酒水"), QStringLiteral("02|") + name});
        REQUIRE_FIXTURE(f);
        QStringList left;
        f.script.on(names::w_xflbsz, [&](ResponseWindow &window) {
            // The delete button works on the current row, so row 2, which carries the name under
            // test, is selected first.
            grid(window)->setRow(2);
            // The answer is set before the click because the question comes up and is answered
            // while the click is being handled.
            f.recorder.answer(answer);
            click(window, "cb_2");
            // The delete is saved too, so the final check covers the database as well as the grid.
            // After answer 2 the save has nothing to write and both rows remain.
            click(window, "cb_3");
            left = column(grid(window), QStringLiteral("bh"));
        });
        windows::openByName(names::w_xflbsz);
        QCOMPARE(f.recorder.count(), 1);
        const msg::Box box = f.recorder.last();
        QCOMPARE(box.title, QStringLiteral("询问:"));
        QCOMPARE(box.text, question);
        QCOMPARE(box.icon, msg::Icon::Question);
        QCOMPARE(box.buttons, msg::Buttons::YesNo);
        // Button 2 is No, so accepting the default keeps the row.
        QCOMPARE(box.defaultButton, 2);
        const QStringList expected = answer == 1 ? QStringList{"01"} : QStringList{"01", "02"};
        QCOMPARE(left, expected);
        QCOMPARE(f.savedCategories().size(), expected.size());
    }

    // With no categories there is no current row to delete, so the click must end without a
    // question; no answer is prepared for one.
    void deleteInAnEmptyGridAsksNothing()
    {
        Fixture f;
        REQUIRE_FIXTURE(f);
        f.script.on(names::w_xflbsz, [](ResponseWindow &window) { click(window, "cb_2"); });
        windows::openByName(names::w_xflbsz);
        QCOMPARE(f.recorder.count(), 0);
    }

    // A row added and left empty is not written; a row with any value is (what was not typed
    // stays null), and a renamed or deleted category leaves the items' names alone. Saving shows
    // nothing.
    void saveWritesRowsWithValues()
    {
        Fixture f(kCategories, {itemFacts(QStringLiteral("饮料"), QStringLiteral("可乐"), QStringLiteral("kl")),
                                itemFacts(QStringLiteral("香烟"), QStringLiteral("中华"), QStringLiteral("zh"))});
        REQUIRE_FIXTURE(f);
        const QStringList items = f.savedItems();
        f.script.on(names::w_xflbsz, [&](ResponseWindow &window) {
            // The two adds make rows 4 and 5 and the third makes row 6. Row 4 stays empty and is
            // skipped by the save, row 5 gets just a number and row 6 just a name.
            dw::DataWindow *list = grid(window);
            click(window, "cb_1");
            click(window, "cb_1");
            QVERIFY(typeInCell(list, 5, QStringLiteral("bh"), QStringLiteral("05")));
            click(window, "cb_1");
            QVERIFY(typeInCell(list, 6, QStringLiteral("xmlb"), QStringLiteral("小吃")));
            QVERIFY(typeInCell(list, 2, QStringLiteral("xmlb"), QStringLiteral("软饮料")));
            // Deleting row 3 comes after the typing because it moves the rows below it up by one,
            // which would make the row numbers used above wrong.
            list->setRow(3);
            f.recorder.answer(1);
            click(window, "cb_2");
            // Drops the delete question from the record, so that the count of 0 at the end speaks
            // for the save.
            f.recorder.clear();
            click(window, "cb_3");
        });
        windows::openByName(names::w_xflbsz);
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(f.savedCategories(), (QStringList{"01|酒水", "02|软饮料", "05|NULL", "NULL|小吃"}));
        QCOMPARE(f.savedItems(), items);
    }

    void inputIsLimitedToTheColumnWidths_data()
    {
        QTest::addColumn<QString>("columnName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("number 10 bytes") << "bh" << "12345678901" << "1234567890";
        // These characters count two bytes each: 19 of them make 38 bytes, and the 36 that fit
        // hold 18.
        QTest::newRow("name 36 bytes") << "xmlb" << QString(19, QChar(0x9152)) << QString(18, QChar(0x9152));
    }
    void inputIsLimitedToTheColumnWidths()
    {
        QFETCH(QString, columnName);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Fixture f;
        REQUIRE_FIXTURE(f);
        f.script.on(names::w_xflbsz, [&](ResponseWindow &window) {
            // The database starts empty, so a row has to be added before there is a cell to type
            // in.
            click(window, "cb_1");
            QVERIFY(typeInCell(grid(window), 1, columnName, typed));
            click(window, "cb_3");
        });
        windows::openByName(names::w_xflbsz);
        QCOMPARE(f.recorder.count(), 0);
        // The column that was not typed in is stored as null, so the number case reads back as
        // 1234567890|NULL.
        QCOMPARE(f.savedCategories(), QStringList{columnName == QLatin1String("bh") ? kept + "|NULL" : "NULL|" + kept});
    }

    // One save writes every change or none: the rename of a row another PC deleted fails it,
    // and the grid keeps the edits.
    void saveIsAllOrNothing()
    {
        Fixture f(kCategories);
        REQUIRE_FIXTURE(f);
        QStringList shown;
        int removed = -1;
        f.script.on(names::w_xflbsz, [&](ResponseWindow &window) {
            dw::DataWindow *list = grid(window);
            list->setRow(1);
            f.recorder.answer(1);
            // With row 1 gone, 饮料 is row 1 and 香烟 row 2, and the added row becomes row 3. The
            // edits below use these new numbers.
            click(window, "cb_2");
            click(window, "cb_1");
            QVERIFY(typeInCell(list, 3, QStringLiteral("xmlb"), QStringLiteral("小吃")));
            QVERIFY(typeInCell(list, 2, QStringLiteral("xmlb"), QStringLiteral("烟草")));
            // Runs after the grid has loaded, so the grid still holds category 03 as its row 2 and
            // its rename finds no row to update.
            QVERIFY(f.otherPc(QStringLiteral("DELETE FROM u_xmlb WHERE bh = '03'")));
            f.recorder.clear();
            click(window, "cb_3");
            shown = column(list, QStringLiteral("xmlb"));
            removed = list->store().deletedCount();
        });
        windows::openByName(names::w_xflbsz);
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误："));
        QVERIFY(f.recorder.last().text.startsWith(QStringLiteral("保存数据不成功!\n")));
        // 01 is still there although the grid deleted it, and 小吃 is absent, so the delete and the
        // insert were undone along with the failed rename. 03 is missing because of the other PC.
        QCOMPARE(f.savedCategories(), (QStringList{"01|酒水", "02|饮料"}));
        QCOMPARE(shown, (QStringList{"饮料", "烟草", "小吃"}));
        // The deleted row is still held in the store, so the delete remains pending after the
        // failed save.
        QCOMPARE(removed, 1);
    }

    // The preview shows the grid as it stands, the unsaved row included, and takes input while
    // the modal dialog stays open.
    void printShowsTheGridAsItStands()
    {
        Fixture f(kCategories);
        REQUIRE_FIXTURE(f);
        int previewRows = -1;
        QString lastName;
        bool previewClosedByItsButton = false;
        f.script.on(names::w_xflbsz, [&](ResponseWindow &window) {
            // The script shows the window itself and waits for it, since the input test below
            // depends on windows that are really on screen.
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            click(window, "cb_1");
            QVERIFY(typeInCell(grid(window), 4, QStringLiteral("xmlb"), QStringLiteral("小吃")));
            click(window, "cb_4");
            // A QPointer turns null when the preview is destroyed, which is how its closing is
            // detected below.
            QPointer<QWidget> preview = windows::find(names::w_print_preview);
            QVERIFY(preview);
            dw::DataStore &copy = child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store();
            previewRows = copy.rowCount();
            lastName = copy.itemString(4, QStringLiteral("xmlb"));

            QVERIFY(QTest::qWaitForWindowExposed(preview));
            auto *exit = child<QPushButton>(*preview, "cb_exit");
            // The click goes to the native window, where Qt applies modal blocking; sent straight
            // to the button it would get past that and prove nothing. The position is mapped to
            // the preview because a window click is relative to the window.
            QTest::mouseClick(preview->windowHandle(), Qt::LeftButton, {}, exit->mapTo(preview, exit->rect().center()));
            // Lets pending events run, so that a deferred destruction of the preview has happened
            // before the pointer is tested.
            driver::settle();
            previewClosedByItsButton = preview.isNull();
            if (preview)
                preview->close();
        });
        windows::openByName(names::w_xflbsz);
        driver::settle();
        QCOMPARE(previewRows, 4);
        QCOMPARE(lastName, QStringLiteral("小吃"));
        QVERIFY(previewClosedByItsButton);
        // Printing must not save: the fourth row was in the preview but does not reach the table.
        QCOMPARE(f.savedCategories(), kCategories);
    }
};

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestItemCategories)
#include "tst_item_categories.moc"
