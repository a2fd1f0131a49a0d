#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "printing/preview/names.h"
#include "reports/occupancy/names.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// "客房房费收益分析报表" as the manager meets it from the frame menu (经理查询 > 客房经营分析报表 >
// 客房房费收益分析): the settled room charges of a span by day, week and month, over all rooms
// or per room type, and the chart frame's choices, export copy, preview and exit.
using driver::child;

namespace {

const QDateTime kPcNow = at(QStringLiteral("2008-03-06 09:00:00"));
const QDateTime kServerNow = at(QStringLiteral("2008-03-06 12:00:00"));
const QString kStandard = QStringLiteral("标准间");
const QString kDeluxe = QStringLiteral("豪华间");
const QString kSuite = QStringLiteral("套房");  // no room of this type

// Types, added in the order of their names: 套房 (no room), 标准间 (101, 102), 豪华间 (201). Room 999 (标准间 when its
// stay was settled) has no row in 客房信息表 any more. Settlements (结帐时间, room, 应付价格):
//   02-24 23:59 102 1000.00 (before the spans) | 02-25 00:00 101 100.00 | 02-25 12:00 102 50.50 |
//   02-29 10:00 201 300.00 | 03-03 09:00 102 null | 03-04 08:00 999 40.00 |
//   03-05 23:59:00 201 70.00 | 03-05 23:59:30 101 1000.00 | 03-06 10:00 101 9.00 |
//   03-06 13:00 102 800.00 (after the server's now)
// and 101 checked out 03-01 10:00 with 500.00, not settled.
bool furnish(Transaction &t)
{
    fixtures::Hotel h(t);
    h.type(kSuite).type(kStandard).type(kDeluxe).floor(QStringLiteral("一楼"));
    h.room(QStringLiteral("101"), {.type = kStandard})
        .room(QStringLiteral("102"), {.type = kStandard})
        .room(QStringLiteral("201"), {.type = kDeluxe})
        .room(QStringLiteral("999"), {.type = kStandard})
        .guest(QStringLiteral("甲"), {.left = 1});
    const struct {
        const char *room;
        const char *settled;
        std::optional<qint64> cents;
    } settlements[] = {{"102", "2008-02-24 23:59:00", 100000}, {"101", "2008-02-25 00:00:00", 10000},
                       {"102", "2008-02-25 12:00:00", 5050},   {"201", "2008-02-29 10:00:00", 30000},
                       {"102", "2008-03-03 09:00:00", {}},     {"999", "2008-03-04 08:00:00", 4000},
                       {"201", "2008-03-05 23:59:00", 7000},   {"101", "2008-03-05 23:59:30", 100000},
                       {"101", "2008-03-06 10:00:00", 900},    {"102", "2008-03-06 13:00:00", 80000}};
    for (const auto &s : settlements) {
        const QDateTime when = at(QString::fromLatin1(s.settled));
        h.pastStay(QStringLiteral("甲"), QString::fromLatin1(s.room),
                   {.checkOut = when, .due = s.cents ? Money::fromCents(*s.cents) : Money(), .settled = 1,
                    .noDue = !s.cents});
    }
    h.pastStay(QStringLiteral("甲"), QStringLiteral("101"),
               {.checkOut = at(QStringLiteral("2008-03-01 10:00:00")), .due = Money::fromYuan(500)});
    return h.ok() && t.execute(QStringLiteral("DELETE FROM 客房信息表 WHERE 房间名称 = ?"), {QStringLiteral("999")})
           && t.sqlnrows == 1 && t.commit();
}

struct Desk {
    TemporarySettings settings;
    FakePcClock pc{kPcNow};
    FakeServerClock server{kServerNow};
    TestDatabase database;
    MessageRecorder messages;
    std::optional<frame_drive::Frame> frame;
    bool ready = false;

