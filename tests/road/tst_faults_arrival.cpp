/*
 * Each test seeds a database through a fixture, opens the operation's window and fills it in, then
 * hands faults::sweep two lambdas: one that presses the button, and one that judges the state
 * after a failed run. What must survive is captured before the sweep, with Typed for the fields of
 * the form and Outside for cards, prints and opened windows, so any input made after that point
 * would read as a change. One window usually serves the whole sweep, so the pressing lambda has to
 * be repeatable: it clears the messages, queues its answers again and chooses anew whatever a
 * failure resets. The closing assertions count rows and calls, which shows that the failed runs
 * left nothing behind and that the clean run took effect once.
 */
#include "../frontdesk/charge_posting/posting_fixture.h"
#include "../frontdesk/check_in/check_in_window_fixture.h"
#include "../frontdesk/extend_stay/extension_fixture.h"
#include "../frontdesk/room_change/room_change_fixture.h"
#include "faults_arrival_support.h"
#include "frontdesk/boards/info_board.h"
#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/w_room_info.h"
#include "frontdesk/charge_entry/charge_entry_data.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_entry/w_xflr.h"
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/extend_stay/w_trans_continue.h"
#include "frontdesk/left_luggage/luggage_data.h"
#include "frontdesk/left_luggage/names.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/registration/registration_change_data.h"
#include "frontdesk/registration/registration_data.h"
#include "frontdesk/registration/w_trans_register.h"
#include "frontdesk/registration/w_trans_registerxg.h"
#include "frontdesk/reservations/names.h"
#include "frontdesk/reservations/w_trans_reserve.h"
#include "frontdesk/reservations/w_trans_restostay.h"
#include "frontdesk/room_change/hourly_to_daily.h"
#include "frontdesk/room_change/names.h"
#include "frontdesk/room_change/room_change.h"
#include "frontdesk/room_change/w_trans_replace.h"
#include "frontdesk/room_change/w_trans_zfzrf.h"
#include "hotel/room_charge.h"
#include "platform/dw_store.h"
#include "recording_printer.h"
#include "uikit/guest_tree.h"
#include "uikit/uo_comctl_datetime.h"

#include <QListWidget>
#include <QTest>

using faults_arrival::Outside;
using faults_arrival::RecordingCards;
using faults_arrival::Typed;

namespace {

// The titles the front desk's failures are shown under.
const QStringList kFailureTitles{QStringLiteral("错误"), QStringLiteral("出错"), QStringLiteral("错误："),
                                 QStringLiteral("错误:")};

// Puts a reservation straight into u_kfydb, without the reservation window, and returns its u_id.
// A failed insert or commit gives 0, so callers test for > 0. ts is stored as 1 whatever the two
// dates are; the callers pass an arrival and a departure one day apart.
qint64 reservationOf(check_in_window::Fixture &f, const QString &room, const QDate &arrival, const QDate &departure)
{
    const auto row = f.t().selectOne(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ydczy, ksrq, jcrq, ts, fj, zk) "
                                                    "VALUES (?, ?, ?, '系统管理员', ?, ?, 1, 100, 100) RETURNING u_id"),
                                     {room, check_in_window::kGuest, check_in_window::kGuestName, arrival, departure});
    // The commit is tried only once the insert has returned a row. It has to come before the
    // window works on the same transaction, since a rollback there would otherwise take the seeded
    // row away too.
    if (!row || !f.t().commit())
        return 0;
    return row->integer(QStringLiteral("u_id"));
}

// Reads one column of a DataWindow from its store, in row order; an empty list gives an empty
// result. Rows count from 1, hence the loop up to and including rowCount(). The column need not
// hold rooms: chargeEntry reads the item names of the bill with it.
QStringList roomsListed(QWidget &w, const char *list, const char *column)
{
    auto *dw = driver::child<dw::DataWindow>(w, QString::fromLatin1(list));
    QStringList rooms;
    for (int row = 1; row <= dw->rowCount(); ++row)
        rooms << dw->store().itemString(row, QString::fromLatin1(column));
    return rooms;
}

// The registration windows' state: the operator logged in, the day's first guest number free,
// 赵一 registered and in house in 101 for the change of registration.
struct RegistrationFixture {
    // The members are built in this order and destroyed in the reverse one, so the settings and
    // the clock are in place before the database opens and outlast it.
    TemporarySettings settings;
    FakeServerClock clock{at(QStringLiteral("2026-03-05 10:00:00"))};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    // Optional because it can be built only on a database that is ready. It stays empty otherwise,
    // so a test goes through REQUIRE_DATABASE before it uses hotel.
    std::optional<fixtures::Hotel> hotel;

    RegistrationFixture()
    {
        // Windows left open by an earlier test or data row are closed and the globals reset before
        // the operator is logged in, so that each use of the fixture starts from the same state.
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(QStringLiteral("张三"), fixtures::kSeededOperator, QString(), QDateTime());
        f_set_file(kSettingsSection, QStringLiteral("dj"), QStringLiteral("0"));
        f_set_file(kSettingsSection, QStringLiteral("regtostay"), QStringLiteral("0"));
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        // 赵一 gets exactly one current stay (101) and one past stay (102). The change of
        // registration relies on this: after the rename it expects one row under the new name in
        // each of the two stay tables.
        hotel->type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .guest(QStringLiteral("赵一"), {.idType = QStringLiteral("身份证"), .idNumber = QStringLiteral("110105199003071239")})
            .stay(QStringLiteral("赵一"), QStringLiteral("101"))
            .pastStay(QStringLiteral("赵一"), QStringLiteral("102"));
        // The registration test chooses this salesperson by name, 钱七, and then looks for the
        // number Y01 in the stored guest.
        database.sqlca().execute(QStringLiteral("INSERT INTO 业务员表 (业务员编号, 业务员姓名) VALUES ('Y01', '钱七')"));
        database.sqlca().commit();
    }
    // A destructor's body runs before the members are destroyed, so the windows close while the
    // database, the clock and the message recorder they may use still exist.
    ~RegistrationFixture() { driver::closeWorkWindows(); }
    Transaction &t() { return database.sqlca(); }
    // from is everything after FROM, a WHERE clause included, and is joined into the statement as
    // it stands. The data rows of roomStates use this to carry a whole condition as their expected
    // effect.
    int count(const QString &from) const { return database.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + from).toInt(); }

    // Opens a window by its registered name as a W; the result is null when nothing opened or the
    // window is of another class. The QPointer turns null once the window is deleted, which is how
    // the tests see that a successful 确定 closed it.
    template <typename W>
    QPointer<W> open(const char *name)
    {
        QPointer<W> w = qobject_cast<W *>(windows::openByName(QString::fromLatin1(name)));
        // Active, so that the focus moves as the operator moves it.
        if (w) {
            w->activateWindow();
            // Running out of time here gives a warning and not a failure: the test goes on, and
            // the warning helps to explain later trouble with the focus.
            if (!QTest::qWaitForWindowActive(w))
                qWarning("%s did not become active", name);
        }
        return w;
    }
};

