#include "../revenue/report_desk.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "recording_printer.h"
#include "reports/lists/names.h"
#include "reports/lists/w_search_zzkr.h"
#include "store_lines.h"

#include <QScrollBar>
#include <QTableView>
#include <QTest>

// "在住客人列表": the guests in house, a line per open stay, with the stay's rate, room fee so far,
// unpaid charges and balance worked by hand; the totals, the sideways scrolling, print and export.
using namespace report_fixture;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QString total(const dw::DataStore &store, const char *computed)
{
    return Money::fromVariant(store.evaluate(QLatin1String(computed))).toPlain();
}

const QStringList kFigures{s("客人编号"), s("房间名称"), s("fj"), s("客房客人入住表_预付款"), s("zff"),
                           s("dhf"), s("cyf"), s("zf"), s("fjmc")};

// Stays beside the fixture (陈九 in house without a stay): 甲 in 201 (600 for 2 days from P
// 14:00, deposit 500) and 101 (200 from D 08:00, deposit 100), charged in 201 partly paid and in
// 103, a room he left; 乙 in 102 at 500 for 3 days; 丙 in 202 with its price gone; 丁 left, his
// stay row still there.
bool addStays(Transaction &t)
{
    fixtures::Hotel h(t);
    h.guest(s("甲"), {.number = s("26-03-10101"), .registered = at(kDayBefore, 9, 0)})
        .stay(s("甲"), s("201"), {.checkIn = at(kDayBefore, 14, 0), .days = 2, .price = Money::fromYuan(600),
                                  .deposit = Money::fromYuan(500)})
        .stay(s("甲"), s("101"), {.checkIn = at(kDay, 8, 0), .price = Money::fromYuan(200), .deposit = Money::fromYuan(100)})
        .extraCharges(s("甲"), s("201"), {.phone = Money::fromCents(1250), .dining = Money::fromYuan(30),
                                          .sundry = Money::fromYuan(5), .settled = 0})
        .extraCharges(s("甲"), s("103"), {.phone = Money::fromCents(750)})
        .guest(s("乙"), {.number = s("26-03-10102"), .registered = at(kDay, 9, 0)})
        .stay(s("乙"), s("102"), {.checkIn = at(kDay, 9, 0), .days = 3, .price = Money::fromYuan(500)})
        .guest(s("丙"), {.number = s("26-03-10103"), .registered = at(kDay, 9, 0)})
        .stay(s("丙"), s("202"), {.checkIn = at(kDay, 9, 0), .price = Money::fromYuan(300), .deposit = Money::fromYuan(50)})
        .guest(s("丁"), {.number = s("26-03-10104"), .left = 1, .registered = at(kDay, 9, 0)})
        .stay(s("丁"), s("301"), {.checkIn = at(kDay, 9, 0), .price = Money::fromYuan(50)});
    return h.ok()
           && t.execute(s("UPDATE 附加费用表 SET yjdhf = ?, yjcyf = ? WHERE 客人编号 = ? AND 房间名称 = ?"),
                        {s("10.00"), s("30.00"), s("26-03-10101"), s("201")})
           && t.execute(s("UPDATE 客房客人入住表 SET 预定价格 = NULL WHERE 客人编号 = ?"), {s("26-03-10103")}) && t.commit();
}

} // namespace

class TestInHouseList : public QObject {
    Q_OBJECT

    // The window from 查询处理 at D 20:00 on the PC; the server's clock at D 10:00.
    struct Fixture : ReportDesk<w_search_zzkr> {
        Fixture() : ReportDesk({.pcNow = at(kDay, 20, 0), .rights = {2}}, s("m_在住客人列表"), names::w_search_zzkr) {}
        FakeServerClock server{at(kDay, 10, 0)};