    Desk()
    {
        driver::closeWorkWindows();
        resetGlobals();
        tavrinel().hotel_name = QStringLiteral("测试酒店");
        session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), kPcNow);
        if (!database.isReady())
            return;
        registerAllWindows();
        if (!furnish(database.sqlca()))
            return;
        frame.emplace(QList<int>{3});
        ready = true;
    }
    ~Desk()
    {
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }
    Desk(const Desk &) = delete;
    Desk &operator=(const Desk &) = delete;

    QPointer<SheetWindow> open()
    {
        QPointer<SheetWindow> w =
            frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_客房收益分析"), names::w_search_jyfxkfsy);
        driver::settle();
        return w;
    }
};

// Sets a bound as the manager does: the day in its picker, the time typed over its box.
void setBound(QWidget &w, const char *picker, const char *box, const QString &day, const QString &digits)
{
    child<uo_comctl_datetime>(w, QString::fromLatin1(picker))
        ->of_setdatetime(QDateTime(QDate::fromString(day, Qt::ISODate), QTime(0, 0)));
    auto *field = child<nvo_color_editmask>(w, QString::fromLatin1(box));
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    driver::type(field, digits);
    driver::leave(field);
}

// "rq sy" per row, " gg" added when the row has a type.
QStringList chartRows(const dw::DataStore &store)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row) {
        QString line = store.itemString(row, QStringLiteral("rq")) + QLatin1Char(' ')
                       + store.itemMoney(row, QStringLiteral("sy")).toPlain();
        if (!store.item(row, QStringLiteral("gg")).isNull())
            line += QLatin1Char(' ') + store.itemString(row, QStringLiteral("gg"));
        out << line;
    }
    return out;
}

const dw::DataStore &chart(const QWidget &w)
{
    return child<dw::DataWindow>(w, QStringLiteral("dw_1"))->store();
}
const dw::DataStore &exportCopy(const QWidget &w)
{
    return child<dw::DataWindow>(w, QStringLiteral("dw_2"))->store();
}

