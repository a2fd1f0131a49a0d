#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dialect.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "printing/preview/names.h"
#include "reports/revenue/income_by_time_data.h"
#include "reports/revenue/names.h"
#include "reports/revenue/w_report_income.h"
#include "report_fixture.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"
#include "spreadsheet_file.h"

#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Room revenue by check-out time: groups of settled stays per day, ISO week, month, quarter and
// year, the nine figures over the stays, the range of whole check-out dates, and the window opened
// from the frame menu with its refreshes and its spreadsheet of stays.
using income_by_time::Grouping;
using driver::child;

namespace {

// A stay as "yyyy-MM-dd HH:mm:ss|应付价格|已结账".
bool addStays(Transaction &t, const QStringList &stays)
{
    for (const QString &stay : stays) {
        const QStringList part = stay.split(QLatin1Char('|'));
        const QDateTime out = at(part.at(0));
        if (!t.execute(QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 客人编号, 入住时间, 退房时间, 应付价格, 已结账,"
                                      " 预付款, czflag) VALUES ('101', '26-01-01001', ?, ?, ?, ?, 0, '')"),
                       {out.addDays(-1), out, part.at(1), part.at(2).toInt()})) {
            t.rollback();
            return false;
        }
    }
    return t.commit();
}

// The report's lines as "label|income|stays" (a day's label: its first stay's check-out time).
QStringList lines(const dw::DataStore &report, Grouping grouping)
{
    QStringList all;
    for (int row = 1; row <= report.rowCount(); ++row) {
        const QString label = grouping == Grouping::Day ? Dialect::canonical(report.itemDateTime(row, QStringLiteral("timed")))
                                                        : report.itemString(row, QStringLiteral("timed"));
        all << label + QLatin1Char('|') + report.itemMoney(row, QStringLiteral("income")).toPlain() + QLatin1Char('|')
                   + QString::number(report.itemLong(row, QStringLiteral("hisno")));
    }
    return all;
}

QStringList figureTexts(const income_by_time::Figures &figures)
{
    return QStringList(figures.begin(), figures.end());
}

income_by_time::Range days(const char *first, const char *last)
{
    return income_by_time::daysBetween(QDate::fromString(QLatin1String(first), Qt::ISODate),
                                       QDate::fromString(QLatin1String(last), Qt::ISODate));
}

// Settled stays around the range 2026-06-01 … 06-05, and one not settled inside it.
const QStringList kRangeStays = {
    QStringLiteral("2026-05-31 23:59:59|80|1"),  // the day before: out
    QStringLiteral("2026-06-01 00:00:00|10|1"),  // the first date's start: in
    QStringLiteral("2026-06-03 12:00:00|160|0"), // not settled: never
    QStringLiteral("2026-06-05 23:59:59|20|1"),  // the last date's end: in
    QStringLiteral("2026-06-06 00:00:00|40|1"),  // the day after: out
};

const QDateTime kPcNow = at(QStringLiteral("2026-06-20 10:00:00"));
const QString kManager = QStringLiteral("经理甲");
const QString kLevel = QStringLiteral("经理");

struct WindowFixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock serverClock{kPcNow};
    FakePcClock pcClock{kPcNow};
    MessageRecorder messages;
    std::optional<frame_drive::Frame> frame;
    QPointer<w_report_income> window;

    explicit WindowFixture(const QStringList &stays)
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kManager, kLevel, QString(), kPcNow);
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(database.sqlca());
        h.level(kLevel, {3}).account(kManager);
        if (!h.ok() || !addStays(database.sqlca(), stays))
            return;
        frame.emplace();
        window = frame_drive::fromMenu<w_report_income>(QStringLiteral("m_客房收益报表"), names::w_report_income);
        driver::settle();
    }
    ~WindowFixture()
    {
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }

    QStringList shownFigures() const
    {
        QStringList texts;
        for (int i = 1; i <= 9; ++i)
            texts << child<nvo_color_singlelineedit>(*window, QStringLiteral("sle_%1").arg(i))->text();
        return texts;
    }
    QString picker(const char *name) const
    {
        return f_getdata(child<uo_comctl_datetime>(*window, QString::fromLatin1(name)));
    }
    void setPicker(const char *name, const QString &date)
    {
        child<uo_comctl_datetime>(*window, QString::fromLatin1(name))
            ->of_setdatetime(QDateTime(QDate::fromString(date, Qt::ISODate), QTime(0, 0)));
    }
    const dw::DataStore &report() const { return window->store(); }
};

} // namespace