        // Closed and opened again from the menu: the list is worked out anew.
        bool reopen()
        {
            if (!window || !driver::click(*window, QStringLiteral("uo_5")))
                return false;
            driver::settle();
            window = frame_drive::fromMenu<w_search_zzkr>(s("m_在住客人列表"), names::w_search_zzkr);
            driver::settle();
            return window;
        }
    };

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // A line per open stay of an in-house guest (丁 has left, 陈九 has no stay): two rooms, two
    // lines, each with its own deposit, fee and charges; the paid amounts left out of the charges
    // and counted back into the balance; a fee on the server's clock (201 in its second day at
    // 10:00); the rate to one decimal, for display only; no price: no fee, no balance.
    void balances()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        w_search_zzkr &first = *f.window;
        QCOMPARE(first.windowTitle(), s("在住客人列表"));
        QVERIFY2(first.isWindow(), "a window of its own beside the frame");
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f.store().text(QStringLiteral("t_1")), s("测试酒店在住客人列表"));
        QCOMPARE(f.store().text(QStringLiteral("t_2")), s("报表时间:2026-03-10 20:00"));

        QVERIFY(addStays(f.database.sqlca()));
        QCOMPARE(f.store().rowCount(), 0);  // nothing refreshes the open list
        QVERIFY(f.reopen());
        // 客人编号|房间号|房价|预付款|总房费|电话费|餐饮费|杂费|余额
        QCOMPARE(storeLines(f.store(), kFigures), (QStringList{
                                                 s("26-03-10101|201|300|500.00|300|2.5|0|5|192.5"),
                                                 s("26-03-10101|101|200|100.00|200|0|0|0|-100"),
                                                 s("26-03-10102|102|166.7|0.00|166.67|0|0|0|-166.67"),
                                                 s("26-03-10103|202|0|50.00||0|0|0|"),
                                             }));
        QCOMPARE(QStringList({total(f.store(), "compute_1"), total(f.store(), "compute_3"), total(f.store(), "compute_4"),
                              total(f.store(), "compute_5"), total(f.store(), "compute_2")}),
                 QStringList({s("666.67"), s("2.50"), s("0.00"), s("5.00"), s("-74.17")}));
        const QStringList guest{s("姓名"), s("性别"), s("客人信息表_客人类别"), s("登记时间"), s("客房客人入住表_入住时间"),
                                s("预住天数")};
        QCOMPARE(storeLines(f.store(), guest).first(), s("甲|男|散客|26-03-09 09:00|26-03-09 14:00|2"));
        QCOMPARE(f.messages.count(), 0);
    }

    // A stay's charges over every row of its guest and room: the row settled at an earlier
    // settlement, partly paid, beside the open one; each charge less its paid part.
    void unpaidOverEveryChargeRow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Transaction &t = f.database.sqlca();
        QVERIFY(addStays(t));
        QVERIFY(t.execute(s("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                            "VALUES (?, ?, ?, ?, ?, 1, ?, ?, 0)"),
                          {s("201"), s("26-03-10101"), s("20.00"), s("8.40"), s("3.00"), s("20.00"), s("5.20")})
                && t.commit());
        QVERIFY(f.reopen());
        // 客人编号|房间号|房价|预付款|总房费|电话费|餐饮费|杂费|余额
        QCOMPARE(storeLines(f.store(), kFigures).first(), s("26-03-10101|201|300|500.00|300|2.5|3.2|8|186.3"));
        QCOMPARE(QStringList({total(f.store(), "compute_3"), total(f.store(), "compute_4"), total(f.store(), "compute_5"),
                              total(f.store(), "compute_2")}),
                 QStringList({s("2.50"), s("3.20"), s("8.00"), s("-80.37")}));
    }

    // The list cannot be typed into and scrolls sideways in the window of its design width; print
    // and export take the lines as worked out, each once.
    void readOnlyPrintAndExport()
    {
        RecordingPrinter printer;
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(addStays(f.database.sqlca()));
        QVERIFY(f.reopen());
        QCOMPARE(f.store().rowCount(), 4);
        QTableView *grid = f.window->result()->grid();
        const QModelIndex cell = grid->model()->index(0, f.store().columnNumber(s("fjmc")) - 1);
        QVERIFY(!(grid->model()->flags(cell) & Qt::ItemIsEditable));
        QVERIFY2(grid->horizontalScrollBar()->maximum() > 0, "the list is wider than the window");
        QCOMPARE(f.window->width(), units::toPixelsX(4704));

        QCOMPARE(f.printOnce(), 4);
        QCOMPARE(printer.jobs().size(), 1);
        const QStringList rows = f.exportedLines(QStringLiteral("zzkr.xls"));
        QCOMPARE(rows.size(), 4);
        QVERIFY2(rows.at(0).contains(s("\"26-03-10101\"")) && rows.at(3).contains(s("\"26-03-10103\"")),
                 qPrintable(rows.join(s("/"))));
        QCOMPARE(f.messages.texts(), QStringList{s("确定现在立即打印？")});
    }

    // A failed read: one "错误" box with the database's text, the list empty, its heading set.
    void failedRead()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(addStays(f.database.sqlca()));
        QVERIFY(f.database.sqlca().execute(s("DROP TABLE 附加费用表")) && f.database.sqlca().commit());
        f.messages.clear();
        QVERIFY(f.reopen());
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, s("错误"));
        QVERIFY(f.messages.last().text.contains(s("附加费用表")));
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f.store().text(QStringLiteral("t_1")), s("测试酒店在住客人列表"));
    }
};

QTEST_MAIN(TestInHouseList)
#include "tst_lists_inhouse.moc"
