/*
 * Checks the revenue report at two levels: the first test class calls room_revenue::build on a
 * fresh data store, the second drives w_statistics_room through its buttons. Both read the same
 * fixture hotel, and both turn the resulting store into plain strings with lines() and totals(),
 * so a failed comparison prints whole report rows. The data functions list spans and groupings
 * with figures worked out by hand from the fixture's stays. A change to a stay in the shared
 * fixture therefore moves the numbers in both classes. The file has its own main, which runs the
 * classes one after the other and merges their results.
 */
#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/inifile.h"
#include "platform/money.h"
#include "platform/program.h"
#include "printing/preview/w_print_preview.h"
#include "reports/revenue/names.h"
#include "reports/revenue/room_revenue_data.h"
#include "reports/revenue/w_statistics_room.h"
#include "report_desk.h"
#include "report_fixture.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"
#include "spreadsheet_file.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// "客房收益按房间汇总报表": the settled stays checked out in a span, summed by room or by room type.
using namespace report_fixture;
using room_revenue::Grouping;

// QTest data tables keep their values in QVariant, so addColumn and QFETCH need Grouping
// registered as a metatype. The macro has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(Grouping)

namespace {

// "room type amount units stays average" per line (the type alone when grouped by type).
QStringList lines(const dw::DataStore &store)
{
    QStringList out;
    // The layout itself tells which report this is: a column number above 0 means the room column
    // exists. The caller need not pass the grouping, and the room cell is not asked of a layout
    // that lacks it.
    const bool byRoom = store.columnNumber(QStringLiteral("房间名称")) > 0;
    // Store rows count from 1, so the loop includes rowCount().
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList cells;
        if (byRoom)
            cells << store.itemString(row, QStringLiteral("房间名称"));
        cells << store.itemString(row, QStringLiteral("规格名称"))
              << store.itemMoney(row, QStringLiteral("应付价格")).toPlain()
              << store.itemMoney(row, QStringLiteral("实住天数")).toShortText()
              << QString::number(store.itemLong(row, QStringLiteral("总人次")))
              << store.itemMoney(row, QStringLiteral("均价")).toPlain();
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

// "amount units stays" of the totals line.
QString totals(const dw::DataStore &store)
{
    // The sums come from the layout's own compute expressions, not from adding up the rows here,
    // so the expressions are under test too. compute_1 is the amount, compute_7 the units and
    // compute_9 the stays.
    return QStringList{Money::fromVariant(store.evaluate(QStringLiteral("compute_1"))).toPlain(),
                       Money::fromVariant(store.evaluate(QStringLiteral("compute_7"))).toShortText(),
                       store.evaluate(QStringLiteral("compute_9")).toString()}
        .join(QLatin1Char(' '));
}

} // namespace

class TestRoomRevenue : public QObject {
    Q_OBJECT

private slots:
    // Each case's total can be checked against its rows. By room the day gives 400 + 350 + 450 +
    // 200 + 450 + 50 = 1900, units 2 + 3 + 3 + 1 + 2 + 2 = 13, stays 2 + 3 + 3 + 2 + 2 + 3 = 15.
    // By type the same stays give 1200 + 650 + 50 = 1900, 8 + 3 + 2 = 13 and 8 + 4 + 3 = 15, so
    // both groupings share one totals line.
    void lines_data()
    {
        QTest::addColumn<Grouping>("grouping");
        QTest::addColumn<reports::Span>("span");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("total");
        // The day: H6 at 23:59:00 in, H15 at 23:59:30 out, H16 (unsettled) never. 102: 350/3 =
        // 116.666 -> 116.67; 103: H7 200 + H8 180 + the test's 70 at 11:00:01; 201: H3 100 + H5 100
        // over 1 + 0 units; 301: H10 0 (units null), H11 0, H14 50 over 2 units.
        QTest::newRow("day by room") << Grouping::Room << daySpan()
                                     << QStringList{QStringLiteral("101 标准间 400.00 2 2 200.00"),
                                                    QStringLiteral("102 标准间 350.00 3 3 116.67"),
                                                    QStringLiteral("103 标准间 450.00 3 3 150.00"),
                                                    QStringLiteral("201 豪华间 200.00 1 2 200.00"),
                                                    QStringLiteral("202 豪华间 450.00 2 2 225.00"),
                                                    QStringLiteral("301 特价间 50.00 2 3 25.00")}
                                     << QStringLiteral("1900.00 13 15");
        // 标准间 400 + 350 + 450 = 1200 over 8; 豪华间 650 over 3 = 216.666 -> 216.67.
        QTest::newRow("day by type") << Grouping::RoomType << daySpan()
                                     << QStringList{QStringLiteral("标准间 1200.00 8 8 150.00"),
                                                    QStringLiteral("豪华间 650.00 3 4 216.67"),
                                                    QStringLiteral("特价间 50.00 2 3 25.00")}
                                     << QStringLiteral("1900.00 13 15");
        // Both bounds in: H2 and H10 at 12:00, H5 at 15:00; 201 and 301 have no units: average 0.
        QTest::newRow("no units") << Grouping::Room << reports::Span{at(kDay, 12, 0), at(kDay, 15, 0)}
                                  << QStringList{QStringLiteral("102 标准间 150.00 1 1 150.00"),
                                                 QStringLiteral("201 豪华间 100.00 0 1 0.00"),
                                                 QStringLiteral("301 特价间 0.00 0 1 0.00")}
                                  << QStringLiteral("250.00 1 3");
        // H1 at 11:00:00 exactly; the test's stay of 103 a second later and its unsettled one at
        // 11:00 are out.
        QTest::newRow("one second") << Grouping::Room << reports::Span{at(kDay, 11, 0), at(kDay, 11, 0)}
                                    << QStringList{QStringLiteral("101 标准间 200.00 1 1 200.00")}
                                    << QStringLiteral("200.00 1 1");
        // A reversed span is no error: build still returns true, there are no rows, and the sums
        // over nothing read as zeros.
        QTest::newRow("start after end") << Grouping::RoomType << reports::Span{kEndMinute, at(kDay, 0, 0)}
                                         << QStringList{} << QStringLiteral("0.00 0 0");
    }

