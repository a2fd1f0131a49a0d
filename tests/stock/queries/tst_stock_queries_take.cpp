#include "back_office_desk.h"
#include "fault_sweep.h"
#include "other_pc.h"

#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "hotel/stock_moves.h"
#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"
#include "stock/queries/names.h"
#include "stock/queries/w_kcbs.h"
#include "type_sizes.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

// 库存盘存 from 库存管理: a clicked stock row set to the quantity counted, the correction logged,
// the list narrowed to a warehouse and previewed.
namespace {

const QString kMain = QStringLiteral("主仓库");
const QString kSecond = QStringLiteral("二号库");
const QString kQuoted = QStringLiteral("A'库");
const QString kTea = QStringLiteral("绿茶");
const QString kCups = QStringLiteral("纸杯");

// The server's clock and the PC's differ: the log takes the server's.
const QDateTime kServerNow(QDate(2026, 12, 21), QTime(10, 15, 30));
const QDateTime kPcNow(QDate(2026, 12, 21), QTime(9, 0));

const QString kQuestion = QStringLiteral("确认进行该操作吗?");
const QString kDone = QStringLiteral("修改库存成功!");
const QString kBadCount = QStringLiteral("请输入正确的库存量!");

QTableView *grid(w_kcbs &w)
{
    return w.dw_1->grid();
}

// The row of the goods in the warehouse as the list shows it; 0 when it is not shown.
int rowOf(w_kcbs &w, const QString &warehouse, const QString &name)
{
    const dw::DataStore &rows = w.dw_1->store();
    for (int row = 1; row <= rows.rowCount(); ++row) {
        if (rows.itemString(row, QStringLiteral("ckmc")) == warehouse && rows.itemString(row, QStringLiteral("spmc")) == name)
            return row;
    }
    return 0;
}

// A mouse click on that row's goods name.
bool clickRow(w_kcbs &w, const QString &warehouse, const QString &name)
{
    const int row = rowOf(w, warehouse, name);
    if (row == 0)
        return false;
    const QModelIndex cell = grid(w)->model()->index(row - 1, w.dw_1->store().columnNumber(QStringLiteral("spmc")) - 1);
    grid(w)->scrollTo(cell);
    QTest::mouseClick(grid(w)->viewport(), Qt::LeftButton, {}, grid(w)->visualRect(cell).center());
    driver::settle();
    return true;
}

void typeCount(w_kcbs &w, const QString &text)
{
    w.sle_kc->clear();
    driver::type(w.sle_kc, text);
}

QStringList shownWarehouses(w_kcbs &w)
{
    QStringList shown;
    for (int row = 1; row <= w.dw_1->rowCount(); ++row)
        shown << w.dw_1->store().itemString(row, QStringLiteral("ckmc"));
    return shown;
}

} // namespace

class StockQueriesTakeTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;
    qint64 tea = 0;
    qint64 cups = 0;

    Transaction &t() { return desk->t(); }

    qint64 addItem(const QString &name, const QString &code)
    {
        const auto row = t().selectOne(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, xmlb) VALUES (?, ?, '饮品') RETURNING u_id"),
                                       {name, code});
        return row ? row->integer(QStringLiteral("u_id")) : -1;
    }
    bool addStock(qint64 item, const QString &warehouse, const QString &name, const QString &code, const char *kc)
    {
        return t().execute(QStringLiteral("INSERT INTO u_kcb (xfxmid, ckmc, spmc, cjf, gg, cd, dw, kc, gjsl) "
                                          "VALUES (?, ?, ?, ?, '250g', '杭州', '盒', ?, 1)"),
                           {item, warehouse, name, code, QString::fromLatin1(kc)});
    }
    QString stockOf(qint64 item, const QString &warehouse)
    {
        const auto row = t().selectOne(QStringLiteral("SELECT kc FROM u_kcb WHERE xfxmid = ? AND ckmc = ?"), {item, warehouse});
        return row ? row->money(QStringLiteral("kc")).toPlain() : QStringLiteral("none");
    }
    QString stocks()
    {
        return QStringList{stockOf(tea, kMain), stockOf(tea, kSecond), stockOf(cups, kQuoted)}.join(QLatin1Char(' '));
    }
    int logRows() { return desk->database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_bsb")).toInt(); }
    // The warehouse, old and new stock of the one log row: "主仓库 10.00 7.00"; "none" without one.
    QString logged()
    {
        const auto log = t().selectOne(QStringLiteral("SELECT ckmc, ykc, xkc FROM u_bsb"));
        return log ? QStringList{log->text(QStringLiteral("ckmc")), log->money(QStringLiteral("ykc")).toPlain(),
                                 log->money(QStringLiteral("xkc")).toPlain()}
                         .join(QLatin1Char(' '))
                   : QStringLiteral("none");
    }

    QPointer<w_kcbs> openTake() { return frame_drive::fromMenu<w_kcbs>(QStringLiteral("m_报损"), names::w_kcbs); }

private slots:
    void initTestCase()
    {
        desk = std::make_unique<back_office::Desk>(kPcNow, QList<int>{14});
        REQUIRE_DATABASE(desk->database);
        desk->server.set(kServerNow);
        for (const QString &warehouse : {kMain, kSecond, kQuoted})
            QVERIFY(t().execute(QStringLiteral("INSERT INTO jd_kfckb (ckmc) VALUES (?)"), {warehouse}));
        tea = addItem(kTea, QStringLiteral("TEA"));
        cups = addItem(kCups, QStringLiteral("CUP"));
        QVERIFY(tea > 0 && cups > 0);
        QVERIFY(t().commit());
    }
    void init()
    {
        QVERIFY(t().execute(QStringLiteral("DELETE FROM u_kcb")) && t().execute(QStringLiteral("DELETE FROM u_bsb")));
        QVERIFY(addStock(tea, kMain, kTea, QStringLiteral("TEA"), "10"));
        QVERIFY(addStock(tea, kSecond, kTea, QStringLiteral("TEA"), "2.75"));
        QVERIFY(addStock(cups, kQuoted, kCups, QStringLiteral("CUP"), "4"));
        QVERIFY2(t().commit(), qPrintable(t().sqlerrtext));
    }
    void cleanup()
    {
        driver::closeWorkWindows();
        desk->messages.clear();
    }
    void cleanupTestCase() { desk.reset(); }

    // Every text of the window is 9-point; the buttons too, though their class carries 12.
    void buttonsInTheWindowsType()
    {
        QPointer<w_kcbs> w = openTake();
        QVERIFY(w);
        QCOMPARE(wrongTypeSizes(w, {{"cb_2", 9, false}, {"cb_3", 9, false}, {"cb_5", 9, false}, {"cb_4", 9, false}}),
                 QString());
    }

    // The clicked row's stock is shown with its places; the confirmed count replaces it, and the
    // log holds the row, what it held, the count, the operator and the server's time.
    void setsTheClickedRowToTheCount_data()
    {
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");  // empty: the shown text confirmed as it stands
        QTest::addColumn<QString>("stocks");  // 主仓库 tea, 二号库 tea, A'库 cups
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("counted");
        QTest::newRow("fewer") << kMain << "10" << "7" << "7.00 2.75 4.00" << "10.00" << "7.00";
        QTest::newRow("a decimal stock confirmed as shown") << kSecond << "2.75" << "" << "10.00 2.75 4.00" << "2.75" << "2.75";
        QTest::newRow("two places") << kSecond << "2.75" << "3.25" << "10.00 3.25 4.00" << "2.75" << "3.25";
        QTest::newRow("blanks around") << kMain << "10" << " 7 " << "7.00 2.75 4.00" << "10.00" << "7.00";
        QTest::newRow("nothing left") << kMain << "10" << "0" << "0.00 2.75 4.00" << "10.00" << "0.00";
    }
    void setsTheClickedRowToTheCount()
    {
        QFETCH(QString, warehouse);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, stocks);
        QFETCH(QString, held);
        QFETCH(QString, counted);
        QPointer<w_kcbs> w = openTake();
        QVERIFY(w);
        QVERIFY(clickRow(*w, warehouse, kTea));
        QCOMPARE(w->sle_kc->text(), shown);
        QVERIFY(w->dw_1->isSelected(rowOf(*w, warehouse, kTea)));
        if (!typed.isEmpty())
            typeCount(*w, typed);
        QVERIFY(driver::click(w->cb_4));

        QCOMPARE(desk->messages.texts(), (QStringList{kQuestion, kDone}));
        QCOMPARE(desk->messages.boxes().first().title, QStringLiteral("询问："));
        QCOMPARE(desk->messages.last().title, QStringLiteral("提示:"));
        QCOMPARE(this->stocks(), stocks);
        const auto log = t().selectOne(QStringLiteral("SELECT * FROM u_bsb"));
        QVERIFY(log);
        QCOMPARE(logRows(), 1);
        QStringList values;
        for (const char *column : {"spmc", "gg", "cd", "cjf", "ckmc", "czr"})
            values << log->text(QString::fromLatin1(column));
        QCOMPARE(values, QStringList({kTea, "250g", "杭州", "TEA", warehouse, session::current().login_name}));
        QCOMPARE(log->integer(QStringLiteral("xfxmid")), tea);
        QCOMPARE(log->money(QStringLiteral("ykc")).toPlain(), held);
        QCOMPARE(log->money(QStringLiteral("xkc")).toPlain(), counted);
        QCOMPARE(log->dateTime(QStringLiteral("rq")), kServerNow);
        // The list is read again: it shows the new stock.
        QCOMPARE(w->dw_1->store().itemMoney(rowOf(*w, warehouse, kTea), QStringLiteral("kc")).toPlain(), counted);
    }

    // An entry that is no count of 0 or more with at most two places is refused at the field,
    // before any question, with nothing changed.
    void refusesAnEntryThatIsNoCount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "abc";
        QTest::newRow("negative") << "-1";
        QTest::newRow("empty") << "";
        QTest::newRow("three places") << "1.234";
        QTest::newRow("digits and a unit") << "5个";
    }
    void refusesAnEntryThatIsNoCount()
    {
        QFETCH(QString, typed);
        QPointer<w_kcbs> w = openTake();
        QVERIFY(w);
        QVERIFY(clickRow(*w, kMain, kTea));
        typeCount(*w, typed);
        QVERIFY(driver::click(w->cb_4));
        QCOMPARE(desk->messages.texts(), QStringList{kBadCount});
        QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QStringLiteral("sle_kc"));
        QCOMPARE(w->sle_kc->text(), typed);
        QCOMPARE(stocks(), QStringLiteral("10.00 2.75 4.00"));
        QCOMPARE(logRows(), 0);
    }

    // Without a clicked row nothing is set, whatever is typed; answering No changes nothing.
    void changesNothingUnpickedOrUnconfirmed()
    {
        QPointer<w_kcbs> w = openTake();
        QVERIFY(w);
        typeCount(*w, QStringLiteral("5"));
        QVERIFY(driver::click(w->cb_4));
        QCOMPARE(desk->messages.texts(), QStringList{QStringLiteral("请先单击某行!")});

        desk->messages.clear();
        QVERIFY(clickRow(*w, kMain, kTea));
        typeCount(*w, QStringLiteral("5"));
        desk->messages.answerTo(kQuestion, 2);
        QVERIFY(driver::click(w->cb_4));
        QCOMPARE(desk->messages.texts(), QStringList{kQuestion});
        QCOMPARE(stocks(), QStringLiteral("10.00 2.75 4.00"));
        QCOMPARE(logRows(), 0);
    }

    // A warehouse chosen after the click narrows nothing until 查询 and never redirects the count.
    void aWarehouseChosenAfterTheClickLeavesTheClickedRow()
    {
        QPointer<w_kcbs> w = openTake();
        QVERIFY(w);
        QVERIFY(clickRow(*w, kMain, kTea));
        QVERIFY(driver::choose(w->ddlb_ck, kSecond));
        QCOMPARE(w->dw_1->rowCount(), 3);
        typeCount(*w, QStringLiteral("5"));
        QVERIFY(driver::click(w->cb_4));
        QCOMPARE(desk->messages.last().text, kDone);
        QCOMPARE(stocks(), QStringLiteral("5.00 2.75 4.00"));
        QCOMPARE(logged(), QStringLiteral("主仓库 10.00 5.00"));
    }

    // What the row holds when it is set is logged, not what the list showed at the click; a row
    // removed meanwhile is refused and nothing logged.
    void takesTheStockAsItIsWhenSet_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stocks");
        QTest::addColumn<QString>("log");
        QTest::newRow("lowered on another PC") << "UPDATE u_kcb SET kc = 8 WHERE ckmc = ?" << kDone << "5.00 2.75 4.00"
                                               << "主仓库 8.00 5.00";
        QTest::newRow("removed on another PC") << "DELETE FROM u_kcb WHERE ckmc = ?" << "该库存记录已不存在!"
                                               << "none 2.75 4.00" << "none";
    }
    void takesTheStockAsItIsWhenSet()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, message);
        QFETCH(QString, stocks);
        QFETCH(QString, log);
        QPointer<w_kcbs> w = openTake();
        QVERIFY(w);
        QVERIFY(clickRow(*w, kMain, kTea));
        QVERIFY(t().execute(meanwhile, {kMain}) && t().commit());
        typeCount(*w, QStringLiteral("5"));
        QVERIFY(driver::click(w->cb_4));
        QCOMPARE(desk->messages.last().text, message);
        QCOMPARE(this->stocks(), stocks);
        QCOMPARE(logged(), log);
    }

    // Another PC issuing from the row while the count is confirmed: the count waits for it and
    // logs what the row held after that issue.
    void theCountWaitsForAnIssueOnAnotherPc()
    {
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        QPointer<w_kcbs> w = openTake();
        QVERIFY(w);
        QVERIFY(clickRow(*w, kMain, kTea));
        typeCount(*w, QStringLiteral("5"));
        const qint64 item = tea;
        OtherPc other(desk->database.connectionSpec(), [&](Operation &op) {
            return stock_moves::issue(op, item, kMain, stock_moves::Quantity::wholeUnits(3), QString())
                   == stock_moves::Issue::Issued;
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        QVERIFY(driver::click(w->cb_4));
        QVERIFY2(other.finish(), "the count did not wait for the other PC's issue");
        QCOMPARE(desk->messages.last().text, kDone);
        QCOMPARE(stocks(), QStringLiteral("5.00 2.75 4.00"));
        QCOMPARE(logged(), QStringLiteral("主仓库 7.00 5.00"));
    }

    // A correction that fails at any statement or at its commit shows the database's text under
    // "错误:" and leaves nothing behind; the window keeps the pick and the entry for another try.
    void aFailedCorrectionLeavesNothing()
    {
        QPointer<w_kcbs> w = openTake();
        QVERIFY(w);
        QVERIFY(clickRow(*w, kSecond, kTea));
        typeCount(*w, QStringLiteral("1.5"));
        const faults::Result swept = faults::sweep(
            t(), [&] { driver::click(w->cb_4); },
            [&](const QString &where) {
                const msg::Box shown = desk->messages.last();
                const bool told = shown.title == QStringLiteral("错误:") && shown.text.contains(Transaction::kInjectedFault)
                                  && !desk->messages.texts().contains(kDone);
                const bool kept = w && w->sle_kc->text() == QLatin1String("1.5");
                if (!told || !kept)
                    qWarning("%s: %s / %s", qPrintable(where), qPrintable(shown.title), qPrintable(shown.text));
                desk->messages.clear();
                return told && kept;
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(desk->messages.last().text, kDone);
        QCOMPARE(stocks(), QStringLiteral("10.00 1.50 4.00"));
        QCOMPARE(logRows(), 1);
    }

    // 查询 reads every row and keeps those of the warehouse chosen, its name compared as a value.
    void narrowsTheListToTheWarehouseChosen_data()
    {
        QTest::addColumn<QString>("chosen");  // empty: none
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("none chosen") << "" << QStringList{kSecond, kMain, kQuoted};
        QTest::newRow("one warehouse") << kMain << QStringList{kMain};
        QTest::newRow("a name with a quote") << kQuoted << QStringList{kQuoted};
    }
    void narrowsTheListToTheWarehouseChosen()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, shown);
        QPointer<w_kcbs> w = openTake();
        QVERIFY(w);
        QCOMPARE(w->ddlb_ck->count(), 3);
        QCOMPARE(w->ddlb_ck->currentText(), QString());
        if (!chosen.isEmpty())
            QVERIFY(driver::choose(w->ddlb_ck, chosen));
        QVERIFY(driver::click(w->cb_2));
        QStringList expected = shown;
        std::sort(expected.begin(), expected.end());
        QStringList listed = shownWarehouses(*w);
        std::sort(listed.begin(), listed.end());
        QCOMPARE(listed, expected);
        QCOMPARE(desk->messages.count(), 0);
    }

    // 打印 previews the rows as the list shows them; 退出 closes the window.
    void previewsTheListAsShownAndCloses()
    {
        QPointer<w_kcbs> w = openTake();
        QVERIFY(w);
        QVERIFY(driver::choose(w->ddlb_ck, kQuoted));
        QVERIFY(driver::click(w->cb_2));
        QVERIFY(driver::click(w->cb_3));
        QPointer<w_print_preview> preview = windows::find<w_print_preview>(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        const dw::DataStore &previewed = preview->printView()->store();
        QCOMPARE(previewed.rowCount(), 1);
        QCOMPARE(previewed.itemString(1, QStringLiteral("spmc")), kCups);
        preview->close();
        QVERIFY(driver::click(w->cb_5));
        driver::settle();
        QVERIFY(!w);
    }
};

QTEST_MAIN(StockQueriesTakeTest)
#include "tst_stock_queries_take.moc"
