/*
 * Opens the transfer window on a desk shared by the whole run, fills it as an operator would,
 * clicks save, then compares the window, the recorded messages and the database with what is
 * expected. Warehouses and the tea item are made once; stock and transfer lines are reset before
 * each test and data row, so expected figures start from 10 in the main warehouse, 3 in the second
 * and no row in the third. Most tests end by comparing one text that holds the line count and the
 * three stocks, which shows a half-done save at once. The last tests run a rival stock move on a
 * second connection while the save is in progress.
 */
#include "issue_entry_desk.h"

#include "fault_sweep.h"
#include "hotel/session.h"
#include "hotel/stock_moves.h"
#include "other_pc.h"
#include "platform/dialect.h"
#include "refused_updates.h"

#include <QLabel>

// 调拨单录入 from 仓库调拨: the quantity, to two places, taken from the source warehouse's stock row
// of the goods picked and received into the target's row (made when there is none), with the
// line, in one transaction; another PC moving the same rows at the same moment loses nothing.
namespace {

using issue_desk::takeAndType;

const QString kMain = QStringLiteral("主仓库");
const QString kSecond = QStringLiteral("二号库");
// No stock row is set up here, so a transfer into this warehouse has to make one; the other two
// start with a row each.
const QString kThird = QStringLiteral("三号库");

} // namespace

// A check that fails inside a window lambda or in fill() leaves only that function; the test is
// marked as failed but its caller carries on.
class StockEntryTransferTest : public QObject {
    Q_OBJECT
private:
    // Made in initTestCase() and released in cleanupTestCase(). It carries the database and the
    // recorded messages from one test to the next, hence the clearing in init() and cleanup().
    std::unique_ptr<back_office::Desk> desk;
    // Stays 0 until initTestCase() reads the id the database gave. It is the xfxmid of the stock
    // rows, so together with a warehouse name it finds a row.
    qint64 tea = 0;  // the catalogue's item: its short code LC, the stock rows' TEA

