/*
 * Drives the cash point settings window through its grid and buttons and checks both what it shows
 * and what reaches u_syd; the last test calls the cash_points readers directly, without a window.
 * Fixture stores the starting rows, commits them and opens the window, and its helpers address
 * cells by row number and column name. A typed value stays in its open editor until another cell
 * is edited or a button is clicked, and several tests rely on that. saved() reads through a second
 * connection, so it shows only what was committed.
 */
#include "app/all_windows.h"
#include "charges/cash_points/cash_points_data.h"
#include "charges/cash_points/names.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

using driver::child;
using driver::click;

namespace {

const QString kSundries = cash_points::kFrontDeskSundries;
const QString kSystemRow = QStringLiteral("该项为系统配置项,不能删除!");

// The database's own cash point ("000" 前台杂费), two warehouses, and the window open.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    QPointer<SheetWindow> window;
    // Stays false until the rows are committed and the window is open. REQUIRE_FIXTURE has to test
    // it before the grid helpers are used, since they dereference window.
    bool ready = false;

    // `points`: further rows "bh|syd|jgxh|ckck".
    explicit Fixture(const QStringList &points = {})
    {
        if (!database.isReady())
            return;
        Transaction &t = database.sqlca();
        // Warehouse 2 goes in before 1 on purpose of the list check:
        // salePriceAndWarehouseAreStoredAsChosen() expects 吧台仓库 first, so a list ordered by bh
        // would fail there. A statement that fails skips the ones after it.
        ready = t.execute(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES ('2', '吧台仓库')"))
                && t.execute(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES ('1', '总仓库')"));
        for (const QString &point : points) {
            const QStringList v = point.split(QLatin1Char('|'));
            ready = ready && t.execute(QStringLiteral("INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES (?, ?, ?, ?)"),
                                       {v.value(0), v.value(1), v.value(2), v.value(3)});
        }
        // Without the commit, the second connection in saved() would not see the starting rows.
        ready = ready && t.commit();
        registerAllWindows();
        window = windows::openByName(names::w_sysz);
        ready = ready && window;
    }
    ~Fixture()
    {
        // The pointer is null when a test has already closed the window. Closing and settling
        // happen in the destructor body, while the database and the recorder, being members, still
        // exist.
        if (window)
            window->close();
        driver::settle();
    }

    // Not to be called once the window is closed; opensSortedByNumberAsText() uses only the
    // recorder and saved() after that point.
    dw::DataWindow *grid() const { return child<dw::DataWindow>(*window, QStringLiteral("dw_1")); }
    QTableView *view() const { return grid()->grid(); }
    QString cell(int row, const QString &column) const { return grid()->store().itemString(row, column); }
    // Returns the row counted from 1, so 0 can stand for "not found". It compares the number
    // exactly as the store holds it, blanks included.
    int rowOf(const QString &number) const
    {
        for (int row = 1; row <= grid()->rowCount(); ++row)
            if (cell(row, QStringLiteral("bh")) == number)
                return row;
        return 0;
    }
    // Opens the cell's editor as a double click does (the cell left before takes what was typed).
    void edit(int row, const QString &column) const
    {
        // The store counts rows and columns from 1 and the Qt model from 0, so row 2 becomes model
        // row 1.
        const QModelIndex index = view()->model()->index(row - 1, grid()->store().columnNumber(column) - 1);
        view()->setCurrentIndex(index);
        view()->edit(index);
    }
    // The open editor (a closed one is hidden until it is deleted).
    QWidget *editor() const
    {
        // Editors are direct children of the viewport. Looking no deeper keeps a line edit nested
        // in a combo box from being taken for the cell's own editor.
        for (QWidget *w : view()->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
                return w;
        return nullptr;
    }
    // Types into the cell, replacing its text, and leaves the editor open (the value as typed).
    QLineEdit *type(int row, const QString &column, const QString &text) const
    {
        edit(row, column);
        auto *line = qobject_cast<QLineEdit *>(editor());
        // Null when the cell opened something other than a line edit, which is why the tests wrap
        // the call in QVERIFY.
        if (!line)
            return nullptr;
        line->clear();
        driver::type(line, text);
        return line;
    }
    // Picks an item of the cell's drop-down list.
    QComboBox *choose(int row, const QString &column, const QString &item) const
    {
        // With an empty item the list is opened and nothing is picked, so a test can read the
        // choices or leave the cell untouched. Use the returned box before editing another cell,
        // as that closes it.
        edit(row, column);
        auto *combo = qobject_cast<QComboBox *>(editor());
        if (combo && !item.isEmpty())
            driver::choose(combo, item);
        return combo;
    }
    // What another PC reads: "bh|syd|jgxh|ckck" of every point by number.
    QStringList saved() const
    {
        Transaction other(QStringLiteral("reader"));
        // A failed connection comes back as a text of its own, so a comparison with expected rows
        // fails visibly instead of looking like an empty table. NULL columns read as empty fields,
        // as in "8|商场 ||".
        if (!other.connect(database.connectionSpec()))
            return {QStringLiteral("not connected")};
        QStringList rows;
        for (const Row &row : other.select(QStringLiteral("SELECT bh, syd, jgxh, ckck FROM u_syd ORDER BY bh")))
            rows << QStringList{row.text(QStringLiteral("bh")), row.text(QStringLiteral("syd")), row.text(QStringLiteral("jgxh")),
                                row.text(QStringLiteral("ckck"))}
                        .join(QLatin1Char('|'));
        return rows;
    }
};

// A macro, because QVERIFY2 returns from the function it is written in, which must be the test
// itself. The database is checked first: without one, ready is false as well and would be reported
// as a failed fixture.
#define REQUIRE_FIXTURE(f)                                            \
    do {                                                              \
        REQUIRE_DATABASE((f).database);                               \
        QVERIFY2((f).ready, qPrintable((f).database.sqlca().sqlerrtext)); \
    } while (false)

QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

class TestCashPoints : public QObject {
    Q_OBJECT

private slots:
    void opensSortedByNumberAsText();
    void inputIsLimitedToTheColumnWidths_data();
    void inputIsLimitedToTheColumnWidths();
    void systemRowIsNeverDeleted_data();
    void systemRowIsNeverDeleted();
    void salePriceAndWarehouseAreStoredAsChosen();
    void duplicateNamesAreRefused();
    void readerFindsPointsByTrimmedName();
};

void TestCashPoints::opensSortedByNumberAsText()
{
    // 9 is inserted before 10, so neither insertion order nor numeric order gives the 000, 10, 9
    // expected below: as text, "10" sorts before "9" because '1' is less than '9'.
    Fixture f({QStringLiteral("9|酒吧|1|吧台仓库"), QStringLiteral("10|商场|3|总仓库")});
    REQUIRE_FIXTURE(f);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("收银点设置"));
    QCOMPARE(child<QPushButton>(*f.window, "cb_1")->text(), QStringLiteral("新增(&A)"));
    QCOMPARE(child<QPushButton>(*f.window, "cb_2")->text(), QStringLiteral("删除(&D)"));
    QCOMPARE(child<QPushButton>(*f.window, "cb_3")->text(), QStringLiteral("保存(&S)"));
    QCOMPARE(child<QPushButton>(*f.window, "cb_4")->text(), QStringLiteral("退出(&E)"));
    QCOMPARE(child<QLabel>(*f.window, "st_1")->text(), QStringLiteral("注:配置前台杂费收银点指配置总台杂费入帐时销售价和出库仓库"));
    QCOMPARE(child<QLabel>(*f.window, "st_2")->text(), QStringLiteral("本系统前台杂费入帐和客人消费收银可与库存管理结合起来运用"));
    QStringList headings;
    for (int c = 0; c < f.view()->model()->columnCount(); ++c)
        if (!f.view()->isColumnHidden(c))
            headings << f.view()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings, (QStringList{"编号", "收银点名称", "采用销售价", "出库仓库"}));

    QCOMPARE(f.grid()->rowCount(), 3);
    QCOMPARE((QStringList{f.cell(1, "bh"), f.cell(2, "bh"), f.cell(3, "bh")}), (QStringList{"000", "10", "9"}));
    QCOMPARE(f.grid()->getColumnName(), QStringLiteral("bh"));
    // Model indexes count from 0: this is the third row, number 9, in the jgxh column. The store
    // holds 1 and the view shows the price's name.
    QCOMPARE(f.view()->model()->index(2, 2).data().toString(), QStringLiteral("销售价一"));

    // 新增 appends an empty row and makes it current; 退出 closes without a question.
    click(*f.window, "cb_1");
    QCOMPARE(f.grid()->rowCount(), 4);
    QCOMPARE(f.grid()->getRow(), 4);
    QCOMPARE(f.cell(4, "bh"), QString());
    click(*f.window, "cb_4");
    driver::settle();
    // The window is gone, not just hidden. The three stored rows below show that the appended row
    // was dropped with it.
    QVERIFY(!f.window);
    QCOMPARE(f.recorder.count(), 0);
    QCOMPARE(f.saved().size(), 3);
}

void TestCashPoints::inputIsLimitedToTheColumnWidths_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("number 10 bytes") << "bh" << "12345678901" << "1234567890";
    // Each of these characters takes two bytes in GBK, so 18 fill the 36 bytes and the 19th is cut
    // off. The limit is on bytes, not on characters.
    QTest::newRow("name 36 bytes") << "syd" << QString(19, QChar(0x4E2D)) << QString(18, QChar(0x4E2D));
}

