#include "app/all_windows.h"
#include "frontdesk/interim_settlement/kfztjz_data.h"
#include "frontdesk/interim_settlement/names.h"
#include "frontdesk/settlement/bill_data.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "other_pc.h"
#include "platform/globals.h"
#include "refused_updates.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

// Other charges paid before the check-out: the unsettled amount of the guest's open charge row as
// chosen, the amount checked against it in the window and again in the statement, the money in
// the shift's takings and the journal, the voucher only after the commit.
using driver::child;

namespace {

// The session, the shift row and the takings query in stored() all use this one desk name; with
// different names stored() would not read the takings of the desk the clerk works at.
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("李四");
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kName = QStringLiteral("赵一");
const QString kOther = QStringLiteral("钱二");
const QString kRoom = QStringLiteral("301");
const QString kOtherRoom = QStringLiteral("302");
const QString kDining = QStringLiteral("餐饮费");
const QString kTelephone = QStringLiteral("电话费");
const QString kTooMuch = QStringLiteral("结帐金额不能大于未结金额!");

// The voucher window is created by a factory and not by the test, so its parameters are handed
// over through this shared list. It outlives the single test, which is why the Fixture constructor
// empties it.
QList<str_print_bill_parm> &printed()
{
    static QList<str_print_bill_parm> list;
    return list;
}
// Holds the paid dining part as read by a second connection while the voucher opens, one entry for
// each successful connection. An empty list therefore also tells that the voucher did not open or
// could not connect.
QStringList &seenAtVoucher()
{
    static QStringList list;
    return list;
}

// 赵一 in 301: dining 150.30 of which 50.10 paid, telephone 20, sundry 5, and a settled row of an
// earlier stay in 301 (dining 999); 钱二 in 302: dining 80. The shift has taken 500.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    QString guest;
    QString other;

