#include "issue_entry_desk.h"

#include "fault_sweep.h"
#include "hotel/session.h"
#include "refused_updates.h"

#include <QGroupBox>
#include <QLabel>

// 入库退货单录入 from 入库退货: whole quantities taken from the stock row picked, the line stored
// as a return ("rkth") dated without a time of day, by the operator logged in.
namespace {

using issue_desk::Stock;
using issue_desk::takeAndType;

const QString kMain = QStringLiteral("主仓库");
const QString kSecond = QStringLiteral("二号库");

const Stock kTea{401, "主仓库", "TEA", "绿茶", "250g", "杭州", "茶叶公司", "盒", "K261220001", "10"};

int returnLines(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM u_ckb WHERE flag = 'rkth'"));
    return row ? int(row->integer(QStringLiteral("n"))) : -1;
}

} // namespace

class StockEntryReturnTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;

    Transaction &t() { return desk->t(); }
    bool inReturnWindow(const std::function<void(w_issue_entry &)> &work, QPointer<w_stock_list> *list = nullptr)
    {
        return issue_desk::inEntryWindowOf(issue_desk::kReturn, *desk, work, list);
    }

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
        QVERIFY2(issue_desk::addStock(t(), kTea), qPrintable(t().sqlerrtext));
        QVERIFY(t().commit());
    }
    void cleanup()
    {
        driver::closeWorkWindows();
        desk->messages.clear();
    }
    void cleanupTestCase() { desk.reset(); }

    // The window and its controls where the design places them (the transfer window's places,
    // the stock list a little lower); the unit in 10 points, the other fields in 9.
    void laidOutAsDesigned()
    {
        QVERIFY(inReturnWindow([&](w_issue_entry &w) {
            QCOMPARE(w.size(), QSize(units::toPixelsX(2053), units::toPixelsY(1144)));
            QList<issue_desk::Place> places = issue_desk::kSharedPlaces;
            places << issue_desk::Place{"tab_1", 27, 156, 1230, 708};
            const QStringList off = issue_desk::misplaced(w, places);
            QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("; "))));
            QCOMPARE(w.sle_dw->font().pointSize(), 10);
            QCOMPARE(w.sle_spmc->font().pointSize(), 9);
            QCOMPARE(w.em_fhrq->font().pointSize(), 9);  // though its class carries 12
        }));
    }

    // Each missing value stops the save at its field with nothing written; a return quantity is
    // whole, as u_ckb.sl holds it.
    void refusesMissingValues_data()
    {
        QTest::addColumn<bool>("noWarehouses");
        QTest::addColumn<QString>("code");       // taken from the list; empty: none
        QTest::addColumn<QString>("typedName");  // typed without taking a row
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no warehouse") << true << "" << "绿茶" << "1" << "ddlb_ck";
        QTest::newRow("a name typed, no row taken") << false << "" << "绿茶" << "1" << "cb_1";
        QTest::newRow("quantity abc") << false << "TEA" << "" << "abc" << "sle_sl";
        QTest::newRow("quantity 10.5") << false << "TEA" << "" << "10.5" << "sle_sl";
        QTest::newRow("quantity 0") << false << "TEA" << "" << "0" << "sle_sl";
    }
    void refusesMissingValues()
    {
        QFETCH(bool, noWarehouses);
        QFETCH(QString, code);
        QFETCH(QString, typedName);
        QFETCH(QString, quantity);
        QFETCH(QString, focus);
        if (noWarehouses)
            QVERIFY(t().execute(QStringLiteral("DELETE FROM jd_kfckb")) && t().commit());
        QVERIFY(inReturnWindow([&](w_issue_entry &w) {
            takeAndType(w, code, quantity);
            if (!typedName.isEmpty())
                w.sle_spmc->setText(typedName);
            QVERIFY(driver::click(w.cb_1));
            QCOMPARE(issue_desk::boxes(desk->messages), QStringLiteral("提示：|该项不能为空!"));
            QCOMPARE(issue_desk::focused(w), focus);
            QVERIFY(!w.closeRequested());
        }));
        if (noWarehouses) {
            QVERIFY(issue_desk::addNames(t(), QStringLiteral("INSERT INTO jd_kfckb (ckmc) VALUES (?)"), {kMain, kSecond}));
            QVERIFY(t().commit());
        }
        QCOMPARE(returnLines(t()), 0);
        QCOMPARE(issue_desk::stockOf(t(), 401, kMain), QStringLiteral("10.00"));
    }

    // The quantity leaves the stock row of the goods taken in the warehouse chosen at the save;
    // more than the row holds, or no row there, is refused with the window kept.
    void takesTheReturnFromTheStock_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("chosenAfter");  // the warehouse chosen after the pick; empty: none
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("stored");
        QTest::newRow("the whole stock") << "10" << "" << "0.00" << true;
        QTest::newRow("more than the stock") << "11" << "" << "10.00" << false;
        QTest::newRow("no stock row in the warehouse chosen") << "1" << "二号库" << "10.00" << false;
        QTest::newRow("a negative return raises the stock") << "-2" << "" << "12.00" << true;
    }
    void takesTheReturnFromTheStock()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, chosenAfter);
        QFETCH(QString, left);
        QFETCH(bool, stored);
        QVERIFY(inReturnWindow([&](w_issue_entry &w) {
            takeAndType(w, QStringLiteral("TEA"), quantity);
            if (!chosenAfter.isEmpty())
                QVERIFY(driver::choose(w.ddlb_ck, chosenAfter));
            QVERIFY(driver::click(w.cb_1));
            QCOMPARE(w.closeRequested(), stored);
            if (!stored) {
                QCOMPARE(issue_desk::boxes(desk->messages), QStringLiteral("提示:|所输数量超出了库存量!"));
                QCOMPARE(w.sle_sl->text(), quantity);
            }
        }));
        if (stored)
            QCOMPARE(desk->messages.count(), 0);
        QCOMPARE(returnLines(t()), stored ? 1 : 0);
        QCOMPARE(issue_desk::stockOf(t(), 401, kMain), left);
        QCOMPARE(issue_desk::stockOf(t(), 401, kSecond), QStringLiteral("none"));
    }

    // The window as the operator finds it, and the line it stores: the date without a time of
    // day, department, issuer and receiver empty, the operator logged in; the list shows it.
    void storesTheLineAsAReturn()
    {
        QPointer<w_stock_list> list;
        QVERIFY(inReturnWindow(
            [&](w_issue_entry &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("入库退货单录入"));
                QCOMPARE(w.st_1->text(), QStringLiteral("退货单号："));
                for (QWidget *hidden : {static_cast<QWidget *>(w.ddlb_llbm), static_cast<QWidget *>(w.sle_jsr),
                                        static_cast<QWidget *>(w.sle_shr)})
                    QVERIFY(!hidden->isVisible());
                QCOMPARE(w.sle_1->text(), session::current().login_name);
                QVERIFY(w.sle_1->isReadOnly());
                QCOMPARE(issue_desk::focused(w), QStringLiteral("sle_ckdh"));
                driver::type(w.sle_ckdh, QStringLiteral(" T-01 "));
                takeAndType(w, QStringLiteral("TEA"), QStringLiteral("4"));
                w.em_fhrq->setText(QStringLiteral("2026-12-20"));
                driver::type(w.sle_bz, QStringLiteral("破损"));
                QVERIFY(driver::click(w.cb_1));
                QVERIFY(w.closeRequested());
            },
            &list));
        QCOMPARE(desk->messages.count(), 0);
        const auto line = t().selectOne(QStringLiteral("SELECT * FROM u_ckb"));
        QVERIFY(line);
        QStringList values;
        for (const char *column : {"ckdh", "ckmc", "spmc", "gg", "cd", "dw", "sl", "jsr", "shr", "shbm", "bz", "czr", "kh", "flag"})
            values << line->text(QString::fromLatin1(column));
        QCOMPARE(values, QStringList({"T-01", "主仓库", "绿茶", "250g", "杭州", "盒", "4", "", "", "", "破损",
                                      session::current().login_name, "K261220001", "rkth"}));
        QCOMPARE(line->dateTime(QStringLiteral("fhrq")), QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
        QCOMPARE(issue_desk::stockOf(t(), 401, kMain), QStringLiteral("6.00"));
        QVERIFY(list);
        QCOMPARE(frame_drive::rowOf(list->dw_1, QStringLiteral("ckdh"), QStringLiteral("T-01")), 1);
    }

    // After a refusal the same window stores the corrected line once.
    void aRefusalThenACorrectionStoresOneLine()
    {
        QVERIFY(inReturnWindow([&](w_issue_entry &w) {
            takeAndType(w, QStringLiteral("TEA"), QStringLiteral("12"));
            QVERIFY(driver::click(w.cb_1));
            QVERIFY(!w.closeRequested());
            w.sle_sl->clear();
            driver::type(w.sle_sl, QStringLiteral("3"));
            QVERIFY(driver::click(w.cb_1));
            QVERIFY(w.closeRequested());
        }));
        QCOMPARE(desk->messages.texts(), QStringList{QStringLiteral("所输数量超出了库存量!")});
        QCOMPARE(returnLines(t()), 1);
        QCOMPARE(issue_desk::stockOf(t(), 401, kMain), QStringLiteral("7.00"));
    }

    // A line the database refuses: "错误" with its text, nothing stored, the window kept.
    void aRefusedLineKeepsTheWindow()
    {
        QVERIFY(fixtures::refuseStatements(t(), QStringLiteral("u_ckb"), QStringLiteral("INSERT")));
        QVERIFY(inReturnWindow([&](w_issue_entry &w) {
            takeAndType(w, QStringLiteral("TEA"), QStringLiteral("2"));
            QVERIFY(driver::click(w.cb_1));
            QVERIFY(!w.closeRequested());
            QCOMPARE(w.sle_sl->text(), QStringLiteral("2"));
        }));
        QVERIFY(fixtures::allowStatements(t(), QStringLiteral("u_ckb")));
        const QString shown = issue_desk::boxes(desk->messages);
        QVERIFY2(shown.startsWith(QStringLiteral("错误|")) && shown.contains(QStringLiteral("refused")) && desk->messages.count() == 1,
                 qPrintable(shown));
        QCOMPARE(returnLines(t()), 0);
        QCOMPARE(issue_desk::stockOf(t(), 401, kMain), QStringLiteral("10.00"));
    }

    // A fault at each statement and at the commit: "错误" with the database's text, nothing
    // stored, the window kept with its input; the clean run stores the one line and closes it.
    void aFaultAnywhereKeepsTheWindow()
    {
        QVERIFY(inReturnWindow([&](w_issue_entry &w) {
            takeAndType(w, QStringLiteral("TEA"), QStringLiteral("2"));
            const faults::Result swept = faults::sweep(t(), [&] {
                desk->messages.clear();
                driver::click(w.cb_1);
            }, [&](const QString &where) {
                const msg::Box shown = desk->messages.last();
                const bool told = desk->messages.count() == 1 && shown.title == QStringLiteral("错误")
                                  && shown.text.contains(Transaction::kInjectedFault);
                const bool kept = !w.closeRequested() && w.sle_sl->text() == QLatin1String("2")
                                  && w.sle_spmc->text() == QStringLiteral("绿茶");
                if (!told || !kept)
                    qWarning("%s: %s / %s", qPrintable(where), qPrintable(shown.title), qPrintable(shown.text));
                return told && kept;
            });
            QVERIFY2(swept.ok, qPrintable(swept.problem));
            QVERIFY(w.closeRequested());
        }));
        QCOMPARE(returnLines(t()), 1);
        QCOMPARE(issue_desk::stockOf(t(), 401, kMain), QStringLiteral("8.00"));
    }
};

QTEST_MAIN(StockEntryReturnTest)
#include "tst_stock_entry_return.moc"
