/*
 * Drives the goods lookup of the issue entry window with an operator's keys and clicks, and checks
 * what the list shows, which row is highlighted and what a pick fills in. The desk and its stock
 * are set up once for the run, while the work windows are closed after each case. A data row holds
 * step words that act() plays in order; listed(), highlighted() and taken() then turn the window's
 * state into text to compare. The expected texts depend on the contents and the row order of
 * kStock.
 */
#include "issue_entry_desk.h"

#include <QApplication>

// The stock lookup of 领料单录入: the chosen warehouse's rows with stock, narrowed by the short
// code typed into 商品名称, the highlight moved by the arrows, a row taken by Enter or a click.
namespace {

using issue_desk::Stock;

// Fields run item, warehouse, code, name, model, origin, supplier, unit, batch, on hand. Items 105
// and 106 have nothing on hand and must stay off the list, 103 has no code, and 104 has a
// lower-case one. Item 101 lies in both warehouses under different batches, which tells whose row
// a pick came from.
const Stock kStock[] = {
    {101, "主仓库", "ABC", "苹果汁", "500ml", "烟台", "甲供货商", "瓶", "K261201001", "5"},
    {102, "主仓库", "AB", "白糖", "1kg", "广西", "乙供货商", "袋", "K261201002", "3"},
    {103, "主仓库", "", "无码货", "", "", "丙供货商", "个", "K261201003", "2"},
    {104, "主仓库", "abx", "小写码", "", "", "", "盒", "K261201004", "1.5"},
    {105, "主仓库", "ZERO", "零库存", "", "", "", "个", "K261201005", "0"},
    {106, "主仓库", "NEG", "负库存", "", "", "", "个", "K261201006", "-1"},
    {101, "二号库", "ABC", "苹果汁", "500ml", "烟台", "丁供货商", "瓶", "K261202001", "7"},
    {201, "二号库", "CUP", "纸杯", "", "", "", "个", "K261202002", "10"},
};

QStringList listed(w_issue_entry &w)
{
    QStringList names;
    for (int row = 1; row <= w.dw_2->rowCount(); ++row)
        names << w.dw_2->store().itemString(row, QStringLiteral("spmc"));
    return names;
}

QString highlighted(w_issue_entry &w)
{
    // Collects each selected row instead of stopping at the first, so two highlighted rows would
    // read as "苹果汁,白糖" and fail the comparison.
    QStringList names;
    for (int row = 1; row <= w.dw_2->rowCount(); ++row) {
        if (w.dw_2->isSelected(row))
            names << w.dw_2->store().itemString(row, QStringLiteral("spmc"));
    }
    return names.join(QLatin1Char(','));
}

// The goods fields and what the save takes from the pick.
QString taken(w_issue_entry &w)
{
    // The order here fixes the order of the expected texts: five fields, then item and batch, so
    // an untouched window reads "|||||0|".
    QStringList fields;
    for (const char *name : {"sle_spmc", "sle_gg", "sle_cd", "sle_dw", "sle_jxs"})
        fields << issue_desk::field(w, name)->text();
    fields << QString::number(w.i_xfxmid) << w.i_kh;
    return fields.join(QLatin1Char('|'));
}

// What the operator does, step by step: "focus" (into 商品名称), "number enter" (Enter in
// 出库单号), "type:ab", "back", "down", "up", "enter", "click:2", "choose:二号库". A key goes
// down in the field with the focus and comes up wherever the focus is then.
void act(w_issue_entry &w, const QString &step)
{
    QLineEdit *name = w.sle_spmc;
    if (step == QLatin1String("focus")) {
        name->setFocus(Qt::MouseFocusReason);
    } else if (step == QLatin1String("number enter")) {
        // Press and release are sent apart because the press moves the focus to the goods name,
        // where the release then arrives. The data row for this step expects the list filtered
        // although nothing was typed.
        QTest::keyPress(w.sle_ckdh, Qt::Key_Return);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    } else if (step.startsWith(QLatin1String("type:"))) {
        QTest::keyClicks(name, step.mid(5));
    } else if (step == QLatin1String("tab")) {
        QTest::keyClick(name, Qt::Key_Tab);
    } else if (step == QLatin1String("back")) {
        QTest::keyClick(name, Qt::Key_Backspace);
    } else if (step == QLatin1String("down")) {
        QTest::keyClick(name, Qt::Key_Down);
    } else if (step == QLatin1String("up")) {
        QTest::keyClick(name, Qt::Key_Up);
    } else if (step == QLatin1String("enter")) {
        // When the press moves the focus on to sle_sl, the release must go there; keyClick would
        // send both halves to the name field.
        QTest::keyPress(name, Qt::Key_Return);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    } else if (step.startsWith(QLatin1String("click:"))) {
        // Raises the list's signal directly, without a mouse event, so the click itself moves no
        // focus and row 0 can stand for a click beside the rows.
        Q_EMIT w.dw_2->clicked(step.mid(6).toInt(), QStringLiteral("spmc"));
    } else if (step.startsWith(QLatin1String("choose:"))) {
        driver::choose(w.ddlb_ck, step.mid(7));
    }
    driver::settle();
}

} // namespace

class StockEntryIssueLookupTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;

private slots:
    void initTestCase()
    {
        desk = std::make_unique<back_office::Desk>(QDateTime(issue_desk::kToday, QTime(9, 0)), QList<int>{14});
        REQUIRE_DATABASE(desk->database);
        Transaction &t = desk->t();
        QVERIFY(issue_desk::addWarehousesAndDepartments(t, {QStringLiteral("主仓库"), QStringLiteral("二号库")}));
        for (const Stock &s : kStock)
            QVERIFY2(issue_desk::addStock(t, s), qPrintable(t.sqlerrtext));
        // Committed once for the whole run, so a test that changed the stock would change it for
        // the ones after it.
        QVERIFY(t.commit());
    }
    // Runs after each data row, failed ones too, so an open window or a message from one row
    // cannot reach the next.
    void cleanup()
    {
        driver::closeWorkWindows();
        desk->messages.clear();
    }
    void cleanupTestCase() { desk.reset(); }

    void opensOnTheFirstWarehouseWithTheListHidden()
    {
        QStringList warehouses;
        // A failing QCOMPARE leaves just the lambda. The warehouse names are gathered first, so
        // the comparison after it still has them.
        QVERIFY(issue_desk::inEntryWindow(*desk, [&](w_issue_entry &w) {
            for (int i = 0; i < w.ddlb_ck->count(); ++i)
                warehouses << w.ddlb_ck->itemText(i);
            QCOMPARE(w.ddlb_ck->currentText(), QStringLiteral("主仓库"));
            QCOMPARE(w.i_ckmc, QStringLiteral("主仓库"));
            QCOMPARE(listed(w), QStringList({"苹果汁", "白糖", "无码货", "小写码"}));
            QVERIFY(!w.tab_1->isVisible());
            QCOMPARE(issue_desk::focused(w), QStringLiteral("sle_ckdh"));
            QCOMPARE(w.em_fhrq->text(), QStringLiteral("2026-12-21"));
            QCOMPARE(w.sle_1->text(), session::current().login_name);
            QCOMPARE(w.ddlb_llbm->currentText(), QString());
            QCOMPARE(w.ddlb_llbm->itemText(0), QStringLiteral("厨房"));
        }));
        QCOMPARE(warehouses, QStringList({"主仓库", "二号库"}));
    }

    void narrowsMovesAndTakes_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("highlighted");
        QTest::addColumn<QString>("taken");  // name (as typed until a row is taken)|model|origin|unit|supplier|item|batch
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("warehouse");
        const QStringList all{"苹果汁", "白糖", "无码货", "小写码"};
        // Filtering drops 无码货 even when the filter text is empty, so its absence tells that
        // filtering has run.
        const QStringList withCode{"苹果汁", "白糖", "小写码"};
        // Begins with the empty name, so "ab" + nothing gives "ab|||||0|": text typed, no row
        // taken.
        const QString nothing = QStringLiteral("|||||0|");
        const QString apple = QStringLiteral("苹果汁|500ml|烟台|瓶|甲供货商|101|K261201001");
        const QString sugar = QStringLiteral("白糖|1kg|广西|袋|乙供货商|102|K261201002");
        const QString w1 = QStringLiteral("主仓库");

        QTest::newRow("the focus shows every row with stock") << QStringList{"focus"} << all << "苹果汁" << nothing << true << "sle_spmc" << w1;
        QTest::newRow("typing narrows by the code's start, any case") << QStringList{"focus", "type:ab"} << withCode << "苹果汁" << "ab" + nothing << true << "sle_spmc" << w1;
        QTest::newRow("upper case narrows the same") << QStringList{"focus", "type:AB"} << withCode << "苹果汁" << "AB" + nothing << true << "sle_spmc" << w1;
        // "ab" is the exact code of 白糖, but 苹果汁 with ABC also starts with it and stands first, so
        // Enter takes 苹果汁.
        QTest::newRow("enter takes the highlighted row, not the exact code") << QStringList{"focus", "type:ab", "enter"} << withCode << "苹果汁" << apple << false << "sle_sl" << w1;
        QTest::newRow("down then enter takes the second") << QStringList{"focus", "type:ab", "down", "enter"} << withCode << "白糖" << sugar << false << "sle_sl" << w1;
        // Three rows with the first highlighted: two downs reach the third, the other two change
        // nothing.
        QTest::newRow("down stops at the last row shown") << QStringList{"focus", "type:ab", "down", "down", "down", "down"} << withCode << "小写码" << "ab" + nothing << true << "sle_spmc" << w1;
        QTest::newRow("up stops at the first row") << QStringList{"focus", "type:ab", "down", "up", "up"} << withCode << "苹果汁" << "ab" + nothing << true << "sle_spmc" << w1;
        QTest::newRow("a row without code is reached before any filtering") << QStringList{"focus", "down", "down", "enter"} << all << "无码货" << "无码货|||个|丙供货商|103|K261201003" << false << "sle_sl" << w1;
        QTest::newRow("a row without code leaves at the first filtering") << QStringList{"focus", "back"} << withCode << "苹果汁" << nothing << true << "sle_spmc" << w1;
        QTest::newRow("enter in the number filters by what the name holds") << QStringList{"number enter"} << withCode << "苹果汁" << nothing << true << "sle_spmc" << w1;
        // No code starts with q, so Enter finds no row. Name, model, origin and unit go blank,
        // while supplier, item 101 and its batch remain from the earlier pick.
        QTest::newRow("enter on an empty list empties the goods, the supplier stays")
            << QStringList{"focus", "type:ab", "enter", "focus", "type:q", "enter"} << QStringList{} << "" << "||||甲供货商|101|K261201001" << false << "sle_sl" << w1;
        // ZERO belongs to item 105, whose stock of 0 keeps it off the list. The item number still
        // comes through, but no batch, as no row was taken.
        QTest::newRow("the exact code of a row without stock leaves its item")
            << QStringList{"focus", "type:ZERO", "enter"} << QStringList{} << "" << "|||||105|" << false << "sle_sl" << w1;
        QTest::newRow("quotes in the code are plain text") << QStringList{"focus", "type:a'%", "enter"} << QStringList{} << "" << nothing << false << "sle_sl" << w1;
        // The highlight stays on the first row although the second is taken, so a click does not
        // go by way of the highlight.
        QTest::newRow("a click takes its row and leaves the focus") << QStringList{"focus", "click:2"} << all << "苹果汁" << sugar << false << "sle_spmc" << w1;
        QTest::newRow("leaving by Tab leaves the list shown, the typed text kept")
            << QStringList{"focus", "type:ab", "tab"} << withCode << "苹果汁" << "ab" + nothing << true << "ddlb_llbm" << w1;
        QTest::newRow("a click on no row does nothing") << QStringList{"focus", "click:0"} << all << "苹果汁" << nothing << true << "sle_spmc" << w1;
        QTest::newRow("back into the name: every row again, the first highlighted")
            << QStringList{"focus", "type:ab", "down", "enter", "focus"} << all << "苹果汁" << sugar << true << "sle_spmc" << w1;
        // 二号库 holds 苹果汁 too, under K261202001; the pick must still show K261201001 from the first
        // warehouse.
        QTest::newRow("another warehouse is read again, the pick stays")
            << QStringList{"focus", "type:ab", "enter", "choose:二号库", "focus"} << QStringList{"苹果汁", "纸杯"} << "苹果汁" << apple << true << "sle_spmc" << "二号库";
        // 主仓库 has no code starting with c, 二号库 has CUP. The newly read rows pass through the
        // filter, and none is highlighted.
        QTest::newRow("another warehouse keeps the latest filter")
            << QStringList{"focus", "type:c", "choose:二号库"} << QStringList{"纸杯"} << "" << "c" + nothing << true << "sle_spmc" << "二号库";
    }
    void narrowsMovesAndTakes()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, listed);
        QFETCH(QString, highlighted);
        QFETCH(QString, taken);
        QFETCH(bool, listShown);
        QFETCH(QString, focus);
        QFETCH(QString, warehouse);
        QVERIFY(issue_desk::inEntryWindow(*desk, [&](w_issue_entry &w) {
            for (const QString &step : steps)
                act(w, step);
            // The fetched values hide the helper functions of the same names, hence the leading
            // ::.
            QCOMPARE(::listed(w), listed);
            QCOMPARE(::highlighted(w), highlighted);
            QCOMPARE(::taken(w), taken);
            QCOMPARE(w.tab_1->isVisible(), listShown);
            QCOMPARE(issue_desk::focused(w), focus);
            QCOMPARE(w.i_ckmc, warehouse);
        }));
        QCOMPARE(desk->messages.count(), 0);
    }
};

QTEST_MAIN(StockEntryIssueLookupTest)
#include "tst_stock_entry_issue_lookup.moc"
