/*
 * Drives the program's windows by menu, click and typing, then checks what each step left in the
 * windows and the tables. Fixture logs a clerk in, swaps clocks, message boxes and the card reader
 * for test doubles, and fills a small hotel; the helpers below it turn rows, room lists and the
 * board into string lists that compare in one check. The stages share one database and run in
 * order, since each needs the rows the one before it committed. Answers and dialog handlers are
 * queued before the click that needs them, because the click returns only after the dialogs it
 * opened are done.
 */
#include "frame_drive.h"
#include "app/all_windows.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/guest_finder/w_select_user.h"
#include "frontdesk/reservations/names.h"
#include "frontdesk/reservations/w_trans_reserve.h"
#include "frontdesk/reservations/w_trans_restostay.h"
#include "hotel/booking_overlap.h"
#include "hotel/door_locks.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "locks/door_cards/card_images.h"
#include "locks/door_cards/lock_settings.h"
#include "locks/door_cards/names.h"
#include "locks/door_cards/simulated_locks.h"
#include "locks/door_cards/window_door_locks.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/settings.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/guest_tree.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

using driver::child;

// A guest's reservation from the frame's menu to the stays: the operator reserves two rooms
// for tomorrow and the day after, a walk-in cannot check into one of them on the day, and the
// operator on duty turns both reservations into stays with a deposit of 1000. The stays, the
// rooms, the deposit's journals, the shift's cash, the door cards and the room board must agree.
namespace {

using frame_drive::doubleClickGuest;

// The booking is made the day before arrival. Noon of kArrival comes back later as the time of the
// stays and as the start of the door card.
const QDateTime kToday = at(QStringLiteral("2026-05-10 14:30:00"));
const QDateTime kArrival = at(QStringLiteral("2026-05-11 12:00:00"));
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const QString kGuest = QStringLiteral("26-05-10001");
const QString kGuestName = QStringLiteral("赵一");
const QString kWalkIn = QStringLiteral("26-05-10002");
const QString kRoomA = QStringLiteral("101");
const QString kRoomB = QStringLiteral("102");
const QString kSystemCode = QStringLiteral("A1B2C3");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// Members are built in the order declared and destroyed in reverse, after the destructor's body.
// The database is therefore still there while that body closes the windows.
struct Fixture {
    TemporarySettings settings;
    FakeServerClock server{kToday};
    FakePcClock pc{kToday};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    // A reference to a reader the fixture does not own, so its state can outlast one fixture; that
    // is why it is reset both on the way in and on the way out.
    door_cards::simulated::SimulatedIcCardReader &reader = door_cards::simulated::icCardReader();
    // Stays false if the database is not there, the hotel was not built or the final update
    // failed, so one check in the test covers the whole setup.
    bool ready = false;

    Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
        // The same clerk is logged in here and named on duty in the terminal and shift rows below.
        // The deposit proposal depends on it: a user who is not on duty is shown 0.
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kToday);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kToday);
        f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("0"));
        tavrinel().g_mk = 1;
        door_locks::setDriver(&door_cards::windowDoorLocks());
        door_cards::simulated::resetAll();
        // The test places no other card, so the cards of both rooms are written with this one in
        // the reader.
        reader.placeBlankCard();
        settings.writeProgramFile(door_cards::kLockIni, QStringLiteral("[MK]\nsyscode=%1\n").arg(kSystemCode).toUtf8());
        if (!database.isReady())
            return;
        fixtures::Hotel h(t());
        // At 200 a day, two days make 400 a room and 800 for both. Room 103 is never booked and
        // shows later that only the chosen rooms change state.
        h.type(QStringLiteral("标准间"), {yuan("200")})
            .floor(QStringLiteral("一楼"))
            .room(kRoomA)
            .room(kRoomB)
            .room(QStringLiteral("103"))
            .terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk})
            // Registered only, as the registration window leaves a guest.
            .guest(kGuestName, {.number = kGuest, .left = 3})
            .guest(QStringLiteral("钱二"), {.number = kWalkIn, .left = 3});
        // Priced by the seeded stay type of settings row 3 (价格一).
        ready = h.ok() && run(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = '标准入住'"));
    }
    // Windows go first, while the database, the clocks and the lock driver they may still use are
    // in place.
    ~Fixture()
    {
        driver::closeWorkWindows();
        door_cards::simulated::resetAll();
        door_locks::setDriver(nullptr);
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    // Commits on success, so that the change is not lost to the rollback in rows(). On failure it
    // logs the statement with the error and returns false.
    bool run(const QString &sql, const QVariantList &binds = {})
    {
        if (t().execute(sql, binds) && t().commit())
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        t().rollback();
        return false;
    }

    // The rows of a query as "a|b|c"; columns with a leading '$' are amounts ("12.50"), with a
    // leading '@' times ("yyyy-MM-dd HH:mm").
    QStringList rows(const QString &table, const QStringList &columns, const QString &rest = {})
    {
        // The marker is cut off for the SELECT list only; columns keeps it to choose the format
        // below. "$fj" is read as fj and shown as an amount.
        QStringList names;
        for (const QString &column : columns)
            names << (column.startsWith(QLatin1Char('$')) || column.startsWith(QLatin1Char('@')) ? column.mid(1) : column);
        // The three texts are pasted in as they are, without binding. Passing them in one call to
        // arg() keeps a percent sign with a digit inside one of them from being replaced in turn.
        const QList<Row> read = t().select(QStringLiteral("SELECT %1 FROM %2 %3").arg(names.join(QStringLiteral(", ")), table, rest));
        // The error is copied before the rollback, which uses the same transaction object and
        // could overwrite it.
        const QString error = t().sqlcode == -1 ? t().sqlerrtext : QString();
        t().rollback();
        // A failed query gives one row holding the error text. An empty list would pass the checks
        // below that expect no rows.
        if (!error.isEmpty())
            return {QStringLiteral("<%1>").arg(error)};
        QStringList result;
        for (const Row &row : read) {
            QStringList fields;
            // A null becomes an empty field and not a missing one, so the columns after it keep
            // their places: "101||400.00".
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (row.isNull(names[i]))
                    fields << QString();
                else if (columns[i].startsWith(QLatin1Char('$')))
                    fields << row.money(names[i]).toPlain();
                else if (columns[i].startsWith(QLatin1Char('@')))
                    fields << row.dateTime(names[i]).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
                else
                    fields << row.text(names[i]).trimmed();
            }
            result << fields.join(QLatin1Char('|'));
        }
        return result;
    }
    QString guestWhere(const QString &column, const QString &guest = kGuest) const
    {
        return QStringLiteral("WHERE %1 = '%2'").arg(column, guest);
    }
};