    void lines()
    {
        QFETCH(Grouping, grouping);
        QFETCH(reports::Span, span);
        QFETCH(QStringList, expected);
        QFETCH(QString, total);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        fixtures::Hotel h(database.sqlca());
        build(h);
        // Two more stays of room 103 on top of the fixture's, both near 11:00. The settled 70
        // counts in the day cases but misses the "one second" span by a second. The unsettled 90
        // must not count anywhere; if it did, 103 would show 540 instead of 450 for the day.
        h.pastStay(QStringLiteral("钱一"), QStringLiteral("103"),
                   {.checkOut = at(kDay, 11, 0, 1), .due = Money::fromYuan(70), .settled = 1})
            .pastStay(QStringLiteral("钱一"), QStringLiteral("103"),
                      {.checkOut = at(kDay, 11, 0), .due = Money::fromYuan(90), .settled = 0});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        // The store's layout and the grouping given to build must agree, so both come from the
        // same value.
        dw::DataStore store(room_revenue::layoutOf(grouping));
        QVERIFY(room_revenue::build(database.sqlca(), span, heading(), grouping, store));
        // The leading :: is needed because inside the class the test slot lines() hides the helper
        // of that name.
        QCOMPARE(::lines(store), expected);
        QCOMPARE(totals(store), total);
        // A second run gives the same report.
        QVERIFY(room_revenue::build(database.sqlca(), span, heading(), grouping, store));
        // The store is reused with its rows still in it. Were build to append instead of replace,
        // the day by room would now show 12 lines.
        QCOMPARE(::lines(store), expected);
    }

