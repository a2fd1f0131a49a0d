/*
 * Drives the two journal query windows through simulated clicks and typing, then compares their
 * lists, totals, print preview and saved file with expected text. A Desk opens one window on a
 * test database and afterwards inserts the same fixed rows into both journal tables. A test then
 * sets the span if it needs one, presses cb_4 to query, and reads the window's store through
 * storeLines and shown. The expected rows and totals are worked out from the figures in
 * addJournals, so a change to a row there must be carried into the data tables and row counts
 * below.
 */
#include "../revenue/report_desk.h"
#include "platform/dialect.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "printing/preview/names.h"
#include "reports/flow/names.h"
#include "reports/flow/w_czcx.h"
#include "reports/flow/w_szzcx.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "store_lines.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// "冲帐查询" and "收支帐查询": the write-offs and the income and expense book over a span to the
// minute, reached from the frame menu (经理查询) with the manager's rights, on the report hotel
// with the journals' rows below.
using driver::child;
using namespace report_fixture;

namespace {

// 冲帐费用表: 100.00 at D 00:00:00 (the start bound), -30.00 at D 23:59:00 (the end bound), 55.00
// at D 23:59:30 (out with the default times), 20.00 at P 12:00.
// u_szb: income 500.00 at D 08:00 and 200.00 at D 23:59:00, expense 300.00 at D 10:00, an
// expense of -50.00 at D 11:00, 40.00 of the kind "其他" at D 12:00, income 1000.00 at D 23:59:30.
bool addJournals(Transaction &t)
{
    // The rows sit on and around the bounds of the default span, so a bound treated as exclusive,
    // or an end stretched to the whole minute, changes both the list and the total. Amounts are
    // whole cents: 10000 is stored as 100.00.
    const struct {
        const char *zdh;
        const char *cznr;
        qint64 cents;
        const char *czr;
        QDateTime czsj;
    } writeOffs[] = {{"T1", "多收房费", 10000, "甲", at(kDay, 0, 0)},
                     {"T2", "少收房费", -3000, "乙", kEndMinute},
                     {"T1", "漏记", 5500, "甲", kPastEnd},
                     {"T2", "前日冲帐", 2000, "乙", at(kDayBefore, 12, 0)}};
    for (const auto &w : writeOffs)
        if (!t.execute(QStringLiteral("INSERT INTO 冲帐费用表 (zdh, cznr, je, czr, czsj) VALUES (?, ?, ?, ?, ?)"),
                       {QString::fromUtf8(w.zdh), QString::fromUtf8(w.cznr), Money::fromCents(w.cents).toSql(),
                        QString::fromUtf8(w.czr), Dialect::canonical(w.czsj)}))
            return false;
    // The negative expense and the row whose kind is neither income nor expense are there for the
    // totals: both must land in the expense sum, giving 300 - 50 + 40 = 290.
    const struct {
        const char *lb;
        const char *xm;
        qint64 cents;
        QDateTime rq;
    } book[] = {{"收入", "房费", 50000, at(kDay, 8, 0)},    {"收入", "餐费", 20000, kEndMinute},
                {"支出", "采购", 30000, at(kDay, 10, 0)},   {"支出", "采购退回", -5000, at(kDay, 11, 0)},
                {"其他", "杂项", 4000, at(kDay, 12, 0)},    {"收入", "会议", 100000, kPastEnd}};
    for (const auto &b : book)
        if (!t.execute(QStringLiteral("INSERT INTO u_szb (lb, xm, je, rq, jsr, spr, bz) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {QString::fromUtf8(b.lb), QString::fromUtf8(b.xm), Money::fromCents(b.cents).toSql(),
                        Dialect::canonical(b.rq), QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("备")}))
            return false;
    // Both tables are committed together. A failed insert returns before this point, so the caller
    // sees false and no part of the rows is committed here.
    return t.commit();
}

// Makes comparisons independent of the order in which rows come back. Duplicates survive sorting,
// so a row retrieved twice still makes a comparison fail.
QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

// One opened query window together with the steps an operator takes in it. The base is a template
// depending on Window, which is why its members are reached through this->.
template <class Window>
struct Desk : ReportDesk<Window> {
    // The PC clock stands at 20:00 on kDay, earlier than the rows at 23:59, so a query that
    // stopped at the current time instead of the end of the span would lose them.
    Desk(const char *menuItem, const char *windowName, bool skins = false)
        : ReportDesk<Window>({.pcNow = at(kDay, 20, 0), .skins = skins}, QString::fromUtf8(menuItem), windowName)
    {
        // Runs only once the window is open, so the rows arrive after opening and show up through
        // a later query. If the window failed to open, added stays false.
        if (this->window)
            added = addJournals(this->database.sqlca());
    }

