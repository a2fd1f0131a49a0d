/*
 * Runs the paid sign bill query inside the real frame window, from the menu entry to the list, its
 * total, the fee window, the preview and the exported file. Fixture fakes the clocks, the message
 * boxes, the response windows and the file dialogs, fills the database and then builds the frame;
 * open() must succeed before the other helpers are used, as they reach the controls through its
 * window. The sheet already lists bills when it opens, under a paid span of its own, so several
 * tests switch cbx_2 off first to get at older bills. Most expected results are guests' names with
 * the total as it is shown.
 */
#include "app/all_windows.h"
#include "frame_drive.h"
#include "grid_lines.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "reports/credit/names.h"
#include "response_script.h"
#include "scripted_files.h"
#include "spreadsheet_file.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

// "签单业务数据" of the query menu: the paid sign bills with their guest's name, narrowed by the
// checked conditions, with their total; the guest's fees on a double click; print, export.
namespace {

// At 10:00, five hours before the latest payment of the same day, so a span that stopped at the
// current time would lose that bill.
const QDateTime kNow = at(QStringLiteral("2026-12-20 10:00:00"));
const QString kMenuItem = QStringLiteral("m_签单业务数据");
const QString kUnitA = QStringLiteral("甲公司");
const QString kUnitB = QStringLiteral("乙公司");
// Holds a quote and a percent sign at once: the quote must survive as data in the query, and the
// percent sign is a wildcard only in what is typed.
const QString kQuoted = QStringLiteral("王'%五");
const QString kQuotedGuest = QStringLiteral("26-12-05-002");

Money cents(qint64 c)
{
    return Money::fromCents(c);
}

// Members are built from top to bottom and destroyed in reverse, so the clocks, the database and
// the recorders exist before the frame and outlive it. One Fixture serves one test or one data
// row.
struct Fixture {
    TemporarySettings settings;
    FakeServerClock server{kNow};
    FakePcClock pc{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    ScriptedFiles files;
    std::optional<frame_drive::Frame> frame;
    // Becomes null by itself when the window is deleted, so no dangling pointer is left behind.
    QPointer<SheetWindow> window;
    // Stays false when the constructor leaves early. A constructor cannot skip or fail the test,
    // so each test checks the database first and this flag next.
    bool ready = false;

    // Paid bills: 赵一 of A (100.10, signed 12-01 09:00, paid 12-18 12:00), 王'%五 of A (200.25,
    // signed 12-05 20:00, paid today 15:00, after the PC's time of day), 钱二 of B (80.00, paid
    // 11-05, before the default span), 王小五 of B (30.00, signed 12-15, paid 12-19); never
    // listed: 孙三's open bill and the paid bill of a guest without a guest row.
    explicit Fixture(const std::function<void(Fixture &)> &beforeOpen = {})
    {
        // Windows, globals and the ended state belong to the whole process and could still hold
        // what the test before left there.
        driver::closeWorkWindows();
        resetGlobals();
        program::resetEnded();
        // A request to end the program lands in a handler that does nothing, so the test process
        // keeps running.
        program::setEndHandler([](int) {});
        session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), kNow);
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(t());
        // Fills in the settled flag together with the payment time. 孙三's bill is built without
        // this helper and so stays open.
        auto paid = [](const char *signedAt, const char *paidAt) {
            return fixtures::SignBillFacts{.when = at(QString::fromLatin1(signedAt)), .settled = 1,
                                           .paidAt = at(QString::fromLatin1(paidAt))};
        };
        // The order of the chain counts: bills name their guests, so the guests come first, and 周七
        // loses his row only after his bill has been written.
        h.creditUnit(kUnitA)
            .creditUnit(kUnitB)
            .guest(QStringLiteral("赵一"), {.number = QStringLiteral("26-12-01-001"), .left = 1, .signUnit = kUnitA})
            .guest(kQuoted, {.number = kQuotedGuest, .left = 1, .signUnit = kUnitA})
            .guest(QStringLiteral("钱二"), {.number = QStringLiteral("26-11-01-001"), .left = 1, .signUnit = kUnitB})
            .guest(QStringLiteral("王小五"), {.number = QStringLiteral("26-12-15-001"), .left = 1, .signUnit = kUnitB})
            .guest(QStringLiteral("孙三"), {.number = QStringLiteral("26-12-10-001"), .left = 1, .signUnit = kUnitA})
            .guest(QStringLiteral("周七"), {.number = QStringLiteral("26-12-11-001"), .left = 1, .signUnit = kUnitA})
            .signBill(QStringLiteral("赵一"), QStringLiteral("101"), cents(10010), paid("2026-12-01 09:00:00", "2026-12-18 12:00:00"))
            .signBill(kQuoted, QStringLiteral("102"), cents(20025), paid("2026-12-05 20:00:00", "2026-12-20 15:00:00"))
            .signBill(QStringLiteral("钱二"), QStringLiteral("103"), cents(8000), paid("2026-11-01 08:00:00", "2026-11-05 09:00:00"))
            .signBill(QStringLiteral("王小五"), QStringLiteral("104"), cents(3000), paid("2026-12-15 08:00:00", "2026-12-19 09:00:00"))
            .signBill(QStringLiteral("孙三"), QStringLiteral("105"), cents(5000), {.when = at(QStringLiteral("2026-12-10 08:00:00"))})
            .signBill(QStringLiteral("周七"), QStringLiteral("106"), cents(7000), paid("2026-12-11 08:00:00", "2026-12-19 10:00:00"))
            .withoutGuestRow(QStringLiteral("周七"));
        // The builder is asked once, after the whole chain, and its error is printed, since the
        // test itself would only see that ready is false.
        if (!h.ok()) {
            qWarning("%s", qPrintable(h.error()));
            return;
        }
        // The place for changes that the window must meet while opening, such as a dropped table;
        // the data is in and no window exists yet.
        if (beforeOpen)
            beforeOpen(*this);
        frame.emplace(QList<int>{2});  // right 2 shows the query menu
        ready = frame->frame;
    }
    // The frame goes first, while the database and the fakes are still there; the members
    // themselves are destroyed after this body. The process-wide handler and state are then put
    // back for the next test.
    ~Fixture()
    {
        frame.reset();
        program::setEndHandler(nullptr);
        program::resetEnded();
        driver::closeWorkWindows();
    }