    void header_data()
    {
        // contact holds the expected t_8, t_9 and t_10, in that order: telephone, fax, address.
        QTest::addColumn<bool>("hotelRow");
        QTest::addColumn<QStringList>("contact");
        QTest::newRow("no hotel row") << false
                                      << QStringList{QStringLiteral("电话：***********"), QStringLiteral("传真：***********"),
                                                     QStringLiteral("地址：##################")};
        QTest::newRow("hotel row") << true
                                   << QStringList{QStringLiteral("电话：0571-8888"), QStringLiteral("传真：0571-9999"),
                                                  QStringLiteral("地址：城东路1号")};
    }

    void header()
    {
        QFETCH(bool, hotelRow);
        QFETCH(QStringList, contact);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        // The stored values carry blanks before or after them while the expected texts have none,
        // so this case also proves that the header trims them.
        const bool written =
            hotelRow ? t.execute(QStringLiteral("UPDATE 酒店信息表 SET 电话号码 = ' 0571-8888 ', 传真号码 = '0571-9999 ', "
                                                "详细地址 = ' 城东路1号' WHERE 酒店编号 = 1"))
                     : t.execute(QStringLiteral("DELETE FROM 酒店信息表"));
        QVERIFY(written && t.commit());
        for (Grouping grouping : {Grouping::Room, Grouping::RoomType}) {
            dw::DataStore store(room_revenue::layoutOf(grouping));
            QVERIFY(room_revenue::build(t, daySpan(), heading(), grouping, store));
            // The title is the same for both groupings, and it keeps the hotel's name even when
            // the hotel row has been deleted.
            QCOMPARE(store.text(QStringLiteral("t_4")), QStringLiteral("测试酒店客房房间汇总收益报表"));
            QCOMPARE(store.text(QStringLiteral("t_5")),
                     QStringLiteral("报告营业期间：2026年03月10日(00:00:00) 至 2026年03月10日(23:59:00)"));
            QCOMPARE(store.text(QStringLiteral("t_6")), QStringLiteral("制表员：系统管理员"));
            QCOMPARE(store.text(QStringLiteral("t_11")), QStringLiteral("测试酒店(城东)"));
            QCOMPARE(store.text(QStringLiteral("compute_6")), QStringLiteral("打印时间：2026-03-11"));
            // The extra parentheses keep the commas of the braced list from being read as further
            // arguments of the QCOMPARE macro.
            QCOMPARE((QStringList{store.text(QStringLiteral("t_8")), store.text(QStringLiteral("t_9")),
                                  store.text(QStringLiteral("t_10"))}),
                     contact);
        }
    }
};

// The window, from the frame menu.
class TestRoomRevenueWindow : public QObject {
    Q_OBJECT