    Fixture()
    {
        resetGlobals();
        driver::closeWorkWindows();
        printed().clear();
        seenAtVoucher().clear();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        // Without a database the constructor stops here and guest and other stay empty. The tests
        // therefore put REQUIRE_DATABASE directly after the Fixture, before anything uses the
        // rows.
        if (!database.isReady())
            return;
        fixtures::Hotel h(database.sqlca());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("三楼"))
            .room(kRoom)
            .room(kOtherRoom)
            .guest(kName)
            .guest(kOther)
            .stay(kName, kRoom, {.occupy = true})
            .stay(kOther, kOtherRoom, {.occupy = true})
            .terminal(kDesk)
            .shift(kDesk, {.onDuty = kClerk, .periodTakings = Money::fromYuan(500)});
        // The numbers come from the builder, so they are read after the stays are set up and
        // before charges() binds them as keys.
        guest = h.guestNumber(kName);
        other = h.guestNumber(kOther);
        // The open dining balance that most amounts below start from is 150.30 - 50.10 = 100.20.
        charges(guest, kRoom, "20", "150.30", "5", "50.10", 0);
        // This row has the same guest and room as the open one and differs by 结账 = 1. Reading
        // without that condition would show 100.20 + 999 = 1099.20, and a payment without it would
        // show up under settled-row in stored().
        charges(guest, kRoom, "0", "999", "0", "0", 1);
        // The second guest owes dining too, so a payment that reached the wrong guest would be
        // noticed.
        charges(other, kOtherRoom, "0", "80", "0", "0", 0);
    }
    // The body runs before the members are destroyed, so the windows close while the database, the
    // clock and the message recorder still exist.
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    // The QVERIFY inside returns from this helper only. A failed insert marks the test as failed,
    // but the constructor carries on with the next row.
    void charges(const QString &who, const QString &room, const char *telephone, const char *dining, const char *sundry,
                 const char *diningPaid, int settled)
    {
        // The amounts are bound as decimal text, so 150.30 does not pass through a double on its
        // way into the statement. The commit runs only if the insert succeeded, and is needed
        // because some tests read and change the row from a second connection.
        QVERIFY(t().execute(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjcyf) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {room, who, QString::fromLatin1(telephone), QString::fromLatin1(dining),
                             QString::fromLatin1(sundry), settled, QString::fromLatin1(diningPaid)})
                && t().commit());
    }

    // The QPointer turns null if the window is deleted, so callers check it before they
    // dereference it. driver::settle() has nothing to do with the settle() further down, which
    // clicks the button.
    QPointer<SheetWindow> open()
    {
        QPointer<SheetWindow> w = windows::openByName(QString::fromLatin1(names::w_kfztjz));
        driver::settle();
        return w;
    }

    // What the payment touches: the paid dining part of the open row, the settled row, the
    // guest's 实付款, the shift's takings and the journal's takings rows of the guest.
    QString stored(const QString &who = {}) const
    {
        // Without an argument the first guest is meant, the one most tests pay for.
        const QString number = who.isEmpty() ? guest : who;
        const auto money = [&](const QString &sql) { return Money::fromVariant(database.scalar(sql, {number})).toPlain(); };
        // All values go into one arg() call, which replaces the markers in a single pass, so a
        // percent sign inside a value is not taken for a marker. Amounts are printed with two
        // decimals: 100.2 in the window is 100.20 here.
        return QStringLiteral("paid %1 settled-row %2 guest %3 shift %4 journal %5")
            .arg(money(QStringLiteral("SELECT yjcyf FROM 附加费用表 WHERE 客人编号 = ? AND 结账 = 0")),
                 money(QStringLiteral("SELECT yjcyf FROM 附加费用表 WHERE 客人编号 = ? AND 结账 = 1")),
                 money(QStringLiteral("SELECT 实付款 FROM 客人信息表 WHERE 客人编号 = ?")),
                 Money::fromVariant(database.scalar(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {kDesk})).toPlain(),
                 journal(number));
    }
    QString journal(const QString &number) const
    {
        // The count decides the form of the result: "none" without a row, name/room/amount/clerk
        // for exactly one, and "2 rows" for two. A payment posted twice thus fails the comparison
        // instead of passing on the strength of one matching row.
        const QVariant count =
            database.scalar(QStringLiteral("SELECT COUNT(*) FROM 期内发生明细表 WHERE 客人编号 = ?"), {number});
        if (count.toInt() == 0)
            return QStringLiteral("none");
        const QString row = QStringLiteral("%1/%2/%3/%4")
                                .arg(database.scalar(QStringLiteral("SELECT 姓名 FROM 期内发生明细表 WHERE 客人编号 = ?"), {number}).toString(),
                                     database.scalar(QStringLiteral("SELECT 房间名称 FROM 期内发生明细表 WHERE 客人编号 = ?"), {number}).toString(),
                                     Money::fromVariant(database.scalar(QStringLiteral("SELECT 营业款 FROM 期内发生明细表 WHERE 客人编号 = ?"), {number})).toPlain(),
                                     database.scalar(QStringLiteral("SELECT 操作人员 FROM 期内发生明细表 WHERE 客人编号 = ?"), {number}).toString());
        return count.toInt() == 1 ? row : QStringLiteral("%1 rows").arg(count.toInt());
    }
};

// What stored() returns straight after the Fixture is built. It is the expected result of refused
// payments, and amountAgainstTheUnsettled() also uses it to tell the refused rows from the settled
// ones, so it has to change together with the charges and takings written above.
const QString kUntouched = QStringLiteral("paid 50.10 settled-row 0.00 guest 0.00 shift 500.00 journal none");

QString text(QWidget &w, const char *name)
{
    return child<QLineEdit>(w, QString::fromLatin1(name))->text();
}

// Finds the row by the room in the first column and emits the double-click signal itself, so no
// mouse position or scrolling is involved. It stops at the first match. If the room is missing,
// QFAIL leaves only this helper, and the calling test runs on with the failure recorded.
void chooseStay(QWidget &w, const QString &room)
{
    auto *list = child<QTableWidget>(w, QStringLiteral("dw_2"));
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->item(row, 0)->text() == room) {
            Q_EMIT list->cellDoubleClicked(row, 1);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no stay of room %1").arg(room)));
}

// Choosing the kind that is already shown has to count as a choice as well: two tests do so to
// have the unsettled amount read again.
void chooseKind(QWidget &w, const QString &kind)
{
    QVERIFY(driver::choose(child<QComboBox>(w, QStringLiteral("ddlb_1")), kind));
}

