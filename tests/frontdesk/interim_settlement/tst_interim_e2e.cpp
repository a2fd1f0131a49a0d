/*
 * Drives the application's windows through the frame's menu against a test database, then checks
 * the rows, messages and vouchers they leave. A test builds a Fixture first, fills the hotel
 * through its builder, and then opens the frame and chooses a menu item. Handlers for response
 * windows and answers to message boxes are queued before the click that needs them, because those
 * dialogs come up while the click is still being handled. Table contents are compared as "a|b|c"
 * strings, so one comparison covers the row count, the values and any SQL error.
 */
#include "frame_drive.h"
#include "app/all_windows.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/interim_settlement/names.h"
#include "frontdesk/interim_settlement/w_trans_pay2.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/registration/w_trans_registerxg.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/w_trans_pay.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

// Registration changes and interim settlements from the frame's menu: 修改登记 corrects an
// in-house guest, 其他费中途结帐 pays part of a dining charge before the final bill,
// 客房中途结帐 settles the rooms a guest has left while another is still in use, and
// 已退未结结帐 puts a checked-out guest (a merged bill by its head) into settlement.
using driver::child;

namespace {

using frame_drive::listed;

// One fixed moment serves the fake server clock, the login and the front desk shift, so nothing
// here depends on the day the test runs.
const QDateTime kNow = at(QStringLiteral("2026-06-01 11:00:00"));
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("王五");
const QString kName = QStringLiteral("赵一");
const QString kOtherName = QStringLiteral("钱二");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// Everything one test needs, built anew for it. Members are destroyed in reverse order after the
// destructor's body, so the windows closed there still find the database, the clock and the
// recorders alive. The print handler captures this, so a Fixture must stay where it was built and
// must not be copied or moved.
struct Fixture {
    TemporarySettings settings;
    FakeServerClock clock{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    // Empty until the database is ready; the tests put REQUIRE_DATABASE before their first use of
    // it, since dereferencing an empty optional is undefined.
    std::optional<fixtures::Hotel> hotel;
    // One entry for every time w_list_dwprint opens, so the size also tells how often a voucher
    // was asked for.
    QList<str_print_bill_parm> vouchers;

    // Windows and globals left by an earlier test go first; the session is set up only after the
    // reset, so that the reset can't undo it.
    Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        // Returning here leaves hotel empty and the print handler unregistered.
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        // The shift starts with takings of 2000 rather than zero, so a posting that replaced the
        // total instead of adding to it would be noticed: after 50 more the row must hold 2050.
        hotel->type(QStringLiteral("标准间"), {Money::fromYuan(200)})
            .floor(QStringLiteral("三楼"))
            .terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk, .periodDeposits = yuan("1000"), .periodTakings = yuan("2000")});
        // The parameter is read while the print window is opening, because message() is shared and
        // a later window may put its own parameter there.
        responses.on(QString::fromLatin1(names::w_list_dwprint), [this](ResponseWindow &) {
            vouchers << message().powerObjectParm.value<str_print_bill_parm>();
        });
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }
    // Runs one statement and commits it, so that the windows work on finished data. On failure it
    // logs the error, rolls back and returns false, which the callers turn into a test failure
    // with QVERIFY.
    bool exec(const QString &sql, const QVariantList &binds = {})
    {
        if (t().execute(sql, binds) && t().commit())
            return true;
        // The error text is printed before the rollback, which also goes through the transaction
        // and could replace it.
        qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        t().rollback();
        return false;
    }
    QString number(const QString &guest) const { return hotel->guestNumber(guest); }
    Money amount(const QString &sql, const QVariantList &binds = {}) const
    {
        return Money::fromVariant(database.scalar(sql, binds));
    }
    // Takings of the desk's running shift. Tests read it before and after a posting and compare
    // the difference, not the absolute figure.
    Money takings() const { return amount(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {kDesk}); }

    // The rows of a query as "a|b|c"; a column with a leading '$' is an amount ("12.50").
    QStringList rows(const QString &table, const QStringList &columns, const QString &rest = {},
                     const QVariantList &binds = {})
    {
        // The '$' is only a formatting mark for this helper and must be gone before the names go
        // into the SELECT; names and columns keep the same order, so one index serves both.
        QStringList names;
        for (const QString &column : columns)
            names << (column.startsWith(QLatin1Char('$')) ? column.mid(1) : column);
        const QList<Row> read =
            t().select(QStringLiteral("SELECT %1 FROM %2 %3").arg(names.join(QStringLiteral(", ")), table, rest), binds);
        // The error is copied before the rollback, which ends the read so that no transaction
        // stays open on the connection while the windows go on working.
        const QString error = t().sqlcode == -1 ? t().sqlerrtext : QString();
        t().rollback();
        // A failed query comes back as one row "<error text>". It therefore differs from an
        // expected empty list too, and the comparison prints the reason.
        if (!error.isEmpty())
            return {QStringLiteral("<%1>").arg(error)};
        QStringList result;
        for (const Row &row : read) {
            QStringList fields;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                // NULL gets its own text, so it can't be mistaken for an empty string or for 0.00.
                // With columns {"$餐饮费", "结账"}, the values 80 and 0 give "80.00|0", and a NULL
                // amount gives "(null)|0".
                if (row.isNull(names[i]))
                    fields << QStringLiteral("(null)");
                else if (columns[i].startsWith(QLatin1Char('$')))
                    fields << row.money(names[i]).toPlain();
                else
                    fields << row.text(names[i]).trimmed();
            }
            result << fields.join(QLatin1Char('|'));
        }
        return result;
    }
};