QByteArray exportedTo(QWidget &w, const QString &path)
{
    ScriptedFiles files;
    files.answer(path);
    if (!driver::click(w, QStringLiteral("uo_6")))
        return "not clicked";
    QFile file(path + QStringLiteral(".xls"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("no file");
}

} // namespace

class RoomFeeRevenueTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The span 2008-02-25 00:00 .. 03-05 23:59 (10 days, February of a leap year) unless written.
    // Both bounds are included; a null charge adds nothing; 999's charge counts over all rooms but
    // under no type (its room is gone); 套房 gets zero rows. A week and a month show the average
    // per day to the cent: 第01周 = (150.50 + 300.00) / 7, 第02周 = 110.00 / 3, 0802 / 29, 0803 / 31.
    void figures_data()
    {
        QTest::addColumn<QString>("breakdown");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QStringList>("span");  // first day, start time, last day, end time
        QTest::addColumn<QStringList>("rows");
        const QStringList tenDays{"2008-02-25", "", "2008-03-05", "2359"};
        QTest::newRow("by day") << "rb_1" << false << tenDays
                                << QStringList{"0225 150.50", "0226 0.00", "0227 0.00", "0228 0.00", "0229 300.00",
                                               "0301 0.00",   "0302 0.00", "0303 0.00", "0304 40.00", "0305 70.00"};
        QTest::newRow("by week") << "rb_2" << false << tenDays << QStringList{"第01周 64.36", "第02周 36.67"};
        QTest::newRow("by week, per type")
            << "rb_2" << true << tenDays
            << QStringList{"第01周 0.00 套房", "第01周 21.50 标准间", "第01周 42.86 豪华间",
                           "第02周 0.00 套房", "第02周 0.00 标准间",  "第02周 23.33 豪华间"};
        QTest::newRow("by month") << "rb_3" << false << tenDays << QStringList{"0802 15.53", "0803 3.55"};
        QTest::newRow("by month, per type")
            << "rb_3" << true << tenDays
            << QStringList{"0802 0.00 套房", "0802 5.19 标准间", "0802 10.34 豪华间",
                           "0803 0.00 套房", "0803 0.00 标准间", "0803 2.26 豪华间"};
        // The end is cut to the server's now (03-06 12:00); the day walk keeps the start's time of
        // day (16:00), so 03-06 gets no row although its 9.00 was settled before that now.
        QTest::newRow("end cut to now")
            << "rb_1" << false << QStringList{"2008-03-05", "1600", "2008-03-07", "2359"}
            << QStringList{"0305 1070.00"};
        // The month walk moves on to the first of the next month at the start's time of day.
        QTest::newRow("by month, the next month's first after the end")
            << "rb_3" << false << QStringList{"2008-02-25", "1000", "2008-03-01", "0900"} << QStringList{"0802 12.09"};
        QTest::newRow("start after end: the first week only")
            << "rb_2" << true << QStringList{"2008-03-05", "", "2008-02-25", "2359"}
            << QStringList{"第01周 0.00 套房", "第01周 0.00 标准间", "第01周 0.00 豪华间"};
    }
    void figures()
    {
        QFETCH(QString, breakdown);
        QFETCH(bool, split);
        QFETCH(QStringList, span);
        QFETCH(QStringList, rows);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        QPointer<SheetWindow> w = desk.open();
        QVERIFY(w);
        setBound(*w, "uo_1", "em_1", span.at(0), span.at(1));
        setBound(*w, "uo_2", "em_2", span.at(2), span.at(3));
        QVERIFY(driver::click(*w, breakdown));
        if (split)
            QVERIFY(driver::click(*w, QStringLiteral("cbx_1")));
        for (int run = 0; run < 2; ++run) {
            QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
            QCOMPARE(chartRows(chart(*w)), rows);
        }
        QCOMPARE(desk.messages.count(), 0);
    }

    // Charges of four places are summed as they are and rounded once, where the chart shows them:
    // two of 10.004 on 02-27 make 20.01 that day (not 10.00 twice) and count so in the week's mean.
    void fourPlacesRoundedOnce_data()
    {
        QTest::addColumn<QString>("breakdown");
        QTest::addColumn<QString>("row");
        QTest::newRow("the day") << "rb_1" << "0227 20.01";
        QTest::newRow("the week's mean per day") << "rb_2" << "第01周 67.22";
    }
    void fourPlacesRoundedOnce()
    {
        QFETCH(QString, breakdown);
        QFETCH(QString, row);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        Transaction &t = desk.database.sqlca();
        const QDateTime settled = at(QStringLiteral("2008-02-27 10:00:00"));
        fixtures::Hotel h(t);
        h.guest(QStringLiteral("乙"), {.left = 1});
        for (const char *room : {"101", "201"})
            h.pastStay(QStringLiteral("乙"), QString::fromLatin1(room), {.checkOut = settled, .settled = 1});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        QVERIFY(t.execute(QStringLiteral("UPDATE 客房客人入住历史表 SET 应付价格 = 10.004 WHERE 结帐时间 = ?"), {settled}));
        QCOMPARE(t.sqlnrows, 2);
        QVERIFY(t.commit());
        QPointer<SheetWindow> w = desk.open();
        QVERIFY(w);
        setBound(*w, "uo_1", "em_1", QStringLiteral("2008-02-25"), QString());
        setBound(*w, "uo_2", "em_2", QStringLiteral("2008-03-05"), QStringLiteral("2359"));
        QVERIFY(driver::click(*w, breakdown));
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        QVERIFY2(chartRows(chart(*w)).contains(row), qPrintable(chartRows(chart(*w)).join(QLatin1Char(','))));
    }

    // Every opening starts from the frame's states, whatever the last one chose: today in both
    // pickers, em_1 empty, em_2 "23:59", 按日 on, the split off; the box names the settlement
    // time and the note is greyed; the export copy is never shown.
    void opensFromItsFirstStates()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        for (int opening = 0; opening < 2; ++opening) {
            QPointer<SheetWindow> w = desk.open();
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QStringLiteral("客房房费收益分析报表"));
            QCOMPARE(child<QGroupBox>(*w, QStringLiteral("gb_3"))->title(), QStringLiteral("选择结帐时间"));
            for (const char *picker : {"uo_1", "uo_2"})
                QCOMPARE(f_getdata(child<uo_comctl_datetime>(*w, QLatin1String(picker))), QStringLiteral("2008-03-06"));
            QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_1"))->text(), QStringLiteral("00:00"));
            QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->text(), QStringLiteral("23:59"));
            QVERIFY(child<QRadioButton>(*w, QStringLiteral("rb_1"))->isChecked());
            QVERIFY(!child<QCheckBox>(*w, QStringLiteral("cbx_1"))->isChecked());
            auto *note = child<QLabel>(*w, QStringLiteral("st_1"));
            QVERIFY(note->isVisible());
            QVERIFY(!note->isEnabled());
            QVERIFY(note->text().startsWith(QStringLiteral("注:按月统计日期段要设为从第一个月的第一天")));
            QVERIFY(!child<QWidget>(*w, QStringLiteral("dw_2"))->isVisible());
            QCOMPARE(chart(*w).rowCount(), 0);

            QVERIFY(driver::click(*w, QStringLiteral("rb_3")));
            QVERIFY(driver::click(*w, QStringLiteral("cbx_1")));
            setBound(*w, "uo_1", "em_1", QStringLiteral("2008-02-01"), QStringLiteral("0800"));
            QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
            QVERIFY(driver::click(*w, QStringLiteral("uo_5")));
            driver::settle();
            QVERIFY(!w);
        }
        QCOMPARE(desk.messages.count(), 0);
    }

    // The export saves the copy, emptied and refilled from the chart before the dialog: before a
    // run the file holds no row; a cancelled export has refilled the copy and writes nothing;
    // two exports write the same rows; nothing is said.
    void exportsTheChartsRows()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        QPointer<SheetWindow> w = desk.open();
        QVERIFY(w);
        QTemporaryDir dir;
        QCOMPARE(exportedTo(*w, dir.filePath(QStringLiteral("empty"))), QByteArray());

        setBound(*w, "uo_1", "em_1", QStringLiteral("2008-02-25"), QString());
        setBound(*w, "uo_2", "em_2", QStringLiteral("2008-03-05"), QStringLiteral("2359"));
        QVERIFY(driver::click(*w, QStringLiteral("rb_2")));
        QVERIFY(driver::click(*w, QStringLiteral("cbx_1")));
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        const QStringList shown = chartRows(chart(*w));
        QCOMPARE(shown.size(), 6);
        {
            ScriptedFiles cancelled;
            QVERIFY(driver::click(*w, QStringLiteral("uo_6")));
            QCOMPARE(cancelled.titles(), QStringList{QStringLiteral("请选择文件")});
        }
        QCOMPARE(chartRows(exportCopy(*w)), shown);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("empty.xls")});

        const QByteArray first = exportedTo(*w, dir.filePath(QStringLiteral("first")));
        QCOMPARE(first.count("\r\n"), 6);
        QCOMPARE(exportedTo(*w, dir.filePath(QStringLiteral("second"))), first);
        QCOMPARE(chartRows(exportCopy(*w)), shown);
        QCOMPARE(chartRows(chart(*w)), shown);
        QCOMPARE(desk.messages.count(), 0);
    }

    // Print previews the chart as the last run left it (not the export copy); 退出 closes the
    // window at once, also right after a cancelled export.
    void previewsTheChartAndCloses()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        QPointer<SheetWindow> w = desk.open();
        QVERIFY(w);
        setBound(*w, "uo_1", "em_1", QStringLiteral("2008-02-25"), QString());
        setBound(*w, "uo_2", "em_2", QStringLiteral("2008-03-05"), QStringLiteral("2359"));
        QVERIFY(driver::click(*w, QStringLiteral("rb_3")));
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        QVERIFY(driver::click(*w, QStringLiteral("uo_4")));
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        const dw::DataStore &printed = child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store();
        QCOMPARE(printed.definition().name(), QStringLiteral("d_jyfxsy"));
        QCOMPARE(chartRows(printed), (QStringList{"0802 15.53", "0803 3.55"}));
        preview->close();
        driver::settle();

        {
            ScriptedFiles cancelled;
            QVERIFY(driver::click(*w, QStringLiteral("uo_6")));
        }
        QVERIFY(driver::click(*w, QStringLiteral("uo_5")));
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(desk.messages.count(), 0);
    }
};

QTEST_MAIN(RoomFeeRevenueTest)
#include "tst_occupancy_revenue.moc"
