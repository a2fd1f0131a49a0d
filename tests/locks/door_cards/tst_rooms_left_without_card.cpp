/*
 * Works check-in, rate change, extension, room change, check-out and cancellation through their
 * windows over a seeded test database, then compares the card warnings the operator was shown. One
 * data-driven test builds a Fixture per row; the Fixture sets up session, clocks, lock driver,
 * hotel data and main frame, and its methods work one operation each, returning true only when the
 * database shows the result. The recording lock is told which room to refuse before the step under
 * test, and answers to expected questions are queued before the click that raises them.
 */
#include "frame_drive.h"
#include "app/all_windows.h"
#include "frontdesk/boards/m_popupmain.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/check_in_cancel/names.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/room_change/names.h"
#include "hotel/behaviour.h"
#include "hotel/door_locks.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "locks/door_cards/lock_settings.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/settings.h"
#include "recording_door_locks.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <optional>

using driver::child;

// Each front-desk operation with a card step, worked through its window: a room the lock left
// without its card (or whose card it left opening) is named to the operator after the commit,
// and a lock setting that is not a number stops the card step with its message.
namespace {

constexpr int Yes = 1;
constexpr int No = 2;

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const QString kGuest = QStringLiteral("26-05-10001");
const QString kName = QStringLiteral("钱二");
// Both texts are seeded as hotel settings 3 and 4. kHourly is also stored as the guest's type and
// kDaily is picked in the drop-down of toDaily(), so the constants must stay equal to what the
// windows read.
const QString kDaily = QStringLiteral("标准入住");
const QString kHourly = QStringLiteral("钟点入住");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// State for one data row. `ready` stays false when the database or the seeding fails, and then
// frame and board stay empty too, so a test must check `ready` before it calls an operation. The
// driver may point at the member `locks`, which is why the destructor detaches it before the
// members go.
struct Fixture {
    TemporarySettings settings;
    FakeServerClock server{kNow};
    FakePcClock pc{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingDoorLocks locks;
    std::optional<frame_drive::Frame> frame;
    QPointer<w_search_room_info> board;
    bool ready = false;

    // `lockKind` empty: the recording lock; otherwise the card windows with this lx.
    explicit Fixture(const QString &lockKind)
    {
        // Windows and globals outlive a single row, so both are cleared before anything is set;
        // otherwise a row could start with the session of the one before.
        driver::closeWorkWindows();
        resetGlobals();
        ApplicationState &g = tavrinel();
        g.dirt = kSettingsSection;
        g.g_mk = 1;
        g.g_ver = 2;  // the edition with the group check-in
        g.g_v = QStringLiteral("c");
        f_set_file(kSettingsSection, QStringLiteral("mk"), QStringLiteral("1"));
        f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("0"));
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        session::setMenuGrants(0, QStringLiteral("0"));
        session::Rights rights;
        rights.flags[0] = 1;   // cashier
        rights.flags[12] = 1;  // cancelled check-in
        session::setRights(rights);
        registerAllWindows();  // the card windows' driver
        // Comes after registerAllWindows(), so the recording lock replaces the driver installed
        // there. With a lock kind that driver stays, and the kind goes into the lock file: "IC"
        // gives a [MK] section with lx=IC.
        if (lockKind.isEmpty())
            door_locks::setDriver(&locks);
        else
            settings.writeProgramFile(door_cards::kLockIni, QStringLiteral("[MK]\nlx=%1\n").arg(lockKind).toUtf8());
        if (!database.isReady())
            return;
        fixtures::Hotel h(database.sqlca());
        h.setting(2, {.integer = 3})
            .setting(3, {.text200 = kDaily})
            .setting(4, {.text200 = kHourly})
            .setting(5, {.text200 = QStringLiteral("会员入住")})
            .setting(6, {.text200 = QStringLiteral("")})
            .type(QStringLiteral("标准间"), {yuan("200"), yuan("60")})
            .type(QStringLiteral("豪华间"), {yuan("380"), yuan("90")})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("301"), {.type = QStringLiteral("豪华间")})
            .terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk})
            .guest(kName, {.number = kGuest, .left = 3});
        // The chain stops at the first failure, so the commit runs only after the seeding and the
        // update succeeded. The update makes the guest an hourly one, which the hourly check-in
        // and the later change to a daily rate build on.
        ready = h.ok()
                && database.sqlca().execute(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = ? WHERE 客人编号 = ?"),
                                            {kHourly, kGuest})
                && database.sqlca().commit();
        if (!ready)
            return;
        // The frame must exist before the board is opened from its menu; extend(), move() and
        // checkOut() all pop up their window from this board.
        frame.emplace(QList<int>{1, 2, 13, 17});
        board = frame_drive::fromMenu<w_search_room_info>(QStringLiteral("m_客房状态图示"), names::w_search_room_info);
    }
    // The frame goes first, while driver and globals are still in place. The driver is then reset
    // to null before `locks` is destroyed, so no pointer to a dead member is left behind.
    // Resetting an empty frame does nothing, so this also works after an early return from the
    // constructor.
    ~Fixture()
    {
        frame.reset();
        m_popupmain::setPopHandler(nullptr);
        driver::closeWorkWindows();
        door_locks::setDriver(nullptr);
        resetGlobals();
    }

    QPointer<SheetWindow> fromMenu(const char *item, const char *window)
    {
        return frame_drive::fromMenu(QString::fromUtf8(item), window);
    }
    // Binds the guest number to the statement, so the SQL passed in needs exactly one placeholder,
    // and it must stand for 客人编号.
    QVariant scalar(const char *sql) { return database.scalar(QString::fromUtf8(sql), {kGuest}); }

    // 客房入住 (or 团体入住) of the guest handed over by the registration, into 101, by the hour.
    bool checkIn(bool group)
    {
        // The guest is handed over before the window opens, since nothing later in this method
        // names the guest to it.
        handover::handToRegistration(kGuest, kName);
        QPointer<SheetWindow> w = group ? fromMenu("m_团体入住", names::w_trans_stay_tt) : fromMenu("m_客房入住", names::w_trans_stay);
        if (!w || !frame_drive::clickRoom(*w, QStringLiteral("101")) || !driver::click(*w, QStringLiteral("cb_1")))
            return false;
        // Answers are used in the order queued: the group window asks one question more, and its
        // Yes has to stand ahead of the No for the voucher.
        if (group)
            messages.answer(Yes);  // the group's figures are right
        messages.answer(No);  // no voucher
        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();
        // The window must have closed by itself, which turns the QPointer null, and exactly one
        // stay row must exist; a window left open counts as a failed check-in.
        return w.isNull() && scalar("SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ?").toInt() == 1;
    }
    // 钟房转日房 of the guest.
    bool toDaily()
    {
        QPointer<SheetWindow> w = fromMenu("m_钟房转日房", names::w_trans_zfzrf);
        if (!w || !frame_drive::chooseInTree(*w, kName) || !driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_1")), kDaily))
            return false;
        driver::click(*w, QStringLiteral("cb_1"));
        driver::settle();
        // The window may already be gone after cb_1, so the QPointer is tested before the second
        // click.
        if (w)
            driver::click(*w, QStringLiteral("cb_2"));
        driver::settle();
        // Compared after trimming, so padding around the stored value does not matter.
        return scalar("SELECT 记价方式 FROM 客房客人入住表 WHERE 客人编号 = ?").toString().trimmed() == QLatin1String("1");
    }
    // 客人续房 of 101 from the board by two days.
    bool extend()
    {
        QPointer<SheetWindow> w = frame_drive::popUp(*board, QStringLiteral("101"), 8, QStringLiteral("客人续房"), names::w_trans_continue);
        if (!w)
            return false;
        // Each field is focused, emptied, typed into and left, as an operator would do it; without
        // the emptying, the digits would join whatever the field already held.
        for (const auto &[name, value] : {std::pair{"em_1", "2"}, std::pair{"em_3", "0"}}) {
            auto *field = child<nvo_color_editmask>(*w, QString::fromLatin1(name));
            field->setFocus();
            field->setText(QString());
            driver::type(field, QString::fromLatin1(value));
            driver::leave(field);
        }
        messages.answer(Yes).answer(No);  // extend; no voucher
        driver::click(*w, QStringLiteral("cb_2"));
        driver::settle();
        if (w)
            w->close();
        driver::settle();
        // The stay holds one day beforehand, so the two days typed above must give 1 + 2 = 3.
        return scalar("SELECT 预住天数 FROM 客房客人入住表 WHERE 客人编号 = ?").toInt() == 3;
    }
    // 客人换房 from the board: 101 to 301.
    bool move()
    {
        // Registered before the window is opened, so the dialog finds its handler whenever it
        // appears during the move.
        responses.on(QString::fromLatin1(names::w_trans_replace22),
                     [](ResponseWindow &dialog) { driver::click(dialog, QStringLiteral("uo_1")); });
        QPointer<SheetWindow> w = frame_drive::popUp(*board, QStringLiteral("101"), 7, QStringLiteral("客人换房"), names::w_trans_replace);
        if (!w)
            return false;
        auto *vacant = child<QListWidget>(*w, QStringLiteral("lb_2"));
        // Two rooms are seeded and the guest occupies 101, so 301 must be the one vacant room. Any
        // other count means row 0 might not be the intended target.
        if (vacant->count() != 1)
            return false;
        vacant->setCurrentRow(0);
        messages.answer(Yes).answer(Yes);  // move; the room type changes
        driver::click(*w, QStringLiteral("cb_1"));
        driver::settle();
        return scalar("SELECT 房间名称 FROM 客房客人入住表 WHERE 客人编号 = ?").toString() == QLatin1String("301");
    }
    // 退房结帐 of 101 from the board.
    bool checkOut()
    {
        // Written before the window opens, so the value is in place whether it is read on opening
        // or later.
        behaviour::write(QStringLiteral("leavetopay"), QStringLiteral("0"));
        QPointer<SheetWindow> w = frame_drive::popUp(*board, QStringLiteral("101"), 4, QStringLiteral("退房结帐"), names::w_trans_leave);
        if (!w || !driver::click(*w, QStringLiteral("cb_1")))
            return false;
        responses.on(QString::fromLatin1(names::w_trans_leave_box),
                     [](ResponseWindow &dialog) { driver::click(dialog, QStringLiteral("cb_1")); });
        driver::click(*w, QStringLiteral("cb_4"));
        driver::settle();
        // A finished check-out removes the guest's row from the stay table; cancelCheckIn() uses
        // the same test.
        return scalar("SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ?").toInt() == 0;
    }
    // 取消入住 of 101.
    bool cancelCheckIn()
    {
        QPointer<SheetWindow> w = fromMenu("m_取消入住", names::w_trans_qxstay);
        if (!w || !frame_drive::chooseInTree(*w, QStringLiteral("101")))
            return false;
        auto *stays = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        // Exactly one stay is expected for 101. Rows count from 1 here, so setRow(1) makes that
        // single row the current one.
        if (stays->rowCount() != 1)
            return false;
        stays->setRow(1);
        auto *reason = child<QPlainTextEdit>(*w, QStringLiteral("mle_1"));
        reason->setFocus();
        driver::type(reason, QStringLiteral("行程取消"));
        messages.answer(Yes);
        driver::click(*w, QStringLiteral("cb_1"));
        driver::settle();
        return scalar("SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ?").toInt() == 0;
    }
};