void TestCashPoints::inputIsLimitedToTheColumnWidths()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Fixture f;
    REQUIRE_FIXTURE(f);
    click(*f.window, "cb_1");
    QVERIFY(f.type(2, column, typed));
    // The editor is still open here, so saving has to take over its text first. Row 2 is the new
    // one, as the fixture starts with the system row alone.
    click(*f.window, "cb_3");
    QCOMPARE(f.recorder.count(), 0);
    QCOMPARE(f.cell(2, column), kept);
    QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_syd WHERE %1 = ?").arg(column), {kept}).toInt(), 1);
}

void TestCashPoints::systemRowIsNeverDeleted_data()
{
    QTest::addColumn<QString>("number");   // of the row to delete, as stored ("" for a new row)
    QTest::addColumn<QString>("typed");    // typed over it first (none: left as it is)
    QTest::addColumn<bool>("deleted");

    QTest::newRow("the system row") << "000" << QString() << false;
    // The number as typed decides, not the stored one: 000 overtyped with 001 can be deleted,
    // while 5 overtyped with 000 cannot.
    QTest::newRow("renumbered away, unsaved") << "000" << "001" << true;
    QTest::newRow("renumbered to it, unsaved") << "5" << "000" << false;
    QTest::newRow("typed with blanks around") << "5" << " 000 " << false;
    QTest::newRow("another row") << "5" << QString() << true;
    QTest::newRow("a new row numbered 000") << "" << "000" << false;
    QTest::newRow("a new row without a number") << "" << QString() << true;
}