template <typename W>
QPointer<W> opened(const char *name)
{
    // Null when no such window is open, which the caller has to check. The QPointer also becomes
    // null once the window is destroyed, and the tests use that to prove that a window closed
    // itself. A window that is slow to become active gives a warning, not a failure.
    QPointer<W> w = windows::find<W>(QString::fromLatin1(name));
    if (w) {
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("%s did not become active", name);
    }
    return w;
}

// Replaces the text the way a user would. The field is left at the end so that whatever the window
// does on leaving it happens before the next step.
void retype(QLineEdit *field, const QString &value)
{
    field->setFocus();
    field->clear();
    driver::type(field, value);
    driver::leave(field);
}

QString label(const QObject *window, const char *name)
{
    if (auto *l = window->findChild<QLabel *>(QLatin1String(name)))
        return l->text();
    if (auto *edit = window->findChild<nvo_color_editmask *>(QLatin1String(name)))
        return edit->text();
    return QStringLiteral("<none>");
}

} // namespace

class InterimEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    // Done once, before any test, because the menu items can open only windows that are
    // registered.
    void initTestCase() { registerAllWindows(); }
    void cleanup() { driver::settle(); }

    // 修改登记: the guest loaded by number gets the corrected name in the account, the current
    // stays and the stay history; another guest keeps its own.
    void changeRegistrationReachesTheStays()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->room(QStringLiteral("301")).room(QStringLiteral("302")).room(QStringLiteral("303"));
        // Three stays tell the cases apart: 301 is the guest's current one, 302 a past one, and
        // 303 belongs to somebody else and must keep its name.
        f.hotel->guest(kName, {.idType = QStringLiteral("身份证"), .idNumber = QStringLiteral("110105199003071239")})
            .stay(kName, QStringLiteral("301"), {.occupy = true})
            .pastStay(kName, QStringLiteral("302"))
            .guest(kOtherName)
            .stay(kOtherName, QStringLiteral("303"), {.occupy = true});
        QVERIFY(f.hotel->ok());
        // There is no WHERE, so both guests get these values; it has to run after the builder has
        // inserted them.
        QVERIFY(f.exec(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = '标准入住', 业务员编号 = '无'")));
        const QString guest = f.number(kName);

        frame_drive::Frame frame({1, 17});
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_修改登记")));
        driver::settle();
        QPointer<w_trans_registerxg> w = opened<w_trans_registerxg>(names::w_trans_registerxg);
        QVERIFY(w);
        auto *sle_bh = child<QLineEdit>(*w, QStringLiteral("sle_bh"));
        sle_bh->setFocus();
        driver::type(sle_bh, guest);
        // Return starts the lookup by number. The name showing up in sle_2 without any message
        // proves that the guest was loaded before anything is changed.
        QTest::keyClick(sle_bh, Qt::Key_Return);
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(child<QLineEdit>(*w, QStringLiteral("sle_2"))->text(), kName);

        retype(child<QLineEdit>(*w, QStringLiteral("sle_2")), QStringLiteral("赵一一"));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.messages.texts(), QStringList());
        // The window closes itself after saving, so the pointer has become null.
        QVERIFY(!w);

        QCOMPARE(f.rows(QStringLiteral("客人信息表"), {"姓名", "离开"}, "WHERE 客人编号 = ?", {guest}),
                 QStringList{"赵一一|0"});
        QCOMPARE(f.rows(QStringLiteral("客房客人入住表"), {"房间名称", "姓名"}, "WHERE 客人编号 = ?", {guest}),
                 QStringList{"301|赵一一"});
        QCOMPARE(f.rows(QStringLiteral("客房客人入住历史表"), {"房间名称", "姓名"}, "WHERE 客人编号 = ?", {guest}),
                 QStringList{"302|赵一一"});
        // The counter-check: an update that missed its condition on the guest would rename this
        // row as well.
        QCOMPARE(f.rows(QStringLiteral("客房客人入住表"), {"房间名称", "姓名"}, "WHERE 客人编号 <> ?", {guest}),
                 QStringList{"303|" + kOtherName});
    }

    // 其他费中途结帐: 50 of a dining charge of 80 paid in the interim; the final settlement's bill
    // then asks for the remaining 30 only.
    void otherChargesThenTheFinalBill()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->room(QStringLiteral("301"));
        f.hotel->guest(kName).stay(kName, QStringLiteral("301"), {.occupy = true});
        QVERIFY(f.hotel->ok());
        const QString guest = f.number(kName);
        // A dining charge of 80 with nothing paid yet: yjcyf holds the part of 餐饮费 already paid
        // and starts at 0.
        QVERIFY(f.exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                                      "VALUES ('301', ?, 0, 80, 0, 0, 0, 0, 0)"),
                       {guest}));
        const Money takingsBefore = f.takings();

        frame_drive::Frame frame({1, 17});
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_中途结帐")));
        driver::settle();
        QPointer<SheetWindow> w = opened<SheetWindow>(names::w_kfztjz);
        QVERIFY(w);
        auto *stays = child<QTableWidget>(*w, QStringLiteral("dw_2"));
        QCOMPARE(stays->rowCount(), 1);
        // The signal is emitted directly instead of moving the mouse; rows count from 0 here, so
        // this picks the only stay.
        Q_EMIT stays->cellDoubleClicked(0, 1);
        QVERIFY(driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_1")), QStringLiteral("餐饮费")));
        QCOMPARE(child<QLineEdit>(*w, QStringLiteral("sle_wj"))->text(), QStringLiteral("80"));
        auto *sle_jz = child<QLineEdit>(*w, QStringLiteral("sle_jz"));
        sle_jz->clear();
        QVERIFY(driver::type(sle_jz, QStringLiteral("50")));
        // Queued before the click, since the question is asked while the click is being handled.
        f.messages.answer(2);  // no voucher
        QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
        driver::settle();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("结账操作成功,\n现在是否打印结账凭证？")});
        // The charge keeps its full 80, with the 50 recorded beside it in yjcyf. 结账 stays 0
        // because 30 is still open; marking it settled would lose that rest from the final bill.
        QCOMPARE(f.rows(QStringLiteral("附加费用表"), {"$餐饮费", "$yjcyf", "结账"}, "WHERE 客人编号 = ?", {guest}),
                 QStringList{"80.00|50.00|0"});
        QCOMPARE(f.amount(QStringLiteral("SELECT 实付款 FROM 客人信息表 WHERE 客人编号 = ?"), {guest}), yuan("50"));
        QCOMPARE(f.takings(), takingsBefore + yuan("50"));
        QCOMPARE(f.rows(QStringLiteral("期内发生明细表"), {"房间名称", "$营业款"}, "WHERE 客人编号 = ?", {guest}),
                 QStringList{"301|50.00"});
        QVERIFY(driver::click(*w, QStringLiteral("cb_4")));
        driver::settle();
        QVERIFY(!w);

        // --- the guest leaves the room; the final settlement loads the bill ---
        QVERIFY(f.exec(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ?"), {guest}));
        // Together with the DELETE above this stands in for a checkout: the current stay is gone
        // and a past one with 200 due takes its place.
        f.hotel->pastStay(kName, QStringLiteral("301"), {.due = yuan("200")});
        QVERIFY(f.hotel->ok());
        // The guest is handed over before the menu item is chosen, because the settlement window
        // picks him up when it opens.
        handover::handToSettlement(guest, kName);
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_客人结账")));
        driver::settle();
        QPointer<w_trans_pay> pay = windows::find<w_trans_pay>(QString::fromLatin1(names::w_trans_pay));
        QVERIFY(pay);
        QCOMPARE(pay->bill().guest(), guest);
        // Still just the message from the interim payment, so loading the final bill raised none
        // of its own.
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("结账操作成功,\n现在是否打印结账凭证？")});
        const bill::Bill &bill = pay->bill();
        // Room 200, dining 80 - 50 = 30, no telephone or sundry charges: 230 in total.
        QCOMPARE(QStringList({bill.roomCharges().toPlain(), bill.dining().toPlain(), bill.telephone().toPlain(),
                              bill.sundry().toPlain(), bill.total().toPlain()}),
                 (QStringList{"200.00", "30.00", "0.00", "0.00", "230.00"}));
    }

    // 客房中途结帐: 301 and 302 are checked out unsettled, 305 is still in use. The guest comes
    // from the finder, both rooms are moved over and posted by cash, bank card or sign bill: the
    // history and the charges of 301 settled, the guest's 实付款, the money where the kind puts it
    // (one journal row for both rooms and the shift's takings; a card row per room; a sign bill
    // of its own), the interim voucher with the amount; 305 stays as it was.
    void roomsSettledWhileAnotherStays_data()
    {
        QTest::addColumn<int>("payment");  // 付费方式 of the guest
        QTest::addColumn<bool>("card");    // the bank-card box ticked
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<QString>("takingsUp");
        QTest::addColumn<QStringList>("cardRows");
        QTest::addColumn<QString>("signBill");  // amount of the guest's new sign bill, empty for none
        // 300 and 50 for the rooms plus 35.50 dining on 301 make 385.50, in one journal row that
        // names both rooms.
        QTest::newRow("cash") << 1 << false << QStringList{"301;302|385.50|" + kClerk} << QStringLiteral("385.50")
                              << QStringList() << QString();
        // The registration still says 1; the ticked box alone makes it a card payment. The total
        // is split evenly, 385.50 / 2 = 192.75, and not by what each room owes (335.50 and 50).
        // The shift's takings don't move.
        QTest::newRow("bank card") << 1 << true << QStringList() << QStringLiteral("0.00")
                                   << QStringList{"301|192.75|结帐|" + kClerk, "302|192.75|结帐|" + kClerk} << QString();
        QTest::newRow("sign bill") << 2 << false << QStringList() << QStringLiteral("0.00") << QStringList()
                                   << QStringLiteral("财务部|钱经理|385.50|0");
    }
    void roomsSettledWhileAnotherStays()
    {
        QFETCH(int, payment);
        QFETCH(bool, card);
        QFETCH(QStringList, journal);
        QFETCH(QString, takingsUp);
        QFETCH(QStringList, cardRows);
        QFETCH(QString, signBill);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const char *room : {"301", "302", "305"})
            f.hotel->room(QString::fromLatin1(room));
        f.hotel->guest(kName)
            .pastStay(kName, QStringLiteral("301"), {.due = yuan("300")})
            .pastStay(kName, QStringLiteral("302"), {.due = yuan("50")})
            .stay(kName, QStringLiteral("305"), {.occupy = true});
        QVERIFY(f.hotel->ok());
        const QString guest = f.number(kName);
        QVERIFY(f.exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                                      "VALUES ('301', ?, 0, 35.5, 0, 0, 0, 0, 0)"),
                       {guest}));
        // The signing unit and person are set in all three cases, so only the payment kind and the
        // card box decide whether a sign bill is written.
        QVERIFY(f.exec(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = ?, 签单部门 = '财务部', 具体签单人 = '钱经理' "
                                      "WHERE 客人编号 = ?"),
                       {payment, guest}));
        const Money takingsBefore = f.takings();

        frame_drive::Frame frame({1, 17});
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_客房中途结帐")));
        driver::settle();
        QPointer<w_trans_pay2> w = opened<w_trans_pay2>(names::w_trans_pay2);
        QVERIFY(w);
        QCOMPARE(listed(*w, "dw_4"), QStringList());

        bool found = false;
        // Registered before cb_1 is clicked, as the finder opens during that click. The lambda
        // uses found and guest by reference, so both must outlive the finder.
        f.responses.on(QString::fromLatin1(names::w_select_user), [&](ResponseWindow &finder) {
            auto *list = child<dw::DataWindow>(finder, QStringLiteral("dw_1"));
            // A DataWindow counts its rows from 1, unlike the QTableWidget used further down,
            // which counts from 0.
            for (int row = 1; row <= list->rowCount(); ++row) {
                if (list->store().itemString(row, QStringLiteral("no")).trimmed() == guest) {
                    found = true;
                    Q_EMIT list->clicked(row, QStringLiteral("name"));
                }
            }
            driver::click(finder, QStringLiteral("cb_4"));
        });
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        // cb_4 is clicked whether or not the guest was in the list, so this flag is what proves
        // that he was really picked.
        QVERIFY(found);
        QVERIFY(w);
        QCOMPARE(label(w, "st_11"), guest);
        // 305 is the one room still in use; it is announced here but has no line in the list
        // below.
        QCOMPARE(label(w, "t_1"), QStringLiteral("该客人还有1间房未退"));
        QCOMPARE(listed(*w, "dw_4"), (QStringList{"301|300|0|35.5|0", "302|50|0|0|0"}));

        auto *left = child<QTableWidget>(*w, QStringLiteral("dw_4"));
        Q_EMIT left->cellDoubleClicked(0, 0);
        // Row 0 again on purpose: the first double click moves 301 away and 302 slides up into its
        // place.
        Q_EMIT left->cellDoubleClicked(0, 0);
        QCOMPARE(listed(*w, "dw_4"), QStringList());
        QCOMPARE(listed(*w, "dw_5").size(), 2);
        QCOMPARE(label(w, "em_1"), QStringLiteral("385.50"));
        if (card) {
            QVERIFY(driver::click(child<QCheckBox>(*w, QStringLiteral("cbx_3"))));
            QCOMPARE(label(w, "st_16"), QStringLiteral("银行卡"));
        }
        // The highest number before posting, so that later queries find just the bills added by
        // this run. COALESCE turns the NULL of an empty table into 0.
        const qint64 lastSignBill =
            f.database.scalar(QStringLiteral("SELECT COALESCE(MAX(签单编号), 0) FROM 签单结账表")).toLongLong();

        f.messages.clear();
        f.messages.answer(1).answer(1);  // post, then the voucher
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        driver::settle();
        // Exactly the confirmation and the voucher question; a failure message or a further
        // question would change the count.
        QCOMPARE(f.messages.count(), 2);
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("385.5")), qPrintable(f.messages.last().text));
        QVERIFY(!w);

        QCOMPARE(f.rows(QStringLiteral("客房客人入住历史表"), {"房间名称", "已结账"}, "WHERE 客人编号 = ? ORDER BY 房间名称", {guest}),
                 (QStringList{"301|1", "302|1"}));
        QCOMPARE(f.rows(QStringLiteral("附加费用表"), {"房间名称", "结账"}, "WHERE 客人编号 = ?", {guest}),
                 QStringList{"301|1"});
        QCOMPARE(f.rows(QStringLiteral("客房客人入住表"), {"房间名称"}, "WHERE 客人编号 = ?", {guest}),
                 QStringList{"305"});
        QCOMPARE(f.rows(QStringLiteral("客人信息表"), {"$实付款", "离开"}, "WHERE 客人编号 = ?", {guest}),
                 QStringList{"385.50|0"});
        // The condition on 营业款 leaves out journal rows that record no takings. For card and sign
        // bill no row may remain.
        QCOMPARE(f.rows(QStringLiteral("期内发生明细表"), {"房间名称", "$营业款", "操作人员"},
                        "WHERE 客人编号 = ? AND 营业款 IS NOT NULL", {guest}),
                 journal);
        QCOMPARE((f.takings() - takingsBefore).toPlain(), takingsUp);
        QCOMPARE(f.rows(QStringLiteral("jd_yhjz"), {"fjh", "$je", "flag", "czr"}, "WHERE krbh = ? ORDER BY u_id", {guest}),
                 cardRows);
        const QStringList newBills = f.rows(QStringLiteral("签单结账表"), {"部门名称", "签单人", "$签单金额", "已结账"},
                                            "WHERE 签单编号 > ?", {lastSignBill});
        QCOMPARE(newBills, signBill.isEmpty() ? QStringList() : QStringList{signBill});
        // The guest must carry the number of the bill just created. Both sides are read as text
        // rows, so a missing bill or a second new one would fail as well.
        if (!signBill.isEmpty())
            QCOMPARE(f.rows(QStringLiteral("客人信息表"), {"签单编号"}, "WHERE 客人编号 = ?", {guest}),
                     f.rows(QStringLiteral("签单结账表"), {"签单编号"}, "WHERE 签单编号 > ?", {lastSignBill}));
        QCOMPARE(f.vouchers.size(), 1);
        QCOMPARE(f.vouchers[0].dwid, QStringLiteral("dw_list_leave62"));
        QCOMPARE(f.vouchers[0].userid, guest);
        // The voucher shows the full amount for all three payment kinds, even where the takings
        // did not change.
        QCOMPARE(f.vouchers[0].interimAmount, std::optional<Money>(yuan("385.5")));
    }

    // 已退未结结帐: the settlement window, then the picker; a member of a merged bill is chosen
    // and the settlement window loads the head's bill, showing the group's rooms.
    void checkedOutMemberLoadsTheHeadsBill()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->room(QStringLiteral("301")).room(QStringLiteral("401"));
        f.hotel->guest(kName)
            .guest(kOtherName)
            .pastStay(kName, QStringLiteral("301"), {.due = yuan("300")})
            .pastStay(kOtherName, QStringLiteral("401"), {.due = yuan("30")});
        QVERIFY(f.hotel->ok());
        const QString head = f.number(kName);
        const QString member = f.number(kOtherName);
        // krbh is the guest and zbh the head of his merged bill; the head has a row too, pointing
        // to himself.
        QVERIFY(f.exec(QStringLiteral("INSERT INTO u_bzb (krbh, zbh, xm) VALUES (?, ?, ?), (?, ?, ?)"),
                       {head, head, kName, member, head, kOtherName}));
        handover::pickRoom(QStringLiteral("301"), head, kName);

        QStringList offered;
        f.responses.on(QString::fromLatin1(names::w_xzytwj), [&](ResponseWindow &picker) {
            // The rows are copied before the double click below, which may close the picker.
            offered = listed(picker, "dw_1");
            auto *list = picker.findChild<QTableWidget *>(QStringLiteral("dw_1"));
            for (int row = 0; list && row < list->rowCount(); ++row) {
                if (list->item(row, 1) && list->item(row, 1)->text() == member) {
                    Q_EMIT list->cellDoubleClicked(row, 0);
                    // Stops at once, because the list should not be touched again after the choice
                    // has been made.
                    return;
                }
            }
        });
        QStringList group;
        // This window comes up while the menu item is being handled, so its rows have to be taken
        // here and compared later.
        f.responses.on(QString::fromLatin1(names::w_bzlb), [&](ResponseWindow &list) { group = listed(list, "dw_1"); });
        frame_drive::Frame frame({1, 17});
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_已退未结结帐")));
        driver::settle();
        // The picker, then the merged bill's rooms shown by the settlement window.
        QCOMPARE(f.responses.opened(),
                 (QStringList{QString::fromLatin1(names::w_xzytwj), QString::fromLatin1(names::w_bzlb)}));
        QCOMPARE(offered.size(), 2);
        QVERIFY(offered.join(QLatin1Char('\n')).contains(QStringLiteral("401|%1|%2").arg(member, kOtherName)));

        QPointer<w_trans_pay> pay = windows::find<w_trans_pay>(QString::fromLatin1(names::w_trans_pay));
        QVERIFY(pay);
        QCOMPARE(f.messages.texts(), QStringList());
        // The member 钱二 was picked, yet the group number, the label and the loaded bill all name
        // the head 赵一.
        QCOMPARE(pay->property("i_zbh").toString(), head);
        QCOMPARE(label(pay, "st_11"), head);
        QCOMPARE(pay->bill().guest(), head);
        QCOMPARE(group, (QStringList{head + "|" + kName + "|301", member + "|" + kOtherName + "|401"}));
        // The head's own rooms first; the members follow one by one after its payment.
        QCOMPARE(pay->bill().roomCharges().toPlain(), QStringLiteral("300.00"));
        // The member's 30 for room 401 is not in the total, although 401 appears in the group
        // list.
        QCOMPARE(pay->bill().total().toPlain(), QStringLiteral("300.00"));
    }
};

QTEST_MAIN(InterimEndToEndTest)
#include "tst_interim_e2e.moc"
