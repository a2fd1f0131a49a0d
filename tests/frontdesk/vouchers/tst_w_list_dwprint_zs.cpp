/*
 * Builds a guest's stay history, charges and sundry lines in a test database, opens the itemised
 * bill window on them and compares the bills line by line. Fixture::twoRooms writes the standard
 * case, and bill101() and bill202() hold the lines expected from it, so these three must be
 * changed together. Fixture::open runs a test's checks while the window is open; linesOf turns a
 * bill into plain strings for the comparison. The last test goes the other way in: it runs a
 * settlement and looks at which window that opens. Session rights and globals must be set after
 * the Fixture is built, because its constructor resets them.
 */
#include "app/all_windows.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/voucher_layouts.h"
#include "frontdesk/vouchers/w_list_dwprint_zs.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "recording_printer.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The itemised bill window on a database: a bill per room of the settled guest, built from the
// stay history, the charge rows and the sundry lines; every print path prints every room; the
// room fee typed to print needs the room-price right and is never stored; the settlement opens
// the bill or the voucher as g_print says.
using vouchers::Language;
namespace l = vouchers::layouts;

namespace {

const QDateTime kNow = at(QStringLiteral("2026-05-10 12:00:00"));
const QString kHotel = QStringLiteral("山水宾馆");
const QString kClerk = QStringLiteral("王五");
const QString kGuest = QStringLiteral("26-05-05001");
const QString kName = QStringLiteral("赵一");

// Amounts are given as decimal text, so that values such as 12.34 are exact and the sums can be
// compared for equality.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// A settled stay row: room, check-in, days, charge, deposit; a '换房' row names the next room.
struct History {
    // The fields are filled by position in the tests, so their order must not change without
    // changing the calls.
    QString room;
    QString checkIn;
    // Also fixes the check-out time, which is worked out as check-in plus this many days.
    double days = 1;
    const char *due = "0";
    // Null is stored as SQL NULL, which is different from "0": a stay with a deposit of "0" has a
    // 0 in the bill's deposit column.
    const char *deposit = nullptr;
    QString movedTo{};  // hffj of a row closed by a room change
    // With 0 the stay is still open and must not lead to a bill.
    int settled = 1;
};

// Members are built before the constructor body runs, so clock, database and printer are in place
// for the login and the seeding. The destructor body runs before they are destroyed, so windows
// are closed while the database still exists.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;