void TestCashPoints::systemRowIsNeverDeleted()
{
    QFETCH(QString, number);
    QFETCH(QString, typed);
    QFETCH(bool, deleted);
    Fixture f({QStringLiteral("5|酒吧|2|吧台仓库")});
    REQUIRE_FIXTURE(f);
    // Gives 0 for the new-row cases, since no stored row has an empty number; the row is then
    // taken from the grid after it has been added.
    int row = f.rowOf(number);
    if (number.isEmpty()) {
        click(*f.window, "cb_1");
        row = f.grid()->getRow();
        // Gives the row some content while its number stays empty, so the deletion is tried on a
        // row that was really filled in.
        if (typed.isEmpty())
            QVERIFY(f.type(row, QStringLiteral("syd"), QStringLiteral("商场")));
    }
    QVERIFY(row > 0);
    if (!typed.isEmpty())
        QVERIFY(f.type(row, QStringLiteral("bh"), typed));  // the editor stays open: the value as typed
    else
        f.grid()->setRow(row);
    const int rows = f.grid()->rowCount();

    f.recorder.answer(1);
    click(*f.window, "cb_2");
    QCOMPARE(f.recorder.boxes().first().text, QStringLiteral("你确实想删除吗!"));
    // The question comes first in every case. A deletable row therefore causes one box, and the
    // system row two: the question, answered with 1, and then the refusal.
    QCOMPARE(f.recorder.count(), deleted ? 1 : 2);
    if (!deleted) {
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(f.recorder.last().text, kSystemRow);
    }
    QCOMPARE(f.grid()->rowCount(), deleted ? rows - 1 : rows);

    // Saved: the table follows the list.
    f.recorder.clear();
    click(*f.window, "cb_3");
    QCOMPARE(f.recorder.count(), 0);
    const bool savedRowGone = deleted && !number.isEmpty();
    // Searches by the old number, which is gone both when the row was deleted and when it was
    // saved under the typed number. Only the untouched system row still counts 1.
    QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_syd WHERE bh = ?"), {number}).toInt(),
             number.isEmpty() ? 0 : (savedRowGone ? 0 : (typed.isEmpty() ? 1 : 0)));
    // The table starts with two rows, 000 and 5. Deleting a stored one leaves 2 - 1 = 1, a kept
    // new row makes 2 + 1 = 3, and a new row deleted before the save leaves 2.
    QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_syd")).toInt(),
             2 - (savedRowGone ? 1 : 0) + (number.isEmpty() && !deleted ? 1 : 0));
}

