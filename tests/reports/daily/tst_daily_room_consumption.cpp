#include "../revenue/report_desk.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "recording_printer.h"
#include "reports/daily/names.h"
#include "reports/daily/w_search_xfmx.h"
#include "store_lines.h"
#include "uikit/nvo_color_edits.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <tuple>

// "客房消费明细表", opened from its hidden menu row on the report hotel, with stays of its own on a
// day the fixture leaves empty (E, two days after the report day), every figure worked by hand.
using namespace report_fixture;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QDate kE = kDay.addDays(2);

QString sum(const dw::DataStore &store, const QString &computed)
{
    return Money::fromVariant(store.evaluate(computed)).toPlain();
}

bool run(Transaction &t, const QString &sql, const QVariantList &binds)
{
    if (t.execute(sql, binds))
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(t.sqlerrtext));
    return false;
}

// Day E (00:00 .. 23:59 by default):
//   甲 in house in 101 since E 09:00 (deposit 300), a settled sign bill over "101"; 辛 in house
//   since E-1 (out of the span).
//   乙 left 103 on E-1, then 102 (E 08:00 .. 12:00, due 200, deposit 50) and 103 (due 180);
//   his deposit 1000, paid 900: 100 over three history rows, 33.34 on the last.
//   丙 left room 10 (due 100), his settled bill over "101;102" names no room 10.
//   丁 left 101 (due 150; extras 5 + 7 + 3), his unsettled bill over "101;102": 街帐 165.
//   戊 left 201 (due 300), two bills naming it, one settled: 街帐 and 收街帐 300.
//   己 left 202 at E 23:59 (due 60), deposit 100, paid 40: refund 60; 庚 left at 23:59:30.
// Hand-ups 100.50 and 20 (E 08:00, 23:59), 999 at 23:59:30; hand-down 30 (E 09:00), 5 on E-1.
bool addStays(fixtures::Hotel &h, Transaction &t)
{
    const QDate before = kE.addDays(-1);
    const auto out = [&](int hour, int minute, int second = 0) { return at(kE, hour, minute, second); };
    h.room(s("10"), {.type = s("标准间"), .floor = s("一楼")});
    for (const char *name : {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛"})
        h.guest(s(name), {.left = 1, .registered = at(before, 8, 0)});
    h.stay(s("甲"), s("101"), {.checkIn = out(9, 0), .deposit = Money::fromYuan(300)})
        .stay(s("辛"), s("102"), {.checkIn = at(before, 10, 0), .deposit = Money::fromYuan(80)})
        .signBill(s("甲"), s("101"), Money::fromYuan(1), {.settled = 1})
        .pastStay(s("乙"), s("103"), {.checkOut = at(before, 10, 0), .due = Money::fromYuan(90)})
        .pastStay(s("乙"), s("102"), {.checkOut = out(12, 0), .checkIn = out(8, 0), .due = Money::fromYuan(200),
                                      .deposit = Money::fromYuan(50)})
        .pastStay(s("乙"), s("103"), {.checkOut = out(18, 0), .checkIn = out(12, 0), .due = Money::fromYuan(180)})
        .pastStay(s("丙"), s("10"), {.checkOut = out(10, 0), .due = Money::fromYuan(100)})
        .signBill(s("丙"), s("101;102"), Money::fromYuan(100), {.settled = 1})
        .pastStay(s("丁"), s("101"), {.checkOut = out(11, 0), .due = Money::fromYuan(150)})
        .extraCharges(s("丁"), s("101"), {.phone = Money::fromYuan(5), .dining = Money::fromYuan(7),
                                          .sundry = Money::fromYuan(3)})
        .signBill(s("丁"), s("101;102"), Money::fromYuan(165))
        .pastStay(s("戊"), s("201"), {.checkOut = out(13, 0), .due = Money::fromYuan(300)})
        .signBill(s("戊"), s("201"), Money::fromYuan(100), {.settled = 1})
        .signBill(s("戊"), s("201;202"), Money::fromYuan(200))
        .pastStay(s("己"), s("202"), {.checkOut = out(23, 59), .due = Money::fromYuan(60)})
        .pastStay(s("庚"), s("202"), {.checkOut = out(23, 59, 30), .due = Money::fromYuan(70)});
    if (!h.ok())
        return false;
    bool ok = true;
    for (const auto &[guest, deposit, paid] : {std::tuple{"乙", "1000", "900"}, std::tuple{"己", "100", "40"}})
        ok = ok && run(t, QStringLiteral("UPDATE 客人信息表 SET 预付款 = ?, 实付款 = ? WHERE 客人编号 = ?"),
                       {QString::fromLatin1(deposit), QString::fromLatin1(paid), h.guestNumber(s(guest))});
    const QList<std::tuple<QDateTime, int, const char *>> handed{
        {out(8, 0), 1, "100.50"}, {out(23, 59), 1, "20"}, {out(23, 59, 30), 1, "999"},
        {out(9, 0), 2, "30"}, {at(before, 12, 0), 2, "5"}};
    for (const auto &[when, way, amount] : handed)
        ok = ok && run(t, QStringLiteral("INSERT INTO 交缴接表 (交缴时间, 交缴方式, 营业款) VALUES (?, ?, ?)"),
                       {when, way, QString::fromLatin1(amount)});
    return ok && t.commit();
}

// `count` categories "类01's", "类02" … in u_xmlb (the first with a quote); items 品1 … 品13 of
// 类01's … 类13 and 品x without a category; 甲's lines in 101: 品k for k yuan, and with `odd`
// also 品13, 品x 0.50 and an item not in u_xfxmb 0.25; 甲's line in 102 is not his row's.
bool addCategories(Transaction &t, int count, bool odd)
{
    const auto category = [](int k) {
        return k == 1 ? s("类01's") : s("类%1").arg(k, 2, 10, QLatin1Char('0'));
    };
    bool ok = true;
    for (int k = 1; k <= count; ++k)
        ok = ok && run(t, QStringLiteral("INSERT INTO u_xmlb (bh, xmlb) VALUES (?, ?)"), {QString::number(k), category(k)});
    for (int k = 1; k <= 13; ++k)
        ok = ok && run(t, QStringLiteral("INSERT INTO u_xfxmb (xmmc, xmlb) VALUES (?, ?)"), {s("品%1").arg(k), category(k)});
    ok = ok && run(t, QStringLiteral("INSERT INTO u_xfxmb (xmmc, xmlb) VALUES (?, NULL)"), {s("品x")});
    const auto line = [&](const QString &room, const QString &item, const QString &amount) {
        return run(t,
                   QStringLiteral("INSERT INTO u_xfsyb (krbh, krxm, fjmc, je, xfxmid) SELECT g.客人编号, g.姓名,"
                                  " CAST(? AS VARCHAR(61)), CAST(? AS NUMERIC(12, 2)), x.u_id"
                                  " FROM 客人信息表 g LEFT JOIN u_xfxmb x ON x.xmmc = ? WHERE g.姓名 = ?"),
                   {room, amount, item, s("甲")});
    };
    for (int k = 1; k <= (odd ? 13 : 12); ++k)
        ok = ok && line(s("101"), s("品%1").arg(k), QString::number(k));
    if (odd)
        ok = ok && line(s("101"), s("品x"), QStringLiteral("0.50")) && line(s("101"), s("无此项"), QStringLiteral("0.25"));
    ok = ok && line(s("102"), s("品1"), QStringLiteral("1000"));
    return ok && t.commit();
}

const QStringList kRowColumns{QStringLiteral("fh"),  QStringLiteral("krxm"), QStringLiteral("yj"),
                              QStringLiteral("fj"),  QStringLiteral("dhf"),  QStringLiteral("cyf"),
                              QStringLiteral("tyj"), QStringLiteral("gz"),   QStringLiteral("sgz"),
                              QStringLiteral("tfr"), QStringLiteral("compute_1")};

struct Desk : ReportDesk<w_search_xfmx> {
    Desk()
        : ReportDesk({.pcNow = at(kE, 20, 0), .hiddenMenuItem = true}, QStringLiteral("m_客房消费明细表"),
                     names::w_search_xfmx)
    {
    }
    bool columnShown(const QString &column) const
    {
        return !window->result()->grid()->isColumnHidden(store().definition().columnIndex(column));
    }
};

} // namespace

class RoomConsumptionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The window as it opens: nothing run, the day's span to 23:59, "查询" runs; then the stays
    // of E: 甲 in house first (no 街帐 whatever his bills), 辛 (in before the span), 乙's row of
    // E-1 and 庚 (23:59:30) out; 乙 in and out within the span once, as checked out; refund
    // shares in cents with the remainder on 乙's last row; 街帐 by exact room names over all of a
    // guest's bills; the hand-up and hand-down texts in the general format.
    void listsStaysAndSums()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        fixtures::Hotel h(f.database.sqlca());
        QVERIFY2(addStays(h, f.database.sqlca()), qPrintable(h.error()));
        QCOMPARE(f.window->windowTitle(), s("客房消费明细表"));
        QVERIFY(f.window->minimumSize() != f.window->maximumSize());
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_3"))->text(),
                 s("注：报表时间指客人入住或退房的时间，统计的消费都是客人的总消费"));
        QCOMPARE(driver::child<QGroupBox>(*f.window, QStringLiteral("gb_1"))->title(), QString());
        QCOMPARE(driver::child<QPushButton>(*f.window, QStringLiteral("cb_1"))->text(), s("查询"));
        QCOMPARE(driver::child<nvo_color_editmask>(*f.window, QStringLiteral("em_2"))->text(), QStringLiteral("23:59"));
        QCOMPARE(f.store().rowCount(), 0);

        const QStringList expected{s("101|甲|300||0|0|||||0"),
                                   s("102|乙|50|200|0|0|33.33|||系统管理员|200"),
                                   s("103|乙|0|180|0|0|33.34|||系统管理员|180"),
                                   s("10|丙|0|100|0|0|0|||系统管理员|100"),
                                   s("101|丁|0|150|5|7|0|165||系统管理员|162"),
                                   s("201|戊|0|300|0|0|0|300|300|系统管理员|300"),
                                   s("202|己|0|60|0|0|60|||系统管理员|60")};
        for (int run = 0; run < 2; ++run) {
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));
            QCOMPARE(storeLines(f.store(), kRowColumns), expected);
        }
        QStringList totals;
        for (int n : {2, 3, 4, 5, 18, 19, 20, 21})
            totals << sum(f.store(), QStringLiteral("compute_%1").arg(n));
        QCOMPARE(totals, QStringList({s("350.00"), s("990.00"), s("5.00"), s("7.00"), s("126.67"), s("465.00"),
                                      s("300.00"), s("1002.00")}));
        QCOMPARE(f.store().text(QStringLiteral("t_sj")), QStringLiteral("120.5"));
        QCOMPARE(f.store().text(QStringLiteral("t_xf")), QStringLiteral("30"));
        QCOMPARE(f.store().evaluate(QStringLiteral("compute_sj")).toString(), QStringLiteral("120.5"));
        QCOMPARE(f.store().text(QStringLiteral("t_1")), s("测试酒店客房消费明细表"));
        QCOMPARE(f.store().text(QStringLiteral("t_2")), s("报表时间:从2026-03-12到2026-03-12"));
        for (int n = 1; n <= 12; ++n)
            QVERIFY(!f.columnShown(QStringLiteral("lb_%1").arg(n)));
        QVERIFY(!f.columnShown(QStringLiteral("qt")));
        QCOMPARE(f.messages.count(), 0);
    }

    // A click on a row of the list highlights nothing.
    void rowClickHighlightsNothing()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        fixtures::Hotel h(f.database.sqlca());
        QVERIFY2(addStays(h, f.database.sqlca()), qPrintable(h.error()));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));
        dw::DataWindow *list = f.window->result();
        QVERIFY(list->rowCount() > 1);
        const QRect cell = list->grid()->visualRect(list->grid()->model()->index(1, 0));
        QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        driver::settle();
        for (int row = 1; row <= list->rowCount(); ++row)
            QVERIFY(!list->isSelected(row));
    }

    // The category columns: headings set as texts (a quote in a name kept), the columns beyond
    // the categories hidden; "其他" takes a 13th and later category, items without a category
    // and lines of no known item, shown when it holds something or there are over 12
    // categories, and counted in 消费小计.
    void categoryColumns_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("odd");
        QTest::addColumn<bool>("otherShown");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("subtotal");
        QTest::newRow("no categories") << 0 << true << true << s("91.75") << s("91.75");
        QTest::newRow("twelve, nothing else") << 12 << false << false << QString() << s("78");
        QTest::newRow("twelve and the rest") << 12 << true << true << s("13.75") << s("91.75");
        QTest::newRow("thirteen") << 13 << false << true << QString() << s("78");
    }
    void categoryColumns()
    {
        QFETCH(int, count);
        QFETCH(bool, odd);
        QFETCH(bool, otherShown);
        QFETCH(QString, other);
        QFETCH(QString, subtotal);
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        fixtures::Hotel h(f.database.sqlca());
        QVERIFY2(addStays(h, f.database.sqlca()), qPrintable(h.error()));
        QVERIFY(addCategories(f.database.sqlca(), count, odd));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));

        const int shown = std::min(count, 12);
        QStringList headings;
        QStringList amounts;
        for (int n = 1; n <= 12; ++n) {
            const QString column = QStringLiteral("lb_%1").arg(n);
            QCOMPARE(f.columnShown(column), n <= shown);
            if (n > shown)
                continue;
            headings << f.store().definition().findColumn(column)->headingText;
            amounts << dw::displayText(*f.store().definition().findColumn(column), f.store().item(1, column));
        }
        QStringList names;
        QStringList figures;
        for (int n = 1; n <= shown; ++n) {
            names << (n == 1 ? s("类01's") : s("类%1").arg(n, 2, 10, QLatin1Char('0')));
            figures << QString::number(n);
        }
        QCOMPARE(headings, names);
        QCOMPARE(amounts, figures);
        QCOMPARE(f.columnShown(QStringLiteral("qt")), otherShown);
        const dw::Definition &d = f.store().definition();
        QCOMPARE(dw::displayText(*d.findColumn(QStringLiteral("qt")), f.store().item(1, QStringLiteral("qt"))), other);
        QCOMPARE(dw::displayText(*d.findColumn(QStringLiteral("compute_1")), f.store().item(1, QStringLiteral("compute_1"))),
                 subtotal);
        // The checked-out rows have no lines; the totals take 甲's subtotal beside theirs.
        QCOMPARE(sum(f.store(), QStringLiteral("compute_21")),
                 (Money::parseOrZero(subtotal) + Money::fromYuan(1002)).toPlain());
        QCOMPARE(sum(f.store(), QStringLiteral("compute_22")), Money::parseOrZero(other).toPlain());
    }

    // Each row shows all its guest's consumption in its room, whenever posted: 甲 in house with
    // extras and lines in 101 (his line in 102 is no one's here); 乙 out of 102 twice within the
    // span, each row with the room's lines and extras whole (his line in 103 not among them) and
    // 街帐 of its own fee, his bill naming 102.
    void eachRowShowsItsRoomsConsumption()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        Transaction &t = f.database.sqlca();
        fixtures::Hotel h(t);
        const auto out = [&](int hour) { return at(kE, hour, 0); };
        for (const char *name : {"甲", "乙"})
            h.guest(s(name), {.left = 1, .registered = at(kE.addDays(-1), 8, 0)});
        h.stay(s("甲"), s("101"), {.checkIn = out(9), .deposit = Money::fromYuan(300)})
            .extraCharges(s("甲"), s("101"), {.phone = Money::fromYuan(2), .dining = Money::fromYuan(3)})
            .pastStay(s("乙"), s("102"), {.checkOut = out(10), .checkIn = out(8), .due = Money::fromYuan(100)})
            .pastStay(s("乙"), s("102"), {.checkOut = out(15), .checkIn = out(12), .due = Money::fromYuan(120)})
            .extraCharges(s("乙"), s("102"), {.phone = Money::fromYuan(1), .dining = Money::fromYuan(2),
                                              .sundry = Money::fromYuan(4)})
            .signBill(s("乙"), s("102"), Money::fromYuan(50));
        QVERIFY2(h.ok() && t.commit(), qPrintable(h.error()));
        QVERIFY(addCategories(t, 1, false));
        for (const auto &[room, amount] : {std::pair{"102", "5"}, std::pair{"103", "50"}})
            QVERIFY(run(t,
                        QStringLiteral("INSERT INTO u_xfsyb (krbh, fjmc, je, xfxmid) SELECT ?, CAST(? AS VARCHAR(61)),"
                                       " CAST(? AS NUMERIC(12, 2)), u_id FROM u_xfxmb WHERE xmmc = ?"),
                        {h.guestNumber(s("乙")), QString::fromLatin1(room), QString::fromLatin1(amount), s("品1")}));
        QVERIFY(t.commit());
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));

        const QStringList columns{QStringLiteral("fh"),   QStringLiteral("krxm"), QStringLiteral("fj"),
                                  QStringLiteral("dhf"),  QStringLiteral("cyf"),  QStringLiteral("lb_1"),
                                  QStringLiteral("qt"),   QStringLiteral("gz"),   QStringLiteral("compute_1")};
        QCOMPARE(storeLines(f.store(), columns), QStringList({s("101|甲||2|3|1|77||83"), s("102|乙|100|1|2|5||107|108"),
                                                             s("102|乙|120|1|2|5||127|128")}));
    }

    // Print hands the report to the preview and prints one job; export writes each row once.
    void printsAndExports()
    {
        RecordingPrinter printer;
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        fixtures::Hotel h(f.database.sqlca());
        QVERIFY2(addStays(h, f.database.sqlca()), qPrintable(h.error()));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));
        QCOMPARE(f.store().rowCount(), 7);

        QCOMPARE(f.printOnce(), 7);
        QCOMPARE(printer.jobs().size(), 1);

        const QStringList rows = f.exportedLines(QStringLiteral("xfmx.xls"));
        QCOMPARE(rows.size(), 7);
        QVERIFY2(rows.at(4).startsWith(s("\"101\"\t\"丁\"")) && rows.at(4).contains(s("\"165\"")), qPrintable(rows.at(4)));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("确定现在立即打印？")});
    }
};

QTEST_MAIN(RoomConsumptionTest)
#include "tst_daily_room_consumption.moc"