// The pointer is null if the window is not open, and becomes null again when the window is
// deleted. The test relies on this to see that a window has closed.
template <typename W>
QPointer<W> openWindow(const char *name)
{
    return QPointer<W>(windows::find<W>(QString::fromLatin1(name)));
}

// Keeps the order of the list, whose rows count from 1, so a room's index here plus one is its
// row.
QStringList listedRooms(QWidget &w, const char *list)
{
    auto *dw = child<dw::DataWindow>(w, QString::fromLatin1(list));
    QStringList rooms;
    for (int row = 1; row <= dw->rowCount(); ++row)
        rooms << dw->store().itemString(row, QStringLiteral("room"));
    return rooms;
}

// A click on the room's row of a room list.
void clickRoom(QWidget &w, const QString &room, const char *list = "dw_1")
{
    // A room that is not listed has index -1 and so gives row 0, which is no row; the first room
    // has index 0 and gives row 1.
    const int row = int(listedRooms(w, list).indexOf(room)) + 1;
    // A failure leaves only this helper. The test is marked as failed, but the caller runs on to
    // its own next check.
    QVERIFY2(row > 0, qPrintable(room + QStringLiteral(" is not listed")));
    Q_EMIT child<dw::DataWindow>(w, QString::fromLatin1(list))->clicked(row, QStringLiteral("room"));
    driver::settle();
}

// Replaces what an edit mask holds by typing, then leaves it.
void retype(QWidget &w, const char *name, const QString &value)
{
    // The field is emptied first so that the typed text does not join the old. Leaving it matters
    // too: the test reads the amount that follows from the days right after this call.
    auto *field = child<nvo_color_editmask>(w, QString::fromLatin1(name));
    field->setText(QString());
    field->setFocus();
    driver::type(field, value);
    driver::leave(field);
}