// %1 is the room. The first text belongs to a card that was not written, the second to an old card
// that was not cancelled; the test compares them character for character.
const QString kLeftUnwritten = QStringLiteral("【%1】房卡未写成功，请重新写卡!");
const QString kLeftOpening = QStringLiteral("【%1】房卡未销成功，该卡仍能开门，请重新销卡!");

} // namespace

class RoomsLeftWithoutCardTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every data row, failed ones included, when the row's Fixture is
    // already destroyed; events still pending are handled before the next row starts.
    void cleanup() { driver::settle(); }

    // The operation is committed; then the operator hears of the room its card step left, after
    // the lock setting's message when it names no lock kind.
    void roomLeftIsNamedAfterTheCommit_data()
    {
        QTest::addColumn<QString>("lockKind");  // empty: the lock refuses `room`
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("told");
        const QString notALockKind = QStringLiteral("log.ini 的 [MK] 节 lx=IC 不是本系统支持的门锁类型，");
        // Fills the first three columns and returns the row, so that each caller streams the
        // expected messages in as the fourth.
        const auto row = [](const char *name, const QString &kind, const char *operation, const char *room) -> QTestData & {
            return QTest::newRow(name) << kind << QString::fromLatin1(operation) << QString::fromLatin1(room);
        };
        row("check-in", {}, "check-in", "101") << QStringList{kLeftUnwritten.arg(QStringLiteral("101"))};
        row("group check-in", {}, "group check-in", "101") << QStringList{kLeftUnwritten.arg(QStringLiteral("101"))};
        row("hourly to daily", {}, "hourly to daily", "101") << QStringList{kLeftUnwritten.arg(QStringLiteral("101"))};
        row("extension", {}, "extension", "101") << QStringList{kLeftUnwritten.arg(QStringLiteral("101"))};
        // A room change touches two cards, so the refused room decides the warning: refusing 301
        // leaves the new card unwritten, refusing 101 leaves the old card opening.
        row("room change, new card", {}, "room change", "301") << QStringList{kLeftUnwritten.arg(QStringLiteral("301"))};
        row("room change, old card", {}, "room change", "101") << QStringList{kLeftOpening.arg(QStringLiteral("101"))};
        row("check-out", {}, "check-out", "101") << QStringList{kLeftOpening.arg(QStringLiteral("101"))};
        row("cancelled check-in", {}, "cancelled check-in", "101") << QStringList{kLeftOpening.arg(QStringLiteral("101"))};
        // No room is refused here, as the recording lock is not installed. The bad setting alone
        // stops the card step, and 101 in the second message comes from the stay.
        row("lx not a number, check-in", "IC", "check-in", "")
            << QStringList{notALockKind + QStringLiteral("门卡未写。"), kLeftUnwritten.arg(QStringLiteral("101"))};
        row("lx not a number, check-out", "IC", "check-out", "")
            << QStringList{notALockKind + QStringLiteral("门卡未销。"), kLeftOpening.arg(QStringLiteral("101"))};
        row("lx not a number, cancelled check-in", "IC", "cancelled check-in", "")
            << QStringList{notALockKind + QStringLiteral("门卡未销。"), kLeftOpening.arg(QStringLiteral("101"))};
    }
    void roomLeftIsNamedAfterTheCommit()
    {
        QFETCH(QString, lockKind);
        QFETCH(QString, operation);
        QFETCH(QString, room);
        QFETCH(QStringList, told);
        Fixture f(lockKind);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.board);
        const bool group = operation == QLatin1String("group check-in");
        // Only when the check-in itself is under test may its card fail. For the other operations
        // the refusal waits until the guest is in, so that their setup meets no refused room.
        if (group || operation == QLatin1String("check-in"))
            f.locks.refused = QStringList{room};
        QVERIFY(f.checkIn(group));
        // A stay by the day: the hotel has no hourly charges set up.
        if (operation == QLatin1String("extension") || operation == QLatin1String("check-out"))
            QVERIFY(f.toDaily());
        // Both clocks move on together by ten minutes, to 14:40, so server and PC time stay equal.
        f.server.set(kNow.addSecs(600));
        f.pc.set(kNow.addSecs(600));
        // Marks where the setup's messages end. With lx=IC the check-in before a check-out already
        // warns about an unwritten card, and that must not count as a message of the check-out.
        const qsizetype before = f.messages.texts().size();
        f.locks.refused = QStringList{room};

        bool done = true;
        if (operation == QLatin1String("hourly to daily"))
            done = f.toDaily();
        else if (operation == QLatin1String("extension"))
            done = f.extend();
        else if (operation == QLatin1String("room change"))
            done = f.move();
        else if (operation == QLatin1String("check-out"))
            done = f.checkOut();
        else if (operation == QLatin1String("cancelled check-in"))
            done = f.cancelCheckIn();
        QVERIFY2(done, qPrintable(f.messages.texts().join(QLatin1Char('\n'))));

        // For the two check-ins the operation was the setup itself, so all messages count; for the
        // others only those after the mark.
        const QStringList texts = group || operation == QLatin1String("check-in") ? f.messages.texts()
                                                                                   : f.messages.texts().mid(before);
        QStringList shown;
        for (const QString &text : texts) {
            // Keeps card warnings and lock setting messages and drops questions and other notices.
            // The setting message speaks of 门卡, not 房卡, so it is caught by its "lx=".
            if (text.contains(QStringLiteral("房卡未")) || text.contains(QStringLiteral("lx=")))
                shown << text;
        }
        // Comparing the joined text checks number, order and wording at once, and a failure prints
        // the messages in full.
        QCOMPARE(shown.join(QLatin1Char('\n')), told.join(QLatin1Char('\n')));
        // The recording lock must have been called in the rows without a lock kind and left alone
        // in the others, which shows that the intended driver was in use.
        QCOMPARE(f.locks.calls.isEmpty(), !lockKind.isEmpty());
    }
};

QTEST_MAIN(RoomsLeftWithoutCardTest)
#include "tst_rooms_left_without_card.moc"