    // Sets a bound as the operator does: the day in its picker, the time typed over its box.
    void setBound(const char *picker, const char *box, const QDate &day, const QString &digits)
    {
        // The picker gets the day at midnight; the time of the bound comes from the edit box
        // alone.
        child<uo_comctl_datetime>(*this->window, QString::fromLatin1(picker))->of_setdatetime(QDateTime(day, QTime(0, 0)));
        auto *field = child<nvo_color_editmask>(*this->window, QString::fromLatin1(box));
        // The old time is selected and deleted before typing, so the digits replace it instead of
        // mixing with it. With empty digits the box is simply left cleared.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        driver::type(field, digits);
        driver::leave(field);
    }
    // Times are bare digits, "2359" for 23:59. An empty string clears the box, and the expected
    // rows take that as midnight.
    void setSpan(const QDate &firstDay, const QString &firstTime, const QDate &lastDay, const QString &lastTime)
    {
        setBound("uo_1", "em_1", firstDay, firstTime);
        setBound("uo_2", "em_2", lastDay, lastTime);
    }

    // 打印: the preview's rows, closed again; "no preview" when none opened.
    QStringList previewLines(const QStringList &columns)
    {
        if (!driver::click(*this->window, QStringLiteral("cb_1")))
            return {QStringLiteral("not clicked")};
        QPointer<QWidget> shown = windows::find(QString::fromLatin1(names::w_print_preview));
        if (!shown)
            return {QStringLiteral("no preview")};
        // The rows are copied out before the preview is closed, because the store is reached
        // through the preview's own widget. A preview without rows gives an empty list, which
        // stays distinct from the "no preview" marker.
        const QStringList out = sorted(storeLines(child<dw::ReportView>(*shown, QStringLiteral("dw_print"))->store(), columns));
        shown->close();
        driver::settle();
        return out;
    }

    // Checked by the tests that query, so a failed insert is reported as such and not as a wrong
    // query result.
    bool added = false;
};

using WriteOffDesk = Desk<w_czcx>;
using BookDesk = Desk<w_szzcx>;

const QStringList kWriteOffColumns{QStringLiteral("zdh"), QStringLiteral("cznr"), QStringLiteral("je"),
                                   QStringLiteral("czr"), QStringLiteral("czsj")};
const QStringList kBookColumns{QStringLiteral("lb"), QStringLiteral("xm"), QStringLiteral("je")};

// Evaluates a computed field of the store and formats it as money with two decimals, "70.00",
// unlike the amounts in the row lines, which read "100".
QString shown(const dw::DataStore &store, const char *computed)
{
    return Money::fromVariant(store.evaluate(QString::fromLatin1(computed))).toPlain();
}

} // namespace

