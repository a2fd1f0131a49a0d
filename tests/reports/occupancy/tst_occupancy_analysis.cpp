#include "occupancy_desk.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "printing/preview/names.h"
#include "reports/occupancy/names.h"
#include "reports/occupancy/w_search_kfrzbb.h"
#include "uikit/nvo_color_edits.h"
#include "store_lines.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

// "客房入住分析报表" from 查询处理 (flag 2): room-days, rates, stays, fees and average prices per room
// type and for group and individual guests, on a hand fixture of June 2009.
using driver::child;

namespace {

QDateTime at(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2009, month, day), QTime(hour, minute));
}

const QDateTime kNow = at(7, 1, 8);

// Types in the order they were added: 标准间 (101, 102 vacant, 103 out of order), 特价间 (no
// room), 豪华间 (201 vacant, 202 occupied). Guests: 甲 散客, 乙 团体, 丙 会员.
//   history  甲 101 06-01 14:00 .. 06-03 13:00   1, 1, 0.5   (散客 2 whole days)
//            乙 102 06-02 10:00 .. 06-04 19:00   1, 1, 1     (团体 3)
//            丙 103 06-05 10:00 .. 06-06 11:00   1, 0        (散客 1)
//            乙 201 06-09 10:00 .. 06-12 10:00   1, 1 in the span; left after it (团体 2)
//            甲 201 05-20 .. 05-25, before the span
//   current  丙 202 since 06-08 15:00           1, 1, 1     (散客 3)
//   fees (rzrq) 甲 101 200.00 06-01, 乙 102 150.00 06-02, 乙 102 99.00 without rzrq,
//               丙 202 300.00 06-08, 甲 101 80.00 05-31
void addHotel(fixtures::Hotel &h)
{
    h.type(QStringLiteral("标准间"))
        .room(QStringLiteral("101"))
        .room(QStringLiteral("102"))
        .room(QStringLiteral("103"), {.state = room_state::OutOfOrder})
        .type(QStringLiteral("特价间"))
        .type(QStringLiteral("豪华间"))
        .room(QStringLiteral("201"))
        .room(QStringLiteral("202"))
        .guest(QStringLiteral("甲"))
        .guest(QStringLiteral("乙"), {.kind = QStringLiteral("团体")})
        .guest(QStringLiteral("丙"), {.kind = QStringLiteral("会员")})
        .pastStay(QStringLiteral("甲"), QStringLiteral("101"), {.checkOut = at(6, 3, 13), .checkIn = at(6, 1, 14)})
        .pastStay(QStringLiteral("乙"), QStringLiteral("102"), {.checkOut = at(6, 4, 19), .checkIn = at(6, 2, 10)})
        .pastStay(QStringLiteral("丙"), QStringLiteral("103"), {.checkOut = at(6, 6, 11), .checkIn = at(6, 5, 10)})
        .pastStay(QStringLiteral("乙"), QStringLiteral("201"), {.checkOut = at(6, 12, 10), .checkIn = at(6, 9, 10)})
        .pastStay(QStringLiteral("甲"), QStringLiteral("201"), {.checkOut = at(5, 25, 10), .checkIn = at(5, 20, 10)})
        .stay(QStringLiteral("丙"), QStringLiteral("202"), {.checkIn = at(6, 8, 15), .occupy = true})
        .roomFee(QStringLiteral("甲"), QStringLiteral("101"), Money::fromYuan(200), {.posted = at(6, 1, 23)})
        .roomFee(QStringLiteral("乙"), QStringLiteral("102"), Money::fromYuan(150), {.posted = at(6, 2, 23)})
        .roomFee(QStringLiteral("乙"), QStringLiteral("102"), Money::fromYuan(99), {.posted = at(6, 3, 23), .entered = false})
        .roomFee(QStringLiteral("丙"), QStringLiteral("202"), Money::fromYuan(300), {.posted = at(6, 8, 23)})
        .roomFee(QStringLiteral("甲"), QStringLiteral("101"), Money::fromYuan(80), {.posted = at(5, 31, 23)});
}

// "lb zff dhf hcf cyf zf" per row, as shown.
QStringList lines(const dw::DataStore &store)
{
    return storeLines(store, true);
}

