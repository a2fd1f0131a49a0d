#include "back_office_desk.h"
#include "date_growth.h"

#include "hotel/pending_windows.h"
#include "misplaced.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/units.h"
#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"
#include "stock/entry/names.h"
#include "stock/lists/names.h"
#include "stock/lists/w_stock_list.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_flat_button.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

// The five stock document lists, opened from 库存管理: the lines of a span of whole days, of the
// list's kind, narrowed to one operator after the read, with the list's total.
namespace {

const QDate kToday(2026, 12, 21);
const QDate kFirst = kToday.addDays(-30);  // the from-date a list opens with

QDateTime at(const QDate &day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

// One document line; `number` names it in the list's document-number column.
struct Line {
    const char *table;
    const char *flag;
    const char *number;
    const char *czr;
    int sl;
    qint64 djCents;
    QDateTime when;
};

const Line kLines[] = {
    {"u_rkb", "rk", "R1", "张三", 2, 125, at(kFirst, 0, 0, 0)},
    {"u_rkb", "rk", "R2", "李四", 3, 1010, at(kToday, 23, 59, 59)},
    {"u_rkb", "rk", "R3", "张三", 100, 100, at(kFirst.addDays(-1), 23, 59, 59)},
    {"u_rkb", "rk", "R4", "张三", 100, 100, at(kToday.addDays(1), 0, 0, 0)},
    {"u_rkb", "rk", "R5", "O'Neil", 1, 1, at(kToday, 12, 0)},
    {"u_rkb", "llth", "L1", "张三", 5, 200, at(kToday, 10, 0)},
    {"u_rkb", "llth", "L2", "张三三", 7, 300, at(kToday.addDays(-1), 10, 0)},
    {"u_ckb", "ck", "C1", "张三", 4, 0, at(kFirst, 0, 0, 0)},
    {"u_ckb", "ck", "C2", "李四", 6, 0, at(kToday, 23, 59, 59)},
    {"u_ckb", "ck", "C3", "张三", 50, 0, at(kToday.addDays(1), 0, 0, 0)},
    {"u_ckb", "rkth", "T1", "张三", 8, 0, at(kToday, 9, 0)},
    {"u_ckb", "rkth", "T2", "O'Neil", 9, 0, at(kFirst.addDays(-1), 23, 59, 59)},
    {"u_ckdbb", "", "D1", "张三", 1, 0, at(kFirst, 0, 0, 0)},
    {"u_ckdbb", "", "D2", "李四", 2, 0, at(kToday, 23, 59, 59)},
    {"u_ckdbb", "", "D3", "张三", 3, 0, at(kFirst.addDays(-1), 23, 59, 59)},
};

bool addLine(Transaction &t, const Line &l)
{
    const QString table = QString::fromLatin1(l.table);
    const QVariantList values{QString::fromLatin1(l.number), QStringLiteral("商品") + QString::fromLatin1(l.number),
                              QString::fromUtf8(l.czr), l.sl, l.when};
    if (table == QLatin1String("u_rkb"))
        return t.execute(QStringLiteral("INSERT INTO u_rkb (rkdh, spmc, czr, sl, jhrq, dj, flag) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         values + QVariantList{QVariant::fromValue(Money::fromCents(l.djCents)), QString::fromLatin1(l.flag)});
    if (table == QLatin1String("u_ckb"))
        return t.execute(QStringLiteral("INSERT INTO u_ckb (ckdh, spmc, czr, sl, fhrq, flag) VALUES (?, ?, ?, ?, ?, ?)"),
                         values + QVariantList{QString::fromLatin1(l.flag)});
    return t.execute(QStringLiteral("INSERT INTO u_ckdbb (dbdh, spmc, czr, sl, rq) VALUES (?, ?, ?, ?, ?)"),
                     values);
}

// The menu item and the document-number column of each list.
struct Opened {
    const char *item;
    const char *window;
    const char *numberColumn;
};

const Opened kLists[] = {
    {"m_入库", names::w_rk, "rkdh"},
    {"m_入库退货", names::w_rkth, "ckdh"},
    {"m_出库", names::w_ck, "ckdh"},
    {"m_领料退货", names::w_llth, "rkdh"},
    {"m_仓库调拨", names::w_ckdb, "dbdh"},
};

const Opened &listNamed(const QString &window)
{
    for (const Opened &list : kLists) {
        if (window == QLatin1String(list.window))
            return list;
    }
    return kLists[0];
}

// What each list shows as opened: every operator's lines of the span.
QStringList everyOperator(const QString &window)
{
    static const QHash<QString, QStringList> all{
        {QString::fromLatin1(names::w_rk), {"R1", "R2", "R5"}},   {QString::fromLatin1(names::w_llth), {"L1", "L2"}},
        {QString::fromLatin1(names::w_ck), {"C1", "C2"}},         {QString::fromLatin1(names::w_rkth), {"T1"}},
        {QString::fromLatin1(names::w_ckdb), {"D1", "D2"}},
    };
    return all.value(window);
}

QStringList numbers(const dw::DataStore &store, const char *column)
{
    QStringList values;
    for (int row = 1; row <= store.rowCount(); ++row)
        values << store.itemString(row, QString::fromLatin1(column));
    values.sort();
    return values;
}

// A stand-in entry window: writes one receipt line, commits, refreshes the receipts list as the
// entry windows do (posted on the open list's 查询) and closes.
class StubEntry : public ResponseWindow {
public:
    StubEntry() : ResponseWindow(QString::fromLatin1(names::w_rklr)) {}
    void onOpen() override
    {
        Transaction &t = db::sqlca();
        if (addLine(t, {"u_rkb", "rk", "R9", "王五", 1, 100, at(kToday, 8, 0)}) && t.commit())
            windows::raiseClicked(QString::fromLatin1(names::w_rk), QStringLiteral("cb_4"), windows::Raise::Queued);
        else
            t.rollback();
        closeLater();
    }
};

} // namespace

class StockListsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;

    QPointer<w_stock_list> open(const Opened &list) { return frame_drive::fromMenu<w_stock_list>(QString::fromUtf8(list.item), list.window); }
    QPointer<w_stock_list> open(const QString &window) { return open(listNamed(window)); }
    void query(w_stock_list &w, const QString &typed)
    {
        w.sle_1->clear();
        driver::type(w.sle_1, typed);
        QVERIFY(driver::click(w.cb_4));
    }

private slots:
    void initTestCase()
    {
        desk = std::make_unique<back_office::Desk>(at(kToday, 9, 0), QList<int>{14});
        REQUIRE_DATABASE(desk->database);
        for (const Line &l : kLines)
            QVERIFY2(addLine(desk->t(), l), qPrintable(desk->t().sqlerrtext));
        QVERIFY(desk->t().commit());
    }
    void cleanup()
    {
        driver::closeWorkWindows();
        desk->messages.clear();
    }
    void cleanupTestCase() { desk.reset(); }

    // Opening shows today minus 30 days to today without 查询; the typed operator narrows the
    // next query, trimmed and compared whole; the total follows the lines shown.
    void listsLinesOfTheSpanKindAndOperator_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");  // empty: as opened, no 查询
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("total");  // the summary line's total; empty: none
        const auto row = [](const char *window, const char *typed, const QStringList &listed, const char *total) {
            QTest::addRow("%s %s", window, *typed ? typed : "as opened")
                << QString::fromLatin1(window) << QString::fromUtf8(typed) << listed << QString::fromLatin1(total);
        };
        // 2 × 1.25 + 3 × 10.10 + 1 × 0.01; both bounds' lines are in, those a second outside out.
        row(names::w_rk, "", {"R1", "R2", "R5"}, "32.81");
        row(names::w_rk, "  张三  ", {"R1"}, "2.50");
        row(names::w_rk, "O'Neil", {"R5"}, "0.01");
        row(names::w_rk, "张", {}, "0.00");
        row(names::w_rk, "   ", {"R1", "R2", "R5"}, "32.81");
        row(names::w_llth, "", {"L1", "L2"}, "31.00");
        row(names::w_llth, "张三", {"L1"}, "10.00");
        row(names::w_ck, "", {"C1", "C2"}, "10");
        row(names::w_ck, "李四", {"C2"}, "6");
        row(names::w_rkth, "", {"T1"}, "8");
        row(names::w_rkth, "O'Neil", {}, "0");
        row(names::w_ckdb, "", {"D1", "D2"}, "");
        row(names::w_ckdb, " 李四", {"D2"}, "");
    }
    void listsLinesOfTheSpanKindAndOperator()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QFETCH(QString, total);
        const Opened &list = listNamed(window);
        QPointer<w_stock_list> w = open(list);
        QVERIFY(w);
        QCOMPARE(f_getdata(w->uo_6), kFirst.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(f_getdata(w->uo_7), kToday.toString(QStringLiteral("yyyy-MM-dd")));
        if (!typed.isEmpty())
            query(*w, typed);
        QCOMPARE(numbers(w->dw_1->store(), list.numberColumn), listed);
        QCOMPARE(w->dw_1->summaryText(QStringLiteral("compute_1")), total);
        QCOMPARE(desk->messages.count(), 0);

        // Cleared again, 查询 lists every operator's lines of the span.
        query(*w, QString());
        QCOMPARE(numbers(w->dw_1->store(), list.numberColumn), everyOperator(window));
    }

    void fromAfterToListsNothing()
    {
        QPointer<w_stock_list> w = open(QString::fromLatin1(names::w_rk));
        QVERIFY(w);
        w->uo_6->of_setdatetime(at(kToday, 0, 0));
        w->uo_7->of_setdatetime(at(kToday.addDays(-1), 0, 0));
        QVERIFY(driver::click(w->cb_4));
        QCOMPARE(w->dw_1->rowCount(), 0);
        // One day on both ends: that day's lines, 00:00:00 to 23:59:59.
        w->uo_6->of_setdatetime(at(kToday, 0, 0));
        w->uo_7->of_setdatetime(at(kToday, 0, 0));
        QVERIFY(driver::click(w->cb_4));
        QCOMPARE(numbers(w->dw_1->store(), "rkdh"), (QStringList{"R2", "R5"}));
    }

    void returnToSupplierShowsItsKind()
    {
        QPointer<w_stock_list> w = open(QString::fromLatin1(names::w_rkth));
        QVERIFY(w);
        const dw::Column *flag = w->dw_1->store().definition().findColumn(QStringLiteral("flag"));
        QVERIFY(flag && flag->isVisible);
        QCOMPARE(flag->headingText, QStringLiteral("Flag"));
        QString lastShown;
        for (const dw::Column &column : w->dw_1->store().definition().columns()) {
            if (column.isVisible)
                lastShown = column.name;
        }
        QCOMPARE(lastShown, QStringLiteral("flag"));
        for (int row = 1; row <= w->dw_1->rowCount(); ++row)
            QCOMPARE(w->dw_1->store().itemString(row, QStringLiteral("flag")), QStringLiteral("rkth"));
    }

    // The list's own buttons; the frame's flat buttons are hidden.
    void buttonsAndTitle_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("entry");
        QTest::newRow("w_rk") << "w_rk" << "商品入库" << "入库";
        QTest::newRow("w_rkth") << "w_rkth" << "入库退货" << "入库退货";
        QTest::newRow("w_ck") << "w_ck" << "部门领料" << "领料";
        QTest::newRow("w_llth") << "w_llth" << "领料退货" << "领料退货";
        QTest::newRow("w_ckdb") << "w_ckdb" << "仓库调拨" << "调拨";
    }
    void buttonsAndTitle()
    {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QString, entry);
        QPointer<w_stock_list> w = open(window);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(w->cb_1->text(), entry);
        QCOMPARE(w->cb_3->text(), QStringLiteral("打印"));
        QCOMPARE(w->cb_4->text(), QStringLiteral("查询"));
        QCOMPARE(w->cb_5->text(), QStringLiteral("退出"));
        for (uo_flat_button *button : {w->uo_1, w->uo_2, w->uo_3, w->uo_4, w->uo_5})
            QVERIFY(button->isHidden());
        // The list fills the sheet by the frame's rule, the sheet's border and title bar counted.
        auto *sheet = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sheet);
        const QSize outer(units::toUnitsX(sheet->width()), units::toUnitsY(sheet->height()));
        const QSize list = pub_window_dw::listSize(outer, QPoint(units::toUnitsX(w->dw_1->x()), units::toUnitsY(w->dw_1->y())));
        QCOMPARE(w->dw_1->size(), QSize(units::toPixelsX(list.width()), units::toPixelsY(list.height())));
        // The entry button opens the list's entry window where one is built (closed here at once,
        // as by its close box) and leaves the list as it is.
        const int rows = w->dw_1->rowCount();
        QVERIFY(driver::click(w->cb_1));
        QVERIFY(w);
        QCOMPARE(w->dw_1->rowCount(), rows);
        QCOMPARE(desk->messages.count(), 0);
        QVERIFY(driver::click(w->cb_5));
        driver::settle();
        QVERIFY(!w);
    }

    // Each list at the design's size, its buttons and query row at their numbers, but for what
    // the long date needs on this machine's fonts: each picker grows by that, into the 30 units
    // before the label right of it, so that nothing else moves.
    void laidOutAsDesigned_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("designed");  // units
        QTest::newRow("w_rk") << "w_rk" << QSize(3154, 1884);
        QTest::newRow("w_rkth") << "w_rkth" << QSize(3127, 1820);
        QTest::newRow("w_ck") << "w_ck" << QSize(3127, 1820);
        QTest::newRow("w_llth") << "w_llth" << QSize(3154, 1884);
        QTest::newRow("w_ckdb") << "w_ckdb" << QSize(3154, 1884);
    }
    void laidOutAsDesigned()
    {
        QFETCH(QString, window);
        QFETCH(QSize, designed);
        // A frame with room for the whole window.
        desk->frame->frame->resize(1600, 1100);
        driver::settle();
        QPointer<w_stock_list> w = open(window);
        QVERIFY(w);
        const int dates = datesGrowth(520, 88);
        QVERIFY2(dates < units::toPixelsX(1620) - units::toPixelsX(1590),
                 qPrintable(QStringLiteral("a picker lacks %1 pixels, more than its gap").arg(dates)));
        QCOMPARE(w->size(), QSize(units::toPixelsX(designed.width()), units::toPixelsY(designed.height())));
        const QStringList off = misplacedOf(*w, {{"cb_1", units::rect(40, 40, 300, 100)},
                                                 {"cb_3", units::rect(370, 40, 260, 100)},
                                                 {"cb_5", units::rect(660, 40, 260, 100)},
                                                 {"gb_1", units::rect(960, 0, 2100, 164)},
                                                 {"st_2", units::rect(1000, 60, 70, 64)},
                                                 {"uo_6", units::rect(1070, 44, 520, 88), 0, dates},
                                                 {"st_3", units::rect(1620, 60, 70, 64)},
                                                 {"uo_7", units::rect(1690, 44, 520, 88), 0, dates},
                                                 {"st_4", units::rect(2240, 60, 230, 64)},
                                                 {"sle_1", units::rect(2470, 44, 300, 88)},
                                                 {"cb_4", units::rect(2800, 40, 220, 100)}});
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("; "))));
        QVERIFY(driver::click(w->cb_5));
        driver::settle();
        QVERIFY(!w);
    }

    // A heading click sorts by its column, ascending first, then the other way.
    void headingSortsTheList()
    {
        QPointer<w_stock_list> w = open(QString::fromLatin1(names::w_rk));
        QVERIFY(w);
        const auto inOrder = [&] {
            QStringList shown;
            for (int row = 1; row <= w->dw_1->rowCount(); ++row)
                shown << w->dw_1->store().itemString(row, QStringLiteral("rkdh"));
            return shown;
        };
        QVERIFY(driver::clickHeading(w->dw_1->grid()->horizontalHeader(), QStringLiteral("数量")));
        QCOMPARE(inOrder(), (QStringList{"R5", "R1", "R2"}));
        QVERIFY(driver::clickHeading(w->dw_1->grid()->horizontalHeader(), QStringLiteral("数量")));
        QCOMPARE(inOrder(), (QStringList{"R2", "R1", "R5"}));
    }

    // 打印 previews the list as it stands: the operator's lines only, with the total.
    void printPreviewsTheRowsShown()
    {
        QPointer<w_stock_list> w = open(QString::fromLatin1(names::w_rk));
        QVERIFY(w);
        query(*w, QStringLiteral("李四"));
        QVERIFY(driver::click(w->cb_3));
        QPointer<w_print_preview> preview = windows::find<w_print_preview>(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        const dw::DataStore &previewed = preview->printView()->store();
        QCOMPARE(numbers(previewed, "rkdh"), QStringList{"R2"});
        QCOMPARE(previewed.evaluate(QStringLiteral("compute_1")).value<Money>(), Money::fromCents(3030));
        preview->close();
    }

    // The entry window's commit refreshes the open list through its 查询, with the operator the
    // list shows.
    void entryWindowRefreshesTheList()
    {
        windows::registerResponseWindow(QString::fromLatin1(names::w_rklr), [] { return new StubEntry; });
        QPointer<w_stock_list> w = open(QString::fromLatin1(names::w_rk));
        QVERIFY(w);
        query(*w, QStringLiteral("王五"));
        QCOMPARE(w->dw_1->rowCount(), 0);
        QVERIFY(driver::click(w->cb_1));
        driver::settle();
        QCOMPARE(numbers(w->dw_1->store(), "rkdh"), QStringList{"R9"});
        QCOMPARE(w->dw_1->summaryText(QStringLiteral("compute_1")), QStringLiteral("1.00"));
        QVERIFY(desk->t().execute(QStringLiteral("DELETE FROM u_rkb WHERE rkdh = 'R9'")) && desk->t().commit());
    }
};

QTEST_MAIN(StockListsTest)
#include "tst_stock_lists.moc"
