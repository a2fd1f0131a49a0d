/*
 * Follows one set of charges through five windows and checks after each step what reached the
 * database: item list, till, query, check-out and settlement. Day supplies fixed clocks, a fresh
 * session, the database and a hotel with one guest in room 301. The steps build on each other, so
 * their order matters: the till picks from the items saved first, and the settlement collects what
 * the till booked. Amounts are compared as whole cents, and the final check runs over the books as
 * a whole.
 */
#include "frame_drive.h"
#include "app/all_windows.h"
#include "charges/business_centre/names.h"
#include "charges/business_centre/w_cashier_query.h"
#include "charges/business_centre/w_swsz.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/w_trans_pay.h"
#include "hotel/behaviour.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "till_drive.h"
#include "window_driver.h"

#include <QPointer>
#include <QTest>

// A day of the business centre as its clerk goes: two service items kept, 赵一's printing and
// copying charged to his room 301 and a walk-in's copies paid in cash, the query listing the
// three and, by his number, his two; he checks out and, at his settlement, the bill collects the
// two with the room; the books balance.
// An amount in whole cents, the same text on every server.
#define CENTS(column) "CAST(ROUND(" column " * 100) AS INTEGER)"

namespace {

const QDateTime kNow = at(QStringLiteral("2026-07-08 10:00:00"));
const QString kClerk = QStringLiteral("商务01");
const QString kDesk = QStringLiteral("前台一号机");
const QString kGuestName = QStringLiteral("赵一");
const QString kPrinting = QStringLiteral("打印");
const QString kCopying = QStringLiteral("复印");

// Members are built in the order written, so the settings and both clocks are in place before the
// database is opened, and they are destroyed in reverse.
struct Day {
    TemporarySettings settings;
    FakeServerClock server{kNow};
    FakePcClock pc{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    // Stays empty when the database is not ready, because the constructor returns early. A test
    // must check the database before it touches this.
    std::optional<fixtures::Hotel> hotel;

    Day()
    {
        // Windows and globals belong to the process, not to Day, so remains of an earlier run are
        // removed before the clerk logs in.
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        behaviour::write(QStringLiteral("leavetopay"), QStringLiteral("1"));
        behaviour::write(QStringLiteral("leavetime"), QStringLiteral("12:00"));
        behaviour::write(QStringLiteral("moreleavetime"), QStringLiteral("18:00"));
        behaviour::write(QStringLiteral("ifstarttime"), QStringLiteral("0"));
        if (!database.isReady())
            return;
        registerAllWindows();
        hotel.emplace(database.sqlca());
        // The calls build on one another: the room needs its type and floor, and the stay needs
        // both guest and room. The check-in on the day before gives the bill a room charge next to
        // the sundries.
        hotel->type(QStringLiteral("标准间"), {Money::fromYuan(200)})
            .floor(QStringLiteral("三楼"))
            .room(QStringLiteral("301"))
            .terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk})
            .guest(kGuestName, {.left = 0})
            .stay(kGuestName, QStringLiteral("301"), {.checkIn = at(QStringLiteral("2026-07-07 15:00:00")), .occupy = true});
    }
    // The body runs before any member is destroyed, so the windows close while the database and
    // the recorders they use still exist. This also holds when a failed check leaves the test
    // early.
    ~Day()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }
    // Gives one text per row, values trimmed and joined with a bar, a null reading as empty. The
    // closing rollback ends the read but would also drop unsaved work on this connection, so call
    // it only when nothing is pending.
    QStringList rows(const QString &sql, const QVariantList &binds = {})
    {
        QStringList all;
        for (const Row &row : t().select(sql, binds)) {
            QStringList values;
            for (int c = 0; c < row.columnCount(); ++c)
                values << row.value(c).toString().trimmed();
            all << values.join(QLatin1Char('|'));
        }
        t().rollback();
        return all;
    }
};

