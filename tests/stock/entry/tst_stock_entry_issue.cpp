/*
 * Drives the issue entry window by menu, clicks and keys, then checks its message boxes, its focus
 * and the stock and issue tables behind it. One desk and its database connection serve the whole
 * run; stock and issue lines are reseeded before each test, while warehouses and departments are
 * seeded once. Checks on the open window run in a lambda passed to `inEntryWindow`, and checks on
 * the tables mostly follow after it closes. A failed QVERIFY or QCOMPARE in such a lambda marks
 * the test failed but returns from the lambda alone, so the code after it still runs.
 */
#include "issue_entry_desk.h"

#include "fault_sweep.h"
#include "hotel/session.h"

#include <QApplication>

// 领料单录入 from 部门领料: the checks of a line, its save through the stock-out rule, the
// refusal for want of stock, and the list's refresh.
namespace {

using issue_desk::Stock;
using issue_desk::takeAndType;

// The tests that choose no warehouse expect issues from this one, so it is seeded first. Both
// names must match the warehouse texts in `kStock`, because `stockOf` looks rows up by that text.
const QString kMain = QStringLiteral("主仓库");
const QString kSecond = QStringLiteral("二号库");

// Item 301 lies in both warehouses with different batches and quantities, so a test can tell which
// row was charged. Item 302 lies in the main warehouse alone and has a decimal stock: issuing 2
// leaves 0.50, issuing 3 is too much.
const Stock kStock[] = {
    {301, "主仓库", "TEA", "绿茶", "250g", "杭州", "茶叶公司", "盒", "K261220001", "5"},
    {302, "主仓库", "CUP", "纸杯", "小号", "义乌", "日用品厂", "条", "K261220002", "2.5"},
    {301, "二号库", "TEA", "绿茶", "250g", "杭州", "茶叶公司", "盒", "K261220003", "4"},
};

} // namespace

class StockEntryIssueTest : public QObject {
    Q_OBJECT
private:
    // Exists from `initTestCase` to `cleanupTestCase`; `t()` dereferences it unchecked, so it must
    // not be called outside that span.
    std::unique_ptr<back_office::Desk> desk;

    Transaction &t() { return desk->t(); }

private slots:
    void initTestCase()
    {
        // The fixed clock, 9:00 on `kToday`, is what lets a test compare the stored time of a line
        // exactly.
        desk = std::make_unique<back_office::Desk>(QDateTime(issue_desk::kToday, QTime(9, 0)), QList<int>{14});
        REQUIRE_DATABASE(desk->database);
        QVERIFY(issue_desk::addWarehousesAndDepartments(t(), {kMain, kSecond}));
        QVERIFY(t().commit());
    }
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the stock left by the one before.
    void init()
    {
        QVERIFY(t().execute(QStringLiteral("DELETE FROM u_kcb")) && t().execute(QStringLiteral("DELETE FROM u_ckb")));
        for (const Stock &s : kStock)
            QVERIFY2(issue_desk::addStock(t(), s), qPrintable(t().sqlerrtext));
        // Committed so that a rollback during a failing save cannot take the seeded rows with it.
        QVERIFY(t().commit());
    }
    // `inEntryWindow` leaves the document list open and would reuse it, so it is closed here to
    // give the next test a freshly opened one. The messages are cleared because tests compare
    // their exact count.
    void cleanup()
    {
        driver::closeWorkWindows();
        desk->messages.clear();
    }
    void cleanupTestCase() { desk.reset(); }