class IncomeByTimeTest : public QObject {
    Q_OBJECT

private slots:
    // The figures run over the stays: equal group revenues are one line, the means weight each
    // group by its stays, amounts with two decimals and no grouping, a group's four-place amounts
    // rounded to cents once.
    void figuresOverStays_data()
    {
        QTest::addColumn<QStringList>("stays");
        QTest::addColumn<QStringList>("figures");
        // 3 stays of 100 on one day, 1 of 100 the next: groups 300 and 100 -> mean (3 × 300 + 100) / 4
        // = 250, stays (3 × 3 + 1) / 4 = 2.5 -> 3.
        QTest::newRow("two day groups")
            << QStringList{"2026-06-10 09:00:00|100|1", "2026-06-10 10:00:00|100|1", "2026-06-10 11:00:00|100|1",
                           "2026-06-11 12:00:00|100|1"}
            << QStringList{"2", "￥300.00", "￥100.00", "￥250.00", "￥400.00", "3", "1", "3", "4"};
        QTest::newRow("equal revenues are one line")
            << QStringList{"2026-06-10 09:00:00|150|1", "2026-06-11 09:00:00|150|1"}
            << QStringList{"1", "￥150.00", "￥150.00", "￥150.00", "￥300.00", "1", "1", "1", "2"};
        // 3 × 33.3333 = 99.9999 -> 100.00 (not 3 × 33.33 = 99.99).
        QTest::newRow("four places rounded once")
            << QStringList{"2026-06-10 09:00:00|33.3333|1", "2026-06-10 10:00:00|33.3333|1", "2026-06-10 11:00:00|33.3333|1"}
            << QStringList{"1", "￥100.00", "￥100.00", "￥100.00", "￥100.00", "3", "3", "3", "3"};
        // Groups 100.01 (2 stays), 100.00 and 100.00: two revenues; mean (2 × 100.01 + 2 × 100) / 4
        // = 100.005 -> 100.01; stays (4 + 1 + 1) / 4 = 1.5 -> 2 (half away from zero).
        QTest::newRow("means rounded half up")
            << QStringList{"2026-06-10 09:00:00|50|1", "2026-06-10 10:00:00|50.01|1", "2026-06-11 09:00:00|100|1",
                           "2026-06-12 09:00:00|100|1"}
            << QStringList{"2", "￥100.01", "￥100.00", "￥100.01", "￥300.01", "2", "1", "2", "4"};
        QTest::newRow("no thousands separator")
            << QStringList{"2026-06-10 09:00:00|1234.5|1"}
            << QStringList{"1", "￥1234.50", "￥1234.50", "￥1234.50", "￥1234.50", "1", "1", "1", "1"};
        QTest::newRow("nothing in the range")
            << QStringList{"2026-07-10 09:00:00|100|1", "2026-06-10 09:00:00|100|0"}
            << QStringList{"0", "￥0.00", "￥0.00", "￥0.00", "￥0.00", "0", "0", "0", "0"};
    }
    void figuresOverStays()
    {
        QFETCH(QStringList, stays);
        QFETCH(QStringList, figures);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        QVERIFY(addStays(database.sqlca(), stays));
        dw::DataStore report(income_by_time::layoutOf(Grouping::Day));
        QVERIFY2(income_by_time::fillGroups(database.sqlca(), days("2026-06-01", "2026-06-30"), Grouping::Day, report),
                 qPrintable(database.sqlca().sqlerrtext));
        QCOMPARE(figureTexts(income_by_time::figuresOf(report)), figures);
        QCOMPARE(report.evaluate(QStringLiteral("compute_4")).value<Money>().toPlain(),
                 figures.at(4).mid(1));
    }