// Replaces a field's text the way an operator does: focus, empty, type, leave. Leaving is part of
// it, so that whatever the window does when the field is left has happened before the form is
// captured.
void typeInto(QWidget &w, const char *name, const QString &text)
{
    auto *field = driver::child<QLineEdit>(w, QString::fromLatin1(name));
    field->setFocus();
    field->clear();
    driver::type(field, text);
    driver::leave(field);
}

} // namespace

// A fault at every statement of the arrival side of the front desk: each operation is run through
// its window with the commit failing and with each of its statements failing in turn. After every failed run the database is as before, the operator has been shown the
// operation's failure with the database's text, what was typed is still there, and no door card,
// print or file came; after the sweep the clean run has done the operation once.
class FaultsArrivalTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        // Registered after registerAllWindows() so that these names lead to plain response
        // windows: the opening of a voucher can still be counted by name, without the real preview
        // being built.
        for (const char *voucher : {names::w_list_dwprint, names::w_list_dwprint_e}) {
            const QString name = QString::fromLatin1(voucher);
            // The name is captured by value because the factory runs long after this pass of the
            // loop, when the local variable is gone. The boards below do the same.
            windows::registerResponseWindow(name, [name] { return new ResponseWindow(name); });
        }
        for (const char *board : {names::w_search_room_info, names::w_search_room_info_e}) {
            const QString name = QString::fromLatin1(board);
            windows::registerWindow(name, [name] { return new CountingBoard(name); });
        }
    }

    // 完成 of the walk-in check-in (two rooms, a cash deposit) and of the group check-in (three
    // rooms under the main guest, asked first); the door cards and the voucher come after the
    // commit.
    void checkIn_data()
    {
        QTest::addColumn<bool>("group");
        QTest::newRow("walk-in") << false;
        QTest::newRow("group") << true;
    }
    void checkIn()
    {
        using namespace check_in_window;
        QFETCH(bool, group);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // On for the single run with the failing commit, and set back to 0 before the sweep.
        tavrinel().g_gajk = 1;
        const QStringList rooms = group ? QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("201")}
                                        : QStringList{QStringLiteral("101"), QStringLiteral("201")};
        // The group's rooms have to be in the main guest's basket before its window opens, while
        // the walk-in's two are added in the window itself.
        if (group)
            for (const QString &room : rooms)
                QVERIFY(f.inBasketOf(kGuest, room, yuan("200")));
        QPointer<w_trans_stay> w =
            group ? f.openWindow(names::w_trans_stay_tt) : f.open(Language::Chinese, QStringLiteral("101"));
        QVERIFY(w);
        // The walk-in window was opened on 101, so the first cb_1 adds that room; 201 is then
        // clicked and added by the second. The order matters, because the basket is compared with
        // rooms as an ordered list.
        if (!group) {
            driver::click(*w, QStringLiteral("cb_1"));
            clickRoom(*w, QStringLiteral("201"));
            driver::click(*w, QStringLiteral("cb_1"));
        }
        retype(*w, "em_3", QStringLiteral("800"));
        QCOMPARE(listed(*w, "dw_2"), rooms);
        // Taken once the deposit is typed and the basket has been confirmed, so this is the state
        // a failed run must leave.
        const Typed typed(*w, {"em_3", "st_22", "st_23"});
        // One sum serves for both door cards and opened windows: a card written or a voucher
        // opened by a failed run raises it above the value captured here.
        const Outside outside(f.settings, [&] { return f.locks.checkIns.size() + f.responses.opened().size(); });

        // One press of 完成. The messages are cleared first so that the check sees the texts of this
        // run alone, and the answers are queued in the order in which the questions come, the
        // group having one more at the front.
        const auto complete = [&] {
            f.messages.clear();
            if (group)
                f.messages.answer(1);  // the question
            f.messages.answer(1);  // the voucher
            driver::click(*w, QStringLiteral("cb_5"));
            driver::settle();
        };
        // The police files are a step of their own after the check-in (the party's rooms are
        // recorded then): with the commit failing none is written; the sweep runs without them.
        f.t().armFaults({0, true});
        complete();
        // Disarmed before the checks, so that the statements that follow, and the sweep with its
        // own faults, do not run into this one.
        f.t().disarmFaults();
        QVERIFY(faults_arrival::shownFailure(f.messages, {check_in::kWriteFailedTitle}, QStringLiteral("the commit")));
        QVERIFY(outside.unchanged(QStringLiteral("the commit, police files on")));
        tavrinel().g_gajk = 0;

        // The sweep goes on with the very window that has just been through the failed commit, so
        // it also shows that the window can be used again after that failure.
        const auto swept = faults::sweep(
            f.t(), complete,
            [&](const QString &where) {
                // The conditions are tried from left to right and stop at the first that does not
                // hold. The rooms are joined with commas so that their number and order are
                // compared in one step.
                return faults_arrival::shownFailure(f.messages, {check_in::kWriteFailedTitle}, where) &&
                       typed.kept(where) &&
                       faults_arrival::holds(listed(*w, "dw_2").join(u','), rooms.join(u','), "the basket", where) &&
                       outside.unchanged(where);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        // Guards against an empty success: if the click had done nothing, there would be hardly
        // any statements to fail and the sweep could pass without testing the check-in.
        QVERIFY(swept.statements > 5);
        QVERIFY(!w);
        // One stay for each room, so 2 rows for the walk-in and 3 for the group. A failed run that
        // had left its rows behind would make the count larger.
        QCOMPARE(f.count(QStringLiteral("客房客人入住表")), int(rooms.size()));
        // The door cards are written in one call for the whole party, and that call lists all the
        // rooms. A single entry after so many runs means that the failed ones wrote no card.
        QCOMPARE(f.locks.checkIns.size(), 1);
        QCOMPARE(f.locks.checkIns[0].second, rooms);
        QCOMPARE(f.responses.opened(), QStringList{QString::fromLatin1(names::w_list_dwprint)});
    }

    // 确定 of the walk-in and the group registration with two members entered in the member
    // list: the guest and the members in one operation; the form and its members stay after a
    // failure for the next try.
    void registration_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("walk-in") << QString::fromLatin1(names::w_trans_register);
        QTest::newRow("group") << QString::fromLatin1(names::w_trans_register_tt);
    }
    void registration()
    {
        QFETCH(QString, window);
        RegistrationFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel->ok());
        QPointer<w_trans_register> w = f.open<w_trans_register>(qPrintable(window));
        QVERIFY(w);
        typeInto(*w, "sle_2", QStringLiteral("孙三"));
        QVERIFY(driver::choose(driver::child<QComboBox>(*w, QStringLiteral("ddlb_3")), QStringLiteral("身份证")));
        typeInto(*w, "sle_7", QStringLiteral("110101199003071233"));
        QVERIFY(driver::choose(driver::child<QComboBox>(*w, QStringLiteral("ddlb_ywy")), QStringLiteral("钱七")));
        // The handler must be in place before cb_9 is clicked, because that click opens the member
        // list and the handler does the operator's part in it. For each name cb_1 adds a row,
        // which is then the current one that getRow() returns; cb_3 finishes the list.
        f.responses.on(QString::fromLatin1(names::w_djcy), [](ResponseWindow &memberList) {
            auto *rows = driver::child<dw::DataWindow>(memberList, QStringLiteral("dw_1"));
            for (const QString &name : {QStringLiteral("成员一"), QStringLiteral("成员二")}) {
                driver::click(memberList, QStringLiteral("cb_1"));
                rows->store().setItem(rows->getRow(), QStringLiteral("xm"), name);
            }
            driver::click(memberList, QStringLiteral("cb_3"));
        });
        QVERIFY(driver::click(*w, QStringLiteral("cb_9")));
        // Captured after the member list has been through its dialog. The members themselves are
        // not in this snapshot; the count in u_krxxtt at the end shows that they were kept for the
        // run that succeeded.
        const Typed typed(*w, {"st_1", "sle_2", "ddlb_3", "sle_7", "ddlb_ywy"});
        const auto swept = faults::sweep(
            f.t(),
            [&] {
                f.messages.clear();
                driver::click(*w, QStringLiteral("cb_1"));
                driver::settle();
            },
            [&](const QString &where) {
                // Besides the title, the failure has to carry the registration's own text for 孙三,
                // so a general database error under the same title would not be enough.
                return faults_arrival::shownFailure(f.messages, {QStringLiteral("错误"), QStringLiteral("出错")}, where,
                                                    registration::insertFailedText(QStringLiteral("孙三"))) &&
                       typed.kept(where);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QVERIFY(!w);
        QCOMPARE(f.count(QStringLiteral("客人信息表 WHERE 姓名 = '孙三' AND 离开 = 3")), 1);
        // Two members, stored once. Had a failed run kept its members, or had the form lost them
        // for the next try, this would be more or fewer than 2.
        QCOMPARE(f.count(QStringLiteral("u_krxxtt")), 2);
        QCOMPARE(f.count(QStringLiteral("客人信息表 WHERE 姓名 = '孙三' AND 业务员编号 = 'Y01'")), 1);
    }

    // 确定 of the change of registration: the account, the stays and the history renamed in one
    // operation. A failed save leaves the window open with the guest loaded and the change typed,
    // so the operator presses 确定 again.
    void registrationChange()
    {
        RegistrationFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel->ok());
        const QString number = f.hotel->guestNumber(QStringLiteral("赵一"));
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = '散客' WHERE 客人编号 = ?"), {number}) && f.t().commit());
        QPointer<w_trans_registerxg> w = f.open<w_trans_registerxg>(names::w_trans_registerxg);
        QVERIFY(w);
        // The guest is loaded by typing his number and pressing Return. The name is checked before
        // it is changed, since otherwise the rename would be tried on a form with no guest in it.
        auto *sle_bh = driver::child<QLineEdit>(*w, QStringLiteral("sle_bh"));
        sle_bh->setFocus();
        driver::type(sle_bh, number);
        QTest::keyClick(sle_bh, Qt::Key_Return);
        QCOMPARE(driver::child<QLineEdit>(*w, QStringLiteral("sle_2"))->text(), QStringLiteral("赵一"));
        typeInto(*w, "sle_2", QStringLiteral("赵一一"));
        const Typed typed(*w, {"sle_bh", "sle_2", "ddlb_3", "sle_7"});
        const auto swept = faults::sweep(
            f.t(),
            [&] {
                f.messages.clear();
                driver::click(*w, QStringLiteral("cb_1"));
                driver::settle();
            },
            [&](const QString &where) {
                return faults_arrival::shownFailure(f.messages, {QStringLiteral("错误"), QStringLiteral("出错")}, where,
                                                    registration_change::saveFailedText(QStringLiteral("赵一一")))
                       && typed.kept(where);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QVERIFY(!w);
        // The fixture gave 赵一 one account, one stay and one past stay, so a complete rename shows
        // 1 in each of the three tables; a 0 in any of them would mean that the rename had reached
        // only part of his records.
        QCOMPARE(f.count(QStringLiteral("客人信息表 WHERE 姓名 = '赵一一'")), 1);
        QCOMPARE(f.count(QStringLiteral("客房客人入住表 WHERE 姓名 = '赵一一'")), 1);
        QCOMPARE(f.count(QStringLiteral("客房客人入住历史表 WHERE 姓名 = '赵一一'")), 1);
    }

    // The room board's state changes: a room to another state (cb_10), its check-out allowed
    // for housekeeping (cb_12), and every cleaned, out-of-order or held room back to vacant
    // (cb_1, cb_8, cb_9, asked first). The room clicked and the target chosen stay.
    void roomStates_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("room");  // clicked first
        // Goes to count() as it stands, so it begins with the table and not with SELECT. Example:
        // 103 starts as ToClean, so its condition on 当前状态 = 0 counts 0 before the sweep and 1
        // after cb_1 has succeeded.
        QTest::addColumn<QString>("effect");  // a count that is 1 after the sweep
        QTest::newRow("a room out of order") << "cb_10" << "101" << "客房信息表 WHERE 房间名称 = '101' AND 当前状态 = 4";
        QTest::newRow("check-out allowed") << "cb_12" << "102" << "客房客人入住表 WHERE 房间名称 = '102' AND ystf_flag = '1'";
        QTest::newRow("cleaned rooms back") << "cb_1" << "" << "客房信息表 WHERE 房间名称 = '103' AND 当前状态 = 0";
        QTest::newRow("out-of-order rooms back") << "cb_8" << "" << "客房信息表 WHERE 房间名称 = '201' AND 当前状态 = 0";
        QTest::newRow("held rooms back") << "cb_9" << "" << "客房信息表 WHERE 房间名称 = '104' AND 当前状态 = 0";
    }
    void roomStates()
    {
        using namespace room_state;
        QFETCH(QString, button);
        QFETCH(QString, room);
        QFETCH(QString, effect);
        RegistrationFixture f;
        REQUIRE_DATABASE(f.database);
        tavrinel().dirt = kSettingsSection;
        session::setFrontDesk(QStringLiteral("张三"), QDateTime());
        session::Rights rights;
        // The rights are numbered from 1 and the array is indexed from 0, hence flag - 1: right 10
        // sits at index 9.
        for (int flag : {1, 10, 17})
            rights.flags[flag - 1] = 1;
        session::setRights(rights);
        f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("0"));
        // The three states are spread over three rooms, so each bulk button has one room of its
        // own to bring back: cb_1 takes 103, cb_8 takes 201 and cb_9 takes 104. Room 102 is
        // occupied by 王五, for the button that allows a check-out.
        f.hotel->room(QStringLiteral("103"), {.state = ToClean})
            .room(QStringLiteral("104"), {.state = Held})
            .room(QStringLiteral("201"), {.state = OutOfOrder})
            .guest(QStringLiteral("王五"))
            .stay(QStringLiteral("王五"), QStringLiteral("102"), {.occupy = true});
        QVERIFY(f.hotel->ok());
        QPointer<w_room_info> w = qobject_cast<w_room_info *>(windows::openByName(QString::fromLatin1(names::w_room_info)));
        driver::settle();
        QVERIFY(w);
        // The bulk buttons carry an empty room and work without a click on the board.
        if (!room.isEmpty()) {
            // The board is searched by label because a room's position in it is not fixed; -1
            // remains when the room is not shown, and the test stops there.
            int index = -1;
            for (int i = 0; i < w->lv_1->itemCount(); ++i)
                if (w->lv_1->label(i) == room)
                    index = i;
            QVERIFY(index >= 0);
            // Selecting the item and running the click handler are two separate steps here, since
            // the handler is called directly and not through a mouse event.
            w->lv_1->selectItem(index);
            w->lv_1_clicked(index);
            driver::settle();
        }
        // A target state is needed for cb_10 alone. Its word is taken from the window's own
        // edition, so the choice matches the list in whatever language the window shows.
        if (button == QLatin1String("cb_10"))
            QVERIFY(driver::choose(w->ddlb_1, info_board::stateWord(w->edition().panel, OutOfOrder)));
        const Typed typed(*w, {"sle_1", "sle_2", "ddlb_1"});
        const info_board::PanelTexts &texts = w->edition().panel;
        const auto swept = faults::sweep(
            f.t(),
            [&] {
                f.messages.clear();
                // Queued for each of the buttons, although cb_10 and cb_12 do not ask.
                f.messages.answer(1);  // the bulk buttons' question
                driver::click(*w, button);
                driver::settle();
            },
            [&](const QString &where) {
                return faults_arrival::shownFailure(f.messages, {texts.errorTitle, texts.permitErrorTitle, QStringLiteral("错误")},
                                                    where) &&
                       typed.kept(where);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(f.count(effect), 1);
    }

    // 完成 of the reservation window: one room added to the basket, the booker typed; the
    // reservation written and the basket line gone in one operation.
    void reservationMade()
    {
        using namespace check_in_window;
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The guest is handed over before the window is opened, so that it opens for him.
        handover::handToRegistration(kGuest, kGuestName);
        QPointer<w_trans_reserve> w = qobject_cast<w_trans_reserve *>(windows::openByName(QString::fromLatin1(names::w_trans_reserve)));
        driver::settle();
        QVERIFY(w);
        child<uo_comctl_datetime>(*w, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(QDate(2026, 5, 20), QTime(0, 0)));
        child<uo_comctl_datetime>(*w, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(QDate(2026, 5, 22), QTime(0, 0)));
        retype(*w, "sle_1", QStringLiteral("孙经理"));
        retype(*w, "sle_2", QStringLiteral("13800000000"));
        clickRoom(*w, QStringLiteral("102"));
        driver::click(*w, QStringLiteral("cb_1"));
        // Confirms that the room is in the basket before the sweep; without it the later
        // comparison with 102 would fail for a reason that has nothing to do with the faults.
        QCOMPARE(roomsListed(*w, "dw_2", "room"), QStringList{QStringLiteral("102")});
        const Typed typed(*w, {"st_22", "st_23", "sle_1", "sle_2"});
        const auto swept = faults::sweep(
            f.t(),
            [&] {
                f.messages.clear();
                f.messages.answer(1);
                driver::click(*w, QStringLiteral("cb_5"));
                driver::settle();
            },
            [&](const QString &where) {
                return faults_arrival::shownFailure(f.messages, kFailureTitles, where) && typed.kept(where) &&
                       faults_arrival::holds(roomsListed(*w, "dw_2", "room").join(u','), QStringLiteral("102"), "the basket", where);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QVERIFY(!w);
        // The two counts belong together: the reservation is there once and its basket line is
        // gone. If the operation were not one unit, a fault between the two writes could leave
        // both or neither.
        QCOMPARE(f.count(QStringLiteral("u_kfydb WHERE fjh = '102'")), 1);
        QCOMPARE(f.count(QStringLiteral("入住临时表")), 0);
    }

    // 预定处理: the clicked reservation into a stay (cb_3), all of them (cb_5), both with a
    // deposit and the door cards after the commit, and the clicked reservation cancelled (cb_1).
    void reservationProcessed_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("effect");  // a count that is 1 after the sweep
        // The effects are chosen to tell the buttons apart. Row 1, room 101, is the one clicked:
        // cb_3 must turn 101 into a stay, cb_5 must also reach 201, which was not clicked, and
        // cb_1 must leave 201 reserved.
        QTest::newRow("converted to a stay") << "cb_3" << "客房客人入住表 WHERE 房间名称 = '101'";
        QTest::newRow("all converted") << "cb_5" << "客房客人入住表 WHERE 房间名称 = '201'";
        QTest::newRow("cancelled") << "cb_1" << "u_kfydb WHERE fjh = '201'";
    }
    void reservationProcessed()
    {
        using namespace check_in_window;
        QFETCH(QString, button);
        QFETCH(QString, effect);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(reservationOf(f, QStringLiteral("101"), kNow.date(), kNow.date().addDays(1)) > 0);
        QVERIFY(reservationOf(f, QStringLiteral("201"), kNow.date(), kNow.date().addDays(1)) > 0);
        QPointer<w_trans_restostay> w =
            qobject_cast<w_trans_restostay *>(windows::openByName(QString::fromLatin1(names::w_trans_restostay)));
        driver::settle();
        QVERIFY(w);
        auto *number = child<QLineEdit>(*w, QStringLiteral("sle_bh"));
        number->clear();
        driver::type(number, kGuest);
        QTest::keyClick(number, Qt::Key_Return);
        driver::settle();
        auto *list = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        // Loading the guest's reservations must not bring up a message; one here would mean that
        // the list below is not to be relied on.
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(roomsListed(*w, "dw_1", "fjh"), (QStringList{QStringLiteral("101"), QStringLiteral("201")}));
        Q_EMIT list->clicked(1, QStringLiteral("fjh"));
        driver::settle();
        // The cancellation differs from the two conversions in three ways below: no deposit is
        // typed or compared, the row is clicked again in each try, and no door card is expected.
        const bool cancel = button == QLatin1String("cb_1");
        // A cancellation shows the reservations afresh whatever came of it (the deposit proposed
        // again): each try clicks its row anew and types no deposit.
        if (!cancel)
            retype(*w, "em_3", QStringLiteral("300"));
        const Typed typed(*w, cancel ? QList<const char *>{"st_22", "st_23"} : QList<const char *>{"st_22", "st_23", "em_3"});
        const Outside outside(f.settings, [&] { return f.locks.checkIns.size() + f.responses.opened().size(); });
        const auto swept = faults::sweep(
            f.t(),
            [&] {
                f.messages.clear();
                // The answers are used in the order in which they are queued: 1 goes to the
                // question before the operation and 2 declines the voucher that is offered after
                // it.
                f.messages.answer(1);  // the question
                f.messages.answer(2);  // no voucher
                if (cancel) {
                    Q_EMIT list->clicked(1, QStringLiteral("fjh"));
                    driver::settle();
                }
                driver::click(*w, button);
                driver::settle();
            },
            [&](const QString &where) {
                return faults_arrival::shownFailure(f.messages, kFailureTitles, where) && typed.kept(where) &&
                       faults_arrival::holds(roomsListed(*w, "dw_1", "fjh").join(u','), QStringLiteral("101,201"),
                                             "the reservations listed", where) &&
                       outside.unchanged(where);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(f.count(effect), 1);
        // Converting both reservations still makes one card call for the party, not one for each
        // room, so cb_3 and cb_5 both expect 1.
        QCOMPARE(f.locks.checkIns.size(), cancel ? 0 : 1);
        // Two reservations were seeded and one cancelled, so one row is left; with the effect
        // above, which finds 201, this shows that 101 was the one removed.
        if (cancel)
            QCOMPARE(f.count(QStringLiteral("u_kfydb")), 1);
    }

    // 钟房转日房: the hourly guest loaded from the tree, the new type chosen; the stays repriced
    // by the day in one operation and the guest's cards written after the commit.
    void hourlyToDaily()
    {
        using namespace room_change_test;
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        registerAllWindows();
        RecordingCards cards;
        tavrinel().g_mk = 1;
        f.hotel->setting(2, {.integer = 3})
            .setting(3, {.text200 = QStringLiteral("标准入住")})
            .setting(4, {.text200 = QStringLiteral("钟点入住")})
            .setting(5, {.text200 = QStringLiteral("会员入住")});
        QVERIFY(f.hotel->ok());
        // Turns the seeded stay into one priced by the hour ('0'), which this window is there to
        // convert; the row read after the sweep has '1' in its place.
        QVERIFY(f.commit("UPDATE 客房客人入住表 SET 记价方式 = '0' WHERE 客人编号 = ?", {kGuest}));
        QPointer<w_trans_zfzrf> w = qobject_cast<w_trans_zfzrf *>(windows::openByName(QString::fromLatin1(names::w_trans_zfzrf)));
        driver::detail::deliverPosted();
        QVERIFY(w);
        auto *tree = driver::child<GuestTree>(*w, QStringLiteral("tv_1"));
        QVERIFY(tree->topLevelItemCount() > 0);
        // The double-click raised in the next line carries no item with it, so the current item
        // has to be set first.
        tree->setCurrentItem(tree->topLevelItem(0));
        tree->doubleClicked();
        driver::settle();
        QVERIFY(driver::choose(driver::child<QComboBox>(*w, QStringLiteral("ddlb_1")), QStringLiteral("标准入住")));
        const Typed typed(*w, {"st_22", "ddlb_1"});
        const Outside outside(f.settings, [&] { return cards.calls.size(); });
        const auto swept = faults::sweep(
            f.t(),
            [&] {
                f.messages.clear();
                driver::click(*w, QStringLiteral("cb_1"));
                driver::settle();
            },
            [&](const QString &where) {
                return faults_arrival::shownFailure(f.messages, {hourly_to_daily::kFailedTitle}, where) && typed.kept(where) &&
                       outside.unchanged(where);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        // Read as room, pricing, planned days and price: 101 now priced by the day, for 1 day, at
        // 100.00. Only the price is named in the last list, and it is the column compared with two
        // decimals.
        QCOMPARE(f.rows(QStringLiteral("SELECT 房间名称, 记价方式, 预住天数, 预定价格 FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest},
                        {QStringLiteral("预定价格")}),
                 QStringList{QStringLiteral("101|1|1|100.00")});
        // The list is compared as a whole, so it shows both that the card was written for the
        // right guest and room and that none of the failed runs wrote one.
        QCOMPARE(cards.calls, QStringList{QStringLiteral("guest %1 101").arg(kGuest)});
        driver::closeWorkWindows();
    }

    // The left-luggage register: a new deposit through the entry dialog, its voucher printed
    // after the commit, and a deposit collected (asked first).
    void leftLuggage_data()
    {
        QTest::addColumn<bool>("collect");
        QTest::newRow("stored") << false;
        QTest::newRow("collected") << true;
    }
    void leftLuggage()
    {
        QFETCH(bool, collect);
        check_in_window::Fixture f;
        REQUIRE_DATABASE(f.database);
        RecordingPrinter printer;
        tavrinel().hotel_name = QStringLiteral("东方宾馆");
        qint64 kept = 0;
        // For the collection a deposit is stored directly, outside the sweep, and its number kept:
        // the row is later found by this number and not by its place in the list.
        if (collect) {
            const luggage::Outcome stored = luggage::store(f.t(), {QStringLiteral("赵一"), QStringLiteral("101"), QStringLiteral("行李箱")});
            QVERIFY(stored.done);
            kept = stored.number;
        }
        QPointer<SheetWindow> w = windows::openByName(QString::fromLatin1(names::w_trans_check));
        driver::settle();
        QVERIFY(w);
        auto *list = driver::child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        // A failed collection clears the choice and reads the list again: each try chooses anew.
        const auto choose = [&] {
            // find() gives a row from 1 upwards when the deposit is listed; with anything else no
            // click is sent and the caller gets false. This serves both to choose the row before a
            // try and to check afterwards that the deposit is still there.
            const int row = list->store().find(dw::where(QStringLiteral("寄存编号"), dw::Op::Eq, kept));
            if (row > 0)
                Q_EMIT list->clicked(row, QStringLiteral("寄存者姓名"));
            driver::settle();
            return row > 0;
        };
        // What the entry dialog held after 确认: whether it was closing, and its fields.
        QString dialogAfter;
        const Outside outside(f.settings, [&] { return printer.jobs().size(); });
        const auto swept = faults::sweep(
            f.t(),
            [&] {
                f.messages.clear();
                // Emptied before each try, so that a dialog that did not open fails the comparison
                // and the text of the try before cannot pass for a new one.
                dialogAfter.clear();
                if (collect) {
                    choose();
                    f.messages.answer(1);
                    driver::click(*w, QStringLiteral("cb_4"));
                    return;
                }
                // Set before cb_3 is clicked, since the entry dialog opens within that click. The
                // fields are typed into without clearing them first, because each try gets a new
                // dialog.
                f.responses.on(QString::fromLatin1(names::w_trans_check_add), [&](ResponseWindow &dialog) {
                    driver::type(driver::child<QLineEdit>(dialog, QStringLiteral("sle_1")), QStringLiteral("钱二"));
                    driver::type(driver::child<QLineEdit>(dialog, QStringLiteral("sle_2")), QStringLiteral("102"));
                    driver::type(driver::child<QPlainTextEdit>(dialog, QStringLiteral("mle_1")), QStringLiteral("雨伞"));
                    driver::click(dialog, QStringLiteral("cb_1"));
                    // Read while the handler still has the dialog. After a failed save it must
                    // give "open|钱二|102|雨伞": not closing, with the three entries as they were
                    // typed.
                    dialogAfter = QStringList{dialog.closeRequested() ? QStringLiteral("closing") : QStringLiteral("open"),
                                              driver::child<QLineEdit>(dialog, QStringLiteral("sle_1"))->text(),
                                              driver::child<QLineEdit>(dialog, QStringLiteral("sle_2"))->text(),
                                              driver::child<QPlainTextEdit>(dialog, QStringLiteral("mle_1"))->toPlainText()}
                                      .join(u'|');
                });
                driver::click(*w, QStringLiteral("cb_3"));
            },
            [&](const QString &where) {
                // Each half applies to one data row: collecting requires that the deposit can be
                // chosen again, storing that the dialog kept its entries. A wrong() at the end of
                // a chain is reached when the condition before it is false, and names what was
                // lost.
                return faults_arrival::shownFailure(f.messages, kFailureTitles, where, luggage::kCollectFailed) &&
                       (!collect || choose() || faults_arrival::wrong(where, QStringLiteral("the deposit is no longer listed"))) &&
                       (collect || faults_arrival::holds(dialogAfter, QStringLiteral("open|钱二|102|雨伞"), "the entry dialog", where)) &&
                       outside.unchanged(where);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(f.count(collect ? QStringLiteral("物品寄存表 WHERE 已取回 = 1") : QStringLiteral("物品寄存表 WHERE 寄存物品 = '雨伞'")), 1);
        // A new deposit prints one voucher and a collection none. As the jobs are counted over the
        // whole sweep, this also covers the failed runs.
        QCOMPARE(printer.jobs().size(), collect ? 0 : 1);
    }

    // 结帐 of the consumption entry window on a cash bill of three lines (one item counted in
    // stock): the lines stored under one number and the stock issued in one operation; the
    // receipt only after the commit, the window and its lines kept after a failure.
    void chargeEntry()
    {
        TemporarySettings settings;
        TestDatabase database;
        REQUIRE_DATABASE(database);
        resetGlobals();
        registerAllWindows();
        FakePcClock clock(at(QStringLiteral("2026-05-10 14:30:00")));
        MessageRecorder messages;
        ResponseScript responses;
        Transaction &t = database.sqlca();
        const QString warehouse = QStringLiteral("吧台仓");
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES ('01', '酒吧', '1', ?)"), {warehouse}));
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_xmlb (bh, xmlb) VALUES ('01', '酒水')")));
        // The beer has kcjs '是' and a stock of 5 in the bar's warehouse; the peanuts have '否' and
        // no stock row. The bill therefore holds lines of both kinds, and the stock afterwards
        // shows the effect of the beer alone.
        const auto beer = t.selectOne(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, jg2, jg3, ggsm, xmlb, kcjs) "
                                                     "VALUES ('啤酒', 'pj', '12.50', '11', '10', '瓶', '酒水', '是') RETURNING u_id"));
        QVERIFY(beer);
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_kcb (xfxmid, spmc, ckmc, kc) VALUES (?, '啤酒', ?, 5)"),
                          {beer->integer(QStringLiteral("u_id")), warehouse}));
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, jg2, jg3, ggsm, xmlb, kcjs) "
                                         "VALUES ('花生', 'hs', '5.50', '5', '4.5', '袋', '酒水', '否')")));
        QVERIFY(t.commit());
        charge_entry::Bill bill;
        bill.cashPoint = {QStringLiteral("酒吧"), QStringLiteral("01"), QStringLiteral("1"), warehouse};
        bill.number = QStringLiteral("260510010001");
        QList<charge_entry::Outcome> settled;
        // Adds one item to the bill: its mnemonic is typed, Return finds the item and uo_2 takes
        // it. The key events are sent straight to the field, so they reach it whichever widget has
        // the focus.
        const auto choose = [](ResponseWindow &w, const QString &mnemonic) {
            auto *field = driver::child<QLineEdit>(w, QStringLiteral("sle_1"));
            field->clear();
            driver::type(field, mnemonic);
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(field, &down);
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(field, &up);
            driver::settle();
            driver::click(w, QStringLiteral("uo_2"));
        };
        // The results are carried out of the handler because a QVERIFY inside the lambda would
        // return from the lambda alone and let the test go on; they are asserted once the window
        // has been dealt with.
        faults::Result swept;
        bool closed = false;
        responses.on(QString::fromLatin1(names::w_xflr), [&](ResponseWindow &w) {
            choose(w, QStringLiteral("pj"));
            choose(w, QStringLiteral("pj"));
            choose(w, QStringLiteral("hs"));
            // With other lines than these the handler returns without a sweep. closed then stays
            // false, so the test cannot pass on a bill that was not entered as planned.
            const QString lines = roomsListed(w, "dw_1", "xmmc").join(u',');
            if (lines != QStringLiteral("啤酒,啤酒,花生"))
                return;
            // Counted by window name, so that other response windows opened along the way do not
            // count as receipts.
            const auto receipts = [&] { return responses.opened().count(QString::fromLatin1(names::w_syprint)); };
            const qsizetype before = receipts();
            swept = faults::sweep(
                t,
                [&] {
                    messages.clear();
                    messages.answer(1);  // print the receipt
                    driver::click(w, QStringLiteral("uo_1"));
                },
                [&](const QString &where) {
                    return faults_arrival::shownFailure(messages, kFailureTitles, where) &&
                           faults_arrival::holds(roomsListed(w, "dw_1", "xmmc").join(u','), lines, "the bill's lines", where) &&
                           (!w.closeRequested() || faults_arrival::wrong(where, QStringLiteral("the window closed"))) &&
                           (settled.isEmpty() || faults_arrival::wrong(where, QStringLiteral("the bill was reported settled"))) &&
                           (receipts() == before || faults_arrival::wrong(where, QStringLiteral("a receipt was printed")));
                });
            // Read after the sweep, whose last run is the clean one: the window must ask to close
            // then, while the check above requires that it did not after a failure.
            closed = w.closeRequested();
        });
        windows::open(new w_xflr(bill, [&](const charge_entry::Outcome &outcome) { settled.append(outcome); }));
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QVERIFY(closed);
        QCOMPARE(settled.size(), 1);
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_xfsyb")).toInt(), 3);
        // The beer was entered twice and the stock began at 5, so 5 - 2 = 3. Stock issued by a
        // failed run and not taken back would leave less.
        QCOMPARE(Money::fromVariant(database.scalar(QStringLiteral("SELECT kc FROM u_kcb"))).toShortText(), QStringLiteral("3"));
        QCOMPARE(responses.opened().count(QString::fromLatin1(names::w_syprint)), 1);
    }

    // 保存 of the sundry posting (an item kept in stock) and of the telephone posting (asked
    // first), for the board's room.
    void chargePosting_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("sundry") << QString::fromLatin1(names::w_trans_cf);
        QTest::newRow("telephone") << QString::fromLatin1(names::w_trans_telephone);
    }
    void chargePosting()
    {
        using namespace posting_test;
        QFETCH(QString, window);
        const bool sundry = window == QLatin1String(names::w_trans_cf);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // The sundry row needs an item kept in stock, the warehouse of the 前台杂费 point and a stock
        // row that joins the two. The telephone row goes through the same preparation but makes no
        // use of it.
        QVERIFY(f.run(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, kcjs) VALUES ('可乐', 'KL', '5.00', '是')")));
        QVERIFY(f.run(QStringLiteral("UPDATE u_syd SET ckck = '总仓' WHERE syd = '前台杂费'")));
        QVERIFY(f.run(QStringLiteral("INSERT INTO u_kcb (xfxmid, ckmc, kc) VALUES ((SELECT u_id FROM u_xfxmb WHERE xmmc = '可乐'), '总仓', 5)")));
        // The ledger starts with 10 of telephone charges and 50 of sundries, so that the amounts
        // expected at the end show an addition to what was there and not a replacement.
        f.openRow(kZhao, QStringLiteral("101"), yuan("10"), {}, yuan("50"));
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData(), QStringLiteral("101"));
        QVERIFY(win);
        if (sundry) {
            QVERIFY(driver::choose(control<QComboBox>(win, "ddlb_1"), QStringLiteral("可乐")));
            QVERIFY(retype(win, "sle_sl", QStringLiteral("2")));
            pressEnter(control(win, "sle_sl"));
        } else {
            QVERIFY(retype(win, "em_2", QStringLiteral("20")));
        }
        // The item list and the quantity are compared for the sundry posting alone, as these are
        // the fields it fills beyond the common ones.
        const Typed typed(*win, sundry ? QList<const char *>{"sle_4", "sle_1", "sle_2", "em_1", "em_2", "ddlb_1", "sle_sl"}
                                       : QList<const char *>{"sle_4", "sle_1", "sle_2", "em_1", "em_2"});
        const auto swept = faults::sweep(
            f.t(),
            [&] {
                f.messages.clear();
                f.messages.answer(1);  // the telephone posting's question
                save(win);
            },
            [&](const QString &where) {
                return faults_arrival::shownFailure(f.messages, {QStringLiteral("错误")}, where) && typed.kept(where);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        // Sundry: two of the item at 5.00 on top of 50 make 60. Telephone: the 20 typed on top of
        // 10 makes 30. An amount posted twice would show as 70 or 50.
        QCOMPARE(f.ledger(sundry ? QStringLiteral("杂费") : QStringLiteral("电话费"), kZhao, QStringLiteral("101")),
                 sundry ? yuan("60") : yuan("30"));
        QCOMPARE(f.count(sundry ? QStringLiteral("杂费详单表") : QStringLiteral("u_dhfqd")), 1);
    }

    // 确定 of the extension at the stay's price (two days and a deposit, the voucher asked for)
    // and at a new price (with a deposit); the card is renewed and the voucher opened only after
    // the commit. 客人续住 opens afresh after a failed extension, 异价续房 keeps what was typed.
    void extendStay_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("byTheHour");  // the stay priced by the hour: its fee so far reads the room's rules
        QTest::newRow("same price") << QString::fromLatin1(names::w_trans_continue) << false;
        QTest::newRow("new price") << QString::fromLatin1(names::w_trans_continue_yjf) << false;
        QTest::newRow("new price, by the hour") << QString::fromLatin1(names::w_trans_continue_yjf) << true;
    }
    void extendStay()
    {
        using namespace extension_test;
        QFETCH(QString, window);
        QFETCH(bool, byTheHour);
        const bool newPrice = window == QLatin1String(names::w_trans_continue_yjf);
        // The hourly stay is given a check-in time and a per-hour rule because its fee so far has
        // to be worked out from them. The other two rows differ only in whether the operator has
        // the right to change the price.
        const Setup setup = byTheHour ? Setup{.priceRight = true, .booked = yuan("90"), .planned = 3, .pricing = QStringLiteral("0"),
                                              .checkIn = at(QStringLiteral("2026-05-10 12:00:00")),
                                              .hourlyRule = room_charge::kPerHour}
                                      : Setup{.priceRight = newPrice};
        Fixture f(setup);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        ResponseScript responses;
        RecordingCards cards;
        tavrinel().g_mk = 1;
        driver::closeWorkWindows();
        // The room is picked before the window is opened, so that the window comes up with this
        // stay loaded.
        handover::pickRoom(kRoom);
        QPointer<w_trans_continue> w = qobject_cast<w_trans_continue *>(windows::openByName(window));
        driver::settle();
        QVERIFY(w);
        // Taken before anything is typed, for the window that starts again after a failure; the
        // second snapshot, after the typing, is for the one that keeps its entries.
        const Typed opening(*w, {"em_1", "em_3", "st_1", "st_2", "st_17"});
        if (newPrice)
            check_in_window::retype(*w, "em_5", QStringLiteral("120"));
        check_in_window::retype(*w, "em_1", QStringLiteral("2"));
        check_in_window::retype(*w, "em_3", QStringLiteral("50"));
        const Typed typed(*w, {"em_1", "em_3", "st_1", "st_2", "st_17"});
        const Outside outside(f.settings, [&] { return cards.calls.size() + responses.opened().size(); });
        const auto swept = faults::sweep(
            f.t(),
            [&] {
                f.messages.clear();
                f.messages.answer(1).answer(1);  // the question, then the voucher
                driver::click(*w, QStringLiteral("cb_2"));
                driver::settle();
            },
            [&](const QString &where) {
                const QStringList titles = newPrice ? QStringList{extend_stay::kNewPriceFailedTitle}
                                                    : QStringList{extend_stay::kExtendFailedTitle, extend_stay::kStayChangedTitle};
                return faults_arrival::shownFailure(f.messages, titles, where) &&
                       (newPrice ? typed : opening).kept(where) && outside.unchanged(where);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        // The new-price window stores the 2 days typed: the hourly stay was planned for 3 and ends
        // at 2, not 5. At the same price the 2 typed were lost with the first failure, so the
        // clean run adds the single day that the reopened window proposes.
        QCOMPARE(f.scalar(QStringLiteral("SELECT 预住天数 FROM 客房客人入住表 WHERE 序号 = ?"), {f.stayId}).toInt(),
                 newPrice ? 2 : 4);  // 客人续住 was opened afresh: one day
        QCOMPARE(cards.calls, QStringList{QStringLiteral("renew %1 %2").arg(kGuest, kRoom)});
        QCOMPARE(responses.opened().size(), 1);  // the voucher
        driver::closeWorkWindows();
    }

    // 换房 to a vacant room of the same type: asked, moved, the card changed after the commit.
    void roomChange()
    {
        using namespace room_change_test;
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        registerAllWindows();
        RecordingCards cards;
        tavrinel().g_mk = 1;
        driver::closeWorkWindows();
        handover::pickRoom(QStringLiteral("101"));
        QPointer<w_trans_replace> w = qobject_cast<w_trans_replace *>(windows::openByName(QString::fromLatin1(names::w_trans_replace)));
        driver::detail::deliverPosted();
        QVERIFY(w);
        auto *vacant = driver::child<QListWidget>(*w, QStringLiteral("lb_2"));
        // A line of the list holds more than the room, so the room is taken out of its text before
        // it is compared. If 102 is not offered it is not marked here, and the stay's room at the
        // end would then not be 102.
        for (int i = 0; i < vacant->count(); ++i)
            if (replace_edition::roomOf(vacant->item(i)->text()) == QLatin1String("102"))
                vacant->setCurrentRow(i);
        const QString marked = vacant->currentItem() ? vacant->currentItem()->text() : QString();
        QVERIFY(!marked.isEmpty());
        const Outside outside(f.settings, [&] { return cards.calls.size(); });
        const auto swept = faults::sweep(
            f.t(),
            [&] {
                f.messages.clear();
                f.messages.answer(1);
                driver::click(*w, QStringLiteral("cb_1"));
                driver::settle();
            },
            [&](const QString &where) {
                // Must come first: vacant is a child of the window and is destroyed with it, so
                // reading the list after the window has closed would use a dangling pointer.
                if (!w)
                    return faults_arrival::wrong(where, QStringLiteral("the window closed"));
                const QString still = vacant->currentItem() ? vacant->currentItem()->text() : QString();
                // The text marked in the list is compared whole, so a list that was read again and
                // lost its mark, or moved it to another room, counts as a change.
                return faults_arrival::shownFailure(f.messages, {room_change::kFailedTitle, room_change::kWriteFailedTitle}, where,
                                                    room_change::kFailed) &&
                       faults_arrival::holds(still, marked, "the room marked", where) && outside.unchanged(where);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(f.scalar(QStringLiteral("SELECT 房间名称 FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest}).toString(),
                 QStringLiteral("102"));
        // One call with the old room and then the new one, which shows that the card was changed
        // once, for the move that was committed.
        QCOMPARE(cards.calls, QStringList{QStringLiteral("change %1 101 102").arg(kGuest)});
        driver::closeWorkWindows();
    }
};

QTEST_MAIN(FaultsArrivalTest)
#include "tst_faults_arrival.moc"