// Each test function builds its own Desk for every data row, so no window, span or message count
// carries over from one case to the next.
class FlowLedgerTest : public QObject {
    Q_OBJECT

private slots:
    // Tests close windows while they run; without this, Qt could ask the application to quit when
    // the last one goes.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Both open empty over today 00:00 .. 23:59 with their buttons; the box or, with a skin, the
    // label st_3 names the span; only the book has 保存.
    void opensEmpty_data()
    {
        QTest::addColumn<bool>("book");
        QTest::addColumn<bool>("skins");
        QTest::newRow("write-offs, no skin") << false << false;
        QTest::newRow("write-offs, skin") << false << true;
        QTest::newRow("book, no skin") << true << false;
        QTest::newRow("book, skin") << true << true;
    }
    void opensEmpty()
    {
        QFETCH(bool, book);
        QFETCH(bool, skins);
        // The two desks are different types and only the one under test is built. They are
        // declared outside the branches so that the desk outlives the window pointer used below.
        std::optional<WriteOffDesk> writeOffs;
        std::optional<BookDesk> books;
        reports::ReportWindow *window = nullptr;
        if (book) {
            books.emplace("m_收支帐查询", names::w_szzcx, skins);
            REQUIRE_DATABASE(books->database);
            window = books->window;
        } else {
            writeOffs.emplace("m_冲帐查询", names::w_czcx, skins);
            REQUIRE_DATABASE(writeOffs->database);
            window = writeOffs->window;
        }
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), book ? QStringLiteral("收支帐查询") : QStringLiteral("冲帐查询"));
        QCOMPARE(child<QPushButton>(*window, QStringLiteral("cb_4"))->text(), QStringLiteral("确定(&Y)"));
        QCOMPARE(child<QPushButton>(*window, QStringLiteral("cb_1"))->text(), QStringLiteral("打印"));
        QCOMPARE(child<QPushButton>(*window, QStringLiteral("cb_2"))->text(), QStringLiteral("退出"));
        // findChild is used here because it returns null for a button that does not exist, which
        // is the expected result for the write-offs.
        QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("cb_3")) != nullptr, book);
        if (book)
            QCOMPARE(child<QPushButton>(*window, QStringLiteral("cb_3"))->text(), QStringLiteral("保存"));
        QCOMPARE(child<QLabel>(*window, QStringLiteral("st_1"))->text(), QStringLiteral("从"));
        QCOMPARE(child<QLabel>(*window, QStringLiteral("st_2"))->text(), QStringLiteral("到"));
        QCOMPARE(child<QGroupBox>(*window, QStringLiteral("gb_1"))->title(), skins ? QString() : QStringLiteral("查询时间段"));
        QCOMPARE(child<QLabel>(*window, QStringLiteral("st_3"))->isVisible(), skins);
        QCOMPARE(window->span().start, at(kDay, 0, 0));
        QCOMPARE(window->span().end, kEndMinute);
        // The journals already hold rows for this very span, so zero rows shows that opening the
        // window does not query by itself.
        QCOMPARE(window->store().rowCount(), 0);
    }

    // One line per write-off of the span, both bounds in, half a minute past the end out; the
    // total the plain sum of the signed amounts. Two presses give the same rows once.
    void writeOffsOfTheSpan_data()
    {
        QTest::addColumn<QDate>("firstDay");
        QTest::addColumn<QString>("firstTime");
        QTest::addColumn<QDate>("lastDay");
        QTest::addColumn<QString>("lastTime");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total");
        // 100.00 - 30.00 = 70.00. The row at 23:59:30 would also print as 23:59, since the line
        // shows no seconds, but its text 漏记 would give it away.
        QTest::newRow("the day")
            << kDay << QString() << kDay << QStringLiteral("2359")
            << QStringList{"T1|多收房费|100|甲|26-03-10 00:00", "T2|少收房费|-30|乙|26-03-10 23:59"} << QStringLiteral("70.00");
        // Moving the start back one day adds the 20.00 of the day before: 70.00 + 20.00 = 90.00.
        QTest::newRow("both days")
            << kDayBefore << QString() << kDay << QStringLiteral("2359")
            << QStringList{"T1|多收房费|100|甲|26-03-10 00:00", "T2|前日冲帐|20|乙|26-03-09 12:00",
                           "T2|少收房费|-30|乙|26-03-10 23:59"}
            << QStringLiteral("90.00");
        // Rows exist exactly at 00:00 and 23:59, so a query that swapped reversed bounds would
        // return them; the expected result is an empty list with a total of zero.
        QTest::newRow("start after the end") << kDay << QStringLiteral("2359") << kDay << QStringLiteral("0000")
                                             << QStringList{} << QStringLiteral("0.00");
    }
    void writeOffsOfTheSpan()
    {
        QFETCH(QDate, firstDay);
        QFETCH(QString, firstTime);
        QFETCH(QDate, lastDay);
        QFETCH(QString, lastTime);
        QFETCH(QStringList, rows);
        QFETCH(QString, total);
        WriteOffDesk f("m_冲帐查询", names::w_czcx);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.added);
        f.setSpan(firstDay, firstTime, lastDay, lastTime);
        // The second press must replace the list. If it appended, "the day" would show four rows
        // and a total of 140.00.
        for (int press = 0; press < 2; ++press) {
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_4")));
            QCOMPARE(sorted(storeLines(f.store(), kWriteOffColumns)), sorted(rows));
            QCOMPARE(shown(f.store(), "compute_1"), total);
        }
        QCOMPARE(f.messages.count(), 0);
    }

    // A row clicked becomes current and only its amount stands on light blue, the other amounts
    // on white, the other cells as they were; no row is selected.
    void currentAmountOnLightBlue()
    {
        WriteOffDesk f("m_冲帐查询", names::w_czcx);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.added);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_4")));
        dw::DataWindow *list = f.window->result();
        // The span is left as opened, which takes in the write-offs of 100.00 and -30.00.
        QCOMPARE(list->rowCount(), 2);
        QTableView *grid = list->grid();
        const int amount = list->store().definition().columnIndex(QStringLiteral("je"));
        const int content = list->store().definition().columnIndex(QStringLiteral("cznr"));
        // Rows of the DataWindow count from 1 and those of the Qt model from 0, hence row - 1. A
        // cell without a background of its own yields an invalid QColor.
        const auto background = [grid](int row, int column) {
            return grid->model()->index(row - 1, column).data(Qt::BackgroundRole).value<QColor>();
        };
        // Row 2 goes first, so the pass for row 1 also proves that row 2 has lost its colour. With
        // two rows, 3 - row is the other one.
        for (const int row : {2, 1}) {
            // The click lands on the text column, not on the amount, so the colour has to follow
            // the current row and not the clicked cell.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(row - 1, content)).center());
            driver::settle();
            QCOMPARE(list->getRow(), row);
            QCOMPARE(background(row, amount), QColor(160, 200, 240));
            QCOMPARE(background(3 - row, amount), QColor(Qt::white));
            QVERIFY(!background(row, content).isValid());
            QVERIFY(!list->isSelected(row));
        }
    }

    // Income counts lb "收入" only; every other kind is expense, a negative expense lowering it;
    // the profit is income less expense.
    void bookTotals_data()
    {
        QTest::addColumn<QString>("lastTime");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("totals");
        // The purchase at exactly 10:00 is on the end bound and counts: 500 - 300 = 200.
        QTest::newRow("to 10:00") << QStringLiteral("1000")
                                  << QStringList{"支出|采购|300", "收入|房费|500"}
                                  << QStringList{"500.00", "300.00", "200.00"};
        // Income is 500 + 200 = 700, expense 290, profit 410. The 1000.00 at 23:59:30 stays out.
        QTest::newRow("the day, as opened")
            << QStringLiteral("2359")
            << QStringList{"其他|杂项|40", "支出|采购|300", "支出|采购退回|-50", "收入|房费|500", "收入|餐费|200"}
            << QStringList{"700.00", "290.00", "410.00"};
        // Both bounds fall on midnight, and the first book row is at 08:00.
        QTest::newRow("an instant without rows") << QString() << QStringList{} << QStringList{"0.00", "0.00", "0.00"};
    }
    void bookTotals()
    {
        QFETCH(QString, lastTime);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, totals);
        BookDesk f("m_收支帐查询", names::w_szzcx);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.added);
        f.setSpan(kDay, QString(), kDay, lastTime);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_4")));
        QCOMPARE(sorted(storeLines(f.store(), kBookColumns)), sorted(rows));
        // The order is income, expense, profit, which is not the numeric order of the computed
        // fields. The outer parentheses keep the macro from splitting the braced list at its
        // commas.
        QCOMPARE((QStringList{shown(f.store(), "compute_2"), shown(f.store(), "compute_1"), shown(f.store(), "compute_3")}),
                 totals);
        QCOMPARE(f.messages.count(), 0);
    }

    // 打印 previews the list as it stands (empty before a query) and leaves it; 退出 closes.
    void writeOffsPrintAndClose()
    {
        WriteOffDesk f("m_冲帐查询", names::w_czcx);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.added);
        // Nothing has been queried yet, so the preview must open and be empty; had none opened,
        // the marker text would fail the comparison.
        QCOMPARE(f.previewLines(kWriteOffColumns), QStringList{});
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_4")));
        const QStringList day = sorted(storeLines(f.store(), kWriteOffColumns));
        QCOMPARE(day.size(), 2);
        QCOMPARE(f.previewLines(kWriteOffColumns), day);
        QCOMPARE(sorted(storeLines(f.store(), kWriteOffColumns)), day);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        driver::settle();
        // The desk's window pointer reads null once the closed window is gone, so events are
        // settled before it is tested.
        QVERIFY(!f.window);
        QCOMPARE(f.messages.count(), 0);
    }

    // 打印 previews the book; 保存 writes the list as quoted tab-separated lines to the ".xls"
    // chosen, a cancelled dialog nothing; no message either way.
    void bookPrintsAndSaves()
    {
        BookDesk f("m_收支帐查询", names::w_szzcx);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.added);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_4")));
        // Six book rows were inserted, and the one past the end minute is left out.
        QCOMPARE(f.store().rowCount(), 5);
        QCOMPARE(f.previewLines(kBookColumns), sorted(storeLines(f.store(), kBookColumns)));

        const QString path = f.settings.programFolder() + QStringLiteral("/szb.xls");
        // No file name has been scripted yet, which the dialog takes as a cancel, so answer() has
        // to come after this press.
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_3")));  // cancelled
        QVERIFY(!QFile::exists(path));
        f.files.answer(path);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_3")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is decoded from GBK. Skipping empty parts keeps a closing line break from
        // counting as a line, so five lines means one per row and no heading.
        const QStringList lines = text::fromGbk(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        QVERIFY2(lines.join(QLatin1Char('\n')).contains(QStringLiteral("\"收入\"\t\"房费\"\t")), qPrintable(lines.join('\n')));
        QCOMPARE(f.messages.count(), 0);
    }
};

QTEST_MAIN(FlowLedgerTest)

#include "tst_flow_ledger.moc"