    // The report hotel: its settled stays by check-out date Y (Y1 200), N (N1 200) and D (H1..H15,
    // 1880.00, the first at 09:00, H15 at 23:59:30 on the calendar date included); H16 unsettled.
    void reportHotel_data()
    {
        QTest::addColumn<Grouping>("grouping");
        QTest::addColumn<bool>("onlyTheDay");
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<QStringList>("figures");
        QTest::newRow("the day") << Grouping::Day << true << QStringList{"2026-03-10 09:00:00|1880.00|15"}
                                 << QStringList{"1", "￥1880.00", "￥1880.00", "￥1880.00", "￥1880.00", "15", "15", "15", "15"};
        // Revenues 200 (twice) and 1880: two lines; (200 + 200 + 15 × 1880) / 17 = 1682.35;
        // stays (1 + 1 + 15 × 15) / 17 = 13.35 -> 13.
        QTest::newRow("every day")
            << Grouping::Day << false
            << QStringList{"2025-12-31 11:00:00|200.00|1", "2026-01-01 09:00:00|200.00|1", "2026-03-10 09:00:00|1880.00|15"}
            << QStringList{"2", "￥1880.00", "￥200.00", "￥1682.35", "￥2280.00", "15", "1", "13", "17"};
        // 2025-12-31 (a Wednesday) is in 2026's ISO week 1 with 2026-01-01; 2026-03-10 in week 11.
        QTest::newRow("weeks") << Grouping::Week << false << QStringList{"2026年第1周|400.00|2", "2026年第11周|1880.00|15"}
                               << QStringList{"2", "￥1880.00", "￥400.00", "￥1705.88", "￥2280.00", "15", "2", "13", "17"};
        QTest::newRow("quarters") << Grouping::Quarter << false
                                  << QStringList{"2025年第4季度|200.00|1", "2026年第1季度|2080.00|16"}
                                  << QStringList{"2", "￥2080.00", "￥200.00", "￥1969.41", "￥2280.00", "16", "1", "15", "17"};
    }
    void reportHotel()
    {
        QFETCH(Grouping, grouping);
        QFETCH(bool, onlyTheDay);
        QFETCH(QStringList, report);
        QFETCH(QStringList, figures);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        fixtures::Hotel h(database.sqlca());
        report_fixture::build(h);
        QVERIFY(h.ok());
        const income_by_time::Range range = onlyTheDay ? income_by_time::Range(income_by_time::daysBetween(
                                                             report_fixture::kDay, report_fixture::kDay))
                                                       : income_by_time::Range();
        dw::DataStore groups(income_by_time::layoutOf(grouping));
        QVERIFY(income_by_time::fillGroups(database.sqlca(), range, grouping, groups));
        QCOMPARE(lines(groups, grouping), report);
        QCOMPARE(figureTexts(income_by_time::figuresOf(groups)), figures);
        // Two runs, the same report.
        QVERIFY(income_by_time::fillGroups(database.sqlca(), range, grouping, groups));
        QCOMPARE(lines(groups, grouping), report);
    }

    // Whole check-out dates, both included, in either order; unsettled stays never; without a
    // range every settled stay.
    void range_data()
    {
        QTest::addColumn<income_by_time::Range>("range");
        QTest::addColumn<QStringList>("report");
        const QStringList firstToFifth{"2026-06-01 00:00:00|10.00|1", "2026-06-05 23:59:59|20.00|1"};
        QTest::newRow("first to last") << days("2026-06-01", "2026-06-05") << firstToFifth;
        QTest::newRow("swapped") << days("2026-06-05", "2026-06-01") << firstToFifth;
        QTest::newRow("one date") << days("2026-06-05", "2026-06-05") << QStringList{"2026-06-05 23:59:59|20.00|1"};
        QTest::newRow("no range") << income_by_time::Range()
                                  << QStringList{"2026-05-31 23:59:59|80.00|1", "2026-06-01 00:00:00|10.00|1",
                                                 "2026-06-05 23:59:59|20.00|1", "2026-06-06 00:00:00|40.00|1"};
    }
    void range()
    {
        QFETCH(income_by_time::Range, range);
        QFETCH(QStringList, report);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        QVERIFY(addStays(database.sqlca(), kRangeStays));
        dw::DataStore groups(income_by_time::layoutOf(Grouping::Day));
        QVERIFY(income_by_time::fillGroups(database.sqlca(), range, Grouping::Day, groups));
        QCOMPARE(lines(groups, Grouping::Day), report);
        // The export reads the same stays, one line each.
        dw::DataStore stays(income_by_time::d_income_stays());
        QVERIFY(income_by_time::fillStays(database.sqlca(), range, stays));
        QStringList stayLines;
        for (int row = 1; row <= stays.rowCount(); ++row)
            stayLines << Dialect::canonical(stays.itemDateTime(row, QStringLiteral("timed"))) + QLatin1Char('|')
                             + stays.itemMoney(row, QStringLiteral("应付价格")).toPlain() + QStringLiteral("|1");
        QCOMPARE(stayLines, report);
    }

