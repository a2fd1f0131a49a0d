#include "platform/dw_store.h"
#include "platform/money.h"
#include "recording_printer.h"
#include "reports/flow/names.h"
#include "reports/flow/w_search_ydrzkr.h"
#include "reports/flow/w_search_zjrzkr.h"
#include "uikit/uo_comctl_datetime.h"
#include "../revenue/report_desk.h"
#include "store_lines.h"

#include <QApplication>
#include <QGroupBox>
#include <QTest>

// The arrivals by reservation and walk-in, opened from the frame menu on the report hotel with a
// day of registrations of their own, every room and day price worked by hand.
using namespace report_fixture;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QDate kArrivals{2026, 6, 1};

// 甲 now in 201 (180 for 3 days) after 202 (300 for 2); 乙 25 for 2 days, then 40 for 2 in 202
// (its room emptied by checkArrivals); 丙 90 for half a day; 丁 50 for 0 days and a stay without
// an amount; all four from a reservation. Walk-ins: 己
// at the first instant in 301 (180 for 1 day), 戊 at the last with no stay, 庚 the day after.
bool addArrivals(fixtures::Hotel &h)
{
    h.guest(s("甲"), {.registered = at(kArrivals, 9, 0)})
        .guest(s("乙"), {.registered = at(kArrivals, 10, 0)})
        .guest(s("丙"), {.registered = at(kArrivals, 11, 0)})
        .guest(s("丁"), {.registered = at(kArrivals, 12, 0)})
        .guest(s("己"), {.registered = at(kArrivals, 0, 0)})
        .guest(s("戊"), {.registered = at(kArrivals, 23, 59, 59)})
        .guest(s("庚"), {.registered = at(kArrivals.addDays(1), 0, 0)})
        .stay(s("甲"), s("201"), {.checkIn = at(kArrivals, 9, 0), .days = 3, .price = Money::fromYuan(180)})
        .pastStay(s("甲"), s("202"), {.checkOut = at(kArrivals, 8, 0), .days = 2, .due = Money::fromYuan(300)})
        .pastStay(s("乙"), s("101"), {.checkOut = at(kArrivals, 10, 0), .days = 2, .due = Money::fromYuan(25)})
        .pastStay(s("乙"), s("202"), {.checkOut = at(kArrivals, 10, 30), .days = 2, .due = Money::fromYuan(40)})
        .pastStay(s("丙"), s("102"), {.checkOut = at(kArrivals, 11, 0), .due = Money::fromYuan(90),
                                      .daysStayed = QVariant(0.5)})
        .pastStay(s("丁"), s("103"), {.checkOut = at(kArrivals, 12, 0), .due = Money::fromYuan(50),
                                      .daysStayed = QVariant(0)})
        .pastStay(s("丁"), s("301"), {.checkOut = at(kArrivals, 13, 0), .noDue = true})
        .stay(s("己"), s("301"), {.checkIn = at(kArrivals, 0, 0), .days = 1, .price = Money::fromYuan(180)});
    return h.ok();
}

const QStringList kColumns{s("姓名"), s("fjmc"), s("fj")};

template <class Window>
void checkArrivals(const char *menuItem, const char *windowName, const char *title, QStringList expected)
{
    ReportDesk<Window> f({.pcNow = at(kArrivals, 20, 0)}, s(menuItem), windowName);
    REQUIRE_DATABASE(f.database);
    QVERIFY(f.window);
    fixtures::Hotel h(f.database.sqlca());
    QVERIFY2(addArrivals(h), qPrintable(h.error()));
    Transaction &t = f.database.sqlca();
    QVERIFY(t.execute(s("UPDATE 客人信息表 SET yd_flag = ? WHERE 姓名 IN (?, ?, ?, ?)"),
                      {s("1"), s("甲"), s("乙"), s("丙"), s("丁")}));
    QVERIFY(t.execute(s("UPDATE 客房客人入住历史表 SET 房间名称 = NULL WHERE 房间名称 = ? AND 客人编号 ="
                        " (SELECT 客人编号 FROM 客人信息表 WHERE 姓名 = ?)"),
                      {s("202"), s("乙")}));
    QCOMPARE(t.sqlnrows, 1);
    QVERIFY(t.commit());
    QCOMPARE(f.window->windowTitle(), s(title));
    QCOMPARE(driver::child<QGroupBox>(*f.window, QStringLiteral("gb_3"))->title(), s("登记时间"));
    f.window->uo_1->of_setdatetime(at(kArrivals, 0, 0));
    f.window->uo_2->of_setdatetime(at(kArrivals, 0, 0));
    QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));
    QStringList lines = storeLines(f.store(), kColumns);
    lines.sort();
    expected.sort();
    QCOMPARE(lines, expected);
    QCOMPARE(f.store().modifiedCount(), 0);
    QCOMPARE(f.messages.count(), 0);
}

} // namespace

class ArrivalsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The reservation report: current rooms, then past ones with "*"; day prices whole (300/2
    // -> 150, 25/2 -> 13, 90/0.5 -> 180, 0 days -> 0); a stay without a room keeps its entries;
    // a stay without an amount keeps its room and leaves the price text empty.
    void reservedGuests()
    {
        checkArrivals<w_search_ydrzkr>("m_预订入住客人报表", names::w_search_ydrzkr, "预订入住客人报表",
                                       {s("甲|201;202*|60;150"), s("乙|101*;*|13;20"), s("丙|102*|180"),
                                        s("丁|103*;301*|")});
    }

    // The walk-in report: the span's first and last instants in, the next day out; a guest without
    // a stay shows empty lists; the reserved guests are not here.
    void walkInGuests()
    {
        checkArrivals<w_search_zjrzkr>("m_直接抵店客人报表", names::w_search_zjrzkr, "直接抵店客人报表",
                                       {s("己|301|180"), s("戊||")});
    }

    // Print and export show the lists as the query set them.
    void printsAndExports()
    {
        RecordingPrinter printer;
        ReportDesk<w_search_zjrzkr> f({.pcNow = at(kArrivals, 20, 0)}, s("m_直接抵店客人报表"), names::w_search_zjrzkr);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        fixtures::Hotel h(f.database.sqlca());
        QVERIFY2(addArrivals(h), qPrintable(h.error()));
        f.window->uo_1->of_setdatetime(at(kArrivals, 0, 0));
        f.window->uo_2->of_setdatetime(at(kArrivals, 0, 0));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));
        QCOMPARE(f.store().rowCount(), 6);

        QCOMPARE(f.printOnce(), 6);
        QCOMPARE(printer.jobs().size(), 1);

        const QStringList rows = f.exportedLines(QStringLiteral("arrivals.xls"));
        QCOMPARE(rows.size(), 6);
        QVERIFY2(rows.join(s("/")).contains(s("\"201;202*\"")), qPrintable(rows.join(s("/"))));
    }
};

QTEST_MAIN(ArrivalsTest)
#include "tst_flow_arrivals.moc"
