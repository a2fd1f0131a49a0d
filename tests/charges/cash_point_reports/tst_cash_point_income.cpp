#include "frame_drive.h"
#include "pos_lines.h"

#include "app/all_windows.h"
#include "charges/cash_point_reports/names.h"
#include "charges/cash_point_reports/w_sysptj.h"
#include "charges/cash_point_reports/w_sytj.h"
#include "hotel/session.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_preview.h"
#include "platform/globals.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"
#include "store_lines.h"

#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

// The income of every cash point by payment kind and the sales of one cash point by item, as the
// manager opens them from the frame menu on the report day, over the span they open with (the
// day 00:00 to the next day 00:00, both bounds in).
using driver::child;
using pos_lines::Line;

namespace {

const QDate kDay{2026, 3, 10};
const QString kManager = QStringLiteral("经理");
const QString kIncomeItem = QStringLiteral("m_pos收银点营业收入统计");
const QString kSalesItem = QStringLiteral("m_pos收银点销售按商品统计");

QDateTime at(const QDate &day, int hour, int minute)
{
    return QDateTime(day, QTime(hour, minute));
}

// The cash points in the order they were entered (not that of their numbers), after the seeded
// 前台杂费, and the items, 可乐 held twice.
const char *const kCashPoints[][2] = {{"002", "餐厅"}, {"001", "商场"}, {"003", "桑拿"}};
const char *const kItems[] = {"可乐", "啤酒", "香烟", "可乐", "茶", "毛巾"};

// Each row as its cells show: "餐厅 15.50 20.00 0.3".
QStringList rows(const dw::DataStore &store)
{
    return storeLines(store);
}

struct Desk {
    TemporarySettings settings;
    FakePcClock pc{at(kDay, 10, 15)};
    TestDatabase database;
    MessageRecorder messages;
    std::optional<frame_drive::Frame> frame;

    Desk()
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kManager, kManager, QString(), at(kDay, 8, 0));
        if (!database.isReady())
            return;
        registerAllWindows();
        Transaction &t = database.sqlca();
        for (const auto &point : kCashPoints)
            if (!pos_lines::addCashPoint(t, QString::fromUtf8(point[0]), QString::fromUtf8(point[1])))
                return;
        for (const char *item : kItems)
            if (!pos_lines::addItem(t, QString::fromUtf8(item)))
                return;
        frame.emplace(QList<int>{3});
    }
    ~Desk()
    {
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }
    bool ready() const { return frame.has_value(); }

    bool add(const Line &line) { return pos_lines::addLine(database.sqlca(), line); }

    template <class W>
    QPointer<W> open(const QString &item, const char *window)
    {
        return frame ? frame_drive::fromMenu<W>(item, window) : nullptr;
    }
    QPointer<w_sytj> income() { return open<w_sytj>(kIncomeItem, names::w_sytj); }
    QPointer<w_sysptj> sales() { return open<w_sysptj>(kSalesItem, names::w_sysptj); }
};

// Sales lines as "item quantity amount [kind] [point]" (kind "1" and 餐厅 unless written),
// stamped at noon of the report day.
bool addSales(Desk &desk, const QStringList &lines)
{
    for (const QString &spaced : lines) {
        const QStringList f = spaced.split(QLatin1Char(' '));
        if (!desk.add({.cashPoint = f.value(4, QStringLiteral("餐厅")), .item = f.at(0), .kind = f.value(3, QStringLiteral("1")),
                       .quantity = f.at(1), .amount = Money::parseOrZero(f.at(2)), .when = at(kDay, 12, 0)}))
            return false;
    }
    return true;
}

QStringList preview(QWidget &w)
{
    if (!driver::click(w, QStringLiteral("cb_3")))
        return {QStringLiteral("not clicked")};
    QPointer<QWidget> shown = windows::find(QString::fromLatin1(names::w_print_preview));
    if (!shown)
        return {QStringLiteral("no preview")};
    const QStringList out = rows(child<dw::ReportView>(*shown, QStringLiteral("dw_print"))->store());
    shown->close();
    driver::settle();
    return out;
}

