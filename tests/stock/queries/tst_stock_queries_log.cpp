/*
 * Opens the stock-take query from the menu and checks which records it lists, how it shows them,
 * where its controls stand and what it prints. One desk and one set of five records, inserted and
 * committed at the start, serve all the tests; these only read, so their order does not matter.
 * Records are compared as sorted "name@time" tags, which makes the checks independent of the order
 * of the rows. Between tests the windows are closed and the messages cleared, while the data
 * stays.
 */
#include "back_office_desk.h"
#include "date_growth.h"
#include "misplaced.h"

#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/units.h"
#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"
#include "stock/queries/names.h"
#include "stock/queries/w_pccx.h"
#include "type_sizes.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_flat_button.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

// The stock-take query (盘存查询), opened from 库存管理: the stock-take records of a span of
// whole days, narrowed to one goods item by its name or mnemonic.
namespace {

// The desk is started on this day, so the window's default dates are known: 2026-11-21 to
// 2026-12-21.
const QDate kToday(2026, 12, 21);
const QDate kFirst = kToday.addDays(-30);  // the from-date the window opens with

QDateTime at(const QDate &day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

// One row for u_bsb: name goes into spmc and code into cjf, the two columns a typed text is
// matched with. The quantities ykc and xkc are held as text, so that 2.75 is bound exactly as
// written.
struct Record {
    const char *name;
    const char *code;
    const char *ykc;
    const char *xkc;
    QDateTime rq;
};

// Named by goods and day: the span's first and last second are in, one second outside each out.
const Record kRecords[] = {
    {"矿泉水", "KSQ", "10", "8.5", at(kFirst, 0, 0, 0)},
    {"矿泉水", "KSQ", "8.5", "8", at(kFirst.addDays(-1), 23, 59, 59)},
    {"可乐", "KL", "3", "2.75", at(kToday, 23, 59, 59)},
    {"可乐", "KL", "2.75", "2", at(kToday.addDays(1), 0, 0, 0)},
    {"O'Neil", "O'N", "1", "0", at(kToday.addDays(-11), 12, 30)},
};

// For the first record this gives "矿泉水@11-21 00:00:00". The seconds are needed to tell the records
// at the bounds apart; the year can be left out, as all of them lie between 11-20 and 12-22.
// shownRecords must build its tags in the same format.
QString tagOf(const Record &r)
{
    return QString::fromUtf8(r.name) + QLatin1Char('@') + r.rq.toString(QStringLiteral("MM-dd hh:mm:ss"));
}
// These pick records by position, so a record added to kRecords belongs at its end. They also have
// to stand below it, since constants of one source file are initialised from top to bottom.
const QString kFirstWater = tagOf(kRecords[0]);
const QString kLastCola = tagOf(kRecords[2]);
const QString kTea = tagOf(kRecords[4]);

QStringList shownRecords(const dw::DataStore &store)
{
    QStringList records;
    // Store rows count from 1 up to and including rowCount, unlike the grid's rows, which count
    // from 0.
    for (int row = 1; row <= store.rowCount(); ++row)
        records << store.itemString(row, QStringLiteral("spmc")) + QLatin1Char('@')
                       + store.item(row, QStringLiteral("rq")).toDateTime().toString(QStringLiteral("MM-dd hh:mm:ss"));
    records.sort();
    return records;
}

// Puts an expected list into the order shownRecords returns. Lists of one tag or none can do
// without it.
QStringList sorted(QStringList records)
{
    records.sort();
    return records;
}

// The grid's shown headings, left to right, and the text row `row` (0-based) shows under `heading`.
QStringList headings(QTableView *grid)
{
    QStringList shown;
    // Walks the columns in the model's order, which is the order on screen as long as no heading
    // has been dragged.
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (!grid->isColumnHidden(column))
            shown << grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    return shown;
}
// Hidden columns are searched too, and the first matching heading wins. When none matches, the
// returned text names the heading, so the failed comparison explains itself.
QString shownText(QTableView *grid, int row, const QString &heading)
{
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (grid->model()->headerData(column, Qt::Horizontal).toString() == heading)
            return grid->model()->index(row, column).data().toString();
    }
    return QStringLiteral("no heading %1").arg(heading);
}

} // namespace

class StockTakeLogTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;

    // Pending events are run before the window is handed over, so that a test looks at it in its
    // final state. The result may be null, and each test checks that first.
    QPointer<w_pccx> open()
    {
        QPointer<w_pccx> w = frame_drive::fromMenu<w_pccx>(QStringLiteral("m_盘存查询"), names::w_pccx);
        driver::settle();
        return w;
    }