    // Group keys across a year end: ISO weeks (2027-01-01 is in 2026's week 53, 2027-01-04 starts
    // week 1), calendar months, quarters and years, in time order whatever order the stays were
    // written in.
    void groupKeys_data()
    {
        QTest::addColumn<Grouping>("grouping");
        QTest::addColumn<QStringList>("report");
        QTest::newRow("day") << Grouping::Day
                             << QStringList{"2026-12-28 08:00:00|10.00|1", "2026-12-31 09:00:00|20.00|1",
                                            "2027-01-01 10:00:00|40.00|1", "2027-01-04 11:00:00|80.00|1",
                                            "2027-03-31 12:00:00|160.00|1", "2027-04-01 13:00:00|320.00|1"};
        QTest::newRow("week") << Grouping::Week
                              << QStringList{"2026年第53周|70.00|3", "2027年第1周|80.00|1", "2027年第13周|480.00|2"};
        QTest::newRow("month") << Grouping::Month
                               << QStringList{"2026年12月|30.00|2", "2027年1月|120.00|2", "2027年3月|160.00|1",
                                              "2027年4月|320.00|1"};
        QTest::newRow("quarter") << Grouping::Quarter
                                 << QStringList{"2026年第4季度|30.00|2", "2027年第1季度|280.00|3", "2027年第2季度|320.00|1"};
        QTest::newRow("year") << Grouping::Year << QStringList{"2026年|30.00|2", "2027年|600.00|4"};
    }
    void groupKeys()
    {
        QFETCH(Grouping, grouping);
        QFETCH(QStringList, report);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        QVERIFY(addStays(database.sqlca(), {"2027-03-31 12:00:00|160|1", "2026-12-31 09:00:00|20|1", "2027-04-01 13:00:00|320|1",
                                            "2026-12-28 08:00:00|10|1", "2027-01-04 11:00:00|80|1",
                                            "2027-01-01 10:00:00|40|1"}));
        dw::DataStore groups(income_by_time::layoutOf(grouping));
        QVERIFY(income_by_time::fillGroups(database.sqlca(), {}, grouping, groups));
        QCOMPARE(lines(groups, grouping), report);
    }

