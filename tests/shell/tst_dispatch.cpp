#include "frame_drive.h"
#include "frame_fixture.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/reservations/names.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/room_change/names.h"
#include "frontdesk/left_luggage/names.h"
#include "frontdesk/room_views/names.h"
#include "hotel/handover.h"
#include "frontdesk/interim_settlement/names.h"
#include "finance/credit/names.h"
#include "finance/shift/names.h"
#include "members/onecard/names.h"
#include "settings/database/names.h"
#include "members/vip/names.h"
#include "reports/credit/names.h"
#include "reports/daily/names.h"
#include "reports/flow/names.h"
#include "reports/guests/names.h"
#include "reports/lists/names.h"
#include "reports/income/names.h"
#include "reports/revenue/names.h"
#include "hotel/pending_windows.h"
#include "platform/units.h"
#include "settings/blacklist/names.h"
#include "settings/database/names.h"
#include "settings/hotel_info/names.h"
#include "settings/operator_info/names.h"
#include "shell/dispatch.h"
#include "shell/main_menu.h"
#include "shell/names.h"
#include "shell/outlook_bar.h"
#include "uikit/f_winresize.h"
#include "uikit/uo_qq_button.h"
#include "uikit/uo_qq_panel.h"
#include "uikit/uo_qq_pb.h"
#include "uikit/uo_toolbar.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

#include <algorithm>

namespace {

// Windows nobody has built in this test program.
const QSet<QString> kUnbuilt{QString::fromLatin1(names::w_trans_cf), QString::fromLatin1(names::w_database), QString::fromLatin1(names::w_lock)};

// A hidden window counts as not open, so callers get null both for a window that was never opened
// and for one that is registered but no longer on screen.
QWidget *openWindow(const QString &name)
{
    QWidget *window = windows::find(name);
    return window && !window->isHidden() ? window : nullptr;
}

int openings(const QString &name)
{
    return StandInWindow::openings().value(name);
}

// A frame with every outlook button, its events run.
w_main *openFrame(shell_test::Fixture &f)
{
    // A failed login gives null before any frame is made, which is why callers verify the pointer
    // first. The numbers are the rights the operator logs in with.
    if (!f.logIn({1, 2, 3, 4, 5, 12, 17}))
        return nullptr;
    w_main *frame = w_main::open();
    shell_test::processEvents();
    return frame;
}

} // namespace

class DispatchTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test function. The same set decides in
    // everyOutlookButton which rows must be refused, so a window taken out of kUnbuilt is expected
    // to open from then on.
    void initTestCase() { shell_test::registerStandIns(kUnbuilt); }

    // The outlook table as the bar's buttons open their windows.
    void everyOutlookButton_data()
    {
        QTest::addColumn<QString>("btnid");
        QTest::addColumn<QString>("window");
        // "recorded" means that the window must end up in windows::opendwin(), where the next
        // dispatch finds it to close. "fitted" means that the callback given to dispatch::open
        // must run once. The two are independent: 查询处理-2 is recorded but not fitted.
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<bool>("fitted");
        // The button id is also the tag of the data row, so a failure names its button and a
        // single button can be run from the command line.
        auto row = [](const char *id, const char *window, bool recorded, bool fitted) {
            QTest::newRow(id) << QString::fromUtf8(id) << QString::fromUtf8(window) << recorded << fitted;
        };
        row("前台处理-1", names::w_trans_register, true, false);
        row("前台处理-2", names::w_trans_reserve, true, false);
        row("前台处理-3", names::w_trans_restostay, true, false);
        row("前台处理-4", names::w_trans_stay, true, false);
        row("前台处理-5", names::w_trans_continue, true, false);
        row("前台处理-6", names::w_trans_replace, true, false);
        row("前台处理-7", names::w_trans_leave, true, false);
        row("前台处理-8", names::w_trans_pay, true, false);
        row("前台处理-9", names::w_trans_deppay, true, false);
        row("前台处理-10", names::w_list_bill, true, false);
        row("前台处理-11", names::w_trans_restaurant, false, false);
        row("前台处理-12", names::w_trans_telephone, false, false);
        // For a window in kUnbuilt the last two columns have no effect, as the test returns before
        // it reads them. The same goes for 系统维护-3.
        row("前台处理-13", names::w_trans_cf, false, false);
        row("前台处理-14", names::w_trans_check, false, false);
        row("查询处理-1", names::w_search_user, true, true);
        row("查询处理-2", names::w_search_payoff, true, false);
        row("查询处理-3", names::w_search_awake, true, false);
        row("查询处理-4", names::w_search_affair, true, true);
        row("查询处理-5", names::w_search_deppay, true, false);
        row("查询处理-6", names::w_search_room_info, true, false);
        row("系统报表-1", names::w_report_room, false, false);
        row("系统报表-2", names::w_report_income, true, true);
        row("系统报表-3", names::w_statistics_room, true, false);
        row("系统报表-4", names::w_report_jzmx, true, true);
        row("财务管理-1", names::w_money_up, true, false);
        row("财务管理-2", names::w_money_down, true, false);
        row("系统维护-1", names::w_option, false, false);
        row("系统维护-2", names::w_hotel_info, false, false);
        row("系统维护-3", names::w_database, false, false);
        row("系统维护-4", names::w_blacklist, false, false);
    }
    void everyOutlookButton()
    {
        QFETCH(QString, btnid);
        QFETCH(QString, window);
        QFETCH(bool, recorded);
        QFETCH(bool, fitted);
        shell_test::Fixture f;
        const bool built = !kUnbuilt.contains(window);
        // These two windows are expected to be gone again by the time the events have run, so
        // further down they are judged by their count of openings and not by being visible.
        const bool modal = window == QString::fromLatin1(names::w_option)
                           || window == QString::fromLatin1(names::w_hotel_info);

        // The work window is both opened and recorded by hand. Opening alone would not do:
        // dispatch closes the window it finds in opendwin(), and the checks below depend on that.
        auto *previous = new StandInWindow(QStringLiteral("w_previous"));
        windows::open(previous);
        windows::opendwin() = previous;
        // A room picked beforehand shows whether the dispatch touches the handover. An outlook
        // button must leave it alone, while some menu items empty it, as menuItems checks.
        handover::pickRoom(QStringLiteral("8101"));
        int fits = 0;

        // The return value says whether the id led to a window that can be opened. The callback
        // only counts, so the test sees that fitting was asked for without needing a frame.
        QCOMPARE(dispatch::open(btnid, [&] { ++fits; }), built);
        shell_test::processEvents();
        QCOMPARE(f.recorder.count(), 0);
        // Nothing is handed over to the window.
        QCOMPARE(handover::current().g_fjh, QStringLiteral("8101"));
        if (!built) {
            // A refused button must be refused before anything is closed: the work window stays
            // visible and recorded, and no fitting is asked for.
            QVERIFY(openWindow(QStringLiteral("w_previous")));
            QCOMPARE(windows::opendwin().data(), previous);
            QCOMPARE(fits, 0);
            return;
        }
        // Every button closes the work window before it opens its own.
        QVERIFY(!openWindow(QStringLiteral("w_previous")));
        // The count proves that the window did open, also for the modal rows. For w_option it is 1
        // while openWindow gives null; for w_search_user it is 1 and the window is visible.
        QCOMPARE(openings(window), 1);
        QWidget *opened = openWindow(window);
        QCOMPARE(bool(opened), !modal);
        if (recorded)
            QCOMPARE(windows::opendwin().data(), opened);
        else
            QVERIFY(windows::opendwin().isNull());  // still the earlier window, now closed
        // Exactly one call for a fitted window: for 查询处理-1 fits is 1, for 查询处理-2 it stays 0.
        QCOMPARE(fits, fitted ? 1 : 0);
    }

    void unknownIdsOpenNothing_data()
    {
        QTest::addColumn<QString>("id");
        // A null id, as from a button that carries none, must be refused like an unknown one.
        QTest::newRow("empty") << QString();
        QTest::newRow("unknown") << QStringLiteral("前台处理-15");
        // The part before the hyphen is no id in itself; a button needs its number as well.
        QTest::newRow("group id") << QStringLiteral("前台处理");
        QTest::newRow("exit item") << QStringLiteral("m_退出系统");
        // An item whose window is not built gives the same false as an id that is in no table, so
        // callers need no separate case for it.
        QTest::newRow("not built") << QStringLiteral("m_杂费入账");
    }
    void unknownIdsOpenNothing()
    {
        QFETCH(QString, id);
        shell_test::Fixture f;
        auto *work = new StandInWindow(QStringLiteral("w_previous"));
        windows::open(work);
        windows::opendwin() = work;
        // Called without the fitting callback, which may be left out. The checks that follow make
        // sure that a refusal comes before the work window is closed or replaced.
        QVERIFY(!dispatch::open(id));
        shell_test::processEvents();
        QVERIFY(openWindow(QStringLiteral("w_previous")));
        QCOMPARE(windows::opendwin().data(), work);
        QCOMPARE(f.recorder.count(), 0);
    }

    // Menu items open through the same table, some beside the work window.
    void menuItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        // The three flags vary independently, so each row states them all. They can also differ
        // from the outlook button for the same window: 前台处理-1 closes the work window and records
        // w_trans_register, while m_客人登记 opens it beside the work window, does not record it and
        // clears the picked room.
        QTest::addColumn<bool>("closesWork");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<bool>("clearsRoom");
        QTest::newRow("registration") << "m_客人登记" << QString::fromLatin1(names::w_trans_register) << false << false << true;
        QTest::newRow("bill reprint") << "m_票据打印" << QString::fromLatin1(names::w_list_bill) << false << false << false;
        QTest::newRow("guest query") << "m_客人信息资料" << QString::fromLatin1(names::w_search_user) << true << true << false;
        // Closes the work window but does not take its place in opendwin(). This is the one
        // combination for which the test makes no claim about the recorded window.
        QTest::newRow("check-out report") << "m_客房入住报表" << QString::fromLatin1(names::w_report_room) << true << false << false;
        QTest::newRow("room state") << "m_客房状态" << QString::fromLatin1(names::w_room_info) << true << true << false;
        QTest::newRow("agreement units") << "m_协议单位管理" << QString::fromLatin1(names::w_xydwgl) << false << false << false;
        QTest::newRow("hot keys") << "m_快捷键说明" << QString::fromLatin1(names::w_help_hotkey) << true << true << false;
    }
    void menuItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(bool, closesWork);
        QFETCH(bool, recorded);
        QFETCH(bool, clearsRoom);
        shell_test::Fixture f;
        auto *work = new StandInWindow(QStringLiteral("w_previous"));
        windows::open(work);
        windows::opendwin() = work;
        handover::pickRoom(QStringLiteral("8101"));
        // The old value must not be taken for the answer of the window opened next. It is set
        // last, right before the dispatch, so that nothing in the preparation can clear it.
        message().set(QVariant(QStringLiteral("ok")));  // an earlier window's return value

        QVERIFY(dispatch::open(item));
        // Checked before the events run, so the clearing has to be done by dispatch::open itself
        // and not by something that follows later.
        QVERIFY(message().stringParm.isEmpty());
        shell_test::processEvents();
        QVERIFY(openWindow(window));
        // The left side is true when the work window is gone. For "guest query" it must have been
        // closed; for "bill reprint" it must still be visible.
        QCOMPARE(!openWindow(QStringLiteral("w_previous")), closesWork);
        // A recorded window replaces the work window in opendwin(). One that is neither recorded
        // nor closes the work window must leave the old entry as it was.
        if (recorded)
            QCOMPARE(windows::opendwin().data(), openWindow(window));
        else if (!closesWork)
            QCOMPARE(windows::opendwin().data(), work);
        // An empty room number stands for "no room picked". Only "registration" expects it here;
        // the other rows must still hold 8101.
        QCOMPARE(handover::current().g_fjh.isEmpty(), clearsRoom);
    }

    // The boards open in the operator's language: the English board where he works in English.
    void boardsInTheOperatorsLanguage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::newRow("room state item") << "m_客房状态" << QString::fromLatin1(names::w_room_info)
                                         << QString::fromLatin1(names::w_room_info_e);
        QTest::newRow("status board item") << "m_客房状态图示" << QString::fromLatin1(names::w_search_room_info)
                                           << QString::fromLatin1(names::w_search_room_info_e);
        QTest::newRow("status board button") << "查询处理-6" << QString::fromLatin1(names::w_search_room_info)
                                             << QString::fromLatin1(names::w_search_room_info_e);
    }
    void boardsInTheOperatorsLanguage()
    {
        QFETCH(QString, id);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        // Both languages run against the same id, each with a fresh Fixture, so that a board left
        // over from the first round cannot satisfy or spoil the second.
        for (const char *language : {"c", "e"}) {
            shell_test::Fixture f;
            tavrinel().g_v = QString::fromLatin1(language);
            QVERIFY(dispatch::open(id));
            shell_test::processEvents();
            const bool inEnglish = tavrinel().g_v == QLatin1String("e");
            QVERIFY(openWindow(inEnglish ? english : chinese));
            // Opening the right edition is not enough: the other one must not be on screen as
            // well.
            QVERIFY(!openWindow(inEnglish ? chinese : english));
        }
    }

    // The routines that open windows: what they open, in order, and the steps around it.
    void routines_data()
    {
        QTest::addColumn<QString>("item");
        // The value put into g_lsd before the dispatch. Only the top-up query rows vary it; the
        // others run with 0.
        QTest::addColumn<int>("lsd");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<bool>("closesWork");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<bool>("clearsRoom");
        QTest::addColumn<QStringList>("messages");
        const QString pay = QString::fromLatin1(names::w_trans_pay);
        const QString picker = QString::fromLatin1(names::w_xzytwj);
        const QString graph = QString::fromLatin1(names::w_search_room_graph);
        const QString single = QString::fromLatin1(names::w_bb_hyczcx);
        const QString chain = QString::fromLatin1(names::w_bb_hyczcx_ls);
        // Two windows from one item, and their order counts: the payment window first, then the
        // picker. Neither is recorded, and the earlier work window stays open.
        QTest::newRow("settle left") << "m_已退未结结帐" << 0 << QStringList{pay, picker} << false << false << true
                                     << QStringList{};
        // The only row with a message. The window opens all the same, is recorded and fitted, and
        // the text is compared character for character.
        QTest::newRow("room graph") << "m_客房信息图表" << 0 << QStringList{graph} << true << true << false
                                    << QStringList{QStringLiteral("本功能占未完善")};
        QTest::newRow("top-ups, single hotel") << "m_一卡通充值充次查询" << 0 << QStringList{single} << true << false
                                               << false << QStringList{};
        QTest::newRow("top-ups, chain") << "m_一卡通充值充次查询" << 1 << QStringList{chain} << true << false << false
                                        << QStringList{};
        // Only the value 1 leads to the chain window. 2 gives the same window as 0, so the choice
        // is a test for 1 and not for "not zero".
        QTest::newRow("top-ups, other switch") << "m_一卡通充值充次查询" << 2 << QStringList{single} << true << false
                                               << false << QStringList{};
    }
    void routines()
    {
        QFETCH(QString, item);
        QFETCH(int, lsd);
        QFETCH(QStringList, opened);
        QFETCH(bool, closesWork);
        QFETCH(bool, recorded);
        QFETCH(bool, clearsRoom);
        QFETCH(QStringList, messages);
        shell_test::Fixture f;
        tavrinel().g_lsd = lsd;
        auto *work = new StandInWindow(QStringLiteral("w_previous"));
        windows::open(work);
        windows::opendwin() = work;
        // Cleared after the work window has been opened, so that the list holds only what the
        // routine opens and can be compared as a whole.
        StandInWindow::order().clear();
        handover::pickRoom(QStringLiteral("8101"));
        int fitted = 0;

        QVERIFY(dispatch::open(item, [&fitted] { ++fitted; }));
        shell_test::processEvents();
        // Comparing whole lists checks order and number together: a window opened twice, left out
        // or swapped with another fails here.
        QCOMPARE(StandInWindow::order(), opened);
        QCOMPARE(f.recorder.texts(), messages);
        if (!messages.isEmpty())
            QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(!openWindow(QStringLiteral("w_previous")), closesWork);
        // Where several windows are opened, the last one is taken as the one that may be recorded.
        if (recorded)
            QCOMPARE(windows::opendwin().data(), openWindow(opened.last()));
        else if (!closesWork)
            QCOMPARE(windows::opendwin().data(), work);
        // For these routines fitting goes with recording, so no separate column is needed. The
        // outlook table shows that this is no general rule: 查询处理-2 is recorded without being
        // fitted.
        QCOMPARE(fitted, recorded ? 1 : 0);
        QCOMPARE(handover::current().g_fjh.isEmpty(), clearsRoom);
    }

    // An open calculator is left as it is: not opened again, not brought forward.
    void calculatorOpensOnce()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        w_main *frame = openFrame(f);
        QVERIFY(frame);
        const QString calculator = QString::fromLatin1(names::w_computer);
        QVERIFY(dispatch::open(QStringLiteral("m_计算器")));
        // A second window is opened after the calculator so that it lies in front. Without it, a
        // calculator brought forward could not be told from one left alone.
        QVERIFY(dispatch::open(QStringLiteral("m_客人信息资料")));
        shell_test::processEvents();
        QMdiSubWindow *front = frame->mdi_1->activeSubWindow();
        QVERIFY(front);
        QCOMPARE(front->widget(), openWindow(QString::fromLatin1(names::w_search_user)));

        // The dispatch still reports success although nothing new opens: the item was handled, and
        // true does not promise a new window.
        QVERIFY(dispatch::open(QStringLiteral("m_计算器")));
        shell_test::processEvents();
        QCOMPARE(openings(calculator), 1);
        QVERIFY(openWindow(calculator));
        // The sub-window remembered before the second call must still be the active one. This is
        // where the calculator differs from the telephone window in oneWorkWindowAtATime, which is
        // brought forward.
        QCOMPARE(frame->mdi_1->activeSubWindow(), front);
    }

    // Work windows are recorded one at a time; windows that are not recorded stay open.
    void oneWorkWindowAtATime()
    {
        shell_test::Fixture f;
        // Runs the pending events after each dispatch, so that the next step finds the closing and
        // opening of the previous one completed.
        const auto click = [](const char *id) {
            QVERIFY(dispatch::open(QString::fromUtf8(id)));
            shell_test::processEvents();
        };
        click("查询处理-1");
        QWidget *user = openWindow(QString::fromLatin1(names::w_search_user));
        QVERIFY(user);
        click("查询处理-2");
        QVERIFY(!openWindow(QString::fromLatin1(names::w_search_user)));
        QVERIFY(openWindow(QString::fromLatin1(names::w_search_payoff)));

        // The telephone window closes the recorded work window but is not recorded itself, which
        // leaves no window for the next button to close.
        click("前台处理-12");
        QVERIFY(!openWindow(QString::fromLatin1(names::w_search_payoff)));
        QWidget *telephone = openWindow(QString::fromLatin1(names::w_trans_telephone));
        QVERIFY(telephone);
        // With nothing recorded, this opens the query beside the telephone window. The pointer
        // compared next shows that the telephone window is the same one and was not closed and
        // reopened.
        click("查询处理-2");
        QCOMPARE(openWindow(QString::fromLatin1(names::w_trans_telephone)), telephone);
        QCOMPARE(windows::opendwin().data(), openWindow(QString::fromLatin1(names::w_search_payoff)));

        // The current work window's button closes it and opens it anew.
        QWidget *first = openWindow(QString::fromLatin1(names::w_search_payoff));
        click("查询处理-2");
        // Three clicks on 查询处理-2 give three openings: the first, the one after the telephone
        // window, and the one just now while the window was already open. Recorded windows are
        // never merely brought forward here.
        QCOMPARE(openings(QString::fromLatin1(names::w_search_payoff)), 3);
        QVERIFY(openWindow(QString::fromLatin1(names::w_search_payoff)));
        QVERIFY(openWindow(QString::fromLatin1(names::w_search_payoff)) != first);

        // A window opened beside the work window is brought forward, not opened twice.
        click("前台处理-12");
        // Same pointer and a count of 1 after two clicks: a window that is not recorded is reused,
        // in contrast to the recorded query above.
        QCOMPARE(openWindow(QString::fromLatin1(names::w_trans_telephone)), telephone);
        QCOMPARE(openings(QString::fromLatin1(names::w_trans_telephone)), 1);
    }

    // A window may refuse to close. The dispatch then goes on: the new window opens, and it takes
    // over the record although the old one is still on screen.
    void vetoedCloseKeepsTheWindow()
    {
        shell_test::Fixture f;
        auto *stubborn = new StandInWindow(QStringLiteral("w_stubborn"));
        stubborn->refuseClose = true;
        windows::open(stubborn);
        windows::opendwin() = stubborn;
        QVERIFY(dispatch::open(QStringLiteral("查询处理-3")));
        shell_test::processEvents();
        QVERIFY(openWindow(QStringLiteral("w_stubborn")));
        QVERIFY(openWindow(QString::fromLatin1(names::w_search_awake)));
        // From here on the refusing window is no longer the recorded one, so a later dispatch
        // would not ask it to close again.
        QCOMPARE(windows::opendwin().data(), openWindow(QString::fromLatin1(names::w_search_awake)));
        // Set back before the fixture goes out of scope, so that the window accepts a close again.
        stubborn->refuseClose = false;
    }

    // From the frame, an operator who works in English gets the English edition of a window
    // that has one, from its menu item, its toolbar button and its outlook button.
    void englishEditionsFromTheFrame_data()
    {
        QTest::addColumn<QString>("opener");  // a menu item (m_...), its toolbar button or an outlook button
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        // The opener doubles as the row tag. The "toolbar " prefix keeps the tag of a toolbar row
        // apart from that of the menu item with the same name, and the test uses it to choose how
        // to click.
        const auto row = [](const char *opener, const char *chinese, const char *english) {
            QTest::newRow(opener) << QString::fromUtf8(opener) << QString::fromLatin1(chinese) << QString::fromLatin1(english);
        };
        row("m_客人登记", names::w_trans_register, names::w_trans_register_e);
        row("m_会员登记", names::w_trans_registerhy, names::w_trans_registerhy_e);
        row("m_客人预定", names::w_trans_reserve, names::w_trans_reserve_e);
        row("m_客房入住", names::w_trans_stay, names::w_trans_stay_e);
        row("m_交纳押金", names::w_trans_jnyj, names::w_trans_jnyj_e);
        row("m_客房续住", names::w_trans_continue, names::w_trans_continue_e);
        row("m_客人换房", names::w_trans_replace, names::w_trans_replace_e);
        row("m_客人退房", names::w_trans_leave, names::w_trans_leave_e);
        row("m_客人结账", names::w_trans_pay, names::w_trans_pay_e);
        // A different item from the one above with the same pair of windows, so the choice of
        // edition must hold for both ways to the payment window.
        row("m_已退未结结帐", names::w_trans_pay, names::w_trans_pay_e);
        row("m_电话费入账", names::w_trans_telephone, names::w_trans_telephone_e);
        row("toolbar m_客人登记", names::w_trans_register, names::w_trans_register_e);
        row("toolbar m_客房入住", names::w_trans_stay, names::w_trans_stay_e);
        row("toolbar m_客人退房", names::w_trans_leave, names::w_trans_leave_e);
        row("toolbar m_客人结账", names::w_trans_pay, names::w_trans_pay_e);
        row("前台处理-1", names::w_trans_register, names::w_trans_register_e);
        row("前台处理-2", names::w_trans_reserve, names::w_trans_reserve_e);
        row("前台处理-4", names::w_trans_stay, names::w_trans_stay_e);
        row("前台处理-5", names::w_trans_continue, names::w_trans_continue_e);
        row("前台处理-6", names::w_trans_replace, names::w_trans_replace_e);
        row("前台处理-7", names::w_trans_leave, names::w_trans_leave_e);
        row("前台处理-8", names::w_trans_pay, names::w_trans_pay_e);
        row("前台处理-11", names::w_trans_restaurant, names::w_trans_restaurant_e);
        row("前台处理-12", names::w_trans_telephone, names::w_trans_telephone_e);
    }
    void englishEditionsFromTheFrame()
    {
        QFETCH(QString, opener);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        for (const char *language : {"c", "e"}) {
            shell_test::Fixture f;
            REQUIRE_DATABASE(f.database);
            // The language is set after the Fixture is built and before the frame opens, so the
            // frame and the click both see it.
            tavrinel().g_v = QString::fromLatin1(language);
            w_main *frame = openFrame(f);
            QVERIFY(frame);
            // The form of the opener decides which control is worked. "m_客人登记" is a menu item;
            // "toolbar m_客人登记" does not start with m_, and section() cuts it at the first space,
            // leaving "m_客人登记" for the toolbar. Anything else, such as 前台处理-1, is an outlook
            // button.
            if (opener.startsWith(QStringLiteral("m_")))
                QVERIFY(frame_drive::chooseMenuItem(opener));
            else if (opener.startsWith(QStringLiteral("toolbar ")))
                QVERIFY(frame_drive::clickToolbarButton(opener.section(QLatin1Char(' '), 1)));
            else
                QVERIFY(frame_drive::clickOutlookButton(opener));
            shell_test::processEvents();
            const bool inEnglish = tavrinel().g_v != QLatin1String("c");
            // The language is given as the failure text because both rounds share one data row;
            // without it a failure would not tell which round it came from.
            QVERIFY2(openWindow(inEnglish ? english : chinese), language);
            QVERIFY2(!openWindow(inEnglish ? chinese : english), language);
        }
    }

    // In the frame: the rights are checked at the click, work windows are sub-windows of the
    // MDI client, and the fitted ones sit where f_winresize puts them.
    void frameDispatch()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        w_main *frame = openFrame(f);
        QVERIFY(frame);
        // A fixed size, followed by a run of the events, so that the picture area has its final
        // layout before its place is read for the comparison.
        frame->resize(1200, 800);
        shell_test::processEvents();

        // The group id is not read.
        frame->ue_button_clicked(QStringLiteral("系统维护"), QStringLiteral("查询处理-1"));
        shell_test::processEvents();
        QWidget *user = openWindow(QString::fromLatin1(names::w_search_user));
        QVERIFY(user);
        // In an MDI area the parent of the content widget is its QMdiSubWindow. The cast gives
        // null for a window opened on its own, which is how such a case would show up.
        auto *sub = qobject_cast<QMdiSubWindow *>(user->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->mdiArea(), frame->mdi_1);
        // The expected place is worked out with the same function the frame relies on, in units
        // and not in pixels. It has to be converted before it can be compared with widget sizes.
        const QRect place = winresize::geometry(frame->pictureArea(), frame->uo_1->unitHeight(), winresize::skinOn());
        // The place is relative to the central widget, while a sub-window's position is relative
        // to its own parent, so the point has to be mapped between the two.
        const QPoint origin = sub->parentWidget()->mapFrom(
            frame->centralWidget(), QPoint(units::toPixelsX(place.x()), units::toPixelsY(place.y())));
        // At the place of the picture area, kept wholly inside the work area.
        const QRect area = sub->parentWidget()->rect();
        // Limiting the size to the area also keeps the upper limit of std::clamp from falling
        // below 0, which it requires. A place 1000 pixels wide in an area of 900 gives 900, and x
        // can then only be 0. With a width of 600 and an origin of 500, x becomes 300.
        const QSize size = QSize(units::toPixelsX(place.width()), units::toPixelsY(place.height())).boundedTo(area.size());
        QCOMPARE(sub->size(), size);
        QCOMPARE(sub->pos(), QPoint(std::clamp(origin.x(), 0, area.width() - size.width()),
                                    std::clamp(origin.y(), 0, area.height() - size.height())));
        QVERIFY(area.contains(sub->geometry()));

        // A closed work window takes its sub-window along.
        user->close();
        // The sub-window list is read only after the events have run, so that removal put off
        // until then is counted as well.
        shell_test::processEvents();
        QVERIFY(frame->mdi_1->subWindowList().isEmpty());

        // Unknown ids, and buttons the rights took away, do nothing.
        frame->ue_button_clicked(QStringLiteral("前台处理"), QString());
        frame->ue_button_clicked(QStringLiteral("前台处理"), QStringLiteral("前台处理-99"));
        // Logging out takes the rights away while the frame stays. The click that follows uses an
        // id that opened a window in other tests, so only the missing rights can stop it.
        frame->logout();
        shell_test::processEvents();
        frame->ue_button_clicked(QStringLiteral("查询处理"), QStringLiteral("查询处理-2"));
        shell_test::processEvents();
        QVERIFY(frame->mdi_1->subWindowList().isEmpty());
        // Refused clicks are silent: neither the unknown ids nor the missing rights may bring up a
        // message.
        QCOMPARE(f.recorder.count(), 0);
    }

    // A button or item whose window is not built yet is disabled and does nothing.
    void unbuiltTargetsStayDisabled()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        w_main *frame = openFrame(f);
        QVERIFY(frame);

        QMenuBar *menu = frame->menuBar();
        // An item is looked up by its menu and its own name. The telephone item comes from the
        // same menu as the sundry one and serves as the counterexample: the disabling must hit
        // single items, not whole menus.
        QAction *sundry = main_menu::item(menu, QStringLiteral("m_前台处理"), QStringLiteral("m_杂费入账"));
        QAction *telephone = main_menu::item(menu, QStringLiteral("m_前台处理"), QStringLiteral("m_电话费入账"));
        QAction *lock = main_menu::item(menu, QStringLiteral("m_基本操作"), QStringLiteral("m_锁定系统"));
        QVERIFY(!sundry->isEnabled());
        QVERIFY(telephone->isEnabled());
        QVERIFY(!lock->isEnabled());
        // QAction::trigger() does nothing on a disabled action, so these calls must leave the
        // frame and the open windows as they were.
        sundry->trigger();
        lock->trigger();
        shell_test::processEvents();
        QVERIFY(frame->isVisible());
        QVERIFY(!openWindow(QString::fromLatin1(names::w_trans_cf)));
        telephone->trigger();
        shell_test::processEvents();
        QVERIFY(openWindow(QString::fromLatin1(names::w_trans_telephone)));

        // On the bar: the buttons of windows not built are disabled.
        QHash<QString, bool> enabled;
        // Collects the buttons of all panels by id. isVisibleTo(panel) asks whether a button would
        // show if its panel did, so buttons on a panel that is folded away count as well, while
        // those hidden on their own do not.
        for (uo_qq_panel *panel : frame->uo_look->panels()) {
            for (uo_qq_button *button : panel->findChildren<uo_qq_button *>()) {
                if (!button->btnid.isEmpty() && button->isVisibleTo(panel))
                    enabled.insert(button->btnid, button->isEnabled());
            }
        }
        // Presence is checked first because value() gives false for a missing id, which would look
        // like a disabled button.
        QVERIFY(enabled.contains(QStringLiteral("前台处理-1")));
        QVERIFY(enabled.value(QStringLiteral("前台处理-1")));
        // Checked only when the bar shows this button to the operator; an absent button has no
        // state to compare.
        if (enabled.contains(QStringLiteral("前台处理-13")))
            QVERIFY(!enabled.value(QStringLiteral("前台处理-13")));
        // The event is called directly, past the disabled buttons, so the handler itself has to
        // refuse the ids and not rely on the buttons being grey.
        frame->ue_button_clicked(QStringLiteral("系统维护"), QStringLiteral("系统维护-3"));
        frame->ue_button_clicked(QStringLiteral("前台处理"), QStringLiteral("前台处理-13"));
        shell_test::processEvents();
        QVERIFY(!openWindow(QString::fromLatin1(names::w_database)));
        QCOMPARE(f.recorder.count(), 0);
    }
};

// Supplies main() with an application object and runs the private slots as tests. The moc output
// is included below it because a class with Q_OBJECT declared in a .cpp file needs its generated
// code in the same translation unit.
QTEST_MAIN(DispatchTest)
#include "tst_dispatch.moc"
