/*
 * Runs one long shift against a single test database: six windows are opened from the frame menu
 * one after another, worked through their controls and closed, and the tables are read back after
 * each. Fixture seeds the hotel and replaces the clocks, message boxes, modal windows and printer
 * with scripted or recording ones; its query helpers turn rows into short strings that can be
 * compared whole. The steps build on each other, so their order matters: the merge gives 赵一 the
 * second room that the wake-up chooser must offer later. The message recorder is cleared between
 * most steps, so that each count covers one window. The last block adds up the journal and the
 * shift's cash over everything done before.
 */
#include "frame_drive.h"
#include "app/all_windows.h"
#include "frontdesk/account_changes/merge.h"
#include "frontdesk/account_changes/names.h"
#include "frontdesk/account_changes/split.h"
#include "frontdesk/check_in_cancel/cancel_form.h"
#include "frontdesk/check_in_cancel/names.h"
#include "frontdesk/check_out_undo/check_out_undo_data.h"
#include "frontdesk/check_out_undo/names.h"
#include "frontdesk/left_luggage/names.h"
#include "frontdesk/wake_up_calls/names.h"
#include "frontdesk/wake_up_calls/wake_up_data.h"
#include "hotel/door_locks.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel/stay_history.h"
#include "hotel/stay_lists.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/settings.h"
#include "platform/windows.h"
#include "recording_printer.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/guest_tree.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

using driver::child;

