#include "issue_entry_desk.h"

#include "hotel/session.h"

#include <QApplication>

// 领料单录入 from 部门领料: the checks of a line, its save through the stock-out rule, the
// refusal for want of stock, and the list's refresh.
namespace {

using issue_desk::Stock;

const QString kMain = QStringLiteral("主仓库");
const QString kSecond = QStringLiteral("二号库");

const Stock kStock[] = {
    {301, "主仓库", "TEA", "绿茶", "250g", "杭州", "茶叶公司", "盒", "K261220001", "5"},
    {302, "主仓库", "CUP", "纸杯", "小号", "义乌", "日用品厂", "条", "K261220002", "2.5"},
    {301, "二号库", "TEA", "绿茶", "250g", "杭州", "茶叶公司", "盒", "K261220003", "4"},
};

// Takes the goods whose code is `code` from the list by Enter, then types the quantity.
void takeAndType(w_issue_entry &w, const QString &code, const QString &quantity)
{
    if (!code.isEmpty()) {
        w.sle_spmc->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(w.sle_spmc, code);
        QTest::keyPress(w.sle_spmc, Qt::Key_Return);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    }
    w.sle_sl->clear();
    driver::type(w.sle_sl, quantity);
}

} // namespace

class StockEntryIssueTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;

    Transaction &t() { return desk->t(); }

private slots:
    void initTestCase()
    {
        desk = std::make_unique<back_office::Desk>(QDateTime(issue_desk::kToday, QTime(9, 0)), QList<int>{14});
        REQUIRE_DATABASE(desk->database);
        QVERIFY(issue_desk::addWarehousesAndDepartments(t(), {kMain, kSecond}));
        QVERIFY(t().commit());
    }
    void init()
    {
        QVERIFY(t().execute(QStringLiteral("DELETE FROM u_kcb")) && t().execute(QStringLiteral("DELETE FROM u_ckb")));
        for (const Stock &s : kStock)
            QVERIFY2(issue_desk::addStock(t(), s), qPrintable(t().sqlerrtext));
        QVERIFY(t().commit());
    }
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
        QTest::newRow("a name typed, no row taken: no unit, the focus stays on the button") << "" << "绿茶" << "1" << "cb_1";
        QTest::newRow("quantity 0") << "TEA" << "" << "0" << "sle_sl";
        QTest::newRow("quantity abc") << "TEA" << "" << "abc" << "sle_sl";
        QTest::newRow("no quantity") << "TEA" << "" << "" << "sle_sl";
        QTest::newRow("quantity 2.5") << "TEA" << "" << "2.5" << "sle_sl";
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
                w.sle_spmc->setText(typedName);
            }
            QVERIFY(driver::click(w.cb_1));
            QCOMPARE(desk->messages.count(), 1);
            QCOMPARE(desk->messages.last().title, QStringLiteral("提示："));
            QCOMPARE(desk->messages.last().text, QStringLiteral("该项不能为空!"));
            QCOMPARE(desk->messages.last().icon, msg::Icon::Information);
            QCOMPARE(issue_desk::focused(w), focus);
            QVERIFY(!w.closeRequested());
        }));
        QCOMPARE(issue_desk::issueLines(t()), 0);
        QCOMPARE(issue_desk::stockOf(t(), 301, kMain), QStringLiteral("5.00"));
    }

    void anEmptyWarehouseTableStopsAtTheWarehouse()
    {
        QVERIFY(t().execute(QStringLiteral("DELETE FROM jd_kfckb")) && t().commit());
        QVERIFY(issue_desk::inEntryWindow(*desk, [&](w_issue_entry &w) {
            QCOMPARE(w.ddlb_ck->count(), 0);
            QCOMPARE(w.dw_2->rowCount(), 0);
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
            QVERIFY(w.closeRequested() || !w.isVisible());
        }));
        QVERIFY(list);
        QCOMPARE(list->dw_1->rowCount(), listedBefore + (cancel ? 1 : 0));
        QCOMPARE(desk->messages.count(), 0);
    }

    // Enter walks the fields: 发料人 to 日期, 日期 and 领料人 to 备注, 备注 to 确定, which then takes
    // Enter as the default button; in 数量 Enter does nothing.
    void enterWalksTheFields()
    {
        QVERIFY(issue_desk::inEntryWindow(*desk, [&](w_issue_entry &w) {
            const auto enterIn = [&](QWidget *field) {
                field->setFocus();
                QTest::keyClick(field, Qt::Key_Return);
                return issue_desk::focused(w);
            };
            QCOMPARE(enterIn(w.sle_ckdh), QStringLiteral("sle_spmc"));
            QCOMPARE(enterIn(w.sle_sl), QStringLiteral("sle_sl"));
            QCOMPARE(enterIn(w.sle_jsr), QStringLiteral("em_fhrq"));
            QCOMPARE(enterIn(w.em_fhrq), QStringLiteral("sle_bz"));
            QCOMPARE(enterIn(w.sle_shr), QStringLiteral("sle_bz"));
            QCOMPARE(enterIn(w.sle_bz), QStringLiteral("cb_1"));
            QVERIFY(w.cb_1->isDefault());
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
