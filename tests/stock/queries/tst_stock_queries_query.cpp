/*
 * Drives the stock query window through the real menu, combo boxes and buttons, and checks the
 * rows its list holds against a fixed set of stock rows in a test database. The categories,
 * warehouses and items are inserted once for the whole run, while the stock rows are rebuilt
 * before each test, so a test may delete or add stock freely. Expected and shown rows are both
 * reduced to sorted "warehouse/name" strings, which makes the comparisons independent of display
 * order. Where the order itself matters, a test reads the store row by row.
 */
#include "back_office_desk.h"

#include "fault_sweep.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"
#include "stock/queries/names.h"
#include "stock/queries/w_kccx.h"
#include "type_sizes.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_flat_button.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// The stock query (库存查询), opened from 库存管理: every warehouse's stock rows with their
// categories, narrowed by name or mnemonic, category and warehouse; 删除零库存.
namespace {

const QDate kToday(2026, 12, 21);

// The position in kItems is the link to the database: initTestCase stores the generated ids in
// this order, and Stock::item counts into them. Reordering the items means renumbering kStock.
struct Item {
    const char *name;
    const char *category;
};
// Items 1..4 in this order.
const Item kItems[] = {{"矿泉水", "饮料"}, {"可乐", "饮料"}, {"毛巾", "日用品"}, {"O'Neil", "日用品"}};

// The quantity stays text up to the insert, so 5.25 never passes through a binary floating-point
// value.
struct Stock {
    int item;  // 1-based in kItems
    const char *warehouse;
    const char *name;
    const char *code;
    const char *kc;
};
// One warehouse, 空库, holds nothing.
const Stock kStock[] = {
    {1, "一号库", "矿泉水", "KSQ", "10"},
    {1, "二号库", "矿泉水", "KSQ", "0"},
    {2, "一号库", "可乐", "KL", "5.25"},
    {3, "二号库", "毛巾", "MJ", "-2"},
    {4, "一号库", "O'Neil", "O'N", "0"},
};

// Must name the same rows as kStock. The order here is not sorted order, so comparisons go through
// sorted().
const QStringList kEveryRow{"一号库/矿泉水", "二号库/矿泉水", "一号库/可乐", "二号库/毛巾", "一号库/O'Neil"};

// Gives one "ckmc/spmc" string per row, duplicates included. Store rows count from 1, hence the
// loop bounds. The sort discards the display order, so equality here says nothing about how the
// window orders its rows.
QStringList shownRows(const dw::DataStore &store)
{
    QStringList rows;
    for (int row = 1; row <= store.rowCount(); ++row)
        rows << store.itemString(row, QStringLiteral("ckmc")) + QLatin1Char('/') + store.itemString(row, QStringLiteral("spmc"));
    rows.sort();
    return rows;
}

QStringList sorted(QStringList rows)
{
    rows.sort();
    return rows;
}

} // namespace

class StockQueryTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;
    QList<qint64> itemIds;

    // The QPointer turns null once the window is destroyed, which lets a test see that closing
    // really deleted it.
    QPointer<w_kccx> open() { return frame_drive::fromMenu<w_kccx>(QStringLiteral("m_库存查询"), names::w_kccx); }
    // Needs the ids gathered by initTestCase: item 2 takes itemIds.at(1), the id of 可乐. It does
    // not commit; the caller does, and on false reads the reason from sqlerrtext.
    bool addStock(const Stock &s)
    {
        return desk->t().execute(QStringLiteral("INSERT INTO u_kcb (xfxmid, ckmc, spmc, cjf, kc) VALUES (?, ?, ?, ?, ?)"),
                                 {itemIds.at(s.item - 1), QString::fromUtf8(s.warehouse), QString::fromUtf8(s.name),
                                  QString::fromUtf8(s.code), QString::fromLatin1(s.kc)});
    }
    // Reads the table itself in the same "ckmc/spmc" form as shownRows, so what was stored and
    // what is listed can be held against the same expected list.
    QStringList stockInDatabase()
    {
        QStringList rows;
        for (const Row &row : desk->t().select(QStringLiteral("SELECT ckmc, spmc FROM u_kcb")))
            rows << row.text(QStringLiteral("ckmc")) + QLatin1Char('/') + row.text(QStringLiteral("spmc"));
        rows.sort();
        return rows;
    }