private slots:
    void initTestCase()
    {
        // The desk's time is nine in the morning, yet the record of 23:59:59 that day is expected
        // in the list: the span reaches to the end of today, not to the present moment.
        desk = std::make_unique<back_office::Desk>(at(kToday, 9, 0), QList<int>{14});
        REQUIRE_DATABASE(desk->database);
        // The values that vary are bound as parameters, so the quote in O'Neil needs no escaping.
        Transaction &t = desk->t();
        for (const Record &r : kRecords)
            QVERIFY2(t.execute(QStringLiteral("INSERT INTO u_bsb (xfxmid, spmc, gg, cd, ykc, xkc, czr, rq, cjf, ckmc) "
                                              "VALUES (1, ?, '500ml', '崂山', ?, ?, '张三', ?, ?, '一号库')"),
                               {QString::fromUtf8(r.name), QString::fromLatin1(r.ykc), QString::fromLatin1(r.xkc), r.rq,
                                QString::fromUtf8(r.code)}),
                     qPrintable(t.sqlerrtext));
        QVERIFY(t.commit());
    }
    void cleanup()
    {
        driver::closeWorkWindows();
        // The desk outlives the test, so messages left in it would upset the next test that
        // expects a count of 0.
        desk->messages.clear();
    }
    void cleanupTestCase() { desk.reset(); }

    // Every text of the window is 9-point; the buttons too, though their class carries 12.
    void buttonsInTheWindowsType()
    {
        QPointer<w_pccx> w = open();
        QVERIFY(w);
        // The result is a text of what is wrong, empty when every listed button has its 9-point
        // type.
        QCOMPARE(wrongTypeSizes(w, {{"cb_2", 9, false}, {"cb_3", 9, false}, {"cb_5", 9, false}}), QString());
    }
    // Opened, it lists today minus 30 days 00:00:00 to today 23:59:59 without 查询.
    void opensWithTheLastThirtyDays()
    {
        QPointer<w_pccx> w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("盘存查询"));
        QCOMPARE(f_getdata(w->uo_6), kFirst.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(f_getdata(w->uo_7), kToday.toString(QStringLiteral("yyyy-MM-dd")));
        // Three of the five: the water of 11-20 23:59:59 and the cola of 12-22 00:00:00 lie one
        // second outside the span.
        QCOMPARE(shownRecords(w->dw_1->store()), sorted({kFirstWater, kLastCola, kTea}));
        for (uo_flat_button *button : {w->uo_1, w->uo_2, w->uo_3, w->uo_4, w->uo_5})
            QVERIFY(button->isHidden());
        QTableView *grid = w->dw_1->grid();
        QCOMPARE(headings(grid), (QStringList{"仓库名称", "商品名称", "规格", "产地", "原库存", "新库存", "操作人", "操作日期"}));
        // Only one record has an xkc of 2.75. The store's row counts from 1 and the grid's from 0,
        // hence the minus 1; a result of 0 turns into -1 and fails the check below.
        const int cola = w->dw_1->store().find(dw::where(QStringLiteral("xkc"), dw::Op::Eq, QStringLiteral("2.75"))) - 1;
        QVERIFY(cola >= 0);
        // The grid shows a two-digit year and drops the seconds of 23:59:59.
        QCOMPARE(shownText(grid, cola, QStringLiteral("操作日期")), QStringLiteral("26-12-21 23:59"));
        // Back to the store's count from 1. The quantity inserted as "3" reads with two decimals.
        QCOMPARE(w->dw_1->store().itemString(cola + 1, QStringLiteral("ykc")), QStringLiteral("3.00"));
        QCOMPARE(desk->messages.count(), 0);
        QVERIFY(driver::click(w->cb_5));
        driver::settle();
        QVERIFY(!w);
    }

    // The strip at the design's numbers, but for what the long date needs on this machine's
    // fonts: each picker grows by that, and what stands right of it on its row moves along, the
    // frame and the window widening with it.
    void laidOutAsDesigned()
    {
        QPointer<w_pccx> w = open();
        QVERIFY(w);
        // How many pixels one picker needs beyond its designed 485 units.
        const int dates = datesGrowth(485, 80);
        // Both pickers grow, so the window gains the growth twice; its height stays as designed.
        QCOMPARE(w->size(), QSize(units::toPixelsX(2706) + 2 * dates, units::toPixelsY(1888)));
        // After the designed place come the shift to the right and the widening, in pixels. With a
        // growth of 6, uo_6 is 6 wider, st_3 moves by 6, uo_7 moves by 6 and is 6 wider, and
        // everything from st_4 on moves by 12. gb_1 stays in place but encloses both pickers, so
        // it widens by 12.
        const QStringList off = misplacedOf(*w, {{"gb_1", units::rect(14, 4, 2203, 148), 0, 2 * dates},
                                                 {"st_2", units::rect(27, 52, 69, 60)},
                                                 {"uo_6", units::rect(91, 52, 485, 80), 0, dates},
                                                 {"st_3", units::rect(617, 52, 69, 60), dates},
                                                 {"uo_7", units::rect(690, 52, 485, 80), dates, dates},
                                                 {"st_4", units::rect(1189, 52, 407, 60), 2 * dates},
                                                 {"sle_1", units::rect(1568, 52, 347, 84), 2 * dates},
                                                 {"cb_2", units::rect(1943, 52, 229, 88), 2 * dates},
                                                 {"cb_3", units::rect(2222, 52, 229, 100), 2 * dates},
                                                 {"cb_5", units::rect(2432, 52, 229, 100), 2 * dates}});
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("; "))));
    }

    // 查询 reads the days shown, both whole, then keeps the goods named or coded by the typed
    // text (trimmed, whole value).
    void queryReadsTheDaysAndName_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("span, no name") << kFirst << kToday << "" << sorted({kFirstWater, kLastCola, kTea});
        QTest::newRow("name trimmed, outside records out") << kFirst << kToday << "  矿泉水 " << QStringList{kFirstWater};
        // The other KL record is from the day after the span, so the days still apply when a
        // mnemonic is typed.
        QTest::newRow("mnemonic") << kFirst << kToday << "KL" << QStringList{kLastCola};
        // A quote in the typed text is matched as a plain character, here in the mnemonic, since
        // the name is O'Neil.
        QTest::newRow("quote") << kFirst << kToday << "O'N" << QStringList{kTea};
        QTest::newRow("beginning only") << kFirst << kToday << "矿泉" << QStringList{};
        QTest::newRow("case kept") << kFirst << kToday << "ksq" << QStringList{};
        QTest::newRow("one day") << kToday << kToday << "" << QStringList{kLastCola};
        // The record of 00:00:00 belongs to its own day, just as it stays out of the span ending
        // the day before.
        QTest::newRow("day after the span") << kToday.addDays(1) << kToday.addDays(1) << "" << QStringList{tagOf(kRecords[3])};
        // Reversed dates give an empty list and, as the test checks for every row, no message.
        QTest::newRow("from after to") << kToday << kFirst << "" << QStringList{};
    }
    void queryReadsTheDaysAndName()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, name);
        QFETCH(QStringList, shown);
        QPointer<w_pccx> w = open();
        QVERIFY(w);
        w->uo_6->of_setdatetime(QDateTime(from, QTime(0, 0)));
        // The time given is midnight, but the last day still counts whole: "one day" expects the
        // record of 23:59:59.
        w->uo_7->of_setdatetime(QDateTime(to, QTime(0, 0)));
        QVERIFY(driver::type(w->sle_1, name));
        QVERIFY(driver::click(w->cb_2));
        QCOMPARE(shownRecords(w->dw_1->store()), shown);
        QCOMPARE(desk->messages.count(), 0);
    }

    // Nothing stays set: the name cleared, 查询 lists the span again.
    void clearedNameListsTheSpanAgain()
    {
        QPointer<w_pccx> w = open();
        QVERIFY(w);
        QVERIFY(driver::type(w->sle_1, QStringLiteral("KL")));
        QVERIFY(driver::click(w->cb_2));
        // Shows that the name did narrow the list; otherwise the full list below would prove
        // nothing.
        QCOMPARE(shownRecords(w->dw_1->store()), QStringList{kLastCola});
        w->sle_1->clear();
        QVERIFY(driver::click(w->cb_2));
        QCOMPARE(shownRecords(w->dw_1->store()), sorted({kFirstWater, kLastCola, kTea}));
    }

    // 打印 previews the records shown.
    void printPreviewsTheRecordsShown()
    {
        QPointer<w_pccx> w = open();
        QVERIFY(w);
        QVERIFY(driver::type(w->sle_1, QStringLiteral("矿泉水")));
        QVERIFY(driver::click(w->cb_2));
        QVERIFY(driver::click(w->cb_3));
        QPointer<w_print_preview> preview = windows::find<w_print_preview>(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        // The second 矿泉水 record lies before the span, so the preview has kept both the days and
        // the name.
        QCOMPARE(shownRecords(preview->printView()->store()), QStringList{kFirstWater});
        preview->close();
    }
};

QTEST_MAIN(StockTakeLogTest)
#include "tst_stock_queries_log.moc"