void TestCashPoints::salePriceAndWarehouseAreStoredAsChosen()
{
    Fixture f;
    REQUIRE_FIXTURE(f);
    click(*f.window, "cb_1");
    QVERIFY(f.type(2, QStringLiteral("bh"), QStringLiteral("7")));
    QVERIFY(f.type(2, QStringLiteral("syd"), QStringLiteral("商场")));
    QComboBox *prices = f.choose(2, QStringLiteral("jgxh"), QStringLiteral("销售价二"));
    QVERIFY(prices);
    // Read before the next choose(), which moves to another cell and closes this editor.
    QCOMPARE(itemsOf(prices), (QStringList{"销售价一", "销售价二", "销售价三"}));
    // The warehouses in the order the database gives them.
    QComboBox *warehouses = f.choose(2, QStringLiteral("ckck"), QString());
    QVERIFY(warehouses);
    QCOMPARE(itemsOf(warehouses), (QStringList{"吧台仓库", "总仓库"}));
    // The new row has no warehouse yet, so no item may be preselected; otherwise merely opening
    // the list could store one.
    QCOMPARE(warehouses->currentIndex(), -1);
    driver::choose(warehouses, QStringLiteral("总仓库"));
    // Opening the system row's warehouse list (none set) and leaving it sets nothing.
    f.choose(1, QStringLiteral("ckck"), QString());

    click(*f.window, "cb_3");
    QCOMPARE(f.recorder.texts(), QStringList());
    QCOMPARE(f.saved(), (QStringList{"000|前台杂费|1|", "7|商场|2|总仓库"}));
    // One choice in three forms: shown as 销售价二, stored as 2, and turned into the column name jg2
    // for reading the price.
    QCOMPARE(f.view()->model()->index(1, 2).data().toString(), QStringLiteral("销售价二"));
    const auto point = cash_points::readCashPoint(f.database.sqlca(), QStringLiteral("商场"));
    QVERIFY(point);
    QCOMPARE(cash_points::salePriceColumn(point->jgxh), QStringLiteral("jg2"));
}