QString maskText(QWidget &w, const char *name)
{
    return child<nvo_color_editmask>(w, QString::fromLatin1(name))->text();
}

// The board's state text of each room ("空闲", "入住", ...), as "room state".
QStringList boardStates(const w_search_room_info &board, const QStringList &rooms)
{
    QStringList states;
    // Items of the board count from 0, unlike the rows of a DataWindow. The result follows the
    // board's order, and a room missing there makes the list shorter, so the comparison fails.
    for (int i = 0; i < board.lv_1->itemCount(); ++i) {
        if (rooms.contains(board.lv_1->label(i)))
            states << board.lv_1->label(i) + QLatin1Char(' ') + board.lv_1->text(i, 4);
    }
    return states;
}

} // namespace

class ReservationsEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }
    // Runs after the test function has returned, also after a failed check, so the local Fixture
    // is already gone.
    void cleanup() { driver::settle(); }

    void reservedThenRefusedToOthersThenConverted()
    {
        // Declared first and so destroyed last, after the frame, which needs the session and
        // database set up here.
        Fixture f;
        // Comes before the check of ready, which is false for a missing database too; this keeps
        // the two cases apart.
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);

        // --- 客人预定 from the menu; the guest from the finder; two rooms for two days ---
        frame_drive::Frame frame({1, 17});
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_客人预定")));
        driver::settle();
        QPointer<w_trans_reserve> reserve = openWindow<w_trans_reserve>(names::w_trans_reserve);
        QVERIFY(reserve);
        bool found = false;
        // The handler runs inside the click on cb_7 below. It presses cb_4 whether or not the
        // guest was listed, and a missing guest then shows as found still being false.
        f.responses.on(QString::fromLatin1(names::w_select_user), [&](ResponseWindow &window) {
            auto *list = child<dw::DataWindow>(window, QStringLiteral("dw_1"));
            for (int row = 1; row <= list->rowCount(); ++row) {
                if (list->store().itemString(row, QStringLiteral("no")).trimmed() == kGuest) {
                    found = true;
                    Q_EMIT list->clicked(row, QStringLiteral("name"));
                }
            }
            driver::click(window, QStringLiteral("cb_4"));
        });
        QVERIFY(driver::click(*reserve, QStringLiteral("cb_7")));
        QVERIFY(found);
        QCOMPARE(child<QLabel>(*reserve, QStringLiteral("st_22"))->text(), kGuest);
        QCOMPARE(child<QLabel>(*reserve, QStringLiteral("st_23"))->text(), kGuestName);

        // Both dates count as days of the booking: the 11th to the 12th goes with the 2 typed into
        // em_1, although the dates lie one day apart.
        child<uo_comctl_datetime>(*reserve, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(kArrival.date(), QTime(0, 0)));
        child<uo_comctl_datetime>(*reserve, QStringLiteral("uo_2"))
            ->of_setdatetime(QDateTime(kArrival.date().addDays(1), QTime(0, 0)));
        clickRoom(*reserve, kRoomA);
        QCOMPARE(child<QLabel>(*reserve, QStringLiteral("st_21"))->text(), QStringLiteral("200"));
        retype(*reserve, "em_1", QStringLiteral("2"));
        QCOMPARE(Money::parseOrZero(maskText(*reserve, "em_2")), yuan("400"));
        QVERIFY(driver::click(*reserve, QStringLiteral("cb_1")));
        clickRoom(*reserve, kRoomB);
        // The second room is added without typing the days again; the row 102|2|400.00 expected
        // below shows that they carry over.
        QVERIFY(driver::click(*reserve, QStringLiteral("cb_1")));
        QCOMPARE(f.messages.texts(), QStringList());
        // The stored price is for the whole booking, 2 × 200 = 400, not for one day.
        QCOMPARE(f.rows(QStringLiteral("入住临时表"), {"房间名称", "预住天数", "$预定价格"}, f.guestWhere("krbh") + " ORDER BY 房间名称"),
                 (QStringList{"101|2|400.00", "102|2|400.00"}));

        f.messages.answer(1);  // 完成: the data is right
        QVERIFY(driver::click(*reserve, QStringLiteral("cb_5")));
        driver::settle();
        // The question and the report of success. No message came before them, as checked above,
        // so the count needs no clearing.
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.last().title, QStringLiteral("操作成功"));
        QVERIFY(!reserve);
        QCOMPARE(f.rows(QStringLiteral("u_kfydb"), {"fjh", "krbh", "xm", "ydczy", "@ksrq", "@jcrq", "ts", "$fj"},
                        QStringLiteral("ORDER BY fjh")),
                 (QStringList{"101|" + kGuest + "|赵一|张三|2026-05-11 00:00|2026-05-12 00:00|2|400.00",
                              "102|" + kGuest + "|赵一|张三|2026-05-11 00:00|2026-05-12 00:00|2|400.00"}));
        // Read without a filter on the guest, so a basket row left by anybody would fail here.
        QCOMPARE(f.rows(QStringLiteral("入住临时表"), {"房间名称"}), QStringList());

        // --- the day of arrival: a walk-in cannot check into a reserved room ---
        f.server.set(kArrival);
        f.pc.set(kArrival);
        // Drops the messages of the booking, so that the refusal must be the only text recorded.
        f.messages.clear();
        // The handover comes before the menu item, as the test picks no guest in the check-in
        // window itself.
        handover::handToRegistration(kWalkIn, QStringLiteral("钱二"));
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_客房入住")));
        driver::settle();
        QPointer<SheetWindow> checkIn = openWindow<SheetWindow>(names::w_trans_stay);
        QVERIFY(checkIn);
        clickRoom(*checkIn, kRoomA);
        QVERIFY(driver::click(*checkIn, QStringLiteral("cb_1")));
        QCOMPARE(f.messages.texts(), QStringList{booking_overlap::kReserved});
        // The refusal must leave no trace, neither in the window's list of added rooms nor in the
        // basket table.
        QCOMPARE(listedRooms(*checkIn, "dw_2"), QStringList());
        QCOMPARE(f.rows(QStringLiteral("入住临时表"), {"房间名称"}), QStringList());
        QVERIFY(driver::click(*checkIn, QStringLiteral("cb_6")));
        driver::settle();
        QVERIFY(!checkIn);

        // --- 预定处理: the operator on duty converts both rooms with a deposit of 1000 ---
        QPointer<w_search_room_info> board =
            qobject_cast<w_search_room_info *>(windows::openByName(QString::fromLatin1(names::w_search_room_info)));
        QVERIFY(board);
        driver::settle();
        // A reservation alone does not change the state shown on the board; the rooms read as free
        // until the stays exist.
        QCOMPARE(boardStates(*board, {kRoomA, kRoomB}), (QStringList{"101 空闲", "102 空闲"}));
        // Taken after the board has settled, so that refreshes from its opening are not counted as
        // the one expected at the end.
        const int refreshes = board->refreshCount();

        f.messages.clear();
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_预定处理")));
        driver::settle();
        QPointer<w_trans_restostay> processing = openWindow<w_trans_restostay>(names::w_trans_restostay);
        QVERIFY(processing);
        QVERIFY(doubleClickGuest(*processing, kGuest));
        QCOMPARE(child<QLabel>(*processing, QStringLiteral("st_22"))->text(), kGuest);
        // The proposal is the sum of both reservations, 400 + 400. The mask can show group commas,
        // as in 1,000.50, which are removed before parsing.
        QCOMPARE(Money::parseOrZero(maskText(*processing, "em_3").remove(QLatin1Char(','))), yuan("800"));
        retype(*processing, "em_3", QStringLiteral("1000"));

        // The card window runs its posted card work, as its own event loop would.
        f.responses.on(QString::fromLatin1(names::w_mkxt_kf_adl),
                       [](ResponseWindow &w) { QCoreApplication::sendPostedEvents(&w, QEvent::MetaCall); });
        // Answers are used in the order queued: rooms 101 and 102, then the voucher question in
        // the closing message. The two reports of a written card take none, hence three answers
        // for five messages.
        f.messages.answer(1).answer(1);  // write the card of each room
        f.messages.answer(2);            // no voucher
        QVERIFY(driver::click(*processing, QStringLiteral("cb_5")));
        driver::settle();
        QVERIFY(!processing);

        const QStringList texts = f.messages.texts();
        QCOMPARE(texts.size(), 5);
        QCOMPARE(texts.mid(0, 4), (QStringList{"是否开始写【101】房卡?", "写卡成功!", "是否开始写【102】房卡?", "写卡成功!"}));
        QCOMPARE(f.messages.last().title, QStringLiteral("操作成功"));
        QVERIFY2(texts.last().contains(QStringLiteral("此次订房2套")), qPrintable(texts.last()));
        QVERIFY2(texts.last().contains(QStringLiteral("收取押金合计：￥1000元")), qPrintable(texts.last()));
        QVERIFY2(texts.last().contains(QStringLiteral("预付费总额已达：￥1000元")), qPrintable(texts.last()));
        QCOMPARE(f.messages.unanswered().size(), 0);

        // The rooms let, the stays with the reservations' days and amounts and the deposit shared.
        QCOMPARE(f.rows(QStringLiteral("客房信息表"), {"房间名称", "当前状态"}, QStringLiteral("ORDER BY 房间名称")),
                 (QStringList{"101|1", "102|1", "103|0"}));
        // The deposit of 1000 is split over two rooms of equal price, 500 each, while the price
        // stays at 400 a room. The time is that of the clocks set to arrival.
        QCOMPARE(f.rows(QStringLiteral("客房客人入住表"), {"房间名称", "客人编号", "@入住时间", "预住天数", "$预定价格", "$预付款"},
                        QStringLiteral("ORDER BY 房间名称")),
                 (QStringList{"101|" + kGuest + "|2026-05-11 12:00|2|400.00|500.00",
                              "102|" + kGuest + "|2026-05-11 12:00|2|400.00|500.00"}));
        // Converting removes the reservations, so the same rooms are not held twice.
        QCOMPARE(f.rows(QStringLiteral("u_kfydb"), {"fjh"}, f.guestWhere("krbh")), QStringList());
        QCOMPARE(f.rows(QStringLiteral("客人信息表"), {"离开", "$预付款"}, f.guestWhere("客人编号")),
                 QStringList{"0|1000.00"});

        // The deposit booked once: its journal with both rooms, the movement, the shift's cash.
        QCOMPARE(f.rows(QStringLiteral("jd_yjb"), {"krbh", "fjh", "$je", "sm", "czr"}),
                 QStringList{kGuest + "|101;102|1000.00|入住押金|张三"});
        QCOMPARE(f.rows(QStringLiteral("期内发生明细表"), {"客人编号", "房间名称", "$预付款", "操作人员"}),
                 QStringList{kGuest + "|101;102|1000.00|张三"});
        // The sum is 1000 and not 2000: the cash is booked once for the guest, not once for each
        // room.
        QCOMPARE(f.rows(QStringLiteral("u_zbyb"), {"zdh", "$qyf"}), QStringList{kDesk + "|1000.00"});

        // A card for each room; the reader holds the last, of room 102 for the stay's days.
        QCOMPARE(door_cards::windowDoorLocks().roomsLeft(), QStringList());
        QCOMPARE(f.reader.calls().filter(QStringLiteral("write(")).size(), 2);
        const door_cards::simulated::HeldCard card = f.reader.heldCard();
        QVERIFY(!card.blank);
        QCOMPARE(card.room, QString::fromLatin1(door_cards::roomLockBytes(kRoomB).toHex().toUpper()));
        // Year, month, day, hour and minute in two digits each. The end is the start plus the 2
        // days of the stay, noon on the 13th.
        QCOMPARE(card.start, QStringLiteral("2605111200"));
        QCOMPARE(card.end, QStringLiteral("2605131200"));

        // The open board was refreshed when the window closed and shows both rooms let.
        QVERIFY(board);
        // Compared with greater than, as the exact number of refreshes does not matter.
        QVERIFY(board->refreshCount() > refreshes);
        QCOMPARE(boardStates(*board, {kRoomA, kRoomB}), (QStringList{"101 入住", "102 入住"}));
    }
};

// Starts a full widget application, which the windows need; the tests of the form rules do without
// one.
QTEST_MAIN(ReservationsEndToEndTest)
#include "tst_reservations_e2e.moc"