QByteArray exported(QWidget &w, const QTemporaryDir &dir)
{
    ScriptedFiles files;
    files.answer(dir.filePath(QStringLiteral("report")));
    if (!driver::click(w, QStringLiteral("cb_2")) || files.titles() != QStringList{QStringLiteral("请选择文件")})
        return {};
    QFile file(dir.filePath(QStringLiteral("report.xls")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class CashPointIncomeTest : public QObject {
    Q_OBJECT
private slots:
    // Every cash point gets one row, in the order the points were entered, the ones without
    // sales too; a line at either bound counts; other payment kinds, other names and lines
    // outside the span count nowhere; computing twice gives the same list.
    void incomeOfEveryCashPoint()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        const QString canteen = QStringLiteral("餐厅");
        const QDate next = kDay.addDays(1);
        const Line lines[] = {
            {canteen, QStringLiteral("茶"), QStringLiteral("1"), QStringLiteral("1"), Money::fromCents(1000), at(kDay, 0, 0)},
            {canteen, QStringLiteral("茶"), QStringLiteral("1"), QStringLiteral("1"), Money::fromCents(550), at(kDay, 12, 0)},
            {canteen, QStringLiteral("茶"), QStringLiteral("2"), QStringLiteral("1"), Money::fromCents(2000), at(next, 0, 0)},
            {canteen, QStringLiteral("茶"), QStringLiteral("3"), QStringLiteral("1"), Money::fromCents(10), at(kDay, 13, 0)},
            {canteen, QStringLiteral("茶"), QStringLiteral("3"), QStringLiteral("1"), Money::fromCents(20), at(kDay, 13, 0)},
            {canteen, QStringLiteral("茶"), QStringLiteral("4"), QStringLiteral("1"), Money::fromCents(9900), at(kDay, 13, 0)},
            {canteen, QStringLiteral("茶"), QString(), QStringLiteral("1"), Money::fromCents(700), at(kDay, 13, 0)},
            {canteen, QStringLiteral("茶"), QStringLiteral("1"), QStringLiteral("1"), Money::fromCents(3000), at(next, 0, 1)},
            {canteen, QStringLiteral("茶"), QStringLiteral("1"), QStringLiteral("1"), Money::fromCents(4000), at(kDay.addDays(-1), 23, 59)},
            {QStringLiteral("商场"), QStringLiteral("茶"), QStringLiteral("2"), QStringLiteral("1"), Money::fromCents(800), at(kDay, 9, 0)},
            {QStringLiteral("无名"), QStringLiteral("茶"), QStringLiteral("1"), QStringLiteral("1"), Money::fromCents(10000), at(kDay, 9, 0)},
        };
        for (const Line &line : lines)
            QVERIFY(desk.add(line));
        QPointer<w_sytj> w = desk.income();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("收银点营业收入统计"));
        QCOMPARE(f_getdata(child<uo_comctl_datetime>(*w, QStringLiteral("uo_1"))), QStringLiteral("2026-03-10"));
        QCOMPARE(f_getdata(child<uo_comctl_datetime>(*w, QStringLiteral("uo_2"))), QStringLiteral("2026-03-11"));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->text(), QStringLiteral("00:00"));
        QCOMPARE(w->store().rowCount(), 0);
        QVERIFY(!w->closeButton);

        const QStringList expected{QStringLiteral("前台杂费 0 0.00 0"), QStringLiteral("餐厅 15.5 20.00 0.3"), QStringLiteral("商场 0 8.00 0"),
                                   QStringLiteral("桑拿 0 0.00 0")};
        for (int run = 0; run < 2; ++run) {
            QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
            QCOMPARE(rows(w->store()), expected);
        }
        QCOMPARE(desk.messages.count(), 0);
    }

    void salesByItem_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("net 0: no row, whatever the amount") << QStringList{"啤酒 1 10", "啤酒 -1 -8"} << QStringList{};
        QTest::newRow("tenths adding up to 0") << QStringList{"毛巾 0.1 1", "毛巾 0.2 2", "毛巾 -0.3 -3"} << QStringList{};
        QTest::newRow("half a unit keeps its row") << QStringList{"香烟 0.5 15"} << QStringList{"香烟 0.5 15.0"};
        QTest::newRow("more returned than sold") << QStringList{"茶 1 10", "茶 -3 -30"} << QStringList{"茶 -2 -20.0"};
        QTest::newRow("a name held twice: two rows") << QStringList{"可乐 3 9.5"} << QStringList{"可乐 3 9.5", "可乐 3 9.5"};
        QTest::newRow("a name no item has") << QStringList{"雪碧 2 6"} << QStringList{};
        QTest::newRow("items in their order, every payment kind")
            << QStringList{"茶 1 10 3", "可乐 2 6 2", "香烟 1 30 1"}
            << QStringList{"可乐 2 6.0", "香烟 1 30.0", "可乐 2 6.0", "茶 1 10.0"};
        QTest::newRow("another cash point") << QStringList{"茶 1 10 1 商场", "茶 1 10 1 桑拿"} << QStringList{};
    }
    // What the chosen cash point sold of each item: the quantity summed as a decimal, a row for
    // every item of the name whose quantity is not 0.
    void salesByItem()
    {
        QFETCH(QStringList, lines);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        QVERIFY(addSales(desk, lines));
        QPointer<w_sysptj> w = desk.sales();
        QVERIFY(w);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QTEST(rows(w->store()), "expected");
        QCOMPARE(desk.messages.count(), 0);
    }

    // The choice lists the cash points sorted, the first shown; another point's sales replace
    // the list.
    void salesOfTheChosenCashPoint()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        QVERIFY(addSales(desk, {"茶 1 10", "茶 2 20 1 商场"}));
        QPointer<w_sysptj> w = desk.sales();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("收银点销售按商品统计"));
        auto *choice = child<QComboBox>(*w, QStringLiteral("ddlb_1"));
        QCOMPARE(choice->isEditable(), false);
        QStringList listed;
        for (int i = 0; i < choice->count(); ++i)
            listed << choice->itemText(i);
        QCOMPARE(listed, (QStringList{"餐厅", "前台杂费", "桑拿", "商场"}));
        QCOMPARE(choice->currentText(), QStringLiteral("餐厅"));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_1"))->text(), QStringLiteral("00:00"));
        QCOMPARE(f_getdata(child<uo_comctl_datetime>(*w, QStringLiteral("uo_2"))), QStringLiteral("2026-03-11"));
        QCOMPARE(w->store().rowCount(), 0);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(rows(w->store()), QStringList{"茶 1 10.0"});
        choice->setCurrentIndex(choice->findText(QStringLiteral("商场")));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(rows(w->store()), QStringList{"茶 2 20.0"});
    }

    // A point whose name was stored with blanks around it is listed as stored, sorted by its
    // leading blank before the others, and chosen it counts only the lines that carry that very
    // name, not those of the name trimmed.
    void salesOfAPointNamedWithBlanks()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        const QString bar = QStringLiteral(" 酒吧 ");
        QVERIFY(pos_lines::addCashPoint(desk.database.sqlca(), QStringLiteral("004"), bar));
        for (const auto &[point, quantity] : {std::pair{" 酒吧 ", "1"}, std::pair{"酒吧", "2"}, std::pair{" 酒吧", "4"}})
            QVERIFY(desk.add({.cashPoint = QString::fromUtf8(point), .item = QStringLiteral("茶"), .kind = QStringLiteral("1"),
                              .quantity = QString::fromLatin1(quantity), .amount = Money::fromYuan(10),
                              .when = at(kDay, 12, 0)}));
        QPointer<w_sysptj> w = desk.sales();
        QVERIFY(w);
        auto *choice = child<QComboBox>(*w, QStringLiteral("ddlb_1"));
        QStringList listed;
        for (int i = 0; i < choice->count(); ++i)
            listed << choice->itemText(i);
        QCOMPARE(listed, (QStringList{bar, "餐厅", "前台杂费", "桑拿", "商场"}));
        QCOMPARE(choice->currentText(), bar);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(rows(w->store()), QStringList{"茶 1 10.0"});
        QCOMPARE(desk.messages.count(), 0);
    }

    // A point whose name is blank is listed with the others, as stored and first as a blank
    // sorts first, and chosen it reports the lines of that very blank name only, not those of an
    // empty name or of a blank of another length.
    void aPointWithABlankNameIsListedToo()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        const QString blank = QStringLiteral("  ");
        QVERIFY(pos_lines::addCashPoint(desk.database.sqlca(), QStringLiteral("005"), blank));
        QVERIFY(addSales(desk, {"茶 1 10"}));
        for (const auto &[point, item] : {std::pair{blank, QStringLiteral("香烟")}, std::pair{QStringLiteral(""), QStringLiteral("啤酒")},
                                          std::pair{QStringLiteral(" "), QStringLiteral("毛巾")}})
            QVERIFY(desk.add({.cashPoint = point, .item = item, .kind = QStringLiteral("1"), .quantity = QStringLiteral("2"),
                              .amount = Money::fromYuan(30), .when = at(kDay, 12, 0)}));
        QPointer<w_sysptj> w = desk.sales();
        QVERIFY(w);
        auto *choice = child<QComboBox>(*w, QStringLiteral("ddlb_1"));
        QStringList listed;
        for (int i = 0; i < choice->count(); ++i)
            listed << choice->itemText(i);
        QCOMPARE(listed, (QStringList{blank, "餐厅", "前台杂费", "桑拿", "商场"}));
        QCOMPARE(choice->currentText(), blank);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(rows(w->store()), QStringList{"香烟 2 30.0"});
        QVERIFY(driver::choose(choice, QStringLiteral("餐厅")));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(rows(w->store()), QStringList{"茶 1 10.0"});
        QCOMPARE(desk.messages.count(), 0);
    }

    void failedRead_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("income") << kIncomeItem;
        QTest::newRow("sales") << kSalesItem;
    }
    // A read that fails shows one "错误" box with the database's text and leaves no rows, not
    // those of the last computation nor zeros.
    void failedRead()
    {
        QFETCH(QString, item);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        QVERIFY(addSales(desk, {"茶 1 10"}));
        QPointer<reports::ReportWindow> w =
            item == kIncomeItem ? QPointer<reports::ReportWindow>(desk.income()) : QPointer<reports::ReportWindow>(desk.sales());
        QVERIFY(w);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QVERIFY(w->store().rowCount() > 0);
        Transaction &t = desk.database.sqlca();
        QVERIFY(t.execute(QStringLiteral("DROP TABLE u_xfsyb")));
        QVERIFY(t.commit());
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(desk.messages.count(), 1);
        QCOMPARE(desk.messages.last().title, QStringLiteral("错误"));
        QVERIFY2(desk.messages.last().text.contains(QStringLiteral("u_xfsyb")), qPrintable(desk.messages.last().text));
        QCOMPARE(w->store().rowCount(), 0);
    }

    // 打印 previews the list as shown; 保存(&S) writes it as quoted, tab-separated GBK text with
    // CR LF, each amount in its column's format.
    void printsAndExports()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        QVERIFY(addSales(desk, {"香烟 0.5 15.25", "茶 1 10 2"}));
        QTemporaryDir dir;

        QPointer<w_sytj> income = desk.income();
        QVERIFY(income);
        QVERIFY(driver::click(*income, QStringLiteral("cb_1")));
        const QStringList incomeRows{QStringLiteral("前台杂费 0 0.00 0"), QStringLiteral("餐厅 15.25 10.00 0"), QStringLiteral("商场 0 0.00 0"),
                                     QStringLiteral("桑拿 0 0.00 0")};
        QCOMPARE(preview(*income), incomeRows);
        QCOMPARE(exported(*income, dir), text::toGbk(QStringLiteral("\"前台杂费\"\t\"0\"\t\"0.00\"\t\"0\"\r\n"
                                                                    "\"餐厅\"\t\"15.25\"\t\"10.00\"\t\"0\"\r\n"
                                                                    "\"商场\"\t\"0\"\t\"0.00\"\t\"0\"\r\n"
                                                                    "\"桑拿\"\t\"0\"\t\"0.00\"\t\"0\"\r\n")));
        income->close();
        driver::settle();

        QPointer<w_sysptj> sales = desk.sales();
        QVERIFY(sales);
        QVERIFY(driver::click(*sales, QStringLiteral("cb_1")));
        QCOMPARE(preview(*sales), (QStringList{"香烟 0.5 15.3", "茶 1 10.0"}));
        QCOMPARE(exported(*sales, dir), text::toGbk(QStringLiteral("\"香烟\"\t\"0.5\"\t\"15.3\"\r\n\"茶\"\t\"1\"\t\"10.0\"\r\n")));
        QCOMPARE(desk.messages.count(), 0);
    }
};

QTEST_MAIN(CashPointIncomeTest)
#include "tst_cash_point_income.moc"