    Transaction &t() { return database.sqlca(); }

    // False when the menu brings up no such window. The helpers below use the window unchecked, so
    // a test has to stop here in that case.
    bool open()
    {
        window = frame_drive::fromMenu<SheetWindow>(kMenuItem, names::w_search_deppay);
        return window;
    }
    template <class T>
    T *child(const char *name) const
    {
        return driver::child<T>(*window, QString::fromLatin1(name));
    }
    dw::DataWindow *list() const { return child<dw::DataWindow>("dw_1"); }
    QString total() const { return child<QLineEdit>("sle_1")->text(); }
    void check(const char *box, bool on) const
    {
        auto *b = child<QCheckBox>(box);
        // Clicks only if the state differs, so the call can be repeated and does not depend on how
        // the box stood at open. The click lands 6 pixels from the left edge at half height, on
        // the box itself, since a wide widget's centre may lie beyond its text.
        if (b->isChecked() != on)
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        driver::settle();
    }
    void pick(const char *picker, const char *day) const
    {
        // Sets midnight of the day, so whole-day spans have to come from the window's own handling
        // of the two pickers.
        child<uo_comctl_datetime>(picker)->of_setdatetime(at(QString::fromLatin1(day) + QStringLiteral(" 00:00:00")));
    }
    void chooseUnit(const QString &unit) const
    {
        auto *units = child<QComboBox>("ddlb_1");
        // findText gives -1 for a unit that is not in the list, and index -1 clears the choice; a
        // misspelt unit would therefore act as no unit at all.
        units->setCurrentIndex(units->findText(unit));
    }
    void typeName(const QString &name) const
    {
        auto *edit = child<QLineEdit>("sle_2");
        // Typing adds to what is there, so the old text is removed first.
        edit->clear();
        driver::type(edit, name);
    }
    bool query() const { return driver::click(*window, QStringLiteral("cb_1")); }
    // The guests listed, in the list's order.
    QStringList guests() const
    {
        QStringList names;
        const dw::DataStore &s = list()->store();
        for (int row = 1; row <= s.rowCount(); ++row)
            names << s.itemString(row, QStringLiteral("name"));
        return names;
    }
    // For tests in which the order of the bills is not the point; guests() keeps the list's order.
    QStringList sortedGuests() const
    {
        QStringList names = guests();
        std::sort(names.begin(), names.end());
        return names;
    }
    QPoint cell(int row, const QString &column) const
    {
        QTableView *grid = list()->grid();
        // Row 0 stands for the empty area: a point 3 pixels above the bottom of the viewport. It
        // lies below the last row as long as the few bills do not fill the grid.
        if (row == 0)
            return QPoint(5, grid->viewport()->height() - 3);
        // Rows and columns count from 1 in the store and from 0 in the grid's model, hence both
        // subtractions.
        return grid->visualRect(grid->model()->index(row - 1, list()->store().columnNumber(column) - 1)).center();
    }
    void doubleClick(int row) const
    {
        const QPoint at = cell(row, QStringLiteral("name"));
        // The row gets a plain click before the double click, as it would from a user's mouse.
        QTest::mouseClick(list()->grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->grid()->viewport(), Qt::LeftButton, {}, at);
        driver::settle();
    }
    void clickHeading(const QString &column) const
    {
        QHeaderView *header = list()->grid()->horizontalHeader();
        const int section = list()->store().columnNumber(column) - 1;
        // The middle of the heading: a section 80 wide that starts at 200 is clicked at 240, well
        // away from the edges where dragging changes the width.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                 header->height() / 2));
        driver::settle();
    }
};