    // Each missing value stops the save at its field, in the window's order, with nothing written.
    void refusesMissingValues_data()
    {
        QTest::addColumn<QString>("code");      // taken from the list; empty: none
        QTest::addColumn<QString>("typedName");  // typed without taking a row
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no goods") << "" << "" << "1" << "sle_spmc";
        // With a name but no row taken the goods check passes and the empty unit stops the save;
        // no field gets the focus, so it stays on the clicked button.
        QTest::newRow("a name typed, no row taken: no unit, the focus stays on the button") << "" << "绿茶" << "1" << "cb_1";
        QTest::newRow("quantity 0") << "TEA" << "" << "0" << "sle_sl";
        QTest::newRow("quantity abc") << "TEA" << "" << "abc" << "sle_sl";
        QTest::newRow("no quantity") << "TEA" << "" << "" << "sle_sl";
        // Quantities must be whole even though stock may be decimal. A negative whole number is
        // accepted, as the stock test below shows.
        QTest::newRow("quantity 2.5") << "TEA" << "" << "2.5" << "sle_sl";
        // 3000000000 is above 2147483647, the largest signed 32-bit integer, and is refused with
        // the same message as an empty quantity.
        QTest::newRow("quantity beyond the column") << "TEA" << "" << "3000000000" << "sle_sl";
    }
    void refusesMissingValues()
    {
        QFETCH(QString, code);
        QFETCH(QString, typedName);
        QFETCH(QString, quantity);
        QFETCH(QString, focus);
        QVERIFY(issue_desk::inEntryWindow(*desk, [&](w_issue_entry &w) {
            takeAndType(w, code, quantity);
            if (!typedName.isEmpty()) {
                // Sets the text without Enter, so no stock row is taken and the fields a pick
                // would fill stay empty.
                w.sle_spmc->setText(typedName);
            }
            QVERIFY(driver::click(w.cb_1));
            // Exactly one box: the save stops at the first missing value and does not report the
            // rest.
            QCOMPARE(desk->messages.count(), 1);
            // This title ends in a full-width colon, while the refusal for want of stock uses an
            // ASCII one; the two are not interchangeable in comparisons.
            QCOMPARE(desk->messages.last().title, QStringLiteral("提示："));
            QCOMPARE(desk->messages.last().text, QStringLiteral("该项不能为空!"));
            QCOMPARE(desk->messages.last().icon, msg::Icon::Information);
            QCOMPARE(issue_desk::focused(w), focus);
            QVERIFY(!w.closeRequested());
        }));
        QCOMPARE(issue_desk::issueLines(t()), 0);
        // Seeded as "5" and read back through `money`, hence the two decimals.
        QCOMPARE(issue_desk::stockOf(t(), 301, kMain), QStringLiteral("5.00"));
    }

    void anEmptyWarehouseTableStopsAtTheWarehouse()
    {
        // Committed, and `init` does not reseed this table, so the test itself has to put the
        // warehouses back at its end, in the same order.
        QVERIFY(t().execute(QStringLiteral("DELETE FROM jd_kfckb")) && t().commit());
        QVERIFY(issue_desk::inEntryWindow(*desk, [&](w_issue_entry &w) {
            QCOMPARE(w.ddlb_ck->count(), 0);
            // The stock table still holds its rows; with no warehouse to choose, none are listed.
            QCOMPARE(w.dw_2->rowCount(), 0);
            // Goods and quantity are filled so that neither can be what stops the save. The unit
            // is empty too, so the focus on `ddlb_ck` shows that the warehouse is checked before
            // it.
            w.sle_spmc->setText(QStringLiteral("绿茶"));
            driver::type(w.sle_sl, QStringLiteral("1"));
            QVERIFY(driver::click(w.cb_1));
            QCOMPARE(desk->messages.texts(), QStringList{QStringLiteral("该项不能为空!")});
            QCOMPARE(issue_desk::focused(w), QStringLiteral("ddlb_ck"));
        }));
        QVERIFY(issue_desk::addNames(t(), QStringLiteral("INSERT INTO jd_kfckb (ckmc) VALUES (?)"), {kMain, kSecond}));
        QVERIFY(t().commit());
        QCOMPARE(issue_desk::issueLines(t()), 0);
    }