// Reads what a window lists, not what the table holds. Values are the stored ones, so jzfs comes
// out as its code and not as its display text.
QStringList listed(const dw::DataStore &store, const QStringList &columns)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList values;
        for (const QString &column : columns)
            values << store.item(row, column).toString().trimmed();
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class BusinessCentreRoadTest : public QObject {
    Q_OBJECT
private slots:
    void itemsChargesQueryAndSettlement()
    {
        Day d;
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.hotel->ok());
        const QString guest = d.hotel->guestNumber(kGuestName);
        // Declared after d and therefore destroyed before it, while the database is still open.
        frame_drive::Frame frame({1, 16, 17});

        // 基本设置: the two service items.
        QPointer<w_swsz> items = frame_drive::fromMenu<w_swsz>(QStringLiteral("m_基本设置0"), names::w_swsz);
        QVERIFY(items);
        for (const auto &[code, name] : {std::pair{QStringLiteral("01"), kPrinting}, std::pair{QStringLiteral("02"), kCopying}}) {
            QVERIFY(driver::click(items->uo_1));
            // Adding a line makes it the current one, so getRow gives the row to type into.
            const int row = items->dw_1->getRow();
            QVERIFY(frame_drive::typeInCell(items->dw_1, row, QStringLiteral("bh"), code));
            QVERIFY(frame_drive::typeInCell(items->dw_1, row, QStringLiteral("xm"), name));
        }
        QVERIFY(driver::click(items->uo_3));
        QCOMPARE(d.rows(QStringLiteral("SELECT bh, xm FROM u_swsz ORDER BY u_id")), (QStringList{"01|打印", "02|复印"}));
        items->close();
        driver::settle();

        // 收费管理: 10 and 20.50 on 赵一's room account, then 5 in cash for a walk-in.
        QPointer<SheetWindow> till = frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_收费管理"), names::w_swsf);
        QVERIFY(till);
        // The guest and room come first, then the room account, then the lines; all of them are
        // booked by the one save.
        till_drive::pickGuestAndRoom(*till, d.responses, guest, QStringLiteral("301"));
        till_drive::chooseRoomAccount(*till);
        till_drive::addLine(*till, kPrinting, QStringLiteral("10"));
        // The editor of this last amount is still open when save is clicked, so the check for 2050
        // cents below also shows that the save takes in a value not yet left.
        till_drive::addLine(*till, kCopying, QStringLiteral("20.5"));
        till_drive::save(*till);
        driver::settle();
        QCOMPARE(d.messages.texts(), QStringList{QStringLiteral("入账操作成功！")});
        // Cleared so that the count after the cash sale covers that sale alone: booking to a room
        // reports success, a cash sale reports nothing.
        d.messages.clear();
        driver::click(driver::child<QRadioButton>(*till, QStringLiteral("rb_1")));
        till_drive::addLine(*till, kCopying, QStringLiteral("5"));
        till_drive::save(*till);
        driver::settle();
        QCOMPARE(d.messages.count(), 0);
        // The third row has neither guest nor room although 赵一 was picked earlier, so the cash
        // sale did not inherit him. jzfs is 2 for the room account and 1 for cash.
        QCOMPARE(d.rows(QStringLiteral("SELECT COALESCE(krbh, ''), COALESCE(fjmc, ''), xm, " CENTS("je") ", jzfs, syy FROM u_swsf "
                                       "ORDER BY u_id")),
                 (QStringList{guest + "|301|打印|1000|2|" + kClerk, guest + "|301|复印|2050|2|" + kClerk,
                              "||复印|500|1|" + kClerk}));
        QCOMPARE(d.rows(QStringLiteral("SELECT fjh, xmmc, " CENTS("je") " FROM 杂费详单表 WHERE krbh = ? ORDER BY xmmc DESC"), {guest}),
                 (QStringList{"301|打印|1000", "301|复印|2050"}));
        // Both charges add up in one row, 1000 + 2050 = 3050, without the walk-in's 500. The flag
        // 结账 stays 0 until the settlement.
        QCOMPARE(d.rows(QStringLiteral("SELECT " CENTS("杂费") ", 结账 FROM 附加费用表 WHERE 客人编号 = ?"), {guest}), QStringList{"3050|0"});
        till->close();
        driver::settle();

        // 收费查询: the day's three lines, then his two by his number.
        QPointer<w_cashier_query> query = frame_drive::fromMenu<w_cashier_query>(QStringLiteral("m_收费查询"), names::w_swsfcx);
        QVERIFY(query);
        QVERIFY(driver::click(query->runButton));
        const QStringList columns{QStringLiteral("krbh"), QStringLiteral("xm"), QStringLiteral("jzfs")};
        QCOMPARE(listed(query->store(), columns).size(), 3);
        // The field is still empty after the first query, so it needs no clearing.
        driver::type(query->sle_1, guest);
        QVERIFY(driver::click(query->runButton));
        QCOMPARE(listed(query->store(), columns), (QStringList{guest + "|打印|2", guest + "|复印|2"}));
        query->close();
        driver::settle();

        // He checks out of 301 and, by the hand-over, settles: the bill holds the two charges
        // beside the room.
        handover::pickRoom(QStringLiteral("301"), guest, kGuestName);
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_客人退房")));
        driver::settle();
        QPointer<SheetWindow> leave = windows::find<SheetWindow>(QString::fromLatin1(names::w_trans_leave));
        QVERIFY(leave);
        QVERIFY(driver::click(*leave, QStringLiteral("cb_1")));
        // Registered before the click, because the box opens while cb_4 is being handled and has
        // to be answered there.
        d.responses.on(QString::fromLatin1(names::w_trans_leave_box),
                       [](ResponseWindow &box) { driver::click(box, QStringLiteral("cb_1")); });
        QVERIFY(driver::click(*leave, QStringLiteral("cb_4")));
        driver::settle();
        QVERIFY(!leave);
        // No menu item is chosen for this window: finishing the check-out opens it.
        QPointer<w_trans_pay> pay = windows::find<w_trans_pay>(QString::fromLatin1(names::w_trans_pay));
        QVERIFY(pay);
        QCOMPARE(pay->bill().guest(), guest);
        QCOMPARE(pay->bill().sundry().toPlain(), QStringLiteral("30.50"));
        // Kept now, because the window and its bill are gone after payment and the amount paid is
        // compared with it below.
        const Money total = pay->bill().total();
        // The room charge is read from the bill and not fixed here; what is checked is that room
        // and sundries are the whole total.
        QCOMPARE(total, pay->bill().roomCharges() + Money::parseOrZero(QStringLiteral("30.50")));
        d.messages.clear();
        d.messages.answer(2);  // no voucher
        QVERIFY(driver::click(*pay, QStringLiteral("cb_2")));
        driver::settle();
        QVERIFY(!pay);
        // The amount is unchanged and only the flag has moved, from 0 to 1.
        QCOMPARE(d.rows(QStringLiteral("SELECT " CENTS("杂费") ", 结账 FROM 附加费用表 WHERE 客人编号 = ?"), {guest}), QStringList{"3050|1"});
        QCOMPARE(d.rows(QStringLiteral("SELECT 离开, " CENTS("实付款") " FROM 客人信息表 WHERE 客人编号 = ?"), {guest}),
                 QStringList{QStringLiteral("1|%1").arg(total.cents())});

        const auto violations = invariants::check(d.t());
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }
};

QTEST_MAIN(BusinessCentreRoadTest)
#include "tst_business_centre_road.moc"
