#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "printing/preview/names.h"
#include "recording_printer.h"
#include "reports/lists/names.h"
#include "reports/lists/w_search_awake.h"
#include "reports/lists/w_search_reserve.h"
#include "store_lines.h"
#include "uikit/uo_dwsort.h"
#include "../revenue/report_desk.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// The expected-arrival and overdue-stay reminders, opened from the frame menu (and the overdue
// one from the outlook bar) on the report hotel at 20:00 of its day by the PC's clock.
using namespace report_fixture;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

bool write(Transaction &t, const QString &sql, const QVariantList &binds)
{
    if (t.execute(sql, binds) && t.commit())
        return true;
    qWarning() << t.sqlerrtext;
    t.rollback();
    return false;
}

bool reserve(Transaction &t, const char *room, const char *name, const QDateTime &arrival)
{
    return write(t,
                 QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ydr, ksrq, jcrq, ts, fj, zk) "
                                "VALUES (?, '', ?, '', ?, ?, 1, 200, 100)"),
                 {s(room), s(name), arrival, arrival.addDays(1)});
}

bool setRoomState(Transaction &t, const char *room, int state)
{
    return write(t, QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ?"), {state, s(room)});
}

// The list's caption: the frame's title without a skin, the line above the list with one.
void checkCaption(QWidget &window, bool skins, const QString &caption)
{
    const auto *frame = driver::child<QGroupBox>(window, QStringLiteral("gb_1"));
    const auto *line = driver::child<QLabel>(window, QStringLiteral("st_2"));
    QCOMPARE(frame->title(), skins ? QString() : caption);
    QCOMPARE(line->isVisibleTo(&window), skins);
    QCOMPARE(line->text(), caption);
}

// Overdue-stay facts beside the report hotel: rooms 101..301 and 302 (house use), each stay's
// check-in and planned days, due days worked from the PC's 2026-03-10.
bool addStays(fixtures::Hotel &h, Transaction &t)
{
    const QDate d = kDay;
    h.room(s("302"), {.type = s("标准间"), .floor = s("三楼"), .state = room_state::HouseUse})
        .guest(s("甲"))
        .guest(s("乙"))
        .guest(s("丙"))
        .guest(s("丁"))
        .guest(s("戊"))
        .guest(s("己"))
        .guest(s("庚"), {.left = 1})
        .guest(s("辛"))
        // 0 planned days: due on the check-in day.
        .stay(s("甲"), s("101"), {.checkIn = at(d, 10, 0), .days = 0, .occupy = true})
        // 23:59 yesterday for one day: due today.
        .stay(s("乙"), s("102"), {.checkIn = at(d.addDays(-1), 23, 59), .days = 1, .occupy = true})
        // due yesterday: one day overdue
        .stay(s("丙"), s("103"), {.checkIn = at(d.addDays(-3), 8, 0), .days = 2, .occupy = true})
        // due tomorrow
        .stay(s("丁"), s("201"), {.checkIn = at(d, 8, 0), .days = 1, .occupy = true})
        // a partly occupied room, two days overdue
        .stay(s("戊"), s("202"), {.checkIn = at(d.addDays(-5), 8, 0), .days = 3})
        // overdue in a house-use room
        .stay(s("己"), s("302"), {.checkIn = at(d.addDays(-9), 8, 0), .days = 1})
        // overdue, but the guest's account has left
        .stay(s("庚"), s("301"), {.checkIn = at(d.addDays(-9), 8, 0), .days = 1, .occupy = true})
        // no planned days: no due day
        .stay(s("辛"), s("301"), {.checkIn = at(d.addDays(-9), 8, 0), .days = 1});
    return h.ok() && setRoomState(t, "202", room_state::PartlyOccupied)
           && write(t, QStringLiteral("UPDATE 客房客人入住表 SET 预住天数 = NULL WHERE 客人编号 = ?"),
                    {h.guestNumber(s("辛"))});
}

QVariant cellColour(dw::DataWindow &list, int row, const QString &column)
{
    QAbstractItemModel *model = list.grid()->model();
    return model->data(model->index(row - 1, list.store().definition().columnIndex(column)), Qt::ForegroundRole);
}

} // namespace

class RemindersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Every reservation, earliest arrival first (two of one day by their time), with the days
    // from the PC's date: today, ahead, and already past as a negative count. The list opens
    // empty on an empty table and shows new reservations only after 刷新(&S).
    void arrivalsCountDownFromThePcDate_data()
    {
        QTest::addColumn<bool>("skins");
        QTest::newRow("no skin") << false;
        QTest::newRow("skin") << true;
    }
    void arrivalsCountDownFromThePcDate()
    {
        QFETCH(bool, skins);
        ReportDesk<w_search_reserve> f({.pcNow = at(kDay, 20, 0), .skins = skins, .rights = {2}}, s("m_预到客人提醒"),
                                       names::w_search_reserve);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), s("预到客人提醒"));
        checkCaption(*f.window, skins, s("预到客人列表"));
        dw::DataStore &list = f.window->list()->store();
        QCOMPARE(list.rowCount(), 0);

        Transaction &t = f.database.sqlca();
        QVERIFY(reserve(t, "201", "乙", at(kDay.addDays(3), 8, 0)));
        QVERIFY(reserve(t, "101", "甲", at(kDay, 9, 0)));
        QVERIFY(reserve(t, "102", "丙", at(kDay.addDays(-2), 14, 0)));
        QVERIFY(reserve(t, "202", "丁", at(kDay.addDays(3), 7, 0)));
        QCOMPARE(list.rowCount(), 0);

        QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));
        const QStringList columns{s("fjh"), s("xm"), s("ksrq"), s("jcrq"), s("compute_1")};
        QCOMPARE(storeLines(list, columns), QStringList({s("102|丙|2026-03-08|2026-03-09|-2天后到达"),
                                                    s("101|甲|2026-03-10|2026-03-11|今天到达"),
                                                    s("202|丁|2026-03-13|2026-03-14|3天后到达"),
                                                    s("201|乙|2026-03-13|2026-03-14|3天后到达")}));
        QCOMPARE(f.messages.count(), 0);
    }

    // In-house stays in occupied or partly occupied rooms due today or earlier, by the PC's
    // date: 0 planned days due on the day, 23:59 yesterday for a day due today, overdue counts
    // in red; due tomorrow, a house-use room, a left account and no planned days stay out. The
    // line under the list counts the rows shown. A heading click sorts, the overdue count by its days.
    void overdueStaysByThePcDate()
    {
        ReportDesk<w_search_awake> f({.pcNow = at(kDay, 20, 0), .rights = {2}}, s("m_预住过期提醒"), names::w_search_awake);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), s("预住过期提醒"));
        checkCaption(*f.window, false, s("房间过期（到期）列表"));
        fixtures::Hotel h(f.database.sqlca());
        QVERIFY2(addStays(h, f.database.sqlca()), qPrintable(h.error()));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));

        uo_dwsort *list = f.window->sortedList();
        QVERIFY(driver::clickHeading(list->grid()->horizontalHeader(), s("房间编号")));
        const QStringList columns{s("客房客人入住表_房间名称"), s("客房信息表_规格名称"), s("客人信息表_姓名"),
                                  s("客房客人入住表_预住天数"), s("compute_1")};
        QCOMPARE(storeLines(list->store(), columns), QStringList({s("101|标准间|甲|0|今天到期"), s("102|标准间|乙|1|今天到期"),
                                                             s("103|标准间|丙|2|1天"), s("202|豪华间|戊|3|2天")}));
        const QColor red(Qt::red);
        const QColor black(Qt::black);
        for (const QString &column : {s("客人信息表_姓名"), s("compute_1")}) {
            QCOMPARE(cellColour(*list, 1, column).value<QColor>(), black);
            QCOMPARE(cellColour(*list, 3, column).value<QColor>(), red);
        }
        QVERIFY(!cellColour(*list, 3, s("客房客人入住表_房间名称")).isValid());
        QCOMPARE(list->summaryText(QStringLiteral("compute_2")), s("当前时间： 2026年03月10日 20:00:00 ，共有记录数： 4 条"));

        // The next day on the PC: 甲 and 乙 are a day overdue, 丁 due; the refresh keeps the
        // order clicked, and a second click on the heading reverses it.
        f.pc.set(at(kDay.addDays(1), 9, 0));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));
        const QStringList nextDay{s("101|1天"), s("102|1天"), s("103|2天"), s("201|今天到期"), s("202|3天")};
        QCOMPARE(storeLines(list->store(), {s("客房客人入住表_房间名称"), s("compute_1")}), nextDay);
        QVERIFY(driver::clickHeading(list->grid()->horizontalHeader(), s("房间编号")));
        QCOMPARE(storeLines(list->store(), {s("客房客人入住表_房间名称"), s("compute_1")}),
                 QStringList(nextDay.rbegin(), nextDay.rend()));
        // "过期天数" sorts by the days overdue (ties keep the order they had).
        QVERIFY(driver::clickHeading(list->grid()->horizontalHeader(), s("过期天数")));
        QCOMPARE(storeLines(list->store(), {s("客房客人入住表_房间名称"), s("compute_1")}),
                 QStringList({s("201|今天到期"), s("102|1天"), s("101|1天"), s("103|2天"), s("202|3天")}));
        QCOMPARE(f.messages.count(), 0);
    }

    // Neither list has a vertical scroll bar, even with more rows than its frame shows; laid out
    // without a horizontal one, it gets one only where this machine's fonts widen its columns
    // past the frame.
    void listsWithoutScrollBars()
    {
        const auto noBars = [](dw::DataWindow *list) {
            QTableView *grid = list->grid();
            return grid->verticalScrollBar()->maximum() > 0 && !grid->verticalScrollBar()->isVisible()
                   && grid->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOn;
        };
        {
            ReportDesk<w_search_reserve> f({.pcNow = at(kDay, 20, 0), .rights = {2}}, s("m_预到客人提醒"),
                                           names::w_search_reserve);
            REQUIRE_DATABASE(f.database);
            QVERIFY(f.window);
            for (int i = 0; i < 60; ++i)
                QVERIFY(reserve(f.database.sqlca(), "101", "甲", at(kDay.addDays(i), 9, 0)));
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));
            QCOMPARE(f.window->list()->rowCount(), 60);
            QVERIFY(noBars(f.window->list()));
        }
        ReportDesk<w_search_awake> f({.pcNow = at(kDay, 20, 0), .rights = {2}}, s("m_预住过期提醒"), names::w_search_awake);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        fixtures::Hotel h(f.database.sqlca());
        for (int i = 0; i < 60; ++i) {
            const QString guest = QStringLiteral("客%1").arg(i);
            h.guest(guest).stay(guest, s("101"), {.checkIn = at(kDay, 8, 0), .days = 0, .occupy = true});
        }
        QVERIFY2(h.ok(), qPrintable(h.error()));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_1")));
        QCOMPARE(f.window->list()->rowCount(), 60);
        QVERIFY(noBars(f.window->list()));
    }

    // The outlook bar's "预住过期提醒" opens the reminder as the work window; 打印 hands the
    // rows shown to the preview and prints one job; 关闭(&X), and Esc, close the reminders.
    void overdueFromTheOutlookBarPrintsAndCloses()
    {
        RecordingPrinter printer;
        ReportDesk<w_search_awake> f({.pcNow = at(kDay, 20, 0), .rights = {2}}, s("m_预住过期提醒"), names::w_search_awake);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        fixtures::Hotel h(f.database.sqlca());
        QVERIFY2(addStays(h, f.database.sqlca()), qPrintable(h.error()));
        f.window->close();
        driver::settle();

        QVERIFY(frame_drive::clickOutlookButton(QStringLiteral("查询处理-3")));
        QPointer<w_search_awake> window = windows::find<w_search_awake>(QString::fromLatin1(names::w_search_awake));
        QVERIFY(window);
        QCOMPARE(windows::opendwin().data(), window.data());
        QCOMPARE(window->list()->rowCount(), 4);

        QVERIFY(driver::click(*window, QStringLiteral("cb_3")));
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        QCOMPARE(driver::child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store().rowCount(), 4);
        f.messages.answer(1);
        QVERIFY(driver::click(*preview, QStringLiteral("cb_print")));
        preview->close();
        driver::settle();
        QCOMPARE(printer.jobs().size(), 1);

        QVERIFY(driver::click(*window, QStringLiteral("cb_2")));
        driver::settle();
        QVERIFY(!window);

        // Esc clicks 关闭(&X) of the expected arrivals too.
        QPointer<w_search_reserve> arrivals = frame_drive::fromMenu<w_search_reserve>(s("m_预到客人提醒"), names::w_search_reserve);
        driver::settle();
        QVERIFY(arrivals);
        arrivals->activateWindow();
        QTest::keyClick(arrivals.data(), Qt::Key_Escape);
        driver::settle();
        QVERIFY(!arrivals);
    }
};

QTEST_MAIN(RemindersTest)
#include "tst_lists_reminders.moc"