    struct Fixture : ReportDesk<w_statistics_room> {
        // The PC clock stands at 10:00 on the day after kDay, so the span the window proposes
        // takes in the whole of kDay.
        explicit Fixture(bool skins = false)
            : ReportDesk({.pcNow = at(kDay.addDays(1), 10, 0), .skins = skins, .hotelArea = QStringLiteral("城东")},
                         QStringLiteral("m_客房汇总报表"), names::w_statistics_room)
        {
        }
        QRadioButton *radio(const char *name) const { return driver::child<QRadioButton>(*window, QString::fromLatin1(name)); }
    };

private slots:
    // Runs once before the tests of this class. They open and close windows, and closing the last
    // one would otherwise ask the application to quit in the middle of the run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Opening: a window of its own, the last 30 days up to today 00:00, grouped by room, refreshed;
    // the captions in the boxes without skins, in the labels with them.
    void opens_data()
    {
        QTest::addColumn<bool>("skins");
        QTest::newRow("no skin") << false;
        QTest::newRow("skins on") << true;
    }
    void opens()
    {
        QFETCH(bool, skins);
        Fixture f(skins);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("客房收益按房间汇总报表"));
        QVERIFY(!f.window->isFrameSheet());
        QVERIFY(f.window->isWindow());
        // Today is kDay + 1, and 30 days before it is kDay - 29: from 2026-03-11 back to
        // 2026-02-09.
        QCOMPARE(f_getdata(f.window->uo_1), kDay.addDays(1 - 30).toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(f_getdata(f.window->uo_2), kDay.addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(f.window->em_2->text(), QStringLiteral("00:00"));
        QVERIFY(f.radio("rb_1")->isChecked());
        QVERIFY(f.radio("rb_3")->isChecked());
        for (const char *never : {"rb_4", "rb_5", "rb_6"})
            QVERIFY(!f.radio(never)->isEnabled());
        // rb_3 is enabled although gb_2 is disabled. Qt disables the children of a disabled
        // widget, so the radio button cannot be a child of that box; moving it into gb_2 would
        // break this check.
        QVERIFY(f.radio("rb_3")->isEnabled());
        QVERIFY(!driver::child<QGroupBox>(*f.window, QStringLiteral("gb_2"))->isEnabled());
        QCOMPARE(driver::child<QGroupBox>(*f.window, QStringLiteral("gb_1"))->title(), skins ? QString() : QStringLiteral("分组"));
        QCOMPARE(driver::child<QGroupBox>(*f.window, QStringLiteral("gb_2"))->title(), skins ? QString() : QStringLiteral("排序"));
        // isVisible() is true only when the parents are shown as well, so with skins on this also
        // needs the window to be on screen.
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_3"))->isVisible(), skins);
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_4"))->isVisible(), skins);
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_4"))->text(), QStringLiteral("排序"));
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_1"))->text(), QStringLiteral("退房时间"));
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_2"))->text(), QStringLiteral("至"));
        // The day D whole (H15 at 23:59:30 too): the span ends on the 11th at 00:00.
        QCOMPARE(f.store().definition().name(), QStringLiteral("dw_statistics_room6"));
        QCOMPARE(f.store().rowCount(), 6);
        // The builder's day total of 1900 includes 70 that its own test adds for room 103. Without
        // that it is 1830, and H15's 50 makes 1880. One stay of one unit goes and another comes,
        // so 13 and 15 stay the same.
        QCOMPARE(totals(f.store()), QStringLiteral("1880.00 13 15"));
        QCOMPARE(f.store().text(QStringLiteral("t_5")),
                 QStringLiteral("报告营业期间：2026年02月09日(00:00:00) 至 2026年03月11日(00:00:00)"));
        QCOMPARE(f.messages.count(), 0);
    }

    // The grouping loads its layout and refreshes; choosing it again does so too.
    void groupings()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(driver::click(f.radio("rb_2")));
        QCOMPARE(f.store().definition().name(), QStringLiteral("dw_statistics_room22"));
        // The third type line. H15 lies inside the window's span, so this type has 50 + 50 = 100
        // over 3 units, 33.33, where the builder's day case has 50 over 2. value() gives an empty
        // string if the line is absent, so the comparison fails instead of the program stopping.
        QCOMPARE(::lines(f.store()).value(2), QStringLiteral("特价间 100.00 3 4 33.33"));
        QVERIFY(driver::click(f.radio("rb_1")));
        QCOMPARE(f.store().definition().name(), QStringLiteral("dw_statistics_room6"));
        QCOMPARE(f.store().rowCount(), 6);
        // Unsettling the stays of room 301 changes the data behind the window's back. The drop
        // from 6 rows to 5 then shows that the next click really reads the database again.
        QVERIFY(f.database.sqlca().execute(QStringLiteral("UPDATE 客房客人入住历史表 SET 已结账 = 0 WHERE 房间名称 = '301'"))
                && f.database.sqlca().commit());
        // rb_1 is already checked here, so its state does not change; the refresh has to follow
        // from the click itself.
        QVERIFY(driver::click(f.radio("rb_1")));
        QCOMPARE(f.store().rowCount(), 5);
        QVERIFY(driver::click(f.radio("rb_3")));
        QCOMPARE(f.store().rowCount(), 5);
    }