private slots:
    void initTestCase()
    {
        desk = std::make_unique<back_office::Desk>(QDateTime(kToday, QTime(9, 0)), QList<int>{14});
        REQUIRE_DATABASE(desk->database);
        Transaction &t = desk->t();
        for (const char *category : {"饮料", "日用品"})
            QVERIFY(t.execute(QStringLiteral("INSERT INTO u_xmlb (xmlb) VALUES (?)"), {QString::fromUtf8(category)}));
        for (const char *warehouse : {"一号库", "二号库", "空库"})
            QVERIFY(t.execute(QStringLiteral("INSERT INTO jd_kfckb (ckmc) VALUES (?)"), {QString::fromUtf8(warehouse)}));
        for (const Item &item : kItems) {
            // RETURNING hands back the generated key, so the stock rows can refer to the items
            // without assuming any id values.
            const auto row = t.selectOne(QStringLiteral("INSERT INTO u_xfxmb (xmmc, xmlb) VALUES (?, ?) RETURNING u_id"),
                                         {QString::fromUtf8(item.name), QString::fromUtf8(item.category)});
            QVERIFY2(row, qPrintable(t.sqlerrtext));
            itemIds << row->integer(QStringLiteral("u_id"));
        }
        QVERIFY(t.commit());
    }
    // Runs before each test and also before each data row of queryNarrows, so every case starts
    // from exactly the five rows of kStock.
    void init()
    {
        Transaction &t = desk->t();
        QVERIFY(t.execute(QStringLiteral("DELETE FROM u_kcb")));
        for (const Stock &s : kStock)
            QVERIFY2(addStock(s), qPrintable(t.sqlerrtext));
        QVERIFY(t.commit());
    }
    // Runs after a failed test too. Messages left behind would break the next test that expects a
    // count of 0.
    void cleanup()
    {
        driver::closeWorkWindows();
        desk->messages.clear();
    }
    void cleanupTestCase() { desk.reset(); }

    // Every text of the window is 9-point; the buttons too, though their class carries 12.
    void buttonsInTheWindowsType()
    {
        QPointer<w_kccx> w = open();
        QVERIFY(w);
        QCOMPARE(wrongTypeSizes(w, {{"cb_2", 9, false}, {"cb_3", 9, false}, {"cb_5", 9, false}, {"cb_1", 9, false}}),
                 QString());
    }
    void opensWithEveryRowAndItsLists()
    {
        QPointer<w_kccx> w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("库存查询"));
        QCOMPARE(shownRows(w->dw_1->store()), sorted(kEveryRow));
        QStringList warehouses;  // sorted by warehouse name, as the Chinese text sorts
        for (int row = 1; row <= w->dw_1->rowCount(); ++row)
            warehouses << w->dw_1->store().itemString(row, QStringLiteral("ckmc"));
        // By character code 一 (U+4E00) would come before 二 (U+4E8C). The expected order is the
        // reverse, er before yi, so a plain code-point sort fails here.
        QCOMPARE(warehouses, (QStringList{"二号库", "二号库", "一号库", "一号库", "一号库"}));
        QCOMPARE(w->ddlb_1->currentText(), QStringLiteral("全部"));
        QStringList categories;
        for (int i = 0; i < w->ddlb_1->count(); ++i)
            categories << w->ddlb_1->itemText(i);
        QCOMPARE(categories, (QStringList{"全部", "饮料", "日用品"}));
        // Three warehouses and no 全部 entry, unlike the category list: "every warehouse" is the
        // state with nothing chosen.
        QCOMPARE(w->ddlb_ck->count(), 3);
        QCOMPARE(w->ddlb_ck->currentText(), QString());
        // isHidden() holds only for a widget that is itself hidden; !isVisible() would also hold
        // when merely its parent is not shown.
        for (uo_flat_button *button : {w->uo_1, w->uo_2, w->uo_3, w->uo_4, w->uo_5})
            QVERIFY(button->isHidden());
        for (const auto &[button, caption] : {std::pair{w->cb_2, "查询"}, {w->cb_3, "打印"}, {w->cb_5, "退出"}, {w->cb_1, "删除零库存"}})
            QCOMPARE(button->text(), QString::fromUtf8(caption));
        QVERIFY(driver::click(w->cb_5));
        driver::settle();
        QVERIFY(!w);
    }

    // 查询: a name (trimmed, whole spmc or cjf) beats the category; the warehouse narrows too.
    void queryNarrows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("warehouse");  // empty: none chosen
        QTest::addColumn<QStringList>("shown");
        // Converts the literals from UTF-8 and sorts the expected rows, so the cases below can
        // list them in any order.
        const auto row = [](const char *tag, const char *name, const char *category, const char *warehouse,
                            const QStringList &shown) {
            QTest::newRow(tag) << QString::fromUtf8(name) << QString::fromUtf8(category) << QString::fromUtf8(warehouse)
                               << sorted(shown);
        };
        // 矿泉水 belongs to 饮料, yet 日用品 is chosen: were both conditions applied, nothing would be
        // shown. The warehouse then cuts the two 矿泉水 rows to one.
        row("name, category, warehouse", " 矿泉水 ", "日用品", "一号库", {"一号库/矿泉水"});
        row("mnemonic, category", "KSQ", "日用品", "", {"一号库/矿泉水", "二号库/矿泉水"});
        row("category, warehouse", "", "饮料", "二号库", {"二号库/矿泉水"});
        row("category", "", "日用品", "", {"二号库/毛巾", "一号库/O'Neil"});
        row("all, warehouse", "", "全部", "一号库", {"一号库/矿泉水", "一号库/可乐", "一号库/O'Neil"});
        row("all", "", "全部", "", kEveryRow);
        row("blank name is none", "   ", "饮料", "", {"一号库/矿泉水", "二号库/矿泉水", "一号库/可乐"});
        row("quote in name", "O'Neil", "全部", "", {"一号库/O'Neil"});
        row("quote in mnemonic", "O'N", "全部", "一号库", {"一号库/O'Neil"});
        // Spliced into a condition unescaped, this text would match every row; taken as a name it
        // matches none.
        row("quote matches literally", "x' or '1'='1", "全部", "", {});
        row("beginning only", "矿泉", "全部", "", {});
        row("case kept", "ksq", "全部", "", {});
        row("empty warehouse", "", "全部", "空库", {});
    }
    void queryNarrows()
    {
        QFETCH(QString, name);
        QFETCH(QString, category);
        QFETCH(QString, warehouse);
        QFETCH(QStringList, shown);
        QPointer<w_kccx> w = open();
        QVERIFY(w);
        // An empty warehouse is left alone because the box offers no entry for "none"; the window
        // opens in that state.
        if (!warehouse.isEmpty())
            QVERIFY(driver::choose(w->ddlb_ck, warehouse));
        QVERIFY(driver::choose(w->ddlb_1, category));
        QVERIFY(driver::type(w->sle_1, name));
        QVERIFY(driver::click(w->cb_2));
        QCOMPARE(shownRows(w->dw_1->store()), shown);
        QCOMPARE(desk->messages.count(), 0);
        // Nothing stays set: the name cleared and 全部 show every row of the chosen warehouse.
        w->sle_1->clear();
        QVERIFY(driver::choose(w->ddlb_1, QStringLiteral("全部")));
        QVERIFY(driver::click(w->cb_2));
        QStringList ofWarehouse;
        for (const QString &stock : kEveryRow) {
            // The slash ends the warehouse part, so only the whole name matches. For 空库 no row
            // qualifies and the expected list stays empty.
            if (warehouse.isEmpty() || stock.startsWith(warehouse + QLatin1Char('/')))
                ofWarehouse << stock;
        }
        QCOMPARE(shownRows(w->dw_1->store()), sorted(ofWarehouse));
    }

    // Choosing a warehouse narrows the rows read to it at once, without reading: a name
    // restriction shown before is gone, and a row added meanwhile appears only at the next 查询.
    void warehouseChoiceNarrowsAtOnce()
    {
        QPointer<w_kccx> w = open();
        QVERIFY(w);
        QVERIFY(driver::type(w->sle_1, QStringLiteral("可乐")));
        QVERIFY(driver::click(w->cb_2));
        QCOMPARE(shownRows(w->dw_1->store()), QStringList{"一号库/可乐"});
        QVERIFY(addStock({2, "二号库", "可乐", "KL", "1"}) && desk->t().commit());
        QVERIFY(driver::choose(w->ddlb_ck, QStringLiteral("二号库")));
        // 可乐 is still typed in the name box but no longer restricts, and the row just added is
        // missing. The literal is not passed through sorted(), so it must be written in code-point
        // order: 毛 before 矿.
        QCOMPARE(shownRows(w->dw_1->store()), (QStringList{"二号库/毛巾", "二号库/矿泉水"}));
        QVERIFY(driver::choose(w->ddlb_ck, QStringLiteral("一号库")));
        QCOMPARE(shownRows(w->dw_1->store()), sorted({"一号库/矿泉水", "一号库/可乐", "一号库/O'Neil"}));
        // 查询 reads again: the new row, with the name and the warehouse.
        QVERIFY(driver::choose(w->ddlb_ck, QStringLiteral("二号库")));
        QVERIFY(driver::click(w->cb_2));
        // The name typed at the start is still in the box and applies again together with the
        // warehouse.
        QCOMPARE(shownRows(w->dw_1->store()), QStringList{"二号库/可乐"});
    }

    // 删除零库存 removes the rows of every warehouse holding exactly 0, whatever is shown, and
    // lists every remaining row; negative rows stay.
    void dropEmptyRemovesOnlyZeroRows()
    {
        QPointer<w_kccx> w = open();
        QVERIFY(w);
        QVERIFY(driver::choose(w->ddlb_ck, QStringLiteral("一号库")));
        QVERIFY(driver::type(w->sle_1, QStringLiteral("可乐")));
        QVERIFY(driver::click(w->cb_2));
        QVERIFY(driver::click(w->cb_1));
        // The window shows only 一号库/可乐 when the button is clicked, yet the zero row of 二号库 goes as
        // well as O'Neil's. The -2 of 毛巾 stays.
        const QStringList kept{"一号库/矿泉水", "一号库/可乐", "二号库/毛巾"};
        QCOMPARE(stockInDatabase(), sorted(kept));
        QCOMPARE(shownRows(w->dw_1->store()), sorted(kept));
        QCOMPARE(desk->messages.count(), 0);
    }

    // A failing delete, or commit, leaves every row and says why.
    void failedDropLeavesEveryRow()
    {
        QPointer<w_kccx> w = open();
        QVERIFY(w);
        // The first callback performs the action, the second judges the window after a failure;
        // where names the point of failure for the report.
        const auto swept = faults::sweep(
            desk->t(), [&] { driver::click(w->cb_1); },
            [&](const QString &where) {
                // The box is copied before the list is cleared, so each failure must bring a
                // message of its own.
                const msg::Box box = desk->messages.last();
                desk->messages.clear();
                // QVERIFY returns without a value, which a lambda returning bool cannot do.
                // qVerify records the failure and gives back the result instead.
                return QTest::qVerify(box.title == QStringLiteral("错误") && !box.text.isEmpty(), "failure shown",
                                      qPrintable(where + QStringLiteral(": ") + box.text), __FILE__, __LINE__)
                       && QTest::qVerify(shownRows(w->dw_1->store()) == sorted(kEveryRow), "every row listed",
                                         qPrintable(where), __FILE__, __LINE__);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(swept.statements, 1);
        // After the sweep the two zero rows are gone, so the delete did go through once nothing
        // failed.
        QCOMPARE(stockInDatabase(), sorted({"一号库/矿泉水", "一号库/可乐", "二号库/毛巾"}));
    }

    // 打印 previews the rows shown, in their order.
    void printPreviewsTheRowsShown()
    {
        QPointer<w_kccx> w = open();
        QVERIFY(w);
        QVERIFY(driver::choose(w->ddlb_1, QStringLiteral("饮料")));
        QVERIFY(driver::click(w->cb_2));
        QVERIFY(driver::click(w->cb_3));
        QPointer<w_print_preview> preview = windows::find<w_print_preview>(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        // Reads the preview's own store, so the category restriction must have carried over: 毛巾
        // and O'Neil are absent.
        QCOMPARE(shownRows(preview->printView()->store()), sorted({"一号库/矿泉水", "二号库/矿泉水", "一号库/可乐"}));
        preview->close();
    }
};

// Supplies main() with an application object. The moc include that follows is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(StockQueryTest)
#include "tst_stock_queries_query.moc"