void TestCashPoints::duplicateNamesAreRefused()
{
    Fixture f({QStringLiteral("5|酒吧|2|吧台仓库")});
    REQUIRE_FIXTURE(f);
    click(*f.window, "cb_1");
    QVERIFY(f.type(3, QStringLiteral("bh"), QStringLiteral("6")));
    // The blanks around the name must not get it past the check: names are compared trimmed, and
    // the message shows the trimmed form, while the cell keeps what was typed.
    QVERIFY(f.type(3, QStringLiteral("syd"), QStringLiteral(" 酒吧 ")));

    click(*f.window, "cb_3");
    QCOMPARE(f.recorder.count(), 1);
    QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
    QCOMPARE(f.recorder.last().text, QStringLiteral("收银点名称【酒吧】重复！"));
    QCOMPARE(f.saved().size(), 2);
    QCOMPARE(f.cell(3, "syd"), QStringLiteral(" 酒吧 "));

    // Another PC takes the corrected name meanwhile: the database refuses it and nothing is written.
    QVERIFY(f.type(3, QStringLiteral("syd"), QStringLiteral("商场")));
    QVERIFY(f.type(2, QStringLiteral("bh"), QStringLiteral("55")));  // an update that runs before the refused insert
    Transaction other(QStringLiteral("other_pc"));
    QVERIFY(other.connect(f.database.connectionSpec()));
    // Committed before the save, so the window's insert meets a stored row. The trailing blank
    // does not make it a different name to the database, while the window's own list holds no such
    // name.
    QVERIFY(other.execute(QStringLiteral("INSERT INTO u_syd (bh, syd) VALUES ('8', '商场 ')")) && other.commit());
    f.recorder.clear();
    click(*f.window, "cb_3");
    QCOMPARE(f.recorder.count(), 1);
    QCOMPARE(f.recorder.last().title, QStringLiteral("错误："));
    QVERIFY(f.recorder.last().text.startsWith(QStringLiteral("保存数据不成功!\n")));
    // Number 5 is still there: the update to 55 was undone together with the refused insert, so a
    // save takes effect as a whole or not at all.
    QCOMPARE(f.saved(), (QStringList{"000|前台杂费|1|", "5|酒吧|2|吧台仓库", "8|商场 ||"}));

    // Renamed once more, the same list saves.
    QVERIFY(f.type(3, QStringLiteral("syd"), QStringLiteral("酒吧二")));
    f.recorder.clear();
    click(*f.window, "cb_3");
    QCOMPARE(f.recorder.count(), 0);
    // The 55 typed before the refused save arrives now without being typed again, so the failure
    // must leave the grid's changes pending.
    QCOMPARE(f.saved(), (QStringList{"000|前台杂费|1|", "55|酒吧|2|吧台仓库", "6|酒吧二||", "8|商场 ||"}));
}

void TestCashPoints::readerFindsPointsByTrimmedName()
{
    TestDatabase database;
    REQUIRE_DATABASE(database);
    Transaction &t = database.sqlca();
    QVERIFY(t.execute(QStringLiteral("UPDATE u_syd SET ckck = ' 总仓库 ' WHERE bh = '000'")));
    // Stored names with blanks, an empty one and a NULL one. The last two give the lookups for
    // blank names below something they could wrongly match.
    QVERIFY(t.execute(QStringLiteral("INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES ('10', '  酒吧 ', '3', '吧台仓库'), "
                                     "('2', '', '1', ''), ('11', NULL, NULL, NULL)")));
    QVERIFY(t.commit());

    const auto sundries = cash_points::readCashPoint(t, cash_points::kFrontDeskSundries);
    QVERIFY(sundries);
    QCOMPARE(sundries->bh, QStringLiteral("000"));
    QCOMPARE(sundries->jgxh, QStringLiteral("1"));
    QCOMPARE(sundries->ckck, QStringLiteral("总仓库"));

    // Both sides are trimmed: the search has one leading blank, the stored name two leading and
    // one trailing, and the result carries the name without blanks.
    const auto bar = cash_points::readCashPoint(t, QStringLiteral(" 酒吧"));
    QVERIFY(bar);
    QCOMPARE(bar->bh, QStringLiteral("10"));
    QCOMPARE(bar->syd, QStringLiteral("酒吧"));
    QCOMPARE(bar->jgxh, QStringLiteral("3"));
    QCOMPARE(bar->ckck, QStringLiteral("吧台仓库"));

    // A part of a name does not match, and a blank name finds nothing although row 2 has an empty
    // one. The code 100 tells "no row" apart from a database error.
    for (const QString &missing : {QStringLiteral("商场"), QStringLiteral("酒"), QString(), QStringLiteral("  ")}) {
        QVERIFY2(!cash_points::readCashPoint(t, missing), qPrintable(missing));
        QCOMPARE(t.sqlcode, 100);
    }
    const auto names = cash_points::readCashPointNames(t);
    QVERIFY(names);
    // The points with an empty or NULL name are left out, and the remaining names come back
    // trimmed.
    QCOMPARE(*names, (QStringList{"前台杂费", "酒吧"}));
}

QTEST_MAIN(TestCashPoints)
#include "tst_cash_points.moc"