    Transaction &t() { return desk->t(); }
    // Pass `list` to look at the list window behind the entry window once the entry is done.
    bool inTransferWindow(const std::function<void(w_issue_entry &)> &work, QPointer<w_stock_list> *list = nullptr)
    {
        return issue_desk::inEntryWindowOf(issue_desk::kTransfer, *desk, work, list);
    }
    QString stockOf(const QString &warehouse) { return issue_desk::stockOf(t(), tea, warehouse); }
    // The table name goes into the SQL text because a name cannot be bound as a parameter, so pass
    // fixed names only.
    int count(const QString &table)
    {
        return desk->database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
    // Picks the tea (unless not to), types the quantity and chooses the target (unless none).
    void fill(w_issue_entry &w, const QString &quantity, const QString &target, bool pick = true)
    {
        // An empty code means that no row is taken from the stock list, while the quantity is
        // still typed.
        takeAndType(w, pick ? QStringLiteral("TEA") : QString(), quantity);
        if (!target.isEmpty())
            QVERIFY(driver::choose(w.ddlb_rk, target));
    }
    // The rows the transfer may have touched, as text.
    QString traces()
    {
        // Reads like "1 lines, 6.00 / 3.00 / 4.00": transfer lines, then the main, second and
        // third warehouse. A warehouse without a row shows "none", which differs from a row
        // emptied to "0.00".
        return QStringLiteral("%1 lines, %2 / %3 / %4").arg(count(QStringLiteral("u_ckdbb"))).arg(stockOf(kMain), stockOf(kSecond), stockOf(kThird));
    }

private slots:
    void initTestCase()
    {
        desk = std::make_unique<back_office::Desk>(QDateTime(issue_desk::kToday, QTime(9, 0)), QList<int>{14});
        REQUIRE_DATABASE(desk->database);
        QVERIFY(issue_desk::addWarehousesAndDepartments(t(), {kMain, kSecond, kThird}));
        // RETURNING hands back the new id with the insert itself. The short code LC differs from
        // the TEA of the stock rows, so a later test can tell which of the two a new stock row
        // received.
        const auto item = t().selectOne(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, kcjs) VALUES ('绿茶', 'LC', '是') RETURNING u_id"));
        QVERIFY(item);
        tea = item->integer(QStringLiteral("u_id"));
        // The other PC in the race tests works through its own connection and sees only what has
        // been committed.
        QVERIFY(t().commit());
    }
    // Qt Test runs this before every data row as well as before every test, so no case inherits
    // stock from the one before.
    void init()
    {
        QVERIFY(t().execute(QStringLiteral("DELETE FROM u_kcb")) && t().execute(QStringLiteral("DELETE FROM u_ckdbb")));
        QVERIFY(issue_desk::addStock(t(), {tea, "主仓库", "TEA", "绿茶", "250g", "杭州", "茶叶公司", "盒", "K261220001", "10"}));
        // Same item and code as the main row, but another name, unit and batch. Moving 4 here must
        // still give 3 + 4 = 7.00 in this row, so the target's row is found by item and warehouse,
        // not by its description.
        QVERIFY(issue_desk::addStock(t(), {tea, "二号库", "TEA", "绿茶(旧)", "", "", "", "包", "K261201001", "3"}));
        QVERIFY(t().commit());
    }
    // Runs after a failed test too, so a window left open or an old message cannot disturb the
    // next one.
    void cleanup()
    {
        driver::closeWorkWindows();
        desk->messages.clear();
    }
    void cleanupTestCase() { desk.reset(); }

    // The window and its controls where the design places them; the unit in 10 points, the
    // other fields in 9.
    void laidOutAsDesigned()
    {
        QVERIFY(inTransferWindow([&](w_issue_entry &w) {
            QCOMPARE(w.size(), QSize(units::toPixelsX(2080), units::toPixelsY(1188)));
            QList<issue_desk::Place> places = issue_desk::kSharedPlaces;
            // Only the places special to this window are added: the target list, and the stock
            // list, which sits a little higher here than in the return window.
            places << issue_desk::Place{"ddlb_rk", 1440, 32, 521, 88} << issue_desk::Place{"tab_1", 27, 144, 1230, 708};
            const QStringList off = issue_desk::misplaced(w, places);
            QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("; "))));
            QCOMPARE(w.sle_dw->font().pointSize(), 10);
            QCOMPARE(w.sle_spmc->font().pointSize(), 9);
            QCOMPARE(w.em_fhrq->font().pointSize(), 9);
        }));
    }

    // Each missing value stops the save at its field with nothing written: the target is chosen
    // every time; a quantity is above 0 with at most two places.
    void refusesMissingValues_data()
    {
        QTest::addColumn<bool>("noWarehouses");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("focus");
        // Target and goods are missing as well, yet the focus must land on the source warehouse,
        // so that field is checked first.
        QTest::newRow("no warehouse") << true << false << "1" << "" << "ddlb_ck";
        QTest::newRow("no target") << false << true << "1" << "" << "ddlb_rk";
        QTest::newRow("no goods taken") << false << false << "1" << "三号库" << "sle_spmc";
        QTest::newRow("quantity 0") << false << true << "0" << "三号库" << "sle_sl";
        // Unlike the return window, which takes -2 and raises the stock, a transfer refuses
        // anything below zero.
        QTest::newRow("a negative quantity") << false << true << "-2" << "三号库" << "sle_sl";
        QTest::newRow("quantity abc") << false << true << "abc" << "三号库" << "sle_sl";
        QTest::newRow("no quantity") << false << true << "" << "三号库" << "sle_sl";
        // Refused instead of rounded, since rounding would move a quantity the operator did not
        // type.
        QTest::newRow("three places") << false << true << "1.125" << "三号库" << "sle_sl";
    }
    void refusesMissingValues()
    {
        QFETCH(bool, noWarehouses);
        QFETCH(bool, pick);
        QFETCH(QString, quantity);
        QFETCH(QString, target);
        QFETCH(QString, focus);
        if (noWarehouses)
            QVERIFY(t().execute(QStringLiteral("DELETE FROM jd_kfckb")) && t().commit());
        QVERIFY(inTransferWindow([&](w_issue_entry &w) {
            fill(w, quantity, target, pick);
            QVERIFY(driver::click(w.cb_1));
            QCOMPARE(issue_desk::boxes(desk->messages), QStringLiteral("提示：|该项不能为空!"));
            QCOMPARE(issue_desk::focused(w), focus);
            QVERIFY(!w.closeRequested());
        }));
        // init() restores stock and lines but not warehouses; without this the following data rows
        // would open the window with no warehouse to choose.
        if (noWarehouses) {
            QVERIFY(issue_desk::addNames(t(), QStringLiteral("INSERT INTO jd_kfckb (ckmc) VALUES (?)"), {kMain, kSecond, kThird}));
            QVERIFY(t().commit());
        }
        QCOMPARE(traces(), QStringLiteral("0 lines, 10.00 / 3.00 / none"));
    }

    // The quantity leaves the source and reaches the target; more than the source holds is
    // refused with the window kept; the same warehouse on both sides keeps its stock.
    void movesTheStock_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("after");
        // 10 - 4 = 6.00 stays in the source, and the new row starts at 4.00.
        QTest::newRow("into a new target row") << "4" << "三号库" << true << "1 lines, 6.00 / 3.00 / 4.00";
        QTest::newRow("into the target's row") << "4" << "二号库" << true << "1 lines, 6.00 / 7.00 / none";
        QTest::newRow("two places") << "2.25" << "三号库" << true << "1 lines, 7.75 / 3.00 / 2.25";
        // Taking exactly what is there is allowed; the source row stays, at 0.00, and the target
        // reaches 3 + 10 = 13.00.
        QTest::newRow("the whole stock") << "10" << "二号库" << true << "1 lines, 0.00 / 13.00 / none";
        // 10 - 4 + 4 = 10.00: the stock ends where it began, but the line is still stored.
        QTest::newRow("the same warehouse") << "4" << "主仓库" << true << "1 lines, 10.00 / 3.00 / none";
        QTest::newRow("more than the stock") << "10.5" << "三号库" << false << "0 lines, 10.00 / 3.00 / none";
        // The net change would be nil, yet 10.01 exceeds the 10 held, so the source must cover the
        // quantity by itself.
        QTest::newRow("the same warehouse, more than the stock") << "10.01" << "主仓库" << false
                                                                  << "0 lines, 10.00 / 3.00 / none";
    }
    void movesTheStock()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, target);
        QFETCH(bool, stored);
        QFETCH(QString, after);
        QVERIFY(inTransferWindow([&](w_issue_entry &w) {
            fill(w, quantity, target);
            QVERIFY(driver::click(w.cb_1));
            QCOMPARE(w.closeRequested(), stored);
            if (!stored) {
                QCOMPARE(issue_desk::boxes(desk->messages), QStringLiteral("提示:|所输数量超出了库存量!"));
                QCOMPARE(w.sle_sl->text(), quantity);
            }
        }));
        if (stored) {
            QCOMPARE(desk->messages.count(), 0);
            const auto line = t().selectOne(QStringLiteral("SELECT sl FROM u_ckdbb"));
            QVERIFY(line);
            // Compared in the form the quantity parser produces, not as typed, because the column
            // reads back with its decimals. The dereference relies on stored rows having a valid
            // positive quantity.
            QCOMPARE(line->money(QStringLiteral("sl")).toPlain(), stock_moves::Quantity::parsePositive(quantity)->toSql());
        }
        QCOMPARE(traces(), after);
    }

    // The window as the operator finds it; the line and the new target row with every value; the
    // list shows the line.
    void storesTheLineAndTheNewTargetRow()
    {
        // The pointer turns null if the list window is destroyed, so the check near the end also
        // proves that the list outlived the entry window.
        QPointer<w_stock_list> list;
        QVERIFY(inTransferWindow(
            [&](w_issue_entry &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("调拨单录入"));
                QCOMPARE(w.st_1->text(), QStringLiteral("调拨单号："));
                QCOMPARE(w.st_15->text(), QStringLiteral("入库仓库："));
                QCOMPARE(w.ddlb_ck->currentText(), kMain);
                // The source starts on the first warehouse but the target starts with no choice,
                // so a save without choosing one is caught as a missing value.
                QCOMPARE(w.ddlb_rk->currentIndex(), -1);
                QStringList targets;
                for (int i = 0; i < w.ddlb_rk->count(); ++i)
                    targets << w.ddlb_rk->itemText(i);
                // The source warehouse is offered as a target too, which is how a transfer within
                // one warehouse can come about.
                QCOMPARE(targets, QStringList({kMain, kSecond, kThird}));
                QVERIFY(w.sle_1->isReadOnly());
                QCOMPARE(w.sle_1->text(), session::current().login_name);
                // The blanks around the number must be gone in the stored line, where DB-7 is
                // expected.
                driver::type(w.sle_ckdh, QStringLiteral(" DB-7 "));
                fill(w, QStringLiteral("1.5"), kThird);
                w.em_fhrq->setText(QStringLiteral("2026-12-20"));
                driver::type(w.sle_bz, QStringLiteral("补货"));
                QVERIFY(driver::click(w.cb_1));
                QVERIFY(w.closeRequested());
            },
            &list));
        QCOMPARE(desk->messages.count(), 0);
        // Midnight, because both the line and the new stock row keep the day without a time.
        const QString day = Dialect::canonical(QDateTime(QDate(2026, 12, 20), QTime(0, 0)));

        const auto line = t().selectOne(QStringLiteral("SELECT * FROM u_ckdbb"));
        QVERIFY(line);
        QStringList values;
        for (const char *column : {"dbdh", "dcck", "drck", "spmc", "gg", "cd", "dw", "czr", "bz"})
            values << line->text(QString::fromLatin1(column));
        QCOMPARE(values, QStringList({"DB-7", "主仓库", "三号库", "绿茶", "250g", "杭州", "盒", session::current().login_name, "补货"}));
        QCOMPARE(line->money(QStringLiteral("sl")).toPlain(), QStringLiteral("1.50"));
        QCOMPARE(Dialect::canonical(line->dateTime(QStringLiteral("rq"))), day);
        // The line describes its goods by name, size, origin and unit; the item's id is found in
        // the stock row only.
        QVERIFY(line->isNull(QStringLiteral("xfxmid")));

        const auto row = t().selectOne(QStringLiteral("SELECT * FROM u_kcb WHERE ckmc = ?"), {kThird});
        QVERIFY(row);
        values.clear();
        for (const char *column : {"kh", "spmc", "cjf", "gg", "cd", "jxs", "dw"})
            values << row->text(QString::fromLatin1(column));
        // The description comes from the source's stock row, with two exceptions: the batch number
        // stays empty instead of K261220001, and the code is the catalogue's LC instead of TEA.
        QCOMPARE(values, QStringList({"", "绿茶", "LC", "250g", "杭州", "茶叶公司", "盒"}));
        QCOMPARE(row->integer(QStringLiteral("xfxmid")), tea);
        QCOMPARE(row->money(QStringLiteral("kc")).toPlain(), QStringLiteral("1.50"));
        QCOMPARE(Dialect::canonical(row->dateTime(QStringLiteral("jhrq"))), day);
        QVERIFY(row->isNull(QStringLiteral("gjsl")));
        QCOMPARE(stockOf(kMain), QStringLiteral("8.50"));

        QVERIFY(list);
        QCOMPARE(frame_drive::rowOf(list->dw_1, QStringLiteral("dbdh"), QStringLiteral("DB-7")), 1);
    }

    // The stock list is the source's: choosing the target changes neither it nor the goods taken.
    void theTargetPlaysNoPartInTheLookup()
    {
        QVERIFY(inTransferWindow([&](w_issue_entry &w) {
            takeAndType(w, QStringLiteral("TEA"), QStringLiteral("1"));
            QVERIFY(driver::choose(w.ddlb_rk, kSecond));
            QCOMPARE(w.i_ckmc, kMain);
            QCOMPARE(w.i_rkmc, kSecond);
            // The second warehouse holds a TEA row as well, so a lookup that followed the target
            // or ignored the warehouse would show a different list.
            QCOMPARE(w.dw_2->rowCount(), 1);
            QCOMPARE(w.dw_2->store().itemString(1, QStringLiteral("ckmc")), kMain);
            // The second warehouse's row has no supplier, so this field would be blank had the
            // goods been read again from the target.
            QCOMPARE(w.sle_jxs->text(), QStringLiteral("茶叶公司"));
            QCOMPARE(w.i_xfxmid, tea);
        }));
    }

    // The database refusing the target's statement: "错误" with its text; the line and both
    // stock rows as before; the window kept with its input.
    void aRefusedTargetStatementLeavesNothing_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("when");
        QTest::newRow("the new target row") << "三号库" << "INSERT" << "";
        // The source's row is updated in the same table, so the condition lets that statement
        // through and the refusal falls on the raise, after the source has already been lowered.
        // The rollback then has something to undo.
        QTest::newRow("the raise of the target's row") << "二号库" << "UPDATE" << "NEW.ckmc = '二号库'";
    }
    void aRefusedTargetStatementLeavesNothing()
    {
        QFETCH(QString, target);
        QFETCH(QString, event);
        QFETCH(QString, when);
        QVERIFY(fixtures::refuseStatements(t(), QStringLiteral("u_kcb"), event, when));
        QVERIFY(inTransferWindow([&](w_issue_entry &w) {
            fill(w, QStringLiteral("4"), target);
            QVERIFY(driver::click(w.cb_1));
            QVERIFY(!w.closeRequested());
            QCOMPARE(w.sle_sl->text(), QStringLiteral("4"));
            QCOMPARE(w.ddlb_rk->currentText(), target);
        }));
        // Lifted before the next init(), which inserts into this same table.
        QVERIFY(fixtures::allowStatements(t(), QStringLiteral("u_kcb")));
        const QString shown = issue_desk::boxes(desk->messages);
        QVERIFY2(shown.startsWith(QStringLiteral("错误|")) && shown.contains(QStringLiteral("refused")) && desk->messages.count() == 1,
                 qPrintable(shown));
        QCOMPARE(traces(), QStringLiteral("0 lines, 10.00 / 3.00 / none"));
    }

    // A fault at any statement or at the commit leaves nothing and keeps the window; the same
    // save then stores the transfer once.
    void aFaultAnywhereKeepsTheWindow()
    {
        QVERIFY(inTransferWindow([&](w_issue_entry &w) {
            fill(w, QStringLiteral("2"), kThird);
            // Each run clicks save in the same open window with the input filled in once, so every
            // failed run must leave the window ready for the next one.
            const faults::Result swept = faults::sweep(
                t(), [&] { driver::click(w.cb_1); },
                [&](const QString &where) {
                    const msg::Box shown = desk->messages.last();
                    const bool kept = !w.closeRequested() && w.sle_sl->text() == QLatin1String("2");
                    const bool told = shown.title == QStringLiteral("错误") && shown.text.contains(Transaction::kInjectedFault);
                    if (!kept || !told)
                        qWarning("%s: %s / %s", qPrintable(where), qPrintable(shown.title), qPrintable(shown.text));
                    // Cleared after each fault, so that last() in the next check cannot pick up a
                    // message from an earlier run.
                    desk->messages.clear();
                    return kept && told;
                });
            QVERIFY2(swept.ok, qPrintable(swept.problem));
            QVERIFY(w.closeRequested());
        }));
        // One line and 10 - 2 = 8.00 after all the failed runs: had any of them left a part
        // behind, the count or a stock would be off.
        QCOMPARE(traces(), QStringLiteral("1 lines, 8.00 / 3.00 / 2.00"));
    }

    // Another PC takes from the same source row at the same moment: this transfer works from what
    // is left, moving it or refused, never from an earlier reading.
    void anotherPcTakingTheSourceLosesNothing_data()
    {
        QTest::addColumn<QString>("taken");  // by the other PC
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("after");
        // 10 - 4 leaves 6, and moving 5 leaves 1.00. A save working from the earlier 10 would
        // write 5.00 and lose the other PC's issue.
        QTest::newRow("enough left") << "4" << true << "1 lines, 1.00 / 3.00 / 5.00";
        // 10 - 7 leaves 3, less than the 5 wanted, although 5 was available when the window was
        // filled.
        QTest::newRow("too little left") << "7" << false << "0 lines, 3.00 / 3.00 / none";
    }
    void anotherPcTakingTheSourceLosesNothing()
    {
        QFETCH(QString, taken);
        QFETCH(bool, stored);
        QFETCH(QString, after);
        const auto otherTakes = [&](Operation &op) {
            return stock_moves::issue(op, tea, kMain, *stock_moves::Quantity::parsePositive(taken), QString())
                   == stock_moves::Issue::Issued;
        };
        QVERIFY(inTransferWindow([&](w_issue_entry &w) {
            fill(w, QStringLiteral("5"), kThird);
            // The result is empty when the race ran as intended; otherwise it is the text of what
            // went wrong, shown as the failure message.
            const QString race = raceWithOtherPc(desk->database.connectionSpec(), otherTakes, [&] { driver::click(w.cb_1); });
            QVERIFY2(race.isEmpty(), qPrintable(race));
            QCOMPARE(w.closeRequested(), stored);
        }));
        // A shortage caused by the other PC is told in the same words as an ordinary one.
        QCOMPARE(desk->messages.texts(), stored ? QStringList() : QStringList{QStringLiteral("所输数量超出了库存量!")});
        QCOMPARE(traces(), after);
    }

    // Another PC makes the target's row at the same moment: one row holds both.
    void twoFirstTransfersMakeOneTargetRow()
    {
        const auto otherReceives = [&](Operation &op) {
            // Describes the row the other PC makes if it gets there first; it has a name, unit and
            // date but no batch, size, origin or supplier.
            const stock_moves::NewRow row{QString(), QStringLiteral("绿茶"), QString(), QString(), QString(),
                                          QStringLiteral("盒"), QDateTime(issue_desk::kToday, QTime(0, 0)), {}};
            return stock_moves::receive(op, tea, kThird, stock_moves::Quantity::wholeUnits(2), row, QString())
                   == stock_moves::Receipt::Received;
        };
        QVERIFY(inTransferWindow([&](w_issue_entry &w) {
            fill(w, QStringLiteral("4"), kThird);
            const QString race = raceWithOtherPc(desk->database.connectionSpec(), otherReceives, [&] { driver::click(w.cb_1); });
            QVERIFY2(race.isEmpty(), qPrintable(race));
            QVERIFY(w.closeRequested());
        }));
        // Meeting the other PC's new row must be settled within the save, without a message to the
        // operator.
        QCOMPARE(desk->messages.count(), 0);
        // Counted directly, so that a second row for the same warehouse cannot hide behind a
        // matching stock figure.
        QCOMPARE(desk->database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_kcb WHERE ckmc = ?"), {kThird}).toInt(), 1);
        // The third warehouse holds 4 + 2 = 6.00. The main one gives up only this transfer's 4, as
        // the other PC's 2 are a receipt from outside.
        QCOMPARE(traces(), QStringLiteral("1 lines, 6.00 / 3.00 / 6.00"));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(StockEntryTransferTest)
#include "tst_stock_entry_transfer.moc"