    // A save takes the quantity from the stock row of the goods taken in the warehouse chosen
    // when it is saved; more than that row holds is refused and the window kept.
    void issuesFromTheStockOrRefuses_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("chosenAfter");  // the warehouse chosen after the pick; empty: none
        // Both remainders are those of item 301, so the CUP rows expect 5.00 and 4.00 here; item
        // 302 is checked separately at the end of the test.
        QTest::addColumn<QString>("mainLeft");
        QTest::addColumn<QString>("secondLeft");
        QTest::addColumn<bool>("stored");
        QTest::newRow("the whole stock") << "TEA" << "5" << "" << "0.00" << "4.00" << true;
        QTest::newRow("some of a decimal stock") << "CUP" << "2" << "" << "5.00" << "4.00" << true;
        // 5 - (-3) = 8.00: the sign is carried through the subtraction.
        QTest::newRow("a negative issue raises the stock") << "TEA" << "-3" << "" << "8.00" << "4.00" << true;
        // The tea is picked in the main warehouse, yet the second one is charged: 4 - 4 = 0.00
        // there, and the main row keeps its 5.00.
        QTest::newRow("the warehouse chosen after the pick") << "TEA" << "4" << "二号库" << "5.00" << "0.00" << true;
        QTest::newRow("more than the stock") << "TEA" << "6" << "" << "5.00" << "4.00" << false;
        QTest::newRow("more than a decimal stock") << "CUP" << "3" << "" << "5.00" << "4.00" << false;
        // A missing stock row is refused with the same message as too large a quantity.
        QTest::newRow("no stock row in the warehouse chosen") << "CUP" << "1" << "二号库" << "5.00" << "4.00" << false;
    }
    void issuesFromTheStockOrRefuses()
    {
        QFETCH(QString, code);
        QFETCH(QString, quantity);
        QFETCH(QString, chosenAfter);
        QFETCH(QString, mainLeft);
        QFETCH(QString, secondLeft);
        QFETCH(bool, stored);
        QVERIFY(issue_desk::inEntryWindow(*desk, [&](w_issue_entry &w) {
            takeAndType(w, code, quantity);
            if (!chosenAfter.isEmpty())
                QVERIFY(driver::choose(w.ddlb_ck, chosenAfter));
            QVERIFY(driver::click(w.cb_1));
            // A stored line asks the window to close; a refusal must leave it open.
            QCOMPARE(w.closeRequested(), stored);
            if (!stored) {
                QCOMPARE(desk->messages.count(), 1);
                QCOMPARE(desk->messages.last().title, QStringLiteral("提示:"));
                QCOMPARE(desk->messages.last().text, QStringLiteral("所输数量超出了库存量!"));
                QCOMPARE(desk->messages.last().icon, msg::Icon::Information);
                QCOMPARE(w.sle_sl->text(), quantity);
            }
        }));
        // Checked after the window has closed, so a box shown while closing would be caught as
        // well.
        if (stored)
            QCOMPARE(desk->messages.count(), 0);
        QCOMPARE(issue_desk::issueLines(t()), stored ? 1 : 0);
        QCOMPARE(issue_desk::stockOf(t(), 301, kMain), code == QLatin1String("TEA") ? mainLeft : QStringLiteral("5.00"));
        QCOMPARE(issue_desk::stockOf(t(), 301, kSecond), secondLeft);
        // 2.5 - 2 = 0.50 when stored; both refused CUP rows must leave 2.50.
        if (code == QLatin1String("CUP"))
            QCOMPARE(issue_desk::stockOf(t(), 302, kMain), stored ? QStringLiteral("0.50") : QStringLiteral("2.50"));
    }

    // The line as typed and taken, dated the date field at the PC's time; the list shows it and
    // the emptied stock row leaves the stock list.
    void storesTheLineAndTheListShowsIt()
    {
        // Opened beforehand so the test holds the very list that `inEntryWindow` then finds open
        // and reuses. The QPointer turns null if that window is destroyed, which the later check
        // would reveal.
        QPointer<w_stock_list> list = frame_drive::fromMenu<w_stock_list>(QStringLiteral("m_出库"), names::w_ck);
        QVERIFY(list);
        QVERIFY(issue_desk::inEntryWindow(*desk, [&](w_issue_entry &w) {
            // The spaces around the number, and around the quantity below, must be gone from the
            // stored line.
            driver::type(w.sle_ckdh, QStringLiteral(" L-001 "));
            takeAndType(w, QStringLiteral("TEA"), QStringLiteral(" 5 "));
            QVERIFY(driver::choose(w.ddlb_llbm, QStringLiteral("厨房")));
            driver::type(w.sle_jsr, QStringLiteral("王五"));
            driver::type(w.sle_shr, QStringLiteral("赵六"));
            // A day before `kToday`, so the stored value shows its date coming from the field and
            // its time, 9:00, from the clock.
            w.em_fhrq->setText(QStringLiteral("2026-12-20"));
            driver::type(w.sle_bz, QStringLiteral("早班"));
            QVERIFY(driver::click(w.cb_1));
            QVERIFY(w.closeRequested());
        }));
        QCOMPARE(desk->messages.count(), 0);
        const auto line = t().selectOne(QStringLiteral("SELECT * FROM u_ckb"));
        QVERIFY(line);
        QStringList values;
        // The order must match the expected list below. The batch is that of the main warehouse's
        // tea row, which tells it from the second warehouse's, and the operator is the session's
        // login name.
        for (const char *column : {"ckdh", "ckmc", "spmc", "gg", "cd", "dw", "sl", "jsr", "shr", "shbm", "bz", "czr", "kh", "flag"})
            values << line->text(QString::fromLatin1(column));
        QCOMPARE(values, QStringList({"L-001", "主仓库", "绿茶", "250g", "杭州", "盒", "5", "王五", "赵六", "厨房", "早班",
                                      session::current().login_name, "K261220001", "ck"}));
        // The line does not carry the item number, although the stock row it came from has one.
        QVERIFY(line->isNull(QStringLiteral("xfxmid")));
        QCOMPARE(line->dateTime(QStringLiteral("fhrq")), QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
        QCOMPARE(issue_desk::stockOf(t(), 301, kMain), QStringLiteral("0.00"));
        QVERIFY(list);
        QCOMPARE(frame_drive::rowOf(list->dw_1, QStringLiteral("ckdh"), QStringLiteral("L-001")), 1);

        QVERIFY(issue_desk::inEntryWindow(*desk, [&](w_issue_entry &w) {
            // `rowOf` counts from 1 and gives 0 when nothing matches. The emptied row still exists
            // with 0.00 but is no longer listed, and the second warehouse's tea does not appear
            // either, so the paper cups move up to row 1.
            QCOMPARE(frame_drive::rowOf(w.dw_2, QStringLiteral("spmc"), QStringLiteral("绿茶")), 0);
            QCOMPARE(frame_drive::rowOf(w.dw_2, QStringLiteral("spmc"), QStringLiteral("纸杯")), 1);
        }));
    }

    // After a refusal the same window stores the corrected line once.
    void aRefusalKeepsTheWindowForAnotherTry()
    {
        QVERIFY(issue_desk::inEntryWindow(*desk, [&](w_issue_entry &w) {
            // 9 exceeds the 5 in stock; the corrected 2 leaves 3.00.
            takeAndType(w, QStringLiteral("TEA"), QStringLiteral("9"));
            QVERIFY(driver::click(w.cb_1));
            QVERIFY(!w.closeRequested());
            w.sle_sl->clear();
            driver::type(w.sle_sl, QStringLiteral("2"));
            QVERIFY(driver::click(w.cb_1));
            QVERIFY(w.closeRequested());
        }));
        QCOMPARE(desk->messages.texts(), QStringList{QStringLiteral("所输数量超出了库存量!")});
        QCOMPARE(issue_desk::issueLines(t()), 1);
        QCOMPARE(issue_desk::stockOf(t(), 301, kMain), QStringLiteral("3.00"));
    }

    // A save that fails at any statement or at its commit shows the database's text, leaves
    // nothing behind and keeps the window with its input; the same save then stores the line.
    void aFailedSaveKeepsTheWindowAndItsInput()
    {
        QVERIFY(issue_desk::inEntryWindow(*desk, [&](w_issue_entry &w) {
            takeAndType(w, QStringLiteral("TEA"), QStringLiteral("2"));
            // The click is repeated with faults injected, and the second lambda judges the window
            // after a failure. It returns a bool, so it cannot use QVERIFY, whose plain return
            // would not compile there; it logs the details and returns its verdict instead.
            const faults::Result swept = faults::sweep(
                t(), [&] { driver::click(w.cb_1); },
                [&](const QString &where) {
                    const msg::Box shown = desk->messages.last();
                    const bool kept = !w.closeRequested() && w.sle_sl->text() == QLatin1String("2")
                                      && w.sle_spmc->text() == QStringLiteral("绿茶");
                    const bool told = shown.title == QStringLiteral("错误") && shown.text.contains(Transaction::kInjectedFault);
                    if (!kept || !told)
                        qWarning("%s: %s / %s", qPrintable(where), qPrintable(shown.title), qPrintable(shown.text));
                    // Cleared so that `last()` in the next round cannot be a box from this one.
                    desk->messages.clear();
                    return kept && told;
                });
            QVERIFY2(swept.ok, qPrintable(swept.problem));
            QVERIFY(w.closeRequested());
        }));
        // One line and 5 - 2 = 3.00 show that none of the failed attempts left a line or a
        // deduction behind.
        QCOMPARE(issue_desk::issueLines(t()), 1);
        QCOMPARE(issue_desk::stockOf(t(), 301, kMain), QStringLiteral("3.00"));
    }

    // 取消 refreshes the list although nothing was saved; the close box only closes.
    void cancelRefreshesTheListTheCloseBoxDoesNot_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("取消") << true;
        QTest::newRow("the close box") << false;
    }
    void cancelRefreshesTheListTheCloseBoxDoesNot()
    {
        QFETCH(bool, cancel);
        QPointer<w_stock_list> list = frame_drive::fromMenu<w_stock_list>(QStringLiteral("m_出库"), names::w_ck);
        int listedBefore = -1;
        QVERIFY(issue_desk::inEntryWindow(*desk, [&](w_issue_entry &w) {
            // Counted before the insert below, so a refreshed list must show exactly one row more.
            listedBefore = list ? list->dw_1->rowCount() : -1;
            // Another PC issues meanwhile.
            QVERIFY(t().execute(QStringLiteral("INSERT INTO u_ckb (ckdh, spmc, sl, fhrq, czr, ckmc, flag) VALUES (?, ?, ?, ?, ?, ?, 'ck')"),
                                {QStringLiteral("C-OTHER"), QStringLiteral("绿茶"), 1, QDateTime(issue_desk::kToday, QTime(8, 0)),
                                 QStringLiteral("李四"), kMain}));
            QVERIFY(t().commit());
            if (cancel)
                QVERIFY(driver::click(w.cb_2));
            else
                w.close();
            // The close box may hide the window without setting `closeRequested`, so either sign
            // of closing is accepted.
            QVERIFY(w.closeRequested() || !w.isVisible());
        }));
        QVERIFY(list);
        // The inserted line is committed in both cases; the list shows it after a refresh and
        // keeps its old count without one.
        QCOMPARE(list->dw_1->rowCount(), listedBefore + (cancel ? 1 : 0));
        QCOMPARE(desk->messages.count(), 0);
    }

    // Enter walks the fields: 发料人 to 日期, 日期 and 领料人 to 备注, 备注 to 确定, which then takes
    // Enter as the default button; in 数量 Enter does nothing.
    void enterWalksTheFields()
    {
        QVERIFY(issue_desk::inEntryWindow(*desk, [&](w_issue_entry &w) {
            // Focuses a field, presses Enter in it and returns the name of the control that then
            // has the focus. Each step sets its own start, so the steps do not depend on one
            // another.
            const auto enterIn = [&](QWidget *field) {
                field->setFocus();
                QTest::keyClick(field, Qt::Key_Return);
                return issue_desk::focused(w);
            };
            QCOMPARE(enterIn(w.sle_ckdh), QStringLiteral("sle_spmc"));
            // The same name back means that Enter moved nothing.
            QCOMPARE(enterIn(w.sle_sl), QStringLiteral("sle_sl"));
            QCOMPARE(enterIn(w.sle_jsr), QStringLiteral("em_fhrq"));
            QCOMPARE(enterIn(w.em_fhrq), QStringLiteral("sle_bz"));
            QCOMPARE(enterIn(w.sle_shr), QStringLiteral("sle_bz"));
            QCOMPARE(enterIn(w.sle_bz), QStringLiteral("cb_1"));
            QVERIFY(w.cb_1->isDefault());
            // No Enter so far may have triggered a save, or a box would have been recorded.
            QCOMPARE(desk->messages.count(), 0);
            // A second Enter saves: the empty goods stop it.
            QTest::keyClick(w.cb_1, Qt::Key_Return);
            driver::settle();
            QCOMPARE(desk->messages.texts(), QStringList{QStringLiteral("该项不能为空!")});
        }));
    }
};

QTEST_MAIN(StockEntryIssueTest)
#include "tst_stock_entry_issue.moc"