// A shift at the front desk run from the frame menu: 钱二's account merged into 赵一's, 孙三's
// room 104 split off to the registered 李四, 周五's check-in cancelled with his deposit paid back,
// 吴六's check-out of 106 undone, a wake-up call for 赵一's 101, and a bag left and collected.
// The stays, the accounts, the deposit journal and the shift's cash must agree at the end.
namespace {

using frame_drive::chooseInTree;
using frame_drive::rowOf;

// Both fake clocks stand at this moment for the whole test, so the times seeded relative to it,
// such as 105's check-in one hour earlier, keep the same distance on every run.
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QDateTime kCheckIn = at(QStringLiteral("2026-05-09 10:00:00"));
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const QString kHotel = QStringLiteral("东方宾馆");

const QString kA = QStringLiteral("26-05-09001");  // 赵一, in 101, 500
const QString kB = QStringLiteral("26-05-09002");  // 钱二, in 102, 300
const QString kC = QStringLiteral("26-05-09003");  // 孙三, in 103 and 104, 400
const QString kD = QStringLiteral("26-05-09004");  // 李四, registered only
const QString kE = QStringLiteral("26-05-09005");  // 周五, in 105 (one bed), 300 in cash
const QString kF = QStringLiteral("26-05-09006");  // 吴六, checked out of 106, not settled
const QString kNameA = QStringLiteral("赵一");
const QString kNameD = QStringLiteral("李四");
const QString kNameF = QStringLiteral("吴六");

// Amounts are written as decimal text, so that 150.50 needs no floating-point literal on its way
// into Money.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The member order counts: settings and clocks are in place before the database is made, and
// everything is in place before the constructor body seeds it. Destruction runs the other way
// round.
struct Fixture {
    TemporarySettings settings;
    FakeServerClock server{kNow};
    FakePcClock pc{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;
    // Stays false on either early return in the constructor and otherwise takes the result of the
    // last commit. The test checks it separately from the database being available.
    bool ready = false;

    Fixture()
    {
        // Windows go before the globals are reset, so that none left open still works with the
        // state being cleared.
        driver::closeWorkWindows();
        resetGlobals();
        ApplicationState &g = tavrinel();
        g.dirt = kSettingsSection;
        g.g_mk = 0;
        g.hotel_name = kHotel;
        // The clerk and terminal set here must match the seeded terminal and shift below. The
        // clerk's name is also expected in the cancellation row, and the shift's deposits are
        // looked up by the terminal.
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        session::Rights rights;
        rights.flags[0] = 1;  // cashier
        session::setRights(rights);
        door_locks::setDriver(nullptr);
        if (!database.isReady())
            return;
        // The seed has to balance before any window opens. The deposits are 500 + 300 + 250 + 150
        // + 300 = 1500, the same as periodDeposits of the shift, and the last checks build on
        // that. Rooms and guests come before the stays and deposits that name them. 李四 starts with
        // left = 3, the value that the merge and the cancellation also leave on an emptied
        // account.
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间"), {yuan("200")})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .room(QStringLiteral("103"))
            .room(QStringLiteral("104"))
            .room(QStringLiteral("105"), {.beds = 1})
            .room(QStringLiteral("106"), {.state = room_state::ToClean})
            .terminal(kDesk, {.onDuty = kClerk})
            // The cash deposits below were taken on this shift.
            .shift(kDesk, {.onDuty = kClerk, .periodDeposits = yuan("1500")})
            .guest(kNameA, {.number = kA, .registered = kCheckIn})
            .guest(QStringLiteral("钱二"), {.number = kB, .registered = kCheckIn})
            .guest(QStringLiteral("孙三"), {.number = kC, .registered = kCheckIn})
            .guest(kNameD, {.number = kD, .left = 3, .registered = kCheckIn})
            .guest(QStringLiteral("周五"), {.number = kE, .registered = kCheckIn})
            .guest(kNameF, {.number = kF, .registered = kCheckIn})
            .stay(kA, QStringLiteral("101"), {.checkIn = kCheckIn, .days = 2, .occupy = true})
            .stay(kB, QStringLiteral("102"), {.checkIn = kCheckIn, .days = 2, .occupy = true})
            .stay(kC, QStringLiteral("103"), {.checkIn = kCheckIn, .days = 2, .occupy = true})
            .stay(kC, QStringLiteral("104"), {.checkIn = kCheckIn, .days = 2, .occupy = true})
            .stay(kE, QStringLiteral("105"), {.checkIn = kNow.addSecs(-3600), .occupy = true})
            .deposit(kA, yuan("500"), {.room = QStringLiteral("101"), .when = kCheckIn})
            .deposit(kB, yuan("300"), {.room = QStringLiteral("102"), .when = kCheckIn})
            .deposit(kC, yuan("250"), {.room = QStringLiteral("103"), .when = kCheckIn})
            .deposit(kC, yuan("150"), {.room = QStringLiteral("104"), .when = kCheckIn})
            .deposit(kE, yuan("300"), {.room = QStringLiteral("105"), .when = kNow.addSecs(-3600)})
            .pastStay(kF, QStringLiteral("106"), {.checkOut = kNow.addSecs(-1800), .checkIn = kCheckIn, .days = 1});
        if (!h.ok())
            return;
        // What check-out left of 吴六's stay for an undo.
        stay_history::StayCopy copy;
        // Two planned days here against days = 1 in the history row above: the undo is later
        // expected to give "106|2|400.00|张三", so the test can tell that the stay came back from
        // this copy and not from the history.
        copy.room = QStringLiteral("106");
        copy.bedsUsed = 2;
        copy.checkIn = kCheckIn;
        copy.plannedDays = 2;
        copy.guest = kF;
        copy.name = kNameF;
        copy.bookedPrice = yuan("400");
        copy.checkInClerk = kClerk;
        copy.pricing = QStringLiteral("1");
        CollectingReporter reporter;
        Operation op(t(), QStringLiteral("错误"), &reporter);
        // The commit is tried only if the copy was written, and ready is true only if both
        // succeeded.
        ready = stay_history::writeUndoCopy(op, copy) && op.commit();
    }
    // This body runs before the members are destroyed, so the windows close while the database and
    // the recorders still exist.
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    // The rows of a query as "a|b|c"; columns with a leading '$' are amounts ("12.50").
    QStringList rows(const QString &table, const QStringList &columns, const QString &rest = {},
                     const QVariantList &binds = {})
    {
        // The '$' is taken off for the SQL but stays in columns, where it later selects the amount
        // format. Both lists keep the same order, so one index serves both.
        QStringList names;
        for (const QString &column : columns)
            names << (column.startsWith(QLatin1Char('$')) ? column.mid(1) : column);
        const QList<Row> read =
            t().select(QStringLiteral("SELECT %1 FROM %2 %3").arg(names.join(QStringLiteral(", ")), table, rest), binds);
        // The error is copied before the rollback, so that whatever the rollback leaves in sqlcode
        // cannot hide a failed read. The rollback then ends the transaction that the read may have
        // opened.
        const QString error = t().sqlcode == -1 ? t().sqlerrtext : QString();
        t().rollback();
        // A failed query comes back as one row "<error text>". It therefore differs from a query
        // that found nothing, and the failed comparison prints the database's own message.
        if (!error.isEmpty())
            return {QStringLiteral("<%1>").arg(error)};
        QStringList result;
        for (const Row &row : read) {
            QStringList fields;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                // NULL becomes an empty field, so it looks the same as blank text in the result.
                // Other text is trimmed, so padding does not affect a comparison.
                if (row.isNull(names[i]))
                    fields << QString();
                else if (columns[i].startsWith(QLatin1Char('$')))
                    fields << row.money(names[i]).toPlain();
                else
                    fields << row.text(names[i]).trimmed();
            }
            result << fields.join(QLatin1Char('|'));
        }
        return result;
    }
    // "离开|预付款" of a guest account.
    QString account(const QString &guest)
    {
        // 赵一 after the merge reads "0|800.00". An unknown number gives an empty string, and a
        // second row for the same number would show after a ';' and fail the comparison.
        return rows(QStringLiteral("客人信息表"), {"离开", "$预付款"}, QStringLiteral("WHERE 客人编号 = ?"), {guest}).join(QLatin1Char(';'));
    }
    QStringList roomsOf(const QString &guest)
    {
        return rows(QStringLiteral("客房客人入住表"), {"房间名称"}, QStringLiteral("WHERE 客人编号 = ? ORDER BY 房间名称"), {guest});
    }
    QStringList trace(const QString &note)
    {
        // Sorting by je puts the negative row first, so for a transfer the account that gives is
        // listed before the one that receives: -300.00, then 300.00.
        return rows(QStringLiteral("jd_yjb"), {"krbh", "fjh", "$je"}, QStringLiteral("WHERE sm = ? ORDER BY je"), {note});
    }
    // The time of day of each wake-up call ("hh:mm").
    QStringList callTimes()
    {
        QStringList times;
        // The column is read as a date-time and its date part is dropped, so callers compare only
        // the hour and minute that were typed.
        for (const Row &row : t().select(QStringLiteral("SELECT sj FROM u_krhx ORDER BY u_id")))
            times << row.dateTime(QStringLiteral("sj")).toString(QStringLiteral("hh:mm"));
        t().rollback();
        return times;
    }
    Money sum(const QString &column, const QString &from, const QVariantList &binds = {})
    {
        // SUM over no rows is NULL in SQL; COALESCE turns it into 0, so an account without journal
        // rows can still be compared with a zero balance. The from argument carries the table and,
        // if needed, its WHERE clause.
        return Money::fromVariant(database.scalar(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2").arg(column, from), binds));
    }
    Money shiftDeposits() { return sum(QStringLiteral("qyf"), QStringLiteral("u_zbyb WHERE zdh = ?"), {kDesk}); }
    int state(const QString &room) const
    {
        return database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {room}).toInt();
    }
};

// The work window the frame menu item opened.
QPointer<SheetWindow> openFromMenu(const char *item, const char *window)
{
    // The QPointer turns null when the window is destroyed, which is what the checks after each
    // close button test. They call settle() first so that a deferred deletion can take place.
    return frame_drive::fromMenu(QString::fromUtf8(item), window);
}

void retype(QWidget &w, const char *name, const QString &value)
{
    // The field already holds a proposed value, so it is emptied before typing; otherwise the new
    // text would be added to the old. Leaving the field at the end lets it finish the entry as it
    // does for an operator.
    auto *field = child<nvo_color_editmask>(w, QString::fromLatin1(name));
    field->setFocus();
    field->setText(QString());
    driver::type(field, value);
    driver::leave(field);
}

QString label(QWidget &w, const char *name)
{
    return child<QLabel>(w, QString::fromLatin1(name))->text();
}

// Types into a cell of a list as the operator does: the cell opened, its text replaced.
void typeCell(dw::DataWindow &dw, int row, const QString &column, const QString &text)
{
    QTableView *grid = dw.grid();
    // DataWindow rows and columns count from 1 and the Qt model from 0, so row 1 of the list is
    // model row 0.
    const QModelIndex cell = grid->model()->index(row - 1, dw.store().columnNumber(column) - 1);
    grid->setCurrentIndex(cell);
    driver::settle();
    grid->edit(cell);
    // The view creates its cell editor as a child of the viewport, so it can be found there only
    // after edit(). It is left open with the text typed: the next button click has to take the
    // value over, which the wake-up step relies on.
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    // A failure here returns from this helper only; the calling test is marked as failed but goes
    // on.
    QVERIFY(editor);
    editor->selectAll();
    driver::type(editor, text);
}

} // namespace

class FrontDeskServicesEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }
    // Runs after the test function has returned, also when a check ended it early. By then its
    // Fixture is gone, and events still waiting are processed before the next stage.
    void cleanup() { driver::settle(); }

    void accountChangesAndServicesFromTheMenu()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // Declared after f, so it is destroyed first, while the fixture's database and recorders
        // still exist.
        frame_drive::Frame frame({1, 13, 17});

        // --- 客房并帐: 钱二 onto 赵一 ---
        QPointer<SheetWindow> merge = openFromMenu("m_客房并帐", names::w_kfbz);
        QVERIFY(merge);
        auto *house = child<dw::DataWindow>(*merge, QStringLiteral("dw_2"));
        // The order decides the result: the first guest moved over becomes the main account, so kA
        // must come before kB. The row is looked up again on each pass because a move changes the
        // list.
        for (const QString &guest : {kA, kB}) {
            const int row = rowOf(house, QStringLiteral("客人编号"), guest);
            QVERIFY(row > 0);
            house->setRow(row);
            QVERIFY(driver::click(*merge, QStringLiteral("cb_1")));
        }
        QCOMPARE(child<QLineEdit>(*merge, QStringLiteral("sle_2"))->text(), kA);
        QVERIFY(driver::click(*merge, QStringLiteral("cb_3")));
        QCOMPARE(f.messages.texts(), QStringList{account_merge::kDoneText});
        QVERIFY(driver::click(*merge, QStringLiteral("cb_4")));
        driver::settle();
        QVERIFY(!merge);

        QCOMPARE(f.account(kA), QStringLiteral("0|800.00"));
        QCOMPARE(f.roomsOf(kA), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
        // 钱二's 300 has gone to 赵一 (500 + 300 = 800), and the emptied account is marked 3.
        QCOMPARE(f.account(kB), QStringLiteral("3|0.00"));
        QCOMPARE(f.roomsOf(kB), QStringList());
        // The transfer is two rows that cancel out, both naming room 102. Each account thus still
        // equals the sum of its own journal rows: 300 - 300 = 0 for 钱二.
        QCOMPARE(f.trace(QStringLiteral("客房并帐")), (QStringList{kB + QStringLiteral("|102|-300.00"), kA + QStringLiteral("|102|300.00")}));

        // --- 客房分帐: 孙三's 104 to the registered 李四, with 150.50 of the deposit ---
        f.messages.clear();
        QPointer<SheetWindow> split = openFromMenu("m_客房分帐", names::w_kffz);
        QVERIFY(split);
        QVERIFY(chooseInTree(*split, QStringLiteral("104")));
        QCOMPARE(label(*split, "st_bh"), kC);
        QCOMPARE(label(*split, "st_fh"), QStringLiteral("104"));
        // Only the 150 deposited for room 104 is proposed, not 孙三's whole 400; the 250 taken for
        // 103 is left out.
        QCOMPARE(child<nvo_color_editmask>(*split, QStringLiteral("em_1"))->text(), QStringLiteral("150.00"));
        auto *newGuest = child<QLineEdit>(*split, QStringLiteral("sle_1"));
        newGuest->setFocus();
        driver::type(newGuest, kD);
        // The typed number is looked up when the field is left, so the name label below can be
        // checked only after this.
        driver::leave(newGuest);
        QCOMPARE(label(*split, "st_9"), kNameD);
        // Half a yuan more than proposed shows that the operator's amount is booked and that its
        // fraction survives: 400 - 150.50 = 249.50 stays with 孙三.
        retype(*split, "em_1", QStringLiteral("150.50"));
        QVERIFY(driver::click(*split, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.messages.texts(), QStringList{account_split::kDoneText});
        QVERIFY(driver::click(*split, QStringLiteral("cb_4")));
        driver::settle();
        QVERIFY(!split);

        QCOMPARE(f.roomsOf(kD), QStringList{QStringLiteral("104")});
        QCOMPARE(f.roomsOf(kC), QStringList{QStringLiteral("103")});
        // The split also brings the registered account back into use: 李四's 离开 goes from the seeded
        // 3 to 0.
        QCOMPARE(f.account(kD), QStringLiteral("0|150.50"));
        QCOMPARE(f.account(kC), QStringLiteral("0|249.50"));
        QCOMPARE(f.trace(QStringLiteral("客房分帐")), (QStringList{kC + QStringLiteral("|104|-150.50"), kD + QStringLiteral("|104|150.50")}));
        // Account changes move no cash.
        QCOMPARE(f.shiftDeposits(), yuan("1500"));

        // --- 取消入住: 周五's stay in 105, his 300 paid back in cash ---
        f.messages.clear();
        QPointer<SheetWindow> cancel = openFromMenu("m_取消入住", names::w_trans_qxstay);
        QVERIFY(cancel);
        QVERIFY(chooseInTree(*cancel, QStringLiteral("105")));
        QCOMPARE(child<QLineEdit>(*cancel, QStringLiteral("sle_bh"))->text(), kE);
        auto *stays = child<dw::DataWindow>(*cancel, QStringLiteral("dw_1"));
        QCOMPARE(stays->rowCount(), 1);
        stays->setRow(1);
        auto *reason = child<QPlainTextEdit>(*cancel, QStringLiteral("mle_1"));
        reason->setFocus();
        driver::type(reason, QStringLiteral("行程取消"));
        // The answer is queued before the click because the boxes are raised and closed inside it;
        // the three messages are counted right after it returns.
        f.messages.answer(1);
        QVERIFY(driver::click(*cancel, QStringLiteral("cb_1")));
        QCOMPARE(f.messages.count(), 3);
        // The boxes must come in this order: the question, the refund with the amount taken, then
        // the confirmation.
        QCOMPARE(f.messages.boxes().at(0).text, cancel_form::kQuestion);
        QCOMPARE(f.messages.boxes().at(1).title, cancel_form::kRefundTitle);
        QVERIFY(f.messages.boxes().at(1).text.contains(QStringLiteral("收取押金合计：￥300元")));
        QCOMPARE(f.messages.boxes().at(2).text, cancel_form::kDone);
        QVERIFY(driver::click(*cancel, QStringLiteral("cb_2")));
        driver::settle();
        QVERIFY(!cancel);

        QCOMPARE(f.state(QStringLiteral("105")), int(room_state::Vacant));
        QCOMPARE(f.roomsOf(kE), QStringList());
        QCOMPARE(f.account(kE), QStringLiteral("3|0.00"));
        // The refund is cash, so unlike the merge and the split it lowers the shift's total: 1500
        // - 300 = 1200.
        QCOMPARE(f.shiftDeposits(), yuan("1200"));
        // Read without a WHERE clause on purpose: this must be the only row in the table, which
        // also shows that the merge and the split booked nothing here.
        QCOMPARE(f.rows(QStringLiteral("期内发生明细表"), {"客人编号", "房间名称", "$预付款"}),
                 QStringList{kE + QStringLiteral("|105|-300.00")});
        QCOMPARE(f.trace(QStringLiteral("退返押金")), QStringList{kE + QStringLiteral("|105|-300.00")});
        QCOMPARE(f.rows(QStringLiteral("取消入住表"), {"krbh", "fjh", "reason", "czy"}),
                 QStringList{kE + QStringLiteral("|105|行程取消|") + kClerk});

        // --- 退房恢复: 吴六 back in 106 ---
        f.messages.clear();
        QPointer<SheetWindow> undo = openFromMenu("m_取消退房", names::w_trans_leave2);
        QVERIFY(undo);
        QVERIFY(chooseInTree(*undo, kNameF));
        QCOMPARE(child<dw::DataWindow>(*undo, QStringLiteral("dw_1"))->rowCount(), 1);
        QVERIFY(driver::click(*undo, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.messages.texts(), QStringList{check_out_undo::restoredText(QStringLiteral("106"))});
        QVERIFY(driver::click(*undo, QStringLiteral("cb_2")));
        driver::settle();
        QVERIFY(!undo);

        QCOMPARE(f.rows(QStringLiteral("客房客人入住表"), {"房间名称", "预住天数", "$预定价格", "入住处理服务员"},
                        QStringLiteral("WHERE 客人编号 = ?"), {kF}),
                 QStringList{QStringLiteral("106|2|400.00|") + kClerk});
        // The undo uses up both the saved copy and the history row, so the stay exists once, as a
        // current one.
        QCOMPARE(f.rows(QStringLiteral("客房客人入住表备份"), {"房间名称"}, QStringLiteral("WHERE 客人编号 = ?"), {kF}), QStringList());
        QCOMPARE(f.rows(QStringLiteral("客房客人入住历史表"), {"房间名称"}, QStringLiteral("WHERE 客人编号 = ?"), {kF}), QStringList());
        // Room 106 was seeded as ToClean, so this is a change made by the undo.
        QCOMPARE(f.state(QStringLiteral("106")), int(room_state::Occupied));

        // --- 晨唤留言: a call at 07:30 for 赵一 in 101, chosen in the chooser ---
        f.messages.clear();
        QPointer<SheetWindow> calls = openFromMenu("m_晨唤设置", names::w_krhx);
        QVERIFY(calls);
        auto *callList = child<dw::DataWindow>(*calls, QStringLiteral("dw_1"));
        QCOMPARE(callList->rowCount(), 0);
        QStringList offered;
        // The chooser opens and closes within the click on cb_1 below, so its handler has to be
        // registered first. The rooms it saw are collected in offered and compared afterwards; a
        // QVERIFY that fails in here leaves only the handler.
        f.responses.on(QString::fromLatin1(names::w_xzhx), [&](ResponseWindow &chooser) {
            driver::settle();
            QVERIFY(chooseInTree(chooser, kNameA));
            auto *rooms = child<dw::DataWindow>(chooser, QStringLiteral("dw_1"));
            for (int row = 1; row <= rooms->rowCount(); ++row)
                offered << rooms->store().itemString(row, stay_lists::kRoomColumn).trimmed();
            const int row = rowOf(rooms, stay_lists::kRoomColumn, QStringLiteral("101"));
            QVERIFY(row > 0);
            // Emitting the signal stands in for a mouse click on the cell. It is enough to make
            // the choice: the call list has its row as soon as the button's click returns.
            Q_EMIT rooms->clicked(row, stay_lists::kRoomColumn);
        });
        QVERIFY(driver::click(*calls, QStringLiteral("cb_1")));
        offered.sort();
        // 102 is offered only because the merge at the start moved it to 赵一. The names are sorted
        // first, so the order in the chooser is not part of the check.
        QCOMPARE(offered, (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
        QCOMPARE(callList->rowCount(), 1);
        typeCell(*callList, 1, wake_up::col::time, QStringLiteral("07:30"));
        QVERIFY(driver::click(*calls, QStringLiteral("cb_3")));
        // Saving raises no box, so the stored rows below are the only sign that it worked.
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.rows(QStringLiteral("u_krhx"), {"krbh", "xm", "fjh"}), QStringList{kA + QStringLiteral("|赵一|101")});
        QCOMPARE(f.callTimes(), QStringList{QStringLiteral("07:30")});
        QVERIFY(driver::click(*calls, QStringLiteral("cb_4")));
        driver::settle();
        QVERIFY(!calls);

        // --- 物品寄存: 赵一 leaves a bag with the voucher printed, then collects it ---
        QPointer<SheetWindow> luggage = openFromMenu("m_物品寄存", names::w_trans_check);
        QVERIFY(luggage);
        bool entered = false;
        // The result of the click is kept in entered, so the test can see afterwards that the
        // dialog opened and that its button could be clicked.
        f.responses.on(QString::fromLatin1(names::w_trans_check_add), [&](ResponseWindow &dialog) {
            driver::type(child<QLineEdit>(dialog, QStringLiteral("sle_1")), kNameA);
            driver::type(child<QLineEdit>(dialog, QStringLiteral("sle_2")), QStringLiteral("101"));
            driver::type(child<QPlainTextEdit>(dialog, QStringLiteral("mle_1")), QStringLiteral("黑色行李箱"));
            // The box is expected to be ticked without the operator touching it; the single print
            // job checked below follows from that default.
            QVERIFY(child<QCheckBox>(dialog, QStringLiteral("cbx_1"))->isChecked());
            entered = driver::click(dialog, QStringLiteral("cb_1"));
        });
        QVERIFY(driver::click(*luggage, QStringLiteral("cb_3")));
        driver::settle();
        QVERIFY(entered);
        // The recorder was last cleared before the wake-up step, so this covers both that step and
        // the entry of the bag.
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.rows(QStringLiteral("物品寄存表"), {"寄存者姓名", "房间号", "寄存物品", "已取回"}),
                 QStringList{QStringLiteral("赵一|101|黑色行李箱|0")});
        QCOMPARE(f.printer.jobs().size(), 1);
        QCOMPARE(RecordingPrinter::pdfPageCount(f.printer.jobs().first().pdf), 1);
        auto *kept = child<dw::DataWindow>(*luggage, QStringLiteral("dw_1"));
        QCOMPARE(kept->rowCount(), 1);
        Q_EMIT kept->clicked(1, QStringLiteral("寄存者姓名"));
        // Collecting asks one question and shows no confirmation after it, hence one answer queued
        // and a count of 1.
        f.messages.answer(1);
        QVERIFY(driver::click(*luggage, QStringLiteral("cb_4")));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.rows(QStringLiteral("物品寄存表"), {"已取回"}), QStringList{QStringLiteral("1")});
        // The collected bag leaves the list, but its row stays in the table with 已取回 set to 1.
        QCOMPARE(kept->rowCount(), 0);
        QVERIFY(driver::click(*luggage, QStringLiteral("cb_2")));
        driver::settle();
        QVERIFY(!luggage);

        // --- the books agree: each account is the sum of its journal rows; only the
        //     cancellation moved the shift's cash, and by what it booked ---
        for (const QString &guest : {kA, kB, kC, kD, kE, kF}) {
            // Traced for the accounts in turn: 500 + 300 = 800; 300 - 300 = 0; 250 + 150 - 150.50
            // = 249.50; 150.50; 300 - 300 = 0; and 0 for 吴六, who paid no deposit.
            const Money account =
                Money::fromVariant(f.database.scalar(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {guest}));
            QCOMPARE(account.toPlain(), f.sum(QStringLiteral("je"), QStringLiteral("jd_yjb WHERE krbh = ?"), {guest}).toPlain());
        }
        QCOMPARE(f.shiftDeposits(), yuan("1500") + f.sum(QStringLiteral("预付款"), QStringLiteral("期内发生明细表")));
        // Fixes the amount as well: the check above alone would also hold if no cash had been
        // booked at all, with 1500 = 1500 + 0.
        QCOMPARE(f.sum(QStringLiteral("预付款"), QStringLiteral("期内发生明细表")), yuan("-300"));
        QCOMPARE(f.messages.unanswered().size(), 0);
        // These two must be the only modal windows of the whole run, each opened once and in this
        // order.
        QCOMPARE(f.responses.opened(),
                 (QStringList{QString::fromLatin1(names::w_xzhx), QString::fromLatin1(names::w_trans_check_add)}));
    }
};

// The .moc include that follows has to stay at the end of the file: the Q_OBJECT class is declared
// in a .cpp, so its generated meta-object code is compiled in here.
QTEST_MAIN(FrontDeskServicesEndToEndTest)
#include "tst_front_desk_services_e2e.moc"