    // Sixty days of check-outs written in a shuffled order come out one line a day in date order,
    // however the server hands its groups over (PostgreSQL kept from sorting: its groups in the
    // order of their hashes).
    void daysInDateOrder()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        if (database.sqlca().dialect().backend() == Dialect::Backend::Postgres)
            QVERIFY(database.sqlca().execute(QStringLiteral("SET enable_sort TO off")));
        QStringList stays;
        QStringList report;
        for (int d = 0; d < 60; ++d) {
            const QString day = QDate(2027, 1, 1).addDays((d * 37) % 60).toString(Qt::ISODate);
            stays << day + QStringLiteral(" 10:00:00|1|1");
            report << QDate(2027, 1, 1).addDays(d).toString(Qt::ISODate) + QStringLiteral(" 10:00:00|1.00|1");
        }
        QVERIFY(addStays(database.sqlca(), stays));
        dw::DataStore groups(income_by_time::layoutOf(Grouping::Day));
        QVERIFY(income_by_time::fillGroups(database.sqlca(), {}, Grouping::Day, groups));
        QCOMPARE(lines(groups, Grouping::Day), report);
    }

    // From the menu: day grouping, time order, the range from 30 days back to today, and the
    // figures of the run at open; a date changed waits for a refresh, a grouping or the check box
    // refreshes at once.
    void opensAndRefreshes()
    {
        WindowFixture f({"2026-05-20 23:59:59|80|1", "2026-05-21 00:00:00|10|1", "2026-06-20 23:59:59|20|1",
                         "2026-06-20 12:00:00|160|0"});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("客房收益按时间分组报表"));
        QVERIFY(child<QRadioButton>(*f.window, QStringLiteral("rb_1"))->isChecked());
        QVERIFY(child<QRadioButton>(*f.window, QStringLiteral("rb_6"))->isChecked());
        QVERIFY(!child<QRadioButton>(*f.window, QStringLiteral("rb_7"))->isEnabled());
        QVERIFY(child<QCheckBox>(*f.window, QStringLiteral("cbx_1"))->isChecked());
        QCOMPARE(f.picker("uo_1"), QStringLiteral("2026-05-21"));
        QCOMPARE(f.picker("uo_2"), QStringLiteral("2026-06-20"));
        QCOMPARE(f.shownFigures(), (QStringList{"2", "￥20.00", "￥10.00", "￥15.00", "￥30.00", "1", "1", "1", "2"}));
        QVERIFY(f.messages.boxes().isEmpty());
        // Each button is what the mouse finds at its centre (no box laid over it).
        for (const char *name : {"cb_2", "cb_3", "cb_4", "cb_5"}) {
            QWidget *button = child<QWidget>(*f.window, QString::fromLatin1(name));
            QWidget *hit = f.window->childAt(button->mapTo(f.window, button->rect().center()));
            QVERIFY2(hit == button || button->isAncestorOf(hit), name);
        }
        // The print preview shows the report's group lines.
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_3")));
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        QCOMPARE(lines(child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store(), Grouping::Day),
                 lines(f.report(), Grouping::Day));
        preview->close();
        driver::settle();

        f.setPicker("uo_1", QStringLiteral("2026-05-01"));
        QCOMPARE(f.report().rowCount(), 2);  // not refreshed yet
        QVERIFY(driver::click(*f.window, QStringLiteral("rb_3")));
        QCOMPARE(f.report().definition().name(), QStringLiteral("dw_report_income32"));
        QCOMPARE(lines(f.report(), Grouping::Month), (QStringList{"2026年5月|90.00|2", "2026年6月|20.00|1"}));

        QVERIFY(driver::click(*f.window, QStringLiteral("cbx_1")));  // off: every settled stay
        f.setPicker("uo_1", QStringLiteral("2026-06-20"));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(f.shownFigures().at(8), QStringLiteral("3"));
        QVERIFY(driver::click(*f.window, QStringLiteral("rb_1")));
        QCOMPARE(lines(f.report(), Grouping::Day),
                 (QStringList{"2026-05-20 23:59:59|80.00|1", "2026-05-21 00:00:00|10.00|1", "2026-06-20 23:59:59|20.00|1"}));
    }

    // Two days of 100.005 each: each day's line shows 100.01, the total and the mean take the
    // stays' four places as summed, 200.01 and 100.01, in the figures and under the lines; the
    // two equal revenues are one line.
    void totalRoundedOnce()
    {
        WindowFixture f({"2026-06-10 09:00:00|100.005|1", "2026-06-11 09:00:00|100.005|1"});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(lines(f.report(), Grouping::Day),
                 (QStringList{"2026-06-10 09:00:00|100.01|1", "2026-06-11 09:00:00|100.01|1"}));
        QCOMPARE(f.shownFigures(), (QStringList{"1", "￥100.01", "￥100.01", "￥100.01", "￥200.01", "1", "1", "1", "2"}));
        QCOMPARE(f.report().evaluate(QStringLiteral("compute_4")).value<Money>().toPlain(), QStringLiteral("200.01"));
    }

    // cb_5 saves the stays of the last refresh, one line each under their headings, and says so;
    // a cancelled dialog writes nothing and says nothing.
    void exportsStays()
    {
        WindowFixture f({"2026-05-20 23:59:59|80|1", "2026-06-01 08:00:00|12.3456|1", "2026-06-20 23:59:59|20|1",
                         "2026-06-20 12:00:00|160|0"});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stays.xlsx"));
        {
            ScriptedFiles files;
            files.answer(QString());
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_5")));
            QCOMPARE(files.titles(), QStringList{QStringLiteral("另存为")});
        }
        QVERIFY(f.messages.boxes().isEmpty());
        QVERIFY(QDir(dir.path()).isEmpty());

        {
            ScriptedFiles files;
            files.answer(path);
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_5")));
        }
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("成功"));
        QCOMPARE(f.messages.last().text, QStringLiteral("数据导出成功！"));
        const QString strings = unzipEntry(path, QStringLiteral("xl/sharedStrings.xml"));
        const QString sheet = unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(!sheet.isEmpty(), "unzip must be installed to read the spreadsheet back");
        for (const char *heading : {"时间", "应付价格", "历史编号"})
            QVERIFY2(strings.contains(QString::fromUtf8(heading)), heading);
        // Headings and the two settled stays from 05-21 to 06-20: three lines; 12.3456 as cents.
        QCOMPARE(sheet.count(QRegularExpression(QStringLiteral("<row "))), 3);
        QVERIFY(sheet.contains(QStringLiteral("<v>12.35</v>")));
        QVERIFY(sheet.contains(QStringLiteral("<v>20</v>")));
        QVERIFY(!sheet.contains(QStringLiteral("<v>80</v>")));
        QVERIFY(!sheet.contains(QStringLiteral("<v>160</v>")));
    }

    // A failed read shows the database's text once and leaves the report and the figures empty.
    void failedReadShown()
    {
        WindowFixture f({"2026-06-20 09:00:00|100|1"});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.report().rowCount(), 1);
        Transaction &t = f.database.sqlca();
        QVERIFY(t.execute(QStringLiteral("ALTER TABLE 客房客人入住历史表 RENAME TO 历史表_gone")) && t.commit());
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY(f.messages.last().text.contains(QStringLiteral("客房客人入住历史表")));
        QCOMPARE(f.report().rowCount(), 0);
        QCOMPARE(f.shownFigures(), QStringList(9, QString()));
    }
};

QTEST_MAIN(IncomeByTimeTest)
#include "tst_income_by_time.moc"
