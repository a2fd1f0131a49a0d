/*
 * Runs two test objects over a prepared hotel database: one for the takings per operator, one for
 * the settled stays per room. Each test takes a desk with a fixed clock and a message recorder,
 * writes its own guests and payments, then opens the report through the frame menu and presses
 * buttons by object name. The free functions turn the resulting dw::DataStore into text lines, so
 * rows, trailers and totals are compared together and in order. The room report is a modal dialog,
 * so its answers have to be scripted before the menu item is chosen.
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
#include "platform/money.h"
#include "platform/program.h"
#include "printing/preview/w_print_preview.h"
#include "reports/income/names.h"
#include "reports/income/room_checkout_data.h"
#include "reports/income/w_jzfs_report.h"
#include "reports/income/w_report_room.h"
#include "report_fixture.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "window_driver.h"

#include "../revenue/report_desk.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

// "客房收银员收银汇总报表" and "客房结帐报表" on the report fixture, from the frame menu.
using namespace report_fixture;

namespace {

// What a settled guest paid and who settled him, written over the fixture's guest row.
bool settledBy(Transaction &t, const QString &guest, const QString &clerk, const QVariant &paid)
{
    // The values bind by position as clerk, paid, guest, which is not the order of the parameters.
    // The commit is tried only when the update went through, and the result is true only if both
    // did.
    return t.execute(QStringLiteral("UPDATE 客人信息表 SET 离开处理服务员 = ?, 实付款 = ? WHERE 姓名 = ?"),
                     {clerk, paid, guest})
           && t.commit();
}

// "yyy xj ykt qd yhk lh" per row, and the summary line.
QStringList cashierRows(const dw::DataStore &store)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row) {
        // The brackets make a trailing space visible: "张收银" and "张收银 " are two operators here, and
        // their rows would be hard to tell apart in a failure message without them.
        QStringList cells{QLatin1Char('[') + store.itemString(row, QStringLiteral("yyy")) + QLatin1Char(']')};
        for (const char *column : {"xj", "ykt", "qd", "yhk", "lh"})
            cells << store.itemMoney(row, QLatin1String(column)).toPlain();
        out << cells.join(QLatin1Char(' '));
    }
    QStringList sums{QStringLiteral("合计")};
    // The totals are evaluated even with no rows, so an empty report still gives one line, "合计
    // 0.00 0.00 0.00 0.00 0.00". The computes follow the order of the columns above.
    for (const char *name : {"compute_1", "compute_2", "compute_3", "compute_4", "compute_5"})
        sums << Money::fromVariant(store.evaluate(QLatin1String(name))).toPlain();
    out << sums.join(QLatin1Char(' '));
    return out;
}

// "房号 客人 实住 实付客房费" per line, with each room's trailer after its lines and the period's
// total last.
QStringList roomLines(const dw::DataStore &store)
{
    const QString room = QStringLiteral("客房客人入住历史表_房间名称");
    QStringList out;
    for (const auto &[first, last] : store.groups()) {
        for (int row = first; row <= last; ++row)
            out << QStringList{store.itemString(row, room), store.itemString(row, QStringLiteral("客人信息表_姓名")),
                               store.itemMoney(row, QStringLiteral("客房客人入住历史表_实住天数")).toShortText(),
                               store.itemMoney(row, QStringLiteral("客房客人入住历史表_应付价格")).toPlain()}
                       .join(QLatin1Char(' '));
        // The trailer as the report draws it, over the room's rows.
        const dw::Computed *trailer = store.definition().findComputed(QStringLiteral("compute_4"));
        // compute_4 is evaluated over a scope of this group's rows; the evaluate call for the
        // total below is given no row range. For room 101 the scope holds two rows of one day and
        // 200.00 each, which gives 2 days and 400.00.
        out << trailer->expression(dw::Scope{.store = &store, .firstRow = first, .lastRow = last, .row = first}).toString();
    }
    out << store.evaluate(QStringLiteral("compute_7")).toString();
    return out;
}

} // namespace

class TestCashierWindow : public QObject {
    Q_OBJECT

    struct Fixture : ReportDesk<w_jzfs_report> {
        Fixture()
            : ReportDesk({.pcNow = at(kDay, 20, 0)}, QStringLiteral("m_收银员收银汇总报表"), names::w_jzfs_report)
        {
        }
    };

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The day, by operator as written (张收银 and "张收银 " apart), each kind to its column: 1 xj,
    // 6 ykt, 2 qd, 5 yhk, 7 lh (吴五's 470.00 whole, his xj 170.00 and ykt 300.00 unread); kinds
    // 3, 4 and null add nothing, and 李收银's first guest (kind 3) still gives him a row; 冯八
    // (settled by 张收银, paid 0) adds 0; 蒋十二 (23:59:30) and the unsettled 陈九 are out. A
    // second press gives the same rows.
    void summary()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        Transaction &t = f.database.sqlca();
        fixtures::Hotel h(t);
        // These four extend the fixture with kinds that have no column. 甲, 乙 and 丁 are settled by
        // 李收银, whose row must show 丁's 20.00 alone; 丙's 70.00 is settled by the seeded operator
        // and must not turn up in his row.
        h.guest(QStringLiteral("甲"), {.left = 1, .payment = 3, .leftAt = at(kDay, 8, 0)})
            .guest(QStringLiteral("乙"), {.left = 1, .payment = 1, .leftAt = at(kDay, 8, 30)})
            .guest(QStringLiteral("丙"), {.left = 1, .payment = 4, .leftAt = at(kDay, 13, 0)})
            .guest(QStringLiteral("丁"), {.left = 1, .payment = 1, .leftAt = at(kDay, 14, 0)});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        // 乙 is built with kind 1 and then set to null. Were null read as kind 1, his 60.00 would
        // raise 李收银's xj from 20.00 to 80.00.
        QVERIFY(t.execute(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = NULL WHERE 姓名 = ?"), {QStringLiteral("乙")})
                && t.commit());
        const QString admin = fixtures::kSeededOperator;
        const QString zhang = QStringLiteral("张收银");
        const QString li = QStringLiteral("李收银");
        // The sums can be traced by guest: 张收银's xj is 钱一's 300.25 plus 郑六's 380.00 plus 冯八's
        // 0.00, so 680.25, and 孙二's 150.00 stands in his qd. The 999.00 of 蒋十二 and 陈九 would show
        // at once in the seeded operator's row if either were let in.
        const struct {
            const char *guest;
            QString clerk;
            QVariant paid;
        } paid[] = {
            {"周四", admin, QStringLiteral("150.10")}, {"李三", admin, QStringLiteral("100.00")},
            {"钱一", zhang, QStringLiteral("300.25")}, {"孙二", zhang, QStringLiteral("150.00")},
            {"王七", admin, QStringLiteral("40.00")},  {"郑六", zhang, QStringLiteral("380.00")},
            {"褚十", zhang + QLatin1Char(' '), QStringLiteral("360.00")},
            {"冯八", zhang, QStringLiteral("0.00")},   {"吴五", admin, QStringLiteral("470.00")}, {"蒋十二", admin, QStringLiteral("999.00")},
            {"陈九", admin, QStringLiteral("999.00")}, {"甲", li, QStringLiteral("50.00")},
            {"乙", li, QStringLiteral("60.00")},       {"丙", admin, QStringLiteral("70.00")},
            {"丁", li, QStringLiteral("20.00")},
        };
        for (const auto &p : paid)
            QVERIFY2(settledBy(t, QString::fromUtf8(p.guest), p.clerk, p.paid), p.guest);

        QCOMPARE(f.window->windowTitle(), QStringLiteral("客房收银员收银汇总报表"));
        QVERIFY2(f.window->isWindow(), "a window of its own beside the frame, not its sheet");
        QCOMPARE(driver::child<QGroupBox>(*f.window, QStringLiteral("gb_3"))->title(), QStringLiteral("结帐时间"));
        QCOMPARE(f.window->result()->objectName(), QStringLiteral("dw_2"));
        // Opening reads nothing: the first rows come with the press of cb_2.
        QCOMPARE(f.store().rowCount(), 0);
        // The order of the rows counts as well as their amounts. The xj total is 20.00 + 40.00 +
        // 680.25 + 360.00 = 1100.25, the operator with the trailing space included.
        const QStringList expected{
            QStringLiteral("[李收银] 20.00 0.00 0.00 0.00 0.00"),
            QStringLiteral("[系统管理员] 40.00 150.10 0.00 100.00 470.00"),
            QStringLiteral("[张收银] 680.25 0.00 150.00 0.00 0.00"),
            QStringLiteral("[张收银 ] 360.00 0.00 0.00 0.00 0.00"),
            QStringLiteral("合计 1100.25 150.10 150.00 100.00 470.00"),
        };
        for (int press = 0; press < 2; ++press) {
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
            QCOMPARE(cashierRows(f.store()), expected);
        }
        QCOMPARE(f.store().text(QStringLiteral("t_5")), QStringLiteral("测试酒店客房收银员收银汇总报表"));
        // The period ends on the minute 23:59, so a guest who left 30 seconds into that minute is
        // already past its end.
        QCOMPARE(f.store().text(QStringLiteral("t_2")), QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"));
        QCOMPARE(f.store().text(QStringLiteral("t_3")), QStringLiteral("打印时间:2026-03-10 20:00"));
        QCOMPARE(f.messages.count(), 0);

        // The day before: no settled guest, the header and the zero totals only.
        f.window->uo_1->of_setdatetime(at(kDayBefore, 0, 0));
        // The end box is set to midnight, yet the header below reads 23:59: the report takes the
        // date from this box and closes the day itself.
        f.window->uo_2->of_setdatetime(at(kDayBefore, 0, 0));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(cashierRows(f.store()), QStringList{QStringLiteral("合计 0.00 0.00 0.00 0.00 0.00")});
        QCOMPARE(f.store().text(QStringLiteral("t_2")), QStringLiteral("报表时间:从26-03-09 00:00到26-03-09 23:59"));
    }
};

// "客房结帐报表", the modal dialog of the 经理查询 menu, answered as the operator answers it.
class TestRoomCheckoutWindow : public QObject {
    Q_OBJECT

    struct Desk {
        TemporarySettings settings;
        FakePcClock pc{at(kDay, 20, 0)};
        TestDatabase database;
        MessageRecorder messages;
        ResponseScript responses;
        // Optional because each test opens the frame itself, after its guests and stays are
        // written.
        std::optional<frame_drive::Frame> frame;

        Desk()
        {
            driver::closeWorkWindows();
            resetGlobals();
            program::resetEnded();
            // A request to end the program lands in this empty handler for the life of the desk,
            // so the test process goes on.
            program::setEndHandler([](int) {});
            tavrinel().hotel_name = QStringLiteral("测试酒店");
            tavrinel().hotel_area = QStringLiteral("城东");
            session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), at(kDay, 8, 0));
            if (!database.isReady())
                return;
            registerAllWindows();
        }
        ~Desk()
        {
            // The frame goes first, while the empty end handler is still in place; only then is
            // the handler taken off.
            frame.reset();
            program::setEndHandler(nullptr);
            program::resetEnded();
            driver::closeWorkWindows();
        }
    };

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Opens over the last 30 days to today 23:59; "确定" over the day lists the settled stays of
    // the guests who left in it, by their 离开时间 (林甲's stay checked out the day before is in,
    // 林乙's checked out in the day is out: he left the next day; 蒋十二 left at 23:59:30, 陈九's
    // stay is unsettled, 卫十一 has no guest row), room 1010 before 102, each room with its
    // trailer (林甲's 1.5 days exact, 冯八's empty 实住 as 0); the preview opens with the report
    // and the dialog closes.
    void report()
    {
        Desk d;
        REQUIRE_DATABASE(d.database);
        fixtures::Hotel h(d.database.sqlca());
        build(h);
        // Room names sort as text: "1010" comes after "101" and before "102", where a numeric
        // order would put it last. 林甲's stay has .days 2 next to .daysStayed 1.5, and the report
        // must show the 1.5; his 350.50 is built from 35050 cents.
        h.room(QStringLiteral("1010"), {.type = QStringLiteral("标准间")})
            .guest(QStringLiteral("林甲"), {.left = 1, .leftAt = at(kDay, 9, 30)})
            .pastStay(QStringLiteral("林甲"), QStringLiteral("1010"),
                      {.checkOut = at(kDayBefore, 10, 0), .days = 2, .due = Money::fromCents(35050), .settled = 1,
                       .daysStayed = QVariant(QStringLiteral("1.5"))})
            .guest(QStringLiteral("林乙"), {.left = 1, .leftAt = at(kDay.addDays(1), 9, 0)})
            .pastStay(QStringLiteral("林乙"), QStringLiteral("1010"),
                      {.checkOut = at(kDay, 10, 0), .due = Money::fromYuan(200), .settled = 1});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        d.frame.emplace(QList<int>{3});

        // These carry facts out of the handler. A failing QCOMPARE or QVERIFY inside the lambda
        // returns from the lambda only, and closesItself then stays false, so the test also fails
        // at the checks after the menu choice. They are captured by reference and must outlive the
        // dialog.
        reports::Span openedSpan;
        bool escCancels = false;
        bool closesItself = false;
        // The handler has to be in place before the menu item is chosen, because the dialog is
        // modal. The cast holds as the handler is registered under this window's name.
        d.responses.on(QString::fromLatin1(names::w_report_room), [&](ResponseWindow &dialog) {
            auto &w = static_cast<w_report_room &>(dialog);
            openedSpan = w.span();
            escCancels = static_cast<uo_commandbutton *>(w.closeButton)->isCancel();
            QCOMPARE(w.windowTitle(), QStringLiteral("客房结帐报表"));
            QCOMPARE(driver::child<QGroupBox>(w, QStringLiteral("gb_1"))->title(), QStringLiteral("选择结帐日期"));
            QVERIFY(!w.result()->isVisible());
            // Only the start moves to the report day; the end stays at the 23:59 the dialog opened
            // with, which gives the one-day period in the header.
            w.uo_1->of_setdatetime(at(kDay, 0, 0));
            QVERIFY(driver::click(w, QStringLiteral("cb_1")));
            closesItself = w.closeRequested();
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_客房入住报表")));
        driver::settle();
        QCOMPARE(d.responses.opened(), QStringList{QString::fromLatin1(names::w_report_room)});
        // 30 days back from 2026-03-10: 10 days reach 28 February, 20 more reach 8 February.
        QCOMPARE(openedSpan.start, at(QDate(2026, 2, 8), 0, 0));
        QCOMPARE(openedSpan.end, kEndMinute);
        QVERIFY(escCancels);
        QVERIFY2(closesItself, "the dialog closes itself once the preview is open");

        QPointer<w_print_preview> preview = windows::find<w_print_preview>(QStringLiteral("w_print_preview"));
        QVERIFY2(preview, "the report opens in the print preview");
        // The store belongs to the preview, so the reference is good only until the delete at the
        // end of the test.
        const dw::DataStore &report = preview->printView()->store();
        // Each trailer sums its own room: 201 has 1 + 0 days and 100.00 + 100.00. The last line
        // adds the rooms: 400.00 + 350.50 + 350.00 + 380.00 + 200.00 + 450.00 + 0.00 = 2130.50.
        QCOMPARE(roomLines(report), (QStringList{
                                        QStringLiteral("101 钱一 1 200.00"),
                                        QStringLiteral("101 褚十 1 200.00"),
                                        room_checkout::roomTrailer(QStringLiteral("2"), QStringLiteral("400.00")),
                                        QStringLiteral("1010 林甲 1.5 350.50"),
                                        room_checkout::roomTrailer(QStringLiteral("1.5"), QStringLiteral("350.50")),
                                        QStringLiteral("102 孙二 1 150.00"),
                                        QStringLiteral("102 王七 1 40.00"),
                                        QStringLiteral("102 褚十 1 160.00"),
                                        room_checkout::roomTrailer(QStringLiteral("3"), QStringLiteral("350.00")),
                                        QStringLiteral("103 郑六 1 200.00"),
                                        QStringLiteral("103 郑六 1 180.00"),
                                        room_checkout::roomTrailer(QStringLiteral("2"), QStringLiteral("380.00")),
                                        QStringLiteral("201 李三 1 100.00"),
                                        QStringLiteral("201 吴五 0 100.00"),
                                        room_checkout::roomTrailer(QStringLiteral("1"), QStringLiteral("200.00")),
                                        QStringLiteral("202 周四 1 150.00"),
                                        QStringLiteral("202 吴五 1 300.00"),
                                        room_checkout::roomTrailer(QStringLiteral("2"), QStringLiteral("450.00")),
                                        QStringLiteral("301 冯八 0 0.00"),
                                        QStringLiteral("301 冯八 1 0.00"),
                                        room_checkout::roomTrailer(QStringLiteral("1"), QStringLiteral("0.00")),
                                        QStringLiteral("小计：此营业期内共计客房收入￥ 2130.50 元"),
                                    }));
        QCOMPARE(report.text(QStringLiteral("t_1")), QStringLiteral("测试酒店客房结帐报表"));
        QCOMPARE(report.text(QStringLiteral("t_10")), QStringLiteral("测试酒店(城东)"));
        QCOMPARE(report.text(QStringLiteral("t_2")),
                 QStringLiteral("报告营业期间：2026年03月10日(00:00:00) 至 2026年03月10日(23:59:00)"));
        QCOMPARE(report.text(QStringLiteral("t_5")), QStringLiteral("制表员：") + fixtures::kSeededOperator);
        QCOMPARE(d.messages.count(), 0);
        delete preview.data();
    }

    // "关闭" closes the dialog with nothing previewed.
    void closes()
    {
        Desk d;
        REQUIRE_DATABASE(d.database);
        d.frame.emplace(QList<int>{3});
        d.responses.on(QString::fromLatin1(names::w_report_room),
                       [](ResponseWindow &w) { QVERIFY(driver::click(w, QStringLiteral("cb_2"))); });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_客房入住报表")));
        driver::settle();
        QCOMPARE(d.responses.opened().size(), 1);
        QVERIFY(!windows::find(QStringLiteral("w_print_preview")));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        TestCashierWindow cashier;
        // The results are combined with |=, so a failure in the first object still makes the
        // process fail after the second has passed. Each object goes away before the next is
        // built, while the one QApplication serves both.
        status |= QTest::qExec(&cashier, argc, argv);
    }
    {
        TestRoomCheckoutWindow room;
        status |= QTest::qExec(&room, argc, argv);
    }
    return status;
}

#include "tst_income_cashier.moc"