// Takes a copy, so the caller's list keeps its order.
QStringList sorted(QStringList names)
{
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class CreditDeppayTest : public QObject {
    Q_OBJECT
private slots:
    // The conditions combine: each checked condition narrows, an unchecked or blank one does
    // not, in the read itself; spans are whole days (the last day to its end, whatever the PC's time) in either
    // order; in a typed name a quote is plain text, "%" and "_" are wildcards; the unit and an exact name are
    // compared with the stored texts as they stand. The total is the shown bills'.
    void conditions_data()
    {
        // Each row brings its own steps as a function that runs on the open window before the
        // query, so a new condition needs a new row and no new test.
        QTest::addColumn<std::function<void(Fixture &)>>("set");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("total");
        using Set = std::function<void(Fixture &)>;
        const QString zhao = QStringLiteral("赵一");
        const QString qian = QStringLiteral("钱二");
        const QString wang = QStringLiteral("王小五");
        // 100.10 + 200.25 + 30.00 = 330.35. 钱二's bill of 11-05 lies outside the span, and the one
        // paid at 15:00 today counts although the clock shows 10:00.
        QTest::newRow("at open: paid in the last 30 days, today's later bill too")
            << Set([](Fixture &) {}) << QStringList{zhao, kQuoted, wang} << QStringLiteral("￥330.35");
        // 钱二's 80.00 joins the 330.35. 孙三 and 周七 stay out even now, so it is not the paid span
        // that hides them.
        QTest::newRow("no condition: every paid bill with a guest")
            << Set([](Fixture &f) { f.check("cbx_2", false); }) << QStringList{zhao, kQuoted, qian, wang}
            << QStringLiteral("￥410.35");
        // The first picker holds the later day. The bill signed on 12-05 at 20:00 is found, so
        // after the days are swapped the later one still runs to its end.
        QTest::newRow("signed within a past span given backwards")
            << Set([](Fixture &f) {
                   f.check("cbx_2", false);
                   f.check("cbx_1", true);
                   f.pick("uo_1", "2026-12-05");
                   f.pick("uo_2", "2026-12-01");
               })
            << QStringList{zhao, kQuoted} << QStringLiteral("￥300.35");
        // Both pickers hold the same midnight, yet the payment at 12:00 is found. cbx_2 is not
        // touched, as it is on from the start.
        QTest::newRow("paid on one past day, to its end")
            << Set([](Fixture &f) {
                   f.pick("uo_3", "2026-12-18");
                   f.pick("uo_4", "2026-12-18");
               })
            << QStringList{zhao} << QStringLiteral("￥100.10");
        // Both bills of unit B, 80.00 + 30.00, regardless of when they were paid.
        QTest::newRow("unit")
            << Set([](Fixture &f) {
                   f.check("cbx_2", false);
                   f.check("cbx_3", true);
                   f.chooseUnit(kUnitB);
               })
            << QStringList{qian, wang} << QStringLiteral("￥110.00");
        // The stored unit is compared as it stands: blanks after it keep its bill out.
        QTest::newRow("unit stored with a blank after it")
            << Set([](Fixture &f) {
                   // A QVERIFY that fails in here leaves only this function; the test goes on to
                   // its query, but the failure is recorded.
                   QVERIFY(f.t().execute(QStringLiteral("UPDATE 签单结账表 SET 部门名称 = ? WHERE 客人编号 = ?"),
                                         {kUnitB + QStringLiteral(" "), QStringLiteral("26-12-15-001")})
                           && f.t().commit());
                   f.check("cbx_2", false);
                   f.check("cbx_3", true);
                   f.chooseUnit(kUnitB);
               })
            << QStringList{qian} << QStringLiteral("￥80.00");
        // The combo box opens with nothing chosen, and a blank unit does not narrow, so the result
        // equals that of no condition.
        QTest::newRow("unit box checked with no unit")
            << Set([](Fixture &f) {
                   f.check("cbx_2", false);
                   f.check("cbx_3", true);
               })
            << QStringList{zhao, kQuoted, qian, wang} << QStringLiteral("￥410.35");
        // No stored name has blanks around 王, so the match shows that the typed blanks are
        // dropped: 200.25 + 30.00 = 230.25.
        QTest::newRow("name contains, typed with spaces")
            << Set([](Fixture &f) {
                   f.check("cbx_2", false);
                   f.check("cbx_4", true);
                   f.typeName(QStringLiteral(" 王 "));
               })
            << QStringList{kQuoted, wang} << QStringLiteral("￥230.25");
        // The quote is looked for literally and the percent sign after it matches the rest, which
        // leaves the one name with a quote.
        QTest::newRow("name contains a quote")
            << Set([](Fixture &f) {
                   f.check("cbx_2", false);
                   f.check("cbx_4", true);
                   f.typeName(QStringLiteral("'%"));
               })
            << QStringList{kQuoted} << QStringLiteral("￥200.25");
        // Between 王 and 五 stand '% in one name and 小 in the other; the wildcard covers both.
        QTest::newRow("a percent sign stands for any text")
            << Set([](Fixture &f) {
                   f.check("cbx_2", false);
                   f.check("cbx_4", true);
                   f.typeName(QStringLiteral("王%五"));
               })
            << QStringList{kQuoted, wang} << QStringLiteral("￥230.25");
        // One character is allowed between 王 and 五, so 王小五 fits, while 王'%五 has two there and
        // drops out.
        QTest::newRow("an underscore stands for one character")
            << Set([](Fixture &f) {
                   f.check("cbx_2", false);
                   f.check("cbx_4", true);
                   f.typeName(QStringLiteral("王_五"));
               })
            << QStringList{wang} << QStringLiteral("￥30.00");
        // With cbx_5 off the whole name has to match. The rows above leave that box alone and get
        // matches on a part of the name, which is how the window opens.
        QTest::newRow("exact name")
            << Set([](Fixture &f) {
                   f.check("cbx_2", false);
                   f.check("cbx_4", true);
                   f.check("cbx_5", false);
                   f.typeName(kQuoted);
               })
            << QStringList{kQuoted} << QStringLiteral("￥200.25");
        // The blanks are in the stored name this time. They are not dropped for the comparison, so
        // " 钱二 " and 钱二 differ.
        QTest::newRow("exact name: a name stored with blanks around it is another name")
            << Set([](Fixture &f) {
                   QVERIFY(f.t().execute(QStringLiteral("UPDATE 客人信息表 SET 姓名 = ? WHERE 客人编号 = ?"),
                                         {QStringLiteral(" 钱二 "), QStringLiteral("26-11-01-001")})
                           && f.t().commit());
                   f.check("cbx_2", false);
                   f.check("cbx_4", true);
                   f.check("cbx_5", false);
                   f.typeName(QStringLiteral("钱二"));
               })
            << QStringList{} << QStringLiteral("￥0.00");
        // 王 is part of two names but equals none. An empty list still has a total, shown as ￥0.00.
        QTest::newRow("exact name: a fragment finds nothing")
            << Set([](Fixture &f) {
                   f.check("cbx_2", false);
                   f.check("cbx_4", true);
                   f.check("cbx_5", false);
                   f.typeName(QStringLiteral("王"));
               })
            << QStringList{} << QStringLiteral("￥0.00");
        // Once its blanks are dropped the name is empty and does not narrow. The paid span is
        // still on, so the three bills of the opening remain and 钱二 stays out.
        QTest::newRow("name of spaces only")
            << Set([](Fixture &f) {
                   f.check("cbx_4", true);
                   f.typeName(QStringLiteral("   "));
               })
            << QStringList{zhao, kQuoted, wang} << QStringLiteral("￥330.35");
        QTest::newRow("name box unchecked keeps its text out")
            << Set([](Fixture &f) { f.typeName(QStringLiteral("赵")); }) << QStringList{zhao, kQuoted, wang}
            << QStringLiteral("￥330.35");
        // 赵一 is dropped by the name and 王小五 by the unit, which leaves a single bill; were the
        // conditions joined by "or", more would be listed.
        QTest::newRow("unit, name and paid span together")
            << Set([](Fixture &f) {
                   f.check("cbx_3", true);
                   f.chooseUnit(kUnitA);
                   f.check("cbx_4", true);
                   f.typeName(QStringLiteral("王"));
               })
            << QStringList{kQuoted} << QStringLiteral("￥200.25");
    }
    void conditions()
    {
        QFETCH(std::function<void(Fixture &)>, set);
        QFETCH(QStringList, listed);
        QFETCH(QString, total);
        // A new database and window for each row, so the updates some rows make to stored names
        // and units do not reach the next one.
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("签单业务数据"));
        set(f);
        // What the steps set takes effect with this click.
        QVERIFY(f.query());
        // Both sides are sorted, so a row may name its guests in whatever order reads best.
        QCOMPARE(f.sortedGuests(), sorted(listed));
        QCOMPARE(f.total(), total);
        // The database selects the bills: none read only to be hidden.
        QCOMPARE(f.list()->store().filteredCount(), 0);
        QCOMPARE(f.messages.count(), 0);
    }

    // A heading click sorts (the total stays) and forgets the guest; a double click on a bill
    // opens its guest's fees, one below the last row opens nothing.
    void guestFees()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QStringList openedFor;
        // Registered before any double click, so each opening adds one number to openedFor, and
        // its length tells how often the window came up.
        f.responses.on(QStringLiteral("w_trans_deppay_more"),
                       [&](ResponseWindow &) { openedFor << message().stringParm; });
        f.clickHeading(QStringLiteral("money"));
        // Sorted by amount: 30.00, 100.10, 200.25. Compared as texts, 100.10 would come first. No
        // query was clicked; these are the bills listed at open.
        QCOMPARE(f.guests(), (QStringList{QStringLiteral("王小五"), QStringLiteral("赵一"), kQuoted}));
        QCOMPARE(f.total(), QStringLiteral("￥330.35"));
        // Row 3 after sorting is the bill of 200.25, so the number handed over must follow the
        // order on screen and not the order of reading.
        f.doubleClick(3);
        QCOMPARE(openedFor, QStringList{kQuotedGuest});
        f.doubleClick(0);
        // Still one entry, so the double click below the last row opened no second window.
        QCOMPARE(openedFor, QStringList{kQuotedGuest});
        QCOMPARE(f.messages.count(), 0);
    }

    // 分组报表 shows the same bills by unit under the conditions of the moment, prints them,
    // and going back gives the list layout again.
    void groupedLayout()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        f.check("cbx_2", false);
        f.check("cbx_4", true);
        f.typeName(QStringLiteral("王"));
        // The layout changes without a click on cb_1, and the list already follows the name typed
        // just before, so switching reads the bills again.
        f.check("cbx_6", true);
        QCOMPARE(f.list()->store().definition().name(), QStringLiteral("dw_search_deppay2"));
        // Compared in order, unlike the list layout below, because the grouping puts unit A before
        // unit B.
        QCOMPARE(f.guests(), (QStringList{kQuoted, QStringLiteral("王小五")}));
        QCOMPARE(f.total(), QStringLiteral("￥230.25"));
        // On screen each unit's bills stand under its name and above its subtotal.
        QCOMPARE(gridLines(*f.list(), {QStringLiteral("name"), QStringLiteral("money")}),
                 (QStringList{QStringLiteral("单位名称：") + kUnitA, kQuoted + QStringLiteral("|￥200.25"), QStringLiteral("小计|￥200.25"),
                              QStringLiteral("单位名称：") + kUnitB, QStringLiteral("王小五|￥30.00"), QStringLiteral("小计|￥30.00")}));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        // The preview holds a store of its own, so the printed layout, rows and groups are checked
        // there and not on the sheet's list.
        const dw::DataStore &printed = driver::child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store();
        QCOMPARE(printed.definition().name(), QStringLiteral("dw_search_deppay2"));
        QCOMPARE(printed.rowCount(), 2);
        QCOMPARE(printed.groups().size(), 2);  // one unit each
        // Closed before the sheet is used again, with the pending events handled, so that the next
        // click reaches the sheet.
        preview->close();
        driver::settle();
        f.check("cbx_6", false);
        QCOMPARE(f.list()->store().definition().name(), QStringLiteral("dw_search_deppay1"));
        // The name condition still holds in the list layout; without it 赵一 and 钱二 would be listed
        // as well.
        QCOMPARE(f.sortedGuests(), sorted({kQuoted, QStringLiteral("王小五")}));
        QCOMPARE(f.total(), QStringLiteral("￥230.25"));
    }

    // Export saves the shown bills with headings and says so; a cancelled dialog writes and
    // shows nothing.
    void exportBills()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bills.xlsx"));
        // An empty path is what a cancelled file dialog gives back.
        f.files.answer(QString());
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_3")));
        QCOMPARE(f.messages.count(), 0);
        QVERIFY(!QFile::exists(path));
        f.files.answer(path);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_3")));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("成功"));
        QCOMPARE(f.messages.last().text, QStringLiteral("数据导出成功！"));
        // An xlsx file is a zip archive, and its shared strings entry holds the texts of the
        // cells. Amounts stored as numbers do not appear there, so only headings, names and guest
        // numbers are looked for.
        const QString strings = unzipEntry(path, QStringLiteral("xl/sharedStrings.xml"));
        // An empty result means the file could not be unpacked on this machine. The message checks
        // above have passed by then, so only the look into the file is skipped.
        if (strings.isEmpty())
            QSKIP("no unzip to read the file back");
        for (const QString &expected : {QStringLiteral("客人姓名"), QStringLiteral("单位名称"), QStringLiteral("王小五"),
                                        QStringLiteral("赵一"), kQuotedGuest})
            QVERIFY2(strings.contains(expected), qPrintable(expected));
        // His bill lies outside the span set at open, which shows that the export follows the list
        // and not the whole table.
        QVERIFY(!strings.contains(QStringLiteral("钱二")));
    }

    // The unit list holds every unit, blanks removed; reloading keeps the unit shown.
    void unitList()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        auto *units = f.child<QComboBox>("ddlb_1");
        // Reads the combo box anew at each call, so the same lambda serves before and after the
        // reload.
        const auto items = [units] {
            QStringList texts;
            for (int i = 0; i < units->count(); ++i)
                texts << units->itemText(i);
            return sorted(texts);
        };
        QCOMPARE(items(), sorted({kUnitA, kUnitB}));
        // No unit is chosen at open, which is why an untouched unit list does not narrow the
        // query.
        QCOMPARE(units->currentText(), QString());
        f.chooseUnit(kUnitB);
        // Stored with a blank on either side and expected below without them.
        QVERIFY(f.t().execute(QStringLiteral("INSERT INTO 签单部门表 (部门名称) VALUES (?)"), {QStringLiteral(" 丙公司 ")})
                && f.t().commit());
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_5")));
        QCOMPARE(items(), sorted({kUnitA, kUnitB, QStringLiteral("丙公司")}));
        // The list was refilled with one more unit, yet the choice made before is still shown.
        QCOMPARE(units->currentText(), kUnitB);
        QCOMPARE(f.messages.count(), 0);
    }

    // The unit list cannot be read: the message, then the bills are listed all the same.
    void unitListReadFailure()
    {
        // Has to run before the frame is built: the sheet reads the units while it opens, and by
        // the time open() returns it would be too late.
        Fixture f([](Fixture &early) {
            QVERIFY(early.t().execute(QStringLiteral("DROP TABLE 签单部门表")) && early.t().commit());
        });
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open());
        // Exactly one message, so the failed read is reported once and not again when the bills
        // are read.
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QCOMPARE(f.messages.last().text, QStringLiteral("数据读取错误(qdbm)\n请重试或与系统管理员联系"));
        QCOMPARE(f.child<QComboBox>("ddlb_1")->count(), 0);
        // The full total of the opening list without any click on cb_1: the failed unit read did
        // not stop the bills from being read.
        QCOMPARE(f.total(), QStringLiteral("￥330.35"));
    }
};

QTEST_MAIN(CreditDeppayTest)
#include "tst_credit_deppay.moc"