// The field starts with "0", so it is cleared first; the typed text is then the whole content.
// With an empty amount it simply stays blank, which is the "empty" case of the data table.
void typeAmount(QWidget &w, const QString &amount)
{
    auto *edit = child<QLineEdit>(w, QStringLiteral("sle_jz"));
    edit->clear();
    QVERIFY(driver::type(edit, amount));
}

// The click runs the whole payment, including the question about the voucher, so the answer must
// already be queued with messages.answer().
void settle(QWidget &w)
{
    QVERIFY(driver::click(w, QStringLiteral("cb_3")));
}

// Records the parameter it is opened with and reads the open charge row at that moment. The
// fixture pointer is borrowed and may be null; the parameter is then still recorded, but nothing
// is read.
class VoucherStandIn : public ResponseWindow {
public:
    VoucherStandIn(const QString &name, Fixture *fixture) : ResponseWindow(name), m_fixture(fixture) {}
    void onOpen() override
    {
        printed() << message().powerObjectParm.value<str_print_bill_parm>();
        // Another connection: what the voucher sees is committed.
        Transaction reader(QStringLiteral("voucher_reader"));
        // If the connection fails nothing is added, and if the open row is gone "no row" is added.
        // Either way the expected amount is not in the list, so the test cannot pass by accident.
        if (m_fixture && reader.connect(m_fixture->database.connectionSpec())) {
            const auto row = reader.selectOne(QStringLiteral("SELECT yjcyf FROM 附加费用表 WHERE 客人编号 = ? AND 结账 = 0"),
                                              {m_fixture->guest});
            seenAtVoucher() << (row ? row->money(QStringLiteral("yjcyf")).toPlain() : QStringLiteral("no row"));
            reader.disconnect();
        }
    }

private:
    Fixture *m_fixture;
};

Fixture *g_fixture = nullptr;

} // namespace

class OtherChargesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        const QString voucher = QString::fromLatin1(names::w_list_dwprint);
        windows::registerResponseWindow(voucher, [voucher] { return new VoucherStandIn(voucher, g_fixture); });
    }

    // The current stays, the cashier, nothing chosen; the bank-card box is not offered.
    void opensWithTheStaysInTheHouse()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("其他费中途结帐"));
        auto *list = child<QTableWidget>(*w, QStringLiteral("dw_2"));
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->item(0, 0)->text(), kRoom);
        QCOMPARE(list->item(0, 1)->text(), f.guest);
        QCOMPARE(list->item(0, 2)->text(), kName);
        QCOMPARE(text(*w, "sle_5"), kClerk);
        // The unsettled amount is blank until something is chosen, whereas the amount to pay
        // starts as "0".
        QCOMPARE(text(*w, "sle_wj"), QString());
        QCOMPARE(text(*w, "sle_jz"), QStringLiteral("0"));
        QCOMPARE(child<QComboBox>(*w, QStringLiteral("ddlb_1"))->currentIndex(), -1);
        // isVisibleTo() asks whether the box would show along with the window, so the result does
        // not depend on the window itself being on screen.
        QVERIFY(!child<QCheckBox>(*w, QStringLiteral("cbx_3"))->isVisibleTo(w));
        QCOMPARE(f.messages.count(), 0);
    }

    // The amount shown is that of the stay and kind shown: read again at each choice of either,
    // from the open row only, and again when the same kind is chosen once more.
    void unsettledFollowsEveryChoice()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        chooseKind(*w, kDining);
        QCOMPARE(text(*w, "sle_wj"), QStringLiteral("0"));  // no stay chosen
        chooseStay(*w, kRoom);
        QCOMPARE(text(*w, "sle_bh"), f.guest);
        QCOMPARE(text(*w, "sle_fj"), kRoom);
        // 150.30 - 50.10 = 100.20; the window drops the trailing zero, unlike toPlain().
        QCOMPARE(text(*w, "sle_wj"), QStringLiteral("100.2"));  // the settled row's 999 is not counted
        chooseKind(*w, kTelephone);
        QCOMPARE(text(*w, "sle_wj"), QStringLiteral("20"));
        chooseStay(*w, kOtherRoom);
        // The kind is still telephone, and the row of 302 holds 0 for it. The amount 20 of the
        // previous guest must not stay behind.
        QCOMPARE(text(*w, "sle_wj"), QStringLiteral("0"));
        chooseKind(*w, kDining);
        QCOMPARE(text(*w, "sle_wj"), QStringLiteral("80"));
        // Changes the row behind the window's back. The next choice of the same kind has to read
        // 80 - 30 = 50; a window that reacted only to a changed kind would still show 80.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 附加费用表 SET yjcyf = 30 WHERE 客人编号 = ?"), {f.other}) && f.t().commit());
        chooseKind(*w, kDining);
        QCOMPARE(text(*w, "sle_wj"), QStringLiteral("50"));

        // The room search moves the list, and chooses nothing.
        auto *search = child<QLineEdit>(*w, QStringLiteral("sle_1"));
        // The form still holds the guest of 302 from the last double-click. Searching for 301
        // makes row 0 current, yet the guest number must remain that of 302, or a search would
        // change who pays.
        QVERIFY(driver::type(search, kRoom));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(child<QTableWidget>(*w, QStringLiteral("dw_2"))->currentRow(), 0);
        QCOMPARE(text(*w, "sle_bh"), f.other);
    }

    // The amount against the unsettled 100.20: equal passes and reaches every account; a cent
    // more is refused; nothing, 0, a negative or a text that is no number ends silently.
    void amountAgainstTheUnsettled_data()
    {
        // Qt Test pairs this function with the test through the _data suffix and runs the test
        // once per row. The values of a row must follow the order in which the columns are added.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        // Each account moves by the same 100.20: the paid part from 50.10 to 150.30, the guest
        // from 0 to 100.20, the takings from 500 to 600.20.
        QTest::newRow("equal") << QStringLiteral("100.2") << QString()
                               << QStringLiteral("paid 150.30 settled-row 0.00 guest 100.20 shift 600.20 journal "
                                                 "赵一/301/100.20/李四");
        QTest::newRow("part") << QStringLiteral("0.2") << QString()
                              << QStringLiteral("paid 50.30 settled-row 0.00 guest 0.20 shift 500.20 journal 赵一/301/0.20/李四");
        // 100.21 is one cent above the 100.20 left, the smallest amount that has to be refused.
        QTest::newRow("a cent more") << QStringLiteral("100.21") << kTooMuch << kUntouched;
        QTest::newRow("zero") << QStringLiteral("0") << QString() << kUntouched;
        QTest::newRow("negative") << QStringLiteral("-5") << QString() << kUntouched;
        QTest::newRow("empty") << QString() << QString() << kUntouched;
        QTest::newRow("no number") << QStringLiteral("abc") << QString() << kUntouched;
    }
    void amountAgainstTheUnsettled()
    {
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        // A new fixture for each data row, so the payment of one row does not reduce the balance
        // of the next.
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        chooseStay(*w, kRoom);
        chooseKind(*w, kDining);
        typeAmount(*w, amount);
        // Queued for all rows, though only the settled ones reach the question; the message counts
        // below tell the cases apart.
        f.messages.answer(2);  // no voucher
        settle(*w);
        QCOMPARE(f.stored(), stored);
        QCOMPARE(f.journal(f.other), QStringLiteral("none"));
        // The second guest has a single charge row, so the query needs no condition on 结账.
        QCOMPARE(Money::fromVariant(f.database.scalar(QStringLiteral("SELECT yjcyf FROM 附加费用表 WHERE 客人编号 = ?"), {f.other}))
                     .toPlain(),
                 QStringLiteral("0.00"));
        // Taken from the expected text and not from the database, so a wrong result cannot choose
        // its own checks.
        const bool settled = stored != kUntouched;
        if (!message.isEmpty()) {
            QCOMPARE(f.messages.count(), 1);
            QCOMPARE(f.messages.last().title, QStringLiteral("提示："));
            QCOMPARE(f.messages.last().text, message);
        } else if (settled) {
            QCOMPARE(f.messages.count(), 1);
            QCOMPARE(f.messages.last().text, QStringLiteral("结账操作成功,\n现在是否打印结账凭证？"));
            // Cleared for the next guest; the kind stays.
            QCOMPARE(text(*w, "sle_bh"), QString());
            QCOMPARE(text(*w, "sle_fj"), QString());
            QCOMPARE(text(*w, "sle_wj"), QString());
            QCOMPARE(text(*w, "sle_jz"), QStringLiteral("0"));
            QCOMPARE(child<QComboBox>(*w, QStringLiteral("ddlb_1"))->currentText(), kDining);
        } else {
            QCOMPARE(f.messages.count(), 0);
        }
        // After a refusal or a silent end the guest stays in the form, so the clerk can correct
        // the amount without choosing the stay again.
        if (!settled)
            QCOMPARE(text(*w, "sle_bh"), f.guest);
        QVERIFY(printed().isEmpty());
    }

    // What the final settlement reads of the room afterwards: only the rest.
    void theFinalSettlementSeesTheRest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        chooseStay(*w, kRoom);
        chooseKind(*w, kDining);
        // Paid becomes 50.10 + 60.20 = 110.30, which leaves 150.30 - 110.30 = 40.00 of dining for
        // the check-out. The telephone charge of 20 must not move.
        typeAmount(*w, QStringLiteral("60.2"));
        f.messages.answer(2);
        settle(*w);
        const auto charges = bill_data::readOpenCharges(f.t(), f.guest);
        QVERIFY(charges.rows);
        // One row only: the settled row of the earlier stay must not come back into the bill.
        QCOMPARE(charges.rows->size(), 1);
        QCOMPARE(charges.rows->first().dining.toPlain(), QStringLiteral("40.00"));
        QCOMPARE(charges.rows->first().telephone.toPlain(), QStringLiteral("20.00"));
    }

    // Another PC pays part of the same charge after this one showed the amount: the statement
    // finds too little left and changes nothing; the amount read again can be paid.
    void anotherPcPaidMeanwhile()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        chooseStay(*w, kRoom);
        chooseKind(*w, kDining);
        QCOMPARE(text(*w, "sle_wj"), QStringLiteral("100.2"));
        {
            // Paid rises to 50.10 + 30 = 80.10, so 70.20 is left while the window still shows
            // 100.2. The update is committed before this PC pays, so nothing has to wait here.
            Transaction otherPc(QStringLiteral("other_pc"));
            QVERIFY(otherPc.connect(f.database.connectionSpec()));
            QVERIFY(otherPc.execute(QStringLiteral("UPDATE 附加费用表 SET yjcyf = round(yjcyf + 30, 2) "
                                                   "WHERE 客人编号 = ? AND 结账 = 0"),
                                    {f.guest})
                    && otherPc.commit());
        }
        // The amount equals the one still shown, so the window's own check lets it through and the
        // refusal has to come from the statement.
        typeAmount(*w, QStringLiteral("100.2"));
        settle(*w);
        QCOMPARE(f.messages.count(), 1);
        // The title tells the two checks apart: the window refuses with 提示：, a failed payment is
        // reported with 错误：.
        QCOMPARE(f.messages.last().title, QStringLiteral("错误："));
        QCOMPARE(f.messages.last().text, other_charges::kAmountGone);
        // The paid part holds only the 30 of the other PC; guest, shift and journal show no trace
        // of the refused payment.
        QCOMPARE(f.stored(), QStringLiteral("paid 80.10 settled-row 0.00 guest 0.00 shift 500.00 journal none"));
        QCOMPARE(text(*w, "sle_bh"), f.guest);  // the form keeps its values

        // The same kind once more reads the balance again: 150.30 - 80.10 = 70.20, which can then
        // be paid in full.
        chooseKind(*w, kDining);
        QCOMPARE(text(*w, "sle_wj"), QStringLiteral("70.2"));
        typeAmount(*w, QStringLiteral("70.2"));
        f.messages.answer(2);
        settle(*w);
        QCOMPARE(f.stored(), QStringLiteral("paid 150.30 settled-row 0.00 guest 70.20 shift 570.20 journal 赵一/301/70.20/李四"));
    }

    // The same while the other PC still holds its payment: this PC's statement waits for it and
    // then finds too little left.
    void anotherPcPayingAtTheSameMoment()
    {
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // 10020 cents are exactly the balance before the other PC adds its cent. Afterwards only
        // 100.19 is left, so the payment is one cent too high.
        other_charges::Payment payment{f.guest, kRoom, other_charges::Kind::Dining, Money::fromCents(10020)};
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            return op.execute(QStringLiteral("UPDATE 附加费用表 SET yjcyf = round(yjcyf + 0.01, 2) WHERE 客人编号 = ? AND 结账 = 0"),
                              {f.guest}, QString());
        });
        // The other PC's update is under way before pay() starts and is finished after it. A
        // payment that relied on a balance read before the wait would bring the paid part to 50.11
        // + 100.20 = 150.31, more than the charge itself.
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        CollectingReporter reporter;
        QVERIFY(!other_charges::pay(payment, &reporter));
        QVERIFY2(other.finish(), "the payment did not wait for the other PC");
        QCOMPARE(reporter.texts(), QStringList{other_charges::kAmountGone});
        QCOMPARE(f.stored(), QStringLiteral("paid 50.11 settled-row 0.00 guest 0.00 shift 500.00 journal none"));
    }

    // A failing last statement takes the paid part, the takings and the journal row with it.
    void aFailureRollsEverythingBack()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Set up after the Fixture has written its rows, so it hits only the payment, at the
        // update of the guest's 实付款.
        QVERIFY(fixtures::refuseUpdates(f.t(), QStringLiteral("客人信息表")));
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        chooseStay(*w, kRoom);
        chooseKind(*w, kDining);
        typeAmount(*w, QStringLiteral("50"));
        // No answer is queued, since the question about the voucher belongs to a successful
        // payment.
        settle(*w);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误："));
        QVERIFY2(f.messages.last().text.startsWith(QStringLiteral("操作不成功!")), qPrintable(f.messages.last().text));
        // The database's own reason has to reach the clerk, not just the general sentence.
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("refused")), qPrintable(f.messages.last().text));
        QCOMPARE(f.stored(), kUntouched);
        QCOMPARE(text(*w, "sle_jz"), QStringLiteral("50"));
        QVERIFY(printed().isEmpty());
    }

    // The voucher comes after the commit, with the amount settled in the parameter.
    void voucherAfterTheCommit()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Set before the click, because the voucher is created during it and picks up the pointer
        // at that moment.
        g_fixture = &f;
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        chooseStay(*w, kRoom);
        chooseKind(*w, kDining);
        // Typed with the trailing zero, while the window shows 100.2; both stand for the same
        // amount and must settle the charge in full.
        typeAmount(*w, QStringLiteral("100.20"));
        f.messages.answer(1);
        settle(*w);
        g_fixture = nullptr;
        QCOMPARE(printed().size(), 1);
        const str_print_bill_parm &parm = printed().first();
        QCOMPARE(parm.dwid, QString::fromLatin1(vouchers::layouts::dw_list_leave62));
        QCOMPARE(parm.userid, f.guest);
        QCOMPARE(parm.nameid, kName);
        // The amount is optional in the parameter, so its presence is checked before it is read.
        QVERIFY(parm.interimAmount);
        QCOMPARE(parm.interimAmount->toPlain(), QStringLiteral("100.20"));
        // 50.10 + 100.20 = 150.30, seen from a second connection while the voucher opens. A
        // voucher opened before the commit would find 50.10 there, or no value at all if the read
        // had to wait in vain.
        QCOMPARE(seenAtVoucher(), QStringList{QStringLiteral("150.30")});
        QCOMPARE(text(*w, "sle_jz"), QStringLiteral("0"));
    }

    // By bank card (the service only; the box stays hidden): a card row, the shift's cash alone.
    void byBankCard()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        other_charges::Payment payment{f.guest, kRoom, other_charges::Kind::Dining, Money::fromYuan(40),
                                       other_charges::PaidBy::BankCard};
        CollectingReporter reporter;
        // A successful payment returns the guest's name, a failed one an empty optional, which is
        // what anotherPcPayingAtTheSameMoment() tests for.
        QCOMPARE(other_charges::pay(payment, &reporter), std::optional<QString>(kName));
        // The charge and the guest move by 40 as with cash, 50.10 + 40 = 90.10, but the takings
        // stay at 500 and the journal stays empty. The 40 appears in jd_yhjz instead.
        QCOMPARE(f.stored(), QStringLiteral("paid 90.10 settled-row 0.00 guest 40.00 shift 500.00 journal none"));
        QCOMPARE(Money::fromVariant(f.database.scalar(QStringLiteral("SELECT SUM(je) FROM jd_yhjz WHERE krbh = ?"), {f.guest}))
                     .toPlain(),
                 QStringLiteral("40.00"));
    }
};

QTEST_MAIN(OtherChargesWindowTest)
#include "tst_w_kfztjz.moc"