// Each section's total line: "zff hcf cyf" of the trailer's fields.
QStringList totals(const dw::DataStore &store)
{
    QStringList out;
    for (const auto &[first, last] : store.groups()) {
        QStringList cells;
        for (const char *name : {"compute_1", "compute_2", "compute_4"})
            for (const dw::Computed &c : store.definition().computeds())
                if (c.name == QLatin1String(name))
                    cells << Money::fromVariant(c.expression({&store, first, last, first})).toShortText();
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

// Writes leavetime while the box naming it is up, as the operator might meanwhile; every box
// is still recorded.
class LeaveTimeSetMeanwhile final : public msg::Handler {
public:
    explicit LeaveTimeSetMeanwhile(MessageRecorder &recorder) : m_recorder(recorder) { msg::setHandler(this); }
    ~LeaveTimeSetMeanwhile() override { msg::setHandler(&m_recorder); }
    LeaveTimeSetMeanwhile(const LeaveTimeSetMeanwhile &) = delete;
    LeaveTimeSetMeanwhile &operator=(const LeaveTimeSetMeanwhile &) = delete;
    int show(const msg::Box &box) override
    {
        if (box.text == QStringLiteral("退房时间原设置读取出错！"))
            behaviour::write(QStringLiteral("leavetime"), QStringLiteral("10:30"));
        return m_recorder.show(box);
    }

private:
    MessageRecorder &m_recorder;
};

using Desk = OccupancyDesk<w_search_kfrzbb>;

OccupancyDeskSetup setup(bool checkOutSettings = true)
{
    return {QStringLiteral("m_客房入住分析报表"), names::w_search_kfrzbb, {2}, kNow, checkOutSettings};
}

} // namespace

class OccupancyAnalysisTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The frame as this window has it: no box caption, the time boxes hidden (00:00 and 23:59),
    // the note, an empty report with the layout's header texts.
    void opens()
    {
        Desk f(setup(), addHotel);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("客房入住分析报表"));
        QCOMPARE(child<QGroupBox>(*f.window, QStringLiteral("gb_3"))->title(), QString());
        QVERIFY(!child<nvo_color_editmask>(*f.window, QStringLiteral("em_1"))->isVisible());
        QVERIFY(!child<nvo_color_editmask>(*f.window, QStringLiteral("em_2"))->isVisible());
        QCOMPARE(child<QLabel>(*f.window, QStringLiteral("st_1"))->text(), QStringLiteral("注:该报表统计需要启用后台自动取房费入报表系统"));
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f.store().text(QStringLiteral("t_2")), QStringLiteral("客房入住分析报表"));
    }

    // The hand figures of 1 to 10 June (10 days): 标准间 6 room-days over 2 rooms in service (甲 in
    // at 14:00 and out at 13:00 two days later has no departure day),
    // 特价间 without rooms 0, 豪华间 5 over 2; 团体 5 and 散客 6 whole days over all 4 rooms in
    // service; fees by rzrq, stays by check-out and every current stay. Two presses, same rows.
    void figures()
    {
        Desk f(setup(), addHotel);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        f.pickDays(QDate(2009, 6, 1), QDate(2009, 6, 10));
        for (int press = 0; press < 2; ++press) {
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
            QCOMPARE(lines(f.store()), (QStringList{"标准间 6 30.00 3 350 58.33", "特价间 0 0.00 0 0 0.00",
                                                    "豪华间 5 25.00 1 300 60.00", "团体 5 12.50 1 150 30.00",
                                                    "散客 6 15.00 1 200 33.33"}));
            QCOMPARE(totals(f.store()), (QStringList{"11 4 650", "11 2 350"}));
        }
        QCOMPARE(f.store().text(QStringLiteral("t_2")), QStringLiteral("测试酒店客房入住分析报表"));
        QCOMPARE(f.store().text(QStringLiteral("t_3")), QStringLiteral("报表时间:从09-06-01 00:00到09-06-10 23:59"));
        QCOMPARE(f.store().text(QStringLiteral("t_4")), QStringLiteral("打印时间:2009-07-01 08:00"));
        QCOMPARE(f.messages.count(), 0);
    }

    // One day with a single room-day of 标准间 over its 2 rooms: 50.00. An end the day before the
    // start gives 0 days, so every rate is 0: the stays that overlap it count their walk's first
    // day (乙's 201, 丙's 202) in the guest rows, none in the types' days from the start to the end,
    // and the current stay still counts as a stay.
    void spans_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("one day") << QDate(2009, 6, 1) << QDate(2009, 6, 1)
                                 << QStringList{"标准间 1 50.00 0 200 200.00", "特价间 0 0.00 0 0 0.00",
                                                "豪华间 0 0.00 1 0 0.00", "团体 0 0.00 0 0 0.00",
                                                "散客 1 25.00 0 200 200.00"};
        QTest::newRow("end before start") << QDate(2009, 6, 10) << QDate(2009, 6, 9)
                                          << QStringList{"标准间 0 0.00 0 0 0.00", "特价间 0 0.00 0 0 0.00",
                                                         "豪华间 0 0.00 1 0 0.00", "团体 1 0.00 0 0 0.00",
                                                         "散客 1 0.00 0 0 0.00"};
        // Two days before: -1 days, so 丙's first day in 202 shows a negative rate over the 4 rooms.
        QTest::newRow("end two days before start")
            << QDate(2009, 6, 10) << QDate(2009, 6, 8)
            << QStringList{"标准间 0 0.00 0 0 0.00", "特价间 0 0.00 0 0 0.00", "豪华间 0 0.00 1 0 0.00",
                           "团体 0 0.00 0 0 0.00", "散客 1 -25.00 0 0 0.00"};
    }
    void spans()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QStringList, rows);
        Desk f(setup(), addHotel);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        f.pickDays(first, last);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(lines(f.store()), rows);
    }

    // Without leavetime and moreleavetime every departure day takes 12:00:00 and 18:00:00, and
    // both missing settings are named at each departure day the walk reaches: 乙's 102 and 丙's
    // 103 (甲's 101 and 乙's 201 have none in the span).
    void missingSettingsAtEachDepartureDay()
    {
        Desk f(setup(false), addHotel);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        f.pickDays(QDate(2009, 6, 1), QDate(2009, 6, 10));
        for (int press = 1; press <= 2; ++press) {
            f.messages.clear();
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
            const QString leaveBy = QStringLiteral("退房时间原设置读取出错！");
            const QString lateUntil = QStringLiteral("延时退房时间原设置读取出错！");
            QCOMPARE(f.messages.texts(), (QStringList{leaveBy, lateUntil, leaveBy, lateUntil}));
            QCOMPARE(f.messages.boxes().first().title, QStringLiteral("出错"));
            QCOMPARE(lines(f.store()).first(), QStringLiteral("标准间 6 30.00 3 350 58.33"));
        }
    }

    // Each departure-day decision reads the settings as they stand then: leavetime, missing at the
    // first decision (its box, 12:00:00: 11:00 costs nothing), is set to 10:30 while the box is
    // up, so the second stay, leaving at 11:00 too, counts half a day and names nothing.
    void settingsReadAtEachDecision()
    {
        Desk f(setup(false), [](fixtures::Hotel &h) {
            h.type(QStringLiteral("标准间")).room(QStringLiteral("101")).room(QStringLiteral("102"));
            h.guest(QStringLiteral("甲")).guest(QStringLiteral("丁"));
            h.pastStay(QStringLiteral("甲"), QStringLiteral("101"), {.checkOut = at(6, 3, 11), .checkIn = at(6, 1, 10)});
            h.pastStay(QStringLiteral("丁"), QStringLiteral("102"), {.checkOut = at(6, 3, 11), .checkIn = at(6, 1, 10)});
        });
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(behaviour::write(QStringLiteral("moreleavetime"), QStringLiteral("18:00")));
        f.pickDays(QDate(2009, 6, 1), QDate(2009, 6, 10));
        LeaveTimeSetMeanwhile meanwhile(f.messages);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("退房时间原设置读取出错！")});
        QCOMPARE(lines(f.store()).first(), QStringLiteral("标准间 4.5 22.50 2 0 0.00"));
    }

    // The type rows come in the order the database returns the types, unsorted: added 豪华间,
    // 特价间, 标准间, a sort by name would put 标准间 first.
    void typesInTheDatabasesOrder()
    {
        Desk f(setup(), [](fixtures::Hotel &h) {
            h.type(QStringLiteral("豪华间")).room(QStringLiteral("201"));
            h.type(QStringLiteral("特价间")).room(QStringLiteral("301"));
            h.type(QStringLiteral("标准间")).room(QStringLiteral("101"));
        });
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        const QStringList stored = f.typesAsStored();
        QCOMPARE(stored.size(), 3);
        f.pickDays(QDate(2009, 6, 1), QDate(2009, 6, 10));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QStringList shown;
        for (const QString &line : lines(f.store()).first(3))
            shown << line.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(shown, stored);
    }

    // 打印 previews the report as it stands; the export writes its rows; 退出 closes.
    void printsExportsCloses()
    {
        Desk f(setup(), addHotel);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        f.pickDays(QDate(2009, 6, 1), QDate(2009, 6, 10));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QVERIFY(driver::click(*f.window, QStringLiteral("uo_4")));
        QPointer<QWidget> shown = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(shown);
        const dw::DataStore &printed = child<dw::ReportView>(*shown, QStringLiteral("dw_print"))->store();
        QCOMPARE(lines(printed), lines(f.store()));
        QCOMPARE(printed.text(QStringLiteral("t_2")), QStringLiteral("测试酒店客房入住分析报表"));
        shown->close();
        driver::settle();
        const QString path = f.settings.programFolder() + QStringLiteral("/kfrzbb.xls");
        f.files.answer(path);
        QVERIFY(driver::click(*f.window, QStringLiteral("uo_6")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().count("\r\n") >= 5);
        QVERIFY(driver::click(*f.window, QStringLiteral("uo_5")));
        driver::settle();
        QVERIFY(!f.window);
        QCOMPARE(f.messages.count(), 0);
    }
};

QTEST_MAIN(OccupancyAnalysisTest)

#include "tst_occupancy_analysis.moc"