    // "导　出": a spreadsheet with headings, "数据导出成功！" on success only, a file that cannot be
    // written told as such; "打　印" previews it.
    void exportsAndPrints()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rooms.xlsx"));
        f.files.answer(QString());
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_3")));
        // With no file name given the export ends quietly, with neither a success nor a failure
        // box and nothing written.
        QCOMPARE(f.messages.count(), 0);
        QVERIFY(QDir(dir.path()).isEmpty());
        f.files.answer(path);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_3")));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("成功"));
        QCOMPARE(f.messages.last().text, QStringLiteral("数据导出成功！"));
        // An xlsx file is a zip archive, and cell texts may sit in the shared string table or in
        // the sheet itself. Both entries are joined so the search does not depend on which one the
        // writer uses.
        const QString strings = unzipEntry(path, QStringLiteral("xl/sharedStrings.xml"))
                                + unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(!strings.isEmpty(), "unzip must be installed to read the spreadsheet back");
        for (const QString &cell : {QStringLiteral("房间编号"), QStringLiteral("合计金额"), QStringLiteral("202"),
                                    QStringLiteral("豪华间")})
            QVERIFY2(strings.contains(cell), qPrintable(cell));

        // The directory "missing" is never created, so the file cannot be opened for writing.
        const QString nowhere = dir.filePath(QStringLiteral("missing/rooms.xlsx"));
        f.files.answer(nowhere);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_3")));
        // The count goes from 1 to 2: the failure shows a single box, with no success message
        // beside it.
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.last().text, QStringLiteral("文件保存失败！\n") + QDir::toNativeSeparators(nowhere));
        QVERIFY(!QFile::exists(nowhere));

        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QPointer<w_print_preview> preview = windows::find<w_print_preview>(QStringLiteral("w_print_preview"));
        QVERIFY(preview);
        // The preview has the six rows and the report behind it still has its own, so printing
        // does not empty the window.
        QCOMPARE(preview->printView()->store().rowCount(), 6);
        QCOMPARE(f.store().rowCount(), 6);
        // The preview goes first, so that cb_4 below closes the report with no preview left open.
        delete preview.data();

        QVERIFY(driver::click(*f.window, QStringLiteral("cb_4")));
        driver::settle();
        // cb_4 must leave no window behind. Nothing after this point may use f.window or
        // f.store().
        QVERIFY(!f.window);
    }

    // A failed read: one "错误" box with the database's text, no lines, the header written.
    void failedRead()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        // The table is dropped only after the window is open, because opening already runs the
        // report; dropped earlier, the error would come from that first read and not from the
        // click on cb_1.
        QVERIFY(f.database.sqlca().execute(QStringLiteral("DROP TABLE 客房客人入住历史表")) && f.database.sqlca().commit());
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY(f.messages.last().text.contains(QStringLiteral("客房客人入住历史表")));
        // The six lines from opening must go as well, so that old figures do not stand under a
        // failed run.
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f.store().text(QStringLiteral("t_4")), QStringLiteral("测试酒店客房房间汇总收益报表"));
    }
};

// QTEST_MAIN runs a single test class, so main is written out for the two. The QApplication comes
// first because widgets cannot exist without it, and each test object is destroyed before the next
// one starts.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        TestRoomRevenue builder;
        // qExec returns non-zero when tests fail. Combining the results with |= keeps a failure of
        // the first class in the exit status even if the second passes, and the second still runs.
        status |= QTest::qExec(&builder, argc, argv);
    }
    {
        TestRoomRevenueWindow window;
        status |= QTest::qExec(&window, argc, argv);
    }
    return status;
}

#include "tst_room_revenue.moc"
