/*
 * Plays a guest's stay through the front desk windows, once for each lock kind, with simulated
 * devices in place of the locks. Fixture seeds a small hotel, sets the clocks and queues the
 * operator's answers; a test then opens a window, queues the answers its questions will need, and
 * clicks. After a step that writes a card, the card on the device is compared with the stay as the
 * database now holds it. At the end no card may open a door. The devices, the globals and the open
 * windows are shared by the whole program, so Fixture clears them when it starts and when it ends.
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
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "locks/door_cards/card_images.h"
#include "locks/door_cards/card_window_parm.h"
#include "locks/door_cards/lock_kinds.h"
#include "locks/door_cards/lock_settings.h"
#include "locks/door_cards/names.h"
#include "locks/door_cards/simulated_locks.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/settings.h"
#include "platform/windows.h"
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
using namespace door_cards;

// Qt Test keeps column values in its meta-type system, so LockKind has to be declared there before
// it can be a column or be fetched.
Q_DECLARE_METATYPE(door_cards::LockKind)

// One stay at the front desk for each lock kind, every step through its window as the operator
// works it, with door locks on: the card check-in writes is the card the later steps renew,
// move and cancel, so when the stay ends no card still opens a door.
namespace {

constexpr int Yes = 1;
constexpr int No = 2;

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const QString kGuest = QStringLiteral("26-05-10001");
const QString kName = QStringLiteral("钱二");
const QString kDaily = QStringLiteral("标准入住");
const QString kHourly = QStringLiteral("钟点入住");
const QString kSystemCode = QStringLiteral("A1B2C3");
const QString kSystemPassword = QStringLiteral("B7E2C9");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The windows that get a card handler. A card window left out of this list would open without its
// card work being done by the script.
const char *const kCardWindows[] = {names::w_mkxt_kf_adl, names::w_mkxt_yf_adl, names::w_mkxt_tf_adl,
                                    names::w_mkxt_hf_adl, names::w_mkxt_tf, names::w_mk};

// Everything one test run needs. The members are built before the constructor's body runs, so the
// temporary settings and the set clocks are in place before anything is stored or opened. The
// handlers capture `this`, so a Fixture must stay where it was built.
struct Fixture {
    TemporarySettings settings;
    FakeServerClock server{kNow};
    FakePcClock pc{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    LockKind kind;
    QList<simulated::HeldCard> takenOff;  // encoder cards the operator took off for another room's
    std::optional<frame_drive::Frame> frame;
    QPointer<w_search_room_info> board;
    // Stays false when the database is not available or seeding it failed; the tests check it
    // before they use the frame or the board.
    bool ready = false;

    explicit Fixture(LockKind lockKind) : kind(lockKind)
    {
        // Clears what an earlier row may have left behind, including the calls and cards of the
        // simulated devices.
        driver::closeWorkWindows();
        resetGlobals();
        simulated::resetAll();
        ApplicationState &g = tavrinel();
        g.dirt = kSettingsSection;
        g.g_mk = 1;
        g.g_ver = 2;  // the edition with the group check-in
        g.g_v = QStringLiteral("c");  // the start-up's language on a PC without the setting
        f_set_file(kSettingsSection, QStringLiteral("mk"), QStringLiteral("1"));
        f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("0"));
        // The number behind the LockKind is the value of lx, so a change to the enum's order would
        // change which locks are chosen here. Both codes are written for every kind.
        settings.writeProgramFile(kLockIni, QStringLiteral("[MK]\nlx=%1\nsyscode=%2\nsyspass=%3\n")
                                                .arg(int(kind))
                                                .arg(kSystemCode, kSystemPassword)
                                                .toUtf8());
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        session::setMenuGrants(0, QStringLiteral("0"));
        session::Rights rights;
        rights.flags[0] = 1;   // cashier
        rights.flags[12] = 1;  // cancelled check-in
        session::setRights(rights);
        registerAllWindows();
        // Each card window opened does its card work, the operator laying the encoder card of
        // the room a guest card is written for.
        for (const char *window : kCardWindows) {
            // Registers the handler eight times for each window, as a whole stay may open the same
            // card window more than once.
            for (int opening = 0; opening < 8; ++opening)
                responses.on(QString::fromLatin1(window), [this](ResponseWindow &w) { cardWork(w); });
        }
        if (!database.isReady())
            return;
        fixtures::Hotel h(database.sqlca());
        // Only two rooms exist, and of different types. That leaves 301 as the one vacant room
        // when the guest in 101 moves, and makes the move ask about the change of type.
        h.setting(2, {.integer = 3})
            .setting(3, {.text200 = kDaily})
            .setting(4, {.text200 = kHourly})
            .setting(5, {.text200 = QStringLiteral("会员入住")})
            .setting(6, {.text200 = QStringLiteral("")})  // the seeded 钟点入住, now row 4 (价格二)
            .type(QStringLiteral("标准间"), {yuan("200"), yuan("60")})
            .type(QStringLiteral("豪华间"), {yuan("380"), yuan("90")})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("301"), {.type = QStringLiteral("豪华间")})
            .terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk})
            .guest(kName, {.number = kGuest, .left = 3});
        // The guest is made an hourly one after seeding, so that the check-in starts by the hour
        // and the later change to a daily stay has something to change. Each step runs only if the
        // one before it succeeded.
        ready = h.ok()
                && database.sqlca().execute(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = ? WHERE 客人编号 = ?"),
                                            {kHourly, kGuest})
                && database.sqlca().commit();
        if (!ready)
            return;
        // The cashier's frame (queries 2, cancelled check-in 13, front desk 17); the board from its menu.
        frame.emplace(QList<int>{1, 2, 13, 17});
        board = frame_drive::fromMenu<w_search_room_info>(QStringLiteral("m_客房状态图示"), names::w_search_room_info);
    }
    // Closes the windows while the database, clocks and settings they use still exist, since
    // members are destroyed only after this body. The pop-up handler is cleared because it would
    // outlive the test.
    ~Fixture()
    {
        frame.reset();
        m_popupmain::setPopHandler(nullptr);
        driver::closeWorkWindows();
        simulated::resetAll();
        resetGlobals();
    }

    // Runs when a card window opens. The window's parameters are read first, before any of its
    // queued work can run and replace the message.
    void cardWork(ResponseWindow &w)
    {
        const CardWindowParm parm = fromParmText(message().stringParm);
        simulated::SimulatedCardEncoder &encoder = simulated::cardEncoder();
        // Only the encoder needs a card laid on by hand. If the card there is not the one of the
        // first room to be written, it goes to takenOff, so its validity can still be checked
        // later, and the room's own card takes its place.
        if (kind == LockKind::CardEncoder && !parm.guest.isEmpty() && !parm.rooms.isEmpty()
            && encoder.heldCard().room != parm.rooms.first()) {
            takenOff << encoder.heldCard();
            encoder.placeCard(parm.rooms.first());
        }
        // Delivers the calls queued for this window at once, so its card work runs now; settle
        // then lets whatever follows from it finish.
        QCoreApplication::sendPostedEvents(&w, QEvent::MetaCall);
        driver::settle();
    }

    // The operator's answers to the card questions of a guest card and of a cancel.
    void writes(const QString &room)
    {
        // The encoder's question names no room and comes again after a card, so it is answered yes
        // for the one card and no the second time. The other kinds ask once, with the room in the
        // text.
        if (kind == LockKind::CardEncoder)
            messages.answerTo(QStringLiteral("是否开始写房卡?"), Yes).answerTo(QStringLiteral("是否开始写房卡?"), No);
        else
            messages.answerTo(QStringLiteral("是否开始写【%1】房卡?").arg(room), Yes);
    }
    void cancels(const QString &room) { messages.answerTo(QStringLiteral("是否开始对【%1】销房卡?").arg(room), Yes); }

    void at(const char *time)
    {
        // Both clocks move together, as a card's validity is checked against the server's time
        // while the windows may use either. The `::` is needed because this method hides the free
        // function of the same name.
        server.set(::at(QString::fromLatin1(time)));
        pc.set(::at(QString::fromLatin1(time)));
    }

    // The card on the device of the hotel's lock kind.
    simulated::HeldCard held() const
    {
        // The switch has no default, so a compiler can point out a lock kind that is added later.
        // IcCard leaves it and takes the return below, which gives every path a value.
        switch (kind) {
        case LockKind::LockServer:
            return simulated::lockServer().heldCard();
        case LockKind::CardEncoder:
            return simulated::cardEncoder().heldCard();
        case LockKind::IcCard:
            break;
        }
        return simulated::icCardReader().heldCard();
    }
    QString roomOnCard(const QString &room) const
    {
        // An IC card holds lock bytes and not the room's name: 101 reads as 010001 and 301 as
        // 030001. The other two kinds keep the name.
        return kind == LockKind::IcCard ? QString::fromLatin1(roomLockBytes(room).toHex().toUpper()) : room;
    }
    // Every card of the stay: the one on the device and those taken off it.
    QList<simulated::HeldCard> cards() const { return takenOff + QList<simulated::HeldCard>{held()}; }
    // Whether a card of the stay still opens a door now.
    bool anyCardOpens() const
    {
        // One reading of the clock serves all the cards, those taken off as well as the one on the
        // device.
        const QDateTime now = server.now();
        return std::any_of(takenOff.begin(), takenOff.end(), [&](const simulated::HeldCard &c) { return c.opens(now); })
               || held().opens(now);
    }

    // The guest's stay ends in the room (as stored now).
    QDateTime stayEnds(const QString &room)
    {
        // Reads the stay from the database and not from what the test typed, so the card is
        // compared with what the window really stored.
        const QList<Row> rows = database.sqlca().select(
            QStringLiteral("SELECT 入住时间, 记价方式, 预住天数 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"),
            {kGuest, room});
        // Nothing was changed here; this ends the transaction the select may have opened, so it
        // does not stay open while windows work on the same tables.
        database.sqlca().rollback();
        if (rows.isEmpty())
            return {};
        // The pricing code decides whether 预住天数 counts days or hours, as in stayEnd.
        const Row &row = rows.first();
        return stayEnd(row.dateTime(QStringLiteral("入住时间")), row.text(QStringLiteral("记价方式")),
                       int(row.integer(QStringLiteral("预住天数"))));
    }
    // The card opens `room` now and until an hour before its stay ends.
    QString cardCovers(const QString &room)
    {
        // Returns an empty string when the card fits and otherwise a text for the failure message,
        // so callers test it with isEmpty.
        const simulated::HeldCard card = held();
        const QDateTime end = stayEnds(room);
        if (card.blank || card.room != roomOnCard(room))
            return QStringLiteral("no card of %1 (holds %2)").arg(room, card.blank ? QStringLiteral("none") : card.room);
        // The hour's margin is for the encoder, whose times have no minutes: a stay until 14:30 is
        // written as ending at 14, half an hour early. Looking at 13:30 suits all three kinds.
        if (!card.opens(server.now()) || !card.opens(end.addSecs(-3600)))
            return QStringLiteral("the card of %1 runs %2 to %3, the stay until %4")
                .arg(room, card.validFrom.toString(Qt::ISODate), card.validUntil.toString(Qt::ISODate),
                     end.toString(Qt::ISODate));
        return {};
    }
    // No card step failed or was left unanswered.
    QString cardTrouble() const
    {
        QStringList trouble;
        // A failed card step shows only in a message box, so the boxes are searched for the error
        // title and for the known failure texts.
        for (const msg::Box &box : messages.boxes()) {
            if (box.title == QStringLiteral("错误") || box.text.contains(QStringLiteral("失败"))
                || box.text.contains(QStringLiteral("不能做此操作")) || box.text == QStringLiteral("卡不对,请更换!"))
                trouble << box.title + QLatin1Char(' ') + box.text;
        }
        for (const msg::Box &box : messages.unanswered()) {
            // The card questions in writes and cancels all begin with these words. Other
            // unanswered boxes are not counted, since they are not about cards.
            if (box.text.startsWith(QStringLiteral("是否开始")))
                trouble << QStringLiteral("unanswered ") + box.text;
        }
        return trouble.join(QLatin1Char('\n'));
    }

    QPointer<SheetWindow> fromMenu(const char *item, const char *window)
    {
        // The menu names hold Chinese characters, so the source text has to be read as UTF-8.
        return frame_drive::fromMenu(QString::fromUtf8(item), window);
    }

    // 客房入住 (or 团体入住) of the guest handed over by the registration, into 101 with no deposit.
    bool checkIn(bool group = false)
    {
        // The handover comes before the menu item, because the registration window finds its guest
        // there when it opens.
        handover::handToRegistration(kGuest, kName);
        QPointer<SheetWindow> w = group ? fromMenu("m_团体入住", names::w_trans_stay_tt) : fromMenu("m_客房入住", names::w_trans_stay);
        if (!w || !frame_drive::clickRoom(*w, QStringLiteral("101")) || !driver::click(*w, QStringLiteral("cb_1")))
            return false;
        // All answers are queued before cb_5 is clicked, since the questions come up while that
        // click is being handled. The plain answers are used in order, so the group's yes has to
        // stand before the no to the voucher.
        writes(QStringLiteral("101"));
        if (group)
            messages.answer(Yes);  // the group's figures are right
        messages.answer(No);  // no voucher
        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();
        // The window closes itself after a successful check-in, and the QPointer is null once it
        // is deleted. A window still open therefore means that the check-in did not go through,
        // whatever the click returned.
        return w.isNull();
    }
};

void lockKinds()
{
    QTest::addColumn<LockKind>("kind");
    QTest::newRow("IC-card locks") << LockKind::IcCard;
    QTest::newRow("lock server") << LockKind::LockServer;
    QTest::newRow("card encoder") << LockKind::CardEncoder;
}

void retype(QWidget &w, const char *name, const QString &value)
{
    // The old figure is cleared first so that the typed one is not added to it, and the field is
    // left at the end so that it takes the value over as it would from an operator.
    auto *field = child<nvo_color_editmask>(w, QString::fromLatin1(name));
    field->setFocus();
    field->setText(QString());
    driver::type(field, value);
    driver::leave(field);
}

} // namespace


class OneLockSystemTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every row, when the row's Fixture is already gone, so events still
    // pending do not run into the next one.
    void cleanup() { driver::settle(); }

    // The check-in's card (a single or a group check-in), then 取消入住: the card the check-in
    // wrote is the one cancelled.
    void cancelledCheckInLeavesNoValidCard_data()
    {
        QTest::addColumn<LockKind>("kind");
        QTest::addColumn<bool>("group");
        // std::pair turns the string literals into `const char *`, so the three elements have one
        // type in spite of their different lengths. Three kinds, alone and as a group, make six
        // rows.
        for (const auto &[name, kind] : {std::pair{"IC-card locks", LockKind::IcCard}, std::pair{"lock server", LockKind::LockServer},
                                         std::pair{"card encoder", LockKind::CardEncoder}}) {
            QTest::addRow("%s", name) << kind << false;
            QTest::addRow("%s, group check-in", name) << kind << true;
        }
    }
    void cancelledCheckInLeavesNoValidCard()
    {
        QFETCH(LockKind, kind);
        QFETCH(bool, group);
        // A failed check returns from the test at once, and the Fixture's destructor still cleans
        // up then.
        Fixture f(kind);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);

        QVERIFY2(f.checkIn(group), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
        // Shows that a working card exists before the cancel; otherwise the check for no valid
        // card at the end could pass without one ever being written.
        QVERIFY2(f.cardCovers(QStringLiteral("101")).isEmpty(), qPrintable(f.cardCovers(QStringLiteral("101"))));

        f.at("2026-05-10 14:40:00");
        QPointer<SheetWindow> cancel = f.fromMenu("m_取消入住", names::w_trans_qxstay);
        QVERIFY(cancel);
        QVERIFY(frame_drive::chooseInTree(*cancel, QStringLiteral("101")));
        auto *stays = child<dw::DataWindow>(*cancel, QStringLiteral("dw_1"));
        // The tree's choice of room 101 must list exactly the one stay. Rows of a DataWindow count
        // from 1.
        QCOMPARE(stays->rowCount(), 1);
        stays->setRow(1);
        auto *reason = child<QPlainTextEdit>(*cancel, QStringLiteral("mle_1"));
        reason->setFocus();
        driver::type(reason, QStringLiteral("行程取消"));
        f.cancels(QStringLiteral("101"));
        f.messages.answer(Yes);
        QVERIFY(driver::click(*cancel, QStringLiteral("cb_1")));
        driver::settle();

        // The success message proves that a card was really cancelled, and the next check that the
        // card agrees.
        QVERIFY(f.messages.texts().contains(QStringLiteral("销卡成功!")));
        QVERIFY2(!f.anyCardOpens(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
        QVERIFY2(f.cardTrouble().isEmpty(), qPrintable(f.cardTrouble()));
    }

    // Check-in by the hour, 钟房转日房, 客人续房 by two days, 客人换房 to 301, 退房结帐: each
    // card step renews or cancels the card the one before wrote, and none opens a door at the end.
    void wholeStayLeavesNoValidCard_data() { lockKinds(); }
    void wholeStayLeavesNoValidCard()
    {
        QFETCH(LockKind, kind);
        Fixture f(kind);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.board);

        // --- 客房入住, by the hour ---
        QVERIFY2(f.checkIn(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
        // Code 0 is a stay by the hour. The text is trimmed because the stored code may be padded.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 记价方式 FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest})
                     .toString()
                     .trimmed(),
                 QStringLiteral("0"));
        QVERIFY2(f.cardCovers(QStringLiteral("101")).isEmpty(), qPrintable(f.cardCovers(QStringLiteral("101"))));

        // --- 钟房转日房 ---
        f.at("2026-05-10 15:00:00");
        QPointer<SheetWindow> daily = f.fromMenu("m_钟房转日房", names::w_trans_zfzrf);
        QVERIFY(daily);
        QVERIFY(frame_drive::chooseInTree(*daily, kName));
        QVERIFY(driver::choose(child<QComboBox>(*daily, QStringLiteral("ddlb_1")), kDaily));
        // The change to a daily stay moves the end of the stay, so the card for 101 is written
        // again.
        f.writes(QStringLiteral("101"));
        QVERIFY(driver::click(*daily, QStringLiteral("cb_1")));
        driver::settle();
        QVERIFY(driver::click(*daily, QStringLiteral("cb_2")));
        driver::settle();
        // From here the pricing code is 1, so stayEnds counts days and cardCovers asks for a
        // correspondingly later end.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 记价方式 FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest})
                     .toString()
                     .trimmed(),
                 QStringLiteral("1"));
        QVERIFY2(f.cardCovers(QStringLiteral("101")).isEmpty(), qPrintable(f.cardCovers(QStringLiteral("101"))));

        // --- 客人续房 from the board: two days more ---
        f.at("2026-05-10 15:10:00");
        QPointer<SheetWindow> extend =
            frame_drive::popUp(*f.board, QStringLiteral("101"), 8, QStringLiteral("客人续房"), names::w_trans_continue);
        QVERIFY(extend);
        retype(*extend, "em_1", QStringLiteral("2"));
        retype(*extend, "em_3", QStringLiteral("0"));
        f.writes(QStringLiteral("101"));
        f.messages.answer(Yes).answer(No);  // extend; no voucher
        QVERIFY(driver::click(*extend, QStringLiteral("cb_2")));
        driver::settle();
        // The two days typed here come on top of the one day the stay already had.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 预住天数 FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 3);
        QVERIFY2(f.cardCovers(QStringLiteral("101")).isEmpty(), qPrintable(f.cardCovers(QStringLiteral("101"))));
        // This window stays open after its work, unlike those of the check-in and the move, so it
        // is closed by hand before the next step.
        QVERIFY(extend);
        extend->close();
        driver::settle();

        // --- 客人换房 from the board: 101 to 301 ---
        f.at("2026-05-10 15:20:00");
        // Registered before the move because the dialog opens during the click on cb_1. A QVERIFY
        // that fails in a lambda leaves only the lambda: the test counts as failed but runs on.
        f.responses.on(QString::fromLatin1(names::w_trans_replace22),
                       [](ResponseWindow &dialog) { QVERIFY(driver::click(dialog, QStringLiteral("uo_1"))); });
        QPointer<SheetWindow> move =
            frame_drive::popUp(*f.board, QStringLiteral("101"), 7, QStringLiteral("客人换房"), names::w_trans_replace);
        QVERIFY(move);
        auto *vacant = child<QListWidget>(*move, QStringLiteral("lb_2"));
        QCOMPARE(vacant->count(), 1);
        vacant->setCurrentRow(0);
        // A move does two card steps: the card of 101 is cancelled and one for 301 is written, and
        // each question names its own room.
        f.cancels(QStringLiteral("101"));
        f.writes(QStringLiteral("301"));
        f.messages.answer(Yes).answer(Yes);  // move; the room type changes
        QVERIFY(driver::click(*move, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 房间名称 FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest}).toString(),
                 QStringLiteral("301"));
        // With the IC-card reader and the lock server, 301 on the device also shows that the old
        // card was overwritten. Only the encoder kind puts cards in takenOff, so the loop below
        // has work for that kind alone.
        QVERIFY2(f.cardCovers(QStringLiteral("301")).isEmpty(), qPrintable(f.cardCovers(QStringLiteral("301"))));
        // The card of 101 opens no door any more.
        for (const simulated::HeldCard &card : f.takenOff)
            QVERIFY(!card.opens(f.server.now()));
        QVERIFY(!move);

        // --- 退房结帐 from the board ---
        f.at("2026-05-10 16:00:00");
        // Set before the window opens, so that it is in force for the whole of the check-out.
        behaviour::write(QStringLiteral("leavetopay"), QStringLiteral("0"));
        QPointer<SheetWindow> leave =
            frame_drive::popUp(*f.board, QStringLiteral("301"), 4, QStringLiteral("退房结帐"), names::w_trans_leave);
        QVERIFY(leave);
        QVERIFY(driver::click(*leave, QStringLiteral("cb_1")));
        f.responses.on(QString::fromLatin1(names::w_trans_leave_box),
                       [](ResponseWindow &dialog) { QVERIFY(driver::click(dialog, QStringLiteral("cb_1"))); });
        // Queued before cb_4, whose click runs the check-out with its dialog and the cancelling of
        // the card.
        f.cancels(QStringLiteral("301"));
        QVERIFY(driver::click(*leave, QStringLiteral("cb_4")));
        driver::settle();
        // The check-out removes the guest's row from the table of current stays.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 0);

        QVERIFY2(!f.anyCardOpens(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
        QVERIFY2(f.cardTrouble().isEmpty(), qPrintable(f.cardTrouble()));
        // Every card step went to the device of the hotel's lock kind.
        for (const auto &[other, device] : {std::pair{LockKind::IcCard, &simulated::icCardReader().calls()},
                                             std::pair{LockKind::LockServer, &simulated::lockServer().calls()},
                                             std::pair{LockKind::CardEncoder, &simulated::cardEncoder().calls()}}) {
            if (other != kind)
                QVERIFY2(device->isEmpty(), qPrintable(device->join(QLatin1Char(' '))));
        }
    }
};

// These tests open real widgets, so they need the full QTEST_MAIN and not the variant without a
// GUI.
QTEST_MAIN(OneLockSystemTest)
#include "tst_one_lock_system_e2e.moc"