    Fixture()
    {
        // Windows are closed before the globals are reset, here and in the destructor, so that a
        // window left open does not outlive the session it was working with.
        driver::closeWorkWindows();
        resetGlobals();
        tavrinel().hotel_name = kHotel;
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        // Grants the room-price right by default. A test about its absence sets the grants again
        // after building the Fixture.
        session::setMenuGrants(1, "0");
        if (!database.isReady())
            return;
        registerAllWindows();
        // 101 and 102 are used as plain stays; 201 and 202 are there for a room change.
        fixtures::Hotel(t())
            .type(QStringLiteral("标准间"), {Money::fromYuan(200)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .room(QStringLiteral("201"))
            .room(QStringLiteral("202"))
            .guest(kName, {.number = kGuest, .left = 1, .idType = QStringLiteral("身份证"),
                           .idNumber = QStringLiteral("530102199001011234")});
        // The clerk who handled the departure is expected in the bill's t_3, and the birthplace in
        // its guest block.
        exec(QStringLiteral("UPDATE 客人信息表 SET 籍贯 = '云南昆明', 离开处理服务员 = ? WHERE 客人编号 = ?"), {kClerk, kGuest});
        // The telephone number is stored with a space on both sides on purpose. The text expected
        // in t_8 has none, so the window must trim it.
        exec(QStringLiteral("UPDATE 酒店信息表 SET 电话号码 = ' 0871-1234567 ', 传真号码 = '0871-7654321', 详细地址 = '春城路8号',"
                            " 邮政编码 = '650000'"));
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    // QFAIL returns from this helper only: the test is marked as failed, but its body goes on with
    // the next statement. It also means that the helper has to return void.
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }
    // Reads one value straight from the database, to check what is stored independently of what a
    // window shows.
    Money amount(const QString &sql, const QVariantList &binds = {}) const
    {
        return Money::fromVariant(database.scalar(sql, binds));
    }

    void history(const History &h)
    {
        // The check-out time is derived from the check-in, at 86400 seconds a day: 2 days from
        // 05-05 14:00 ends on 05-07 14:00, which is when the next stay of room 101 begins in
        // twoRooms.
        const QDateTime in = at(h.checkIn);
        // A non-empty movedTo sets two columns together, czflag to the room-change mark and hffj
        // to the next room. Without it czflag is an empty string and hffj is NULL. Both must
        // agree, or the row would be neither a move nor an ordinary stay.
        exec(QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 规格名称, 入住时间, 退房时间, 实住天数, 客人编号, 姓名, 应付价格, 已结账,"
                            " 预付款, 记价方式, czflag, hffj) VALUES (?, '标准间', ?, ?, ?, ?, ?, ?, ?, ?, '1', ?, ?)"),
             {h.room, in, in.addSecs(qint64(h.days * 86400)), h.days, kGuest, kName, yuan(h.due).toSql(), h.settled,
              h.deposit ? QVariant(yuan(h.deposit).toSql()) : QVariant(),
              h.movedTo.isEmpty() ? QString() : QStringLiteral("换房"), h.movedTo.isEmpty() ? QVariant() : QVariant(h.movedTo)});
    }
    // 附加费用表: telephone, dining, settled, then yjdhf, yjcyf, yjzf.
    void charges(const QString &room, const char *telephone, const char *dining, int settled, const char *interimTelephone = "0",
                 const char *interimDining = "0", const char *interimSundry = "0")
    {
        // 杂费 is written as 0 here; the sundry amounts on the bill come from the separate lines
        // that sundry() adds. The interim amounts are stored as positive numbers and appear on the
        // bill as deductions.
        exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf)"
                            " VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?)"),
             {room, kGuest, yuan(telephone).toSql(), yuan(dining).toSql(), settled, yuan(interimTelephone).toSql(),
              yuan(interimDining).toSql(), yuan(interimSundry).toSql()});
    }
    void sundry(const QString &room, const char *item, const char *amount, const QString &when, const QVariant &unitPrice = {})
    {
        // Without a unit price an invalid QVariant is bound, which stores NULL; the bill then
        // shows 0 as the unit price, as in the laundry line of bill101().
        exec(QStringLiteral("INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je, syy, rq, dj) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {kGuest, kName, room, QString::fromUtf8(item), yuan(amount).toSql(), kClerk, at(when), unitPrice});
    }

    // The guest of most tests: room 101 (extended at another price, interim payments, a sundry
    // line) and room 202, reached from 201 by a room change.
    void twoRooms()
    {
        // Two stays that follow each other in the same room at different prices, 360 / 2 = 180 and
        // 150 / 1 = 150 a day. They must stay two lines on one bill.
        history({QStringLiteral("101"), QStringLiteral("2026-05-05 14:00:00"), 2, "360", "500"});
        history({QStringLiteral("101"), QStringLiteral("2026-05-07 14:00:00"), 1, "150", "0"});
        // Ends on 05-08 10:00, exactly when the stay in 202 begins. The deposit of 300 was paid on
        // this row, so the bill of 202 has to take it from here.
        history({QStringLiteral("201"), QStringLiteral("2026-05-06 10:00:00"), 2, "400", "300", QStringLiteral("202")});
        history({QStringLiteral("202"), QStringLiteral("2026-05-08 10:00:00"), 2, "500", "0"});
        charges(QStringLiteral("101"), "12.34", "35.5", 1, "10", "20", "5");
        charges(QStringLiteral("101"), "99", "99", 0);  // still open: not on the bill
        // Written in reverse order of time: the laundry on 05-06 comes before the water of 05-05.
        // The expected bill has them by date, so insertion order cannot pass by chance.
        sundry(QStringLiteral("101"), "洗衣", "15", QStringLiteral("2026-05-06 09:00:00"));
        sundry(QStringLiteral("101"), "矿泉水", "6", QStringLiteral("2026-05-05 20:00:00"), QStringLiteral("3"));
        // bill202() expects no line for this one.
        sundry(QStringLiteral("201"), "报纸", "2", QStringLiteral("2026-05-06 12:00:00"));  // under the room left
    }

    // Opens the window by name and runs `look` while it is open. False when it did not open.
    bool open(const char *window, const char *dwid, const std::function<void(w_list_dwprint_zs &)> &look)
    {
        // Becomes true only after the window has proved to be a w_list_dwprint_zs. A failed cast
        // ends just the callback, so the function then returns false and the caller's QVERIFY
        // reports it.
        bool looked = false;
        // Registered before the window is opened, since it must already be waiting when the window
        // appears. Its references to locals stay valid because it runs during the open call below.
        responses.on(QString::fromLatin1(window), [&](ResponseWindow &w) {
            auto *bill = dynamic_cast<w_list_dwprint_zs *>(&w);
            QVERIFY(bill);
            looked = true;
            look(*bill);
        });
        str_print_bill_parm parm;
        parm.userid = kGuest;
        parm.nameid = kName;
        parm.dwid = QString::fromLatin1(dwid);
        bool opened = false;
        windows::openByNameWithParm(QString::fromLatin1(window), QVariant::fromValue(parm), &opened);
        return opened && looked;
    }

    QStringList printedDocuments() const
    {
        // Keeps the order of printing, so a comparison checks the sequence of rooms as well as the
        // number of jobs.
        QStringList names;
        for (const RecordingPrinter::Job &job : printer.jobs())
            names << job.job.documentName;
        return names;
    }
};

// A bill's lines as "item|unit price|amount|deposit".
QStringList linesOf(const dw::DataStore &bill)
{
    // Rows are counted from 1. A NULL deposit becomes an empty last part and a stored 0 becomes
    // "0", so "电话费||12.34|" has no deposit while "101房费|150|150|0" has one of nothing. The two
    // must not be mixed up in the expected lines.
    QStringList lines;
    for (int row = 1; row <= bill.rowCount(); ++row) {
        const QVariant deposit = bill.item(row, QStringLiteral("dje"));
        lines << QStringList{bill.itemString(row, QStringLiteral("xfxm")), bill.itemString(row, QStringLiteral("xfdh")),
                             bill.itemMoney(row, QStringLiteral("jje")).toShortText(),
                             deposit.isNull() ? QString() : bill.itemMoney(row, QStringLiteral("dje")).toShortText()}
                     .join(QLatin1Char('|'));
    }
    return lines;
}

// Evaluates a computed field of the layout by name; the tests use it for the total and for the
// balance against the deposits.
Money computed(const dw::DataStore &bill, const char *name)
{
    return bill.evaluate(QString::fromLatin1(name)).value<Money>();
}

// The expected bill of room 101: the stay lines, then the settled charges, the interim deductions
// as negative amounts, the sundry lines by date and their deduction last. A fee replaces the
// amount of both stay lines but leaves the unit prices, 180 and 150, as they were. The still-open
// charges of 99 must not appear.
QStringList bill101(const char *fee = nullptr)
{
    return {QStringLiteral("101房费|180|%1|500").arg(fee ? fee : "360"),
            QStringLiteral("101房费|150|%1|0").arg(fee ? fee : "150"),
            "电话费||12.34|",
            "餐饮费||35.5|",
            "中途结电话费||-10|",
            "中途结餐饮费||-20|",
            "矿泉水|3|6|",
            "洗衣|0|15|",
            "中途结杂费||-5|"};
}

// The room's own stay comes first, then the room left, although that one was entered earlier. A
// typed fee changes the line of 202 only; the line of 201 keeps its 400 with either argument.
QStringList bill202(const char *fee = nullptr)
{
    return {QStringLiteral("202房费|250|%1|0").arg(fee ? fee : "500"), "201房费|200|400|300"};
}

} // namespace

class ItemisedBillWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Needed even though the Fixture registers the windows as well: the Fixture does so only when
    // the database is ready.
    void initTestCase() { registerAllWindows(); }
    void cleanup() { driver::settle(); }

    // Every room of the guest has its bill, in the order he entered them; the chooser shows
    // each; the guest block, the texts and the totals are filled.
    void everyRoomShown()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.twoRooms();
        QVERIFY(f.open(names::w_list_dwprint_zs, l::dw_list_leave_zs, [](w_list_dwprint_zs &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("结账凭证"));
            QCOMPARE(w.guest(), kGuest);
            // Room 201 has no bill of its own, because its stay was closed by the change to 202
            // and is billed there.
            QCOMPARE(w.rooms(), (QStringList{QStringLiteral("101"), QStringLiteral("202")}));
            QCOMPARE(linesOf(w.bill(0)), bill101());
            QCOMPARE(linesOf(w.bill(1)), bill202());
            // 360 + 150 + 12.34 + 35.5 − 10 − 20 + 6 + 15 − 5; deposits 500.
            QCOMPARE(computed(w.bill(0), "compute_2"), yuan("543.84"));
            // The total less the deposits: 543.84 - 500 = 43.84.
            QCOMPARE(computed(w.bill(0), "compute_3"), yuan("43.84"));
            // 500 for room 202 and 400 for room 201. The deposit of 300 made in 201 is taken off,
            // which leaves 600 in compute_3.
            QCOMPARE(computed(w.bill(1), "compute_2"), yuan("900"));
            QCOMPARE(computed(w.bill(1), "compute_3"), yuan("600"));

            const dw::DataStore &first = w.bill(0);
            QCOMPARE(first.itemString(1, QStringLiteral("客房客人入住历史表_房间名称")), QStringLiteral("101"));
            // The posted charge of the first stay, held beside the printed amount in jje. The room
            // fee test relies on the two being separate.
            QCOMPARE(first.itemMoney(1, QStringLiteral("应付价格")), yuan("360"));
            QCOMPARE(first.itemDateTime(1, QStringLiteral("客房客人入住历史表_入住时间")), at(QStringLiteral("2026-05-05 14:00:00")));
            QCOMPARE(first.itemDateTime(1, QStringLiteral("xfrq")), at(QStringLiteral("2026-05-05 14:00:00")));
            // The ninth row is the last one of this bill, a deduction line with no stay data of
            // its own.
            QCOMPARE(first.itemString(9, QStringLiteral("客人信息表_姓名")), kName);  // every row: every page's header
            QCOMPARE(first.itemString(1, QStringLiteral("证件号码")), QStringLiteral("530102199001011234"));
            QCOMPARE(first.itemString(1, QStringLiteral("籍贯")), QStringLiteral("云南昆明"));
            QCOMPARE(first.text(QStringLiteral("t_1")), kHotel + QStringLiteral("客房结帐单"));
            QCOMPARE(first.text(QStringLiteral("t_3")), kClerk);
            QCOMPARE(first.text(QStringLiteral("t_4")), QStringLiteral("地址(ADD):春城路8号\u3000邮编:650000"));
            QCOMPARE(first.text(QStringLiteral("t_8")), QStringLiteral("电话(TEL):0871-1234567\u3000传真(FAX):0871-7654321"));
            QCOMPARE(first.text(QStringLiteral("t_2")), QStringLiteral("欢 迎 再 次 光 临"));

            auto *chooser = driver::child<QComboBox>(w, QStringLiteral("ddlb_1"));
            QVERIFY(chooser->isVisibleTo(&w));
            // Compares addresses, not contents: the bill shown must be the very object that bill()
            // returns, so that what is on screen and what is printed cannot differ.
            QCOMPARE(&w.shownBill(), &w.bill(0));
            QVERIFY(driver::choose(chooser, QStringLiteral("202")));
            QCOMPARE(&w.shownBill(), &w.bill(1));
        }));
        // Opening the window and switching between rooms must print nothing.
        QCOMPARE(f.printer.jobs().size(), 0);
        QCOMPARE(f.messages.count(), 0);
    }

    // Enter and "打　印" without a fee print every room's bill, as shown, one job each; the
    // window stays open until 关闭 or Esc.
    void printingEveryRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.twoRooms();
        QVERIFY(f.open(names::w_list_dwprint_zs, l::dw_list_leave_zs, [&](w_list_dwprint_zs &w) {
            // Enter goes to the window itself, and one press gives two jobs, one for each room, in
            // the order of rooms().
            QTest::keyClick(&w, Qt::Key_Return);
            driver::settle();
            QCOMPARE(f.printedDocuments(), (QStringList{QStringLiteral("dw_list_leave_zs 101"), QStringLiteral("dw_list_leave_zs 202")}));
            QVERIFY(driver::click(w, QStringLiteral("cb_3")));
            // Two from Enter and two from the button.
            QCOMPARE(f.printer.jobs().size(), 4);
            for (const RecordingPrinter::Job &job : f.printer.jobs())
                QCOMPARE(RecordingPrinter::pdfPageCount(job.pdf), 1);
            QCOMPARE(linesOf(w.bill(0)), bill101());  // the interim deductions stay
            QVERIFY(!w.closeRequested());
            QTest::keyClick(&w, Qt::Key_Escape);
            driver::settle();
            QVERIFY(w.closeRequested() || w.isClosed());
        }));
        // Opened again on the same data with a new window, to check the close button on its own.
        // The job count afterwards must still be 4.
        QVERIFY(f.open(names::w_list_dwprint_zs, l::dw_list_leave_zs, [](w_list_dwprint_zs &w) {
            QVERIFY(driver::click(w, QStringLiteral("cb_4")));
            QVERIFY(w.closeRequested() || w.isClosed());
        }));
        QCOMPARE(f.printer.jobs().size(), 4);
        QCOMPARE(f.messages.count(), 0);
    }

    // A room fee typed to print: with the room-price right every room is rebuilt with it on its
    // own stay lines and printed; without it nothing prints and the fee stays typed. Never stored.
    void printingWithARoomFee_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("jobs");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        // Two jobs because the guest has two bills. A negative fee is accepted like any other
        // number, as the next row shows.
        QTest::newRow("fee 300 with the right") << 1 << "300" << 2 << bill101("300") << bill202("300");
        QTest::newRow("fee -50 with the right") << 1 << "-50" << 2 << bill101("-50") << bill202("-50");
        // Refused: nothing is printed and both bills keep their original amounts.
        QTest::newRow("fee 300 without the right") << 0 << "300" << 0 << bill101() << bill202();
        // Text that is not a number, like the 0 in the next row, counts as no fee at all. The
        // bills are printed unchanged and the right is not asked for.
        QTest::newRow("not a number, no right needed") << 0 << "abc" << 2 << bill101() << bill202();
        QTest::newRow("0, no right needed") << 0 << "0" << 2 << bill101() << bill202();
    }
    void printingWithARoomFee()
    {
        QFETCH(int, right);
        QFETCH(QString, typed);
        QFETCH(int, jobs);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Replaces the grant made by the Fixture, and has to be done before the button is clicked.
        session::setMenuGrants(right, "0");
        f.twoRooms();
        QVERIFY(f.open(names::w_list_dwprint_zs, l::dw_list_leave_zs, [&](w_list_dwprint_zs &w) {
            auto *fee = driver::child<QLineEdit>(w, QStringLiteral("sle_1"));
            QCOMPARE(driver::child<QLabel>(w, QStringLiteral("st_1"))->text(), QStringLiteral("改打印房费为:"));
            QVERIFY(driver::type(fee, typed));
            QVERIFY(driver::click(w, QStringLiteral("cb_3")));
            QCOMPARE(f.printer.jobs().size(), jobs);
            // Looks up the expected lines in the "first" column by name, so the two list columns
            // need no fetch at the top.
            QTEST(linesOf(w.bill(0)), "first");
            QTEST(linesOf(w.bill(1)), "second");
            QCOMPARE(w.bill(0).itemMoney(1, QStringLiteral("应付价格")), yuan("360"));  // ROOM RATE: as posted
            // The typed text stays in the field after printing and after a refusal alike.
            QCOMPARE(fee->text(), typed);
            // Enter prints the bills as last built.
            QTest::keyClick(&w, Qt::Key_Return);
            driver::settle();
            // Holds for the refused row too: Enter ignores the typed fee and so needs no right,
            // which gives 0 + 2 jobs there and 2 + 2 in the others.
            QCOMPARE(f.printer.jobs().size(), jobs + 2);
        }));
        // A refusal gives exactly one message; the rows that print give none.
        if (jobs == 0) {
            QCOMPARE(f.messages.count(), 1);
            QCOMPARE(f.messages.last().text, vouchers::kNoRoomFeeRight);
        } else {
            QCOMPARE(f.messages.count(), 0);
        }
        // 360 + 150 + 400 + 500 = 1410, the charges written by twoRooms. A fee saved by mistake
        // would change this sum.
        QCOMPARE(f.amount(QStringLiteral("SELECT SUM(应付价格) FROM 客房客人入住历史表 WHERE 客人编号 = ?"), {kGuest}), yuan("1410"));
    }

    // The English copy shows the bill it is opened with (the English bill, or the Chinese one)
    // and its Print prints every room's bill as shown; it has no room fee entry.
    void englishEdition_data()
    {
        QTest::addColumn<QString>("dwid");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("farewell");
        // Heading and farewell follow the layout and not the window: the Chinese bill keeps its
        // Chinese texts when it is opened in the English window.
        QTest::newRow("English bill") << QString::fromLatin1(l::dw_list_leave_zs_e) << kHotel + QStringLiteral(" Receipt")
                                      << QStringLiteral("欢 迎 再 次 光 临（Welcome to come next time）");
        QTest::newRow("Chinese bill") << QString::fromLatin1(l::dw_list_leave_zs) << kHotel + QStringLiteral("客房结帐单")
                                      << QStringLiteral("欢 迎 再 次 光 临");
    }
    void englishEdition()
    {
        QFETCH(QString, dwid);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.twoRooms();
        // The temporary byte array lives until the end of this whole statement, so the pointer is
        // valid for the entire open call.
        QVERIFY(f.open(names::w_list_dwprint_zs_e, dwid.toLatin1().constData(), [&](w_list_dwprint_zs &w) {
            QCOMPARE(w.objectName(), QString::fromLatin1(names::w_list_dwprint_zs_e));
            QCOMPARE(w.windowTitle(), QStringLiteral(" Guestroom Receipt"));
            // The fee entry exists in this edition too, but hidden. Looking it up must succeed,
            // and only its visibility is checked.
            QVERIFY(!driver::child<QLineEdit>(w, QStringLiteral("sle_1"))->isVisibleTo(&w));
            QVERIFY(!driver::child<QLabel>(w, QStringLiteral("st_1"))->isVisibleTo(&w));
            QCOMPARE(driver::child<QPushButton>(w, QStringLiteral("cb_3"))->text(), QStringLiteral("Print"));
            QCOMPARE(driver::child<QPushButton>(w, QStringLiteral("cb_4"))->text(), QStringLiteral("Exit"));
            QCOMPARE(linesOf(w.bill(0)), bill101());
            QCOMPARE(linesOf(w.bill(1)), bill202());
            QTEST(w.bill(1).text(QStringLiteral("t_1")), "heading");
            QTEST(w.bill(1).text(QStringLiteral("t_2")), "farewell");
            QVERIFY(driver::click(w, QStringLiteral("cb_3")));
            // The document name is the layout's name, a space and the room, so it also shows which
            // layout was printed.
            QCOMPARE(f.printedDocuments(), (QStringList{dwid + QStringLiteral(" 101"), dwid + QStringLiteral(" 202")}));
        }));
        QCOMPARE(f.messages.count(), 0);
    }

    // Nothing to bill: the layout's texts are still written where there is a layout, and no
    // print path prints anything.
    void nothingToPrint_data()
    {
        QTest::addColumn<QString>("dwid");
        QTest::addColumn<bool>("onlyMoves");
        QTest::newRow("no settled stay") << QString::fromLatin1(l::dw_list_leave_zs) << false;
        QTest::newRow("only rooms left by a change") << QString::fromLatin1(l::dw_list_leave_zs) << true;
        QTest::newRow("unknown layout") << QStringLiteral("dw_nothing") << true;
    }
    void nothingToPrint()
    {
        QFETCH(QString, dwid);
        QFETCH(bool, onlyMoves);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Room 101 is still open, so by itself it gives no bill. The empty braces stand for no
        // deposit and no move.
        f.history({QStringLiteral("101"), QStringLiteral("2026-05-05 14:00:00"), 1, "200", {}, {}, 0});  // not settled
        // Settled, but closed by a move to 101, whose own stay is not settled. A room left by a
        // change has no bill of its own, so the list of rooms must stay empty.
        if (onlyMoves)
            f.history({QStringLiteral("102"), QStringLiteral("2026-05-04 14:00:00"), 1, "200", {}, QStringLiteral("101")});
        QVERIFY(f.open(names::w_list_dwprint_zs, dwid.toLatin1().constData(), [&](w_list_dwprint_zs &w) {
            QVERIFY(w.rooms().isEmpty());
            QCOMPARE(w.shownBill().rowCount(), 0);
            QVERIFY(!driver::child<QComboBox>(w, QStringLiteral("ddlb_1"))->isVisibleTo(&w));
            // False for the unknown layout, which has no texts to compare. Where there is a
            // layout, the heading is written even without rows.
            if (w.hasLayout())
                QCOMPARE(w.shownBill().text(QStringLiteral("t_1")), kHotel + QStringLiteral("客房结帐单"));
            // The right is granted here, so a valid fee takes the path that rebuilds and prints,
            // and with no rooms even that must produce nothing.
            QVERIFY(driver::type(driver::child<QLineEdit>(w, QStringLiteral("sle_1")), "300"));
            QVERIFY(driver::click(w, QStringLiteral("cb_3")));
            QTest::keyClick(&w, Qt::Key_Return);
            driver::settle();
        }));
        QCOMPARE(f.printer.jobs().size(), 0);
        QCOMPARE(f.messages.count(), 0);
    }

    // After a settlement the settlement window opens the itemised bill of the guest just settled
    // when g_print is not 0, and the settlement voucher when it is 0; each edition its own.
    void openedByTheSettlement_data()
    {
        QTest::addColumn<QString>("settlementWindow");
        QTest::addColumn<int>("printMode");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("dwid");
        const QString chinese = QString::fromLatin1(names::w_trans_pay);
        const QString english = QString::fromLatin1(names::w_trans_pay_e);
        QTest::newRow("g_print 1") << chinese << 1 << QString::fromLatin1(names::w_list_dwprint_zs)
                                   << QString::fromLatin1(l::dw_list_leave_zs);
        // Shows that the choice is between 0 and other values; 2 opens the same window as 1.
        QTest::newRow("g_print 2") << chinese << 2 << QString::fromLatin1(names::w_list_dwprint_zs)
                                   << QString::fromLatin1(l::dw_list_leave_zs);
        // The settlement voucher uses the same layout in both editions, while the itemised bill
        // has an English layout of its own, as the rows below show.
        QTest::newRow("g_print 0") << chinese << 0 << QString::fromLatin1(names::w_list_dwprint)
                                   << QString::fromLatin1(l::dw_list_leave61);
        QTest::newRow("English, g_print 1") << english << 1 << QString::fromLatin1(names::w_list_dwprint_zs_e)
                                            << QString::fromLatin1(l::dw_list_leave_zs_e);
        QTest::newRow("English, g_print 0") << english << 0 << QString::fromLatin1(names::w_list_dwprint_e)
                                            << QString::fromLatin1(l::dw_list_leave61);
    }
    void openedByTheSettlement()
    {
        QFETCH(QString, settlementWindow);
        QFETCH(int, printMode);
        QFETCH(QString, window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QString terminal = QStringLiteral("前台二号机");
        // The terminal set in the session must be the one seeded with a shift below.
        session::setTerminal(terminal);
        tavrinel().g_print = printMode;
        // The stay costs 380 for 2 days, hence the 190 a day expected at the end. It is not marked
        // as settled, since settling it is what this test does.
        fixtures::Hotel(f.t())
            .guest(QStringLiteral("钱二"), {.number = QStringLiteral("26-05-05002")})
            .pastStay(QStringLiteral("26-05-05002"), QStringLiteral("102"), {.days = 2, .due = yuan("380")})
            .terminal(terminal)
            .shift(terminal);
        // Declared outside the callback so that the value survives the window; it is compared with
        // the column of the same name after the settlement.
        QString dwid;
        QStringList shownLines;
        f.responses.on(window, [&](ResponseWindow &w) {
            // Read while the window is opening, when the parameter passed to it is still the
            // current message.
            dwid = message().powerObjectParm.value<str_print_bill_parm>().dwid;
            // The cast gives null when the voucher window was opened, and the lines then stay
            // empty; that is not an error, as both windows are valid results here.
            if (auto *bill = dynamic_cast<w_list_dwprint_zs *>(&w); bill && !bill->rooms().isEmpty())
                shownLines = linesOf(bill->bill(0));
        });
        // Names the guest to settle before the settlement window is opened, so that the window
        // finds him when it starts.
        handover::handToSettlement(QStringLiteral("26-05-05002"), QStringLiteral("钱二"));
        // A QPointer becomes null if the window is deleted, so it does not dangle should the
        // settlement close and destroy the window.
        QPointer<SheetWindow> pay = windows::openByName(settlementWindow);
        QVERIFY(pay);
        driver::settle();
        // Queued before the click, because the question is asked while the click is being handled.
        f.messages.answer(1);  // Yes: print
        QVERIFY(driver::click(*pay, QStringLiteral("cb_2")));
        driver::settle();
        // Compares the whole list, so exactly one window may open: a bill and a voucher together
        // would fail.
        QCOMPARE(f.responses.opened(), QStringList{window});
        QTEST(dwid, "dwid");
        // Only the itemised bill fills the lines. With print mode 0 the layout name above is the
        // check that remains.
        if (printMode != 0)
            QCOMPARE(shownLines, QStringList{QStringLiteral("102房费|190|380|0")});
    }
};

// Creates the application object that widgets need and runs the slots. The moc file follows
// because the Q_OBJECT class lives in this source file.
QTEST_MAIN(ItemisedBillWindowTest)
#include "tst_w_list_dwprint_zs.moc"
