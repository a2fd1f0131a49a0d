/*
 * Drives w_trans_pay and its English edition end to end on a test database and checks the widgets,
 * the messages and the rows written. Fixture resets the globals, logs a clerk in, builds a small
 * hotel and records the vouchers opened; open() hands a guest over and opens the window by name.
 * Data a test needs at load goes in before open(), and answers and dialog handlers are queued
 * before the click that brings them up. driver::settle() lets queued work finish, after which a
 * null QPointer shows that the window is gone.
 */
#include "app/all_windows.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/settlement/bill.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/settlement_data.h"
#include "frontdesk/settlement/w_trans_pay.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "member_fixture.h"
#include "message_recorder.h"
#include "misplaced.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/units.h"
#include "refused_updates.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cstdlib>

// The settlement window as the cashier uses it: where the guest comes from, what the bill shows,
// the choices the boxes allow, corrections, and what each way of paying leaves behind once the
// window has asked its questions. The money rules of the posting are tested with the posting.
using driver::child;

namespace {

// The server clock and the login of every Fixture are set to this moment, so the dates do not move
// with the day of the run.
const QDateTime kNow = at(QStringLiteral("2026-06-01 11:00:00"));
const QString kClerk = QStringLiteral("王五");
const QString kTerminal = QStringLiteral("前台二号机");
const QString kGuest = QStringLiteral("26-05-28001");  // 赵一: room 301 (380), dining 35.5, telephone 12.34
const QString kName = QStringLiteral("赵一");
const QString kOther = QStringLiteral("26-05-28002");  // 钱二: room 302 (100.30), no deposit
const QString kOtherName = QStringLiteral("钱二");
const QString kCard = QStringLiteral("8001");
const QString kUnit = QStringLiteral("财务部");

// Written amounts go through Money as text rather than as binary fractions. By the name of the
// parser and the rows below, a text that is not an amount gives zero, so a mistyped literal would
// show as 0.00 and not as an error.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The guest 赵一 owes 380 + 35.5 + 12.34 = 427.84 and by default has paid a deposit of 500; 钱二 owes
// 100.30 and has paid none. Most expected figures below come from these sums, so a change to the
// amounts here has to be carried through the data rows.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    // Optional because it needs a database that is ready. It stays empty otherwise, so a test has
    // to pass REQUIRE_DATABASE before it uses hotel.
    std::optional<fixtures::Hotel> hotel;
    QList<str_print_bill_parm> vouchers;  // the settlement vouchers opened

    explicit Fixture(bool mayChangePrices = true, int payment = 1, const char *deposit = "500")
    {
        // Windows left open by an earlier test are closed before the globals are reset, so that
        // they do not close later and write into the fresh state. The destructor keeps the same
        // order.
        driver::closeWorkWindows();
        resetGlobals();
        tavrinel().g_ykt = 1;
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kTerminal);
        session::setMenuGrants(mayChangePrices ? 1 : 0, QStringLiteral("0"));
        // Without a database the rest of the set-up is left out; the test body then meets
        // REQUIRE_DATABASE as its first step after the Fixture.
        if (!database.isReady())
            return;
        registerAllWindows();
        hotel.emplace(database.sqlca());
        hotel->type(QStringLiteral("标准间"), {Money::fromYuan(200)})
            .floor(QStringLiteral("三楼"))
            .room(QStringLiteral("301"))
            .room(QStringLiteral("302"))
            .guest(kName, {.number = kGuest, .payment = payment})
            .guest(kOtherName, {.number = kOther})
            .pastStay(kGuest, QStringLiteral("301"), {.due = yuan("380")})
            .pastStay(kOther, QStringLiteral("302"), {.due = yuan("100.30")})
            .terminal(kTerminal)
            .shift(kTerminal, {.periodDeposits = yuan("1000"), .periodTakings = yuan("2000")});
        // A deposit of "0" writes no deposit at all instead of one over nothing, which is what the
        // "no deposit" rows stand for.
        if (Money::parseOrZero(QString::fromLatin1(deposit)) != Money())
            hotel->deposit(kGuest, yuan(deposit));
        exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                            "VALUES ('301', ?, 12.34, 35.5, 0, 0, 0, 0, 0)"),
             {kGuest});
        exec(QStringLiteral("UPDATE 客人信息表 SET 签单部门 = ?, 具体签单人 = '钱经理' WHERE 客人编号 = ?"), {kUnit, kGuest});
        exec(QStringLiteral("INSERT INTO 签单部门表 (部门名称, 简称) VALUES (?, 'CWB')"), {kUnit});
        // The parameter is copied out of the shared message while the voucher window is being
        // opened, since a later opening may overwrite it. The English voucher has a handler of its
        // own below, and both add to the same list.
        responses.on(QString::fromLatin1(names::w_list_dwprint), [this](ResponseWindow &) {
            vouchers << message().powerObjectParm.value<str_print_bill_parm>();
        });
        responses.on(QString::fromLatin1(names::w_list_dwprint_e), [this](ResponseWindow &) {
            vouchers << message().powerObjectParm.value<str_print_bill_parm>();
        });
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    // Runs a statement and commits it at once. QFAIL marks the test as failed but returns from
    // this helper alone, so the caller goes on to its next line.
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    Money amount(const QString &sql, const QVariantList &binds = {}) const { return Money::fromVariant(scalar(sql, binds)); }

    // The window opened for a guest handed over, as check-out opens it.
    QPointer<w_trans_pay> open(const QString &guest, const QString &name, const char *window = names::w_trans_pay,
                               const QString &mergedBill = {})
    {
        // The guest has to be handed over before the window is opened, because the window takes
        // its guest from there and not from an argument.
        handover::handToSettlement(guest, name);
        SheetWindow *opened = windows::openByName(QString::fromLatin1(window));
        // The merged bill is set after the opening but before settle(), so what the window has
        // queued for itself already finds it. The test is for null, not for empty: the default
        // argument leaves the property untouched, while an empty text would be written.
        if (opened && !mergedBill.isNull())
            opened->setProperty("i_zbh", mergedBill);
        driver::settle();
        // The English edition passes through the same cast, so it has to be a w_trans_pay too, or
        // the tests get a null pointer. The result is kept in a QPointer, which turns null by
        // itself when the window is deleted.
        return qobject_cast<w_trans_pay *>(opened);
    }

    QStringList texts() const
    {
        QStringList all;
        for (const msg::Box &box : messages.boxes())
            all << box.text;
        return all;
    }
    // 客人信息表 of a guest: 离开, 付费方式, 实付款, xj, qd, yhk.
    QString guestRow(const QString &guest)
    {
        // The six values come back joined by '|', for example "1|7|100.30|50.10|0.00|50.20", so
        // one comparison covers the whole row and section() picks out the first fields.
        const auto row = t().selectOne(QStringLiteral("SELECT 离开, 付费方式, 实付款, xj, qd, yhk FROM 客人信息表 WHERE 客人编号 = ?"),
                                       {guest});
        // Ends the transaction that the read may have opened. It also discards anything not yet
        // committed on this connection, so guestRow() is for use between finished steps.
        t().rollback();
        if (!row)
            return QStringLiteral("<none>");
        return QStringList{row->text(QStringLiteral("离开")), row->text(QStringLiteral("付费方式")),
                           row->money(QStringLiteral("实付款")).toPlain(), row->money(QStringLiteral("xj")).toPlain(),
                           row->money(QStringLiteral("qd")).toPlain(), row->money(QStringLiteral("yhk")).toPlain()}
            .join(QLatin1Char('|'));
    }
    int count(const QString &table, const QString &where = QStringLiteral("1 = 1"), const QVariantList &binds = {}) const
    {
        // The table and the condition are put into the text in one arg() call, so a '%' in the
        // condition is not taken for a place marker. Values belong in `binds`, in the order of the
        // '?' marks.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), binds).toInt();
    }
};

// Looks for a label, then an edit, then a button of that name, so the tests can read a control
// without knowing its kind. The first two searches may find nothing; the last one expects the
// control to exist.
QString text(const QObject *window, const char *name)
{
    if (auto *label = window->findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    if (auto *edit = window->findChild<QLineEdit *>(QLatin1String(name)))
        return edit->text();
    return child<QAbstractButton>(*window, QLatin1String(name))->text();
}

bool ticked(const QObject *window, const char *name)
{
    return child<QCheckBox>(*window, QLatin1String(name))->isChecked();
}

} // namespace

class TstWTransPay : public QObject {
    Q_OBJECT

private slots:
    // --- where the guest comes from ---

    void loadsTheGuestHandedOverByCheckOut()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        QVERIFY(window);
        QCOMPARE(text(window, "st_11"), kGuest);
        QCOMPARE(text(window, "st_12"), kName);
        QCOMPARE(text(window, "st_16"), QStringLiteral("现金"));
        // One past stay gives one row, and with no room still occupied the note counts 0 and the
        // settlement button is enabled.
        QCOMPARE(child<QTableWidget>(*window, "dw_2")->rowCount(), 1);
        QCOMPARE(text(window, "t_1"), bill::roomsNote(0));
        QVERIFY(child<QAbstractButton>(*window, "cb_2")->isEnabled());
        QVERIFY(f.messages.boxes().isEmpty());
    }

    void withoutAGuestAsksForOneAndTheFinderLoadsHim()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(QString(), QString());
        QVERIFY(window);
        QCOMPARE(text(window, "t_1"), bill::kChooseGuest);
        QVERIFY(!child<QAbstractButton>(*window, "cb_2")->isEnabled());
        QVERIFY(f.messages.boxes().isEmpty());

        // What the guest finder does with stayor 3: the pair, i_zbh, then cb_4 posted.
        handover::handToSettlement(kOther, kOtherName);
        window->setProperty("i_zbh", QString());
        // The click is queued, not run here, so the guest shows only after settle(). The hand-over
        // and i_zbh are therefore set before it is raised.
        QVERIFY(windows::raiseClicked(QString::fromLatin1(names::w_trans_pay), QStringLiteral("cb_4"), windows::Raise::Queued));
        driver::settle();
        QCOMPARE(text(window, "st_11"), kOther);
        QCOMPARE(text(window, "sle_3"), QStringLiteral("100.30"));
    }

    void openingAgainShowsTheNewGuestInOneWindow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> first = f.open(kGuest, kName);
        QPointer<w_trans_pay> second = f.open(kOther, kOtherName);
        driver::settle();
        QVERIFY(second);
        // The first window is really deleted, not just hidden: its QPointer is null, and the one
        // found under the name is the second.
        QVERIFY(!first);
        QCOMPARE(windows::find(QString::fromLatin1(names::w_trans_pay)), second.data());
        QCOMPARE(text(second, "st_11"), kOther);
    }

    void closingClearsTheHandOver()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        // Puts a second hand-over in place, towards registration, so that the last check shows
        // closing clears this one as well as the settlement pair.
        handover::handToRegistration(kGuest, kName);
        driver::click(*window, "cb_3");
        driver::settle();
        QVERIFY(!window);
        QVERIFY(handover::current().userid_leavetopay.isEmpty());
        QVERIFY(handover::current().username_leavetopay.isEmpty());
        QVERIFY(handover::current().userid_regtostay.isEmpty());
    }

    // --- the totals shown ---

    void showsTheTotals_data()
    {
        QTest::addColumn<int>("payment");
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<double>("collect");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("amountEnabled");
        // The amount to collect is the bill less the deposit: 427.84 - 500 = -72.16, and 427.84 -
        // 427.84 = 0, which is no longer red. For a sign bill the bill itself is not collected, so
        // 0 - 500 = -500 remains.
        QTest::newRow("deposit above the bill: negative and red") << 1 << "500" << -72.16 << true << true;
        QTest::newRow("deposit equal to the bill: zero in black") << 1 << "427.84" << 0.0 << false << true;
        QTest::newRow("no deposit") << 1 << "0" << 427.84 << false << true;
        QTest::newRow("sign bill: the deposit back, greyed") << 2 << "500" << -500.0 << false << false;
    }
    void showsTheTotals()
    {
        QFETCH(int, payment);
        QFETCH(QString, deposit);
        QFETCH(double, collect);
        QFETCH(bool, red);
        QFETCH(bool, amountEnabled);
        // The bytes behind qPrintable last until the end of this declaration, which is enough
        // because the constructor turns them into Money and does not keep the pointer.
        Fixture f(true, payment, qPrintable(deposit));
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        QVERIFY(window);
        QCOMPARE(text(window, "sle_3"), QStringLiteral("380.00"));
        QCOMPARE(text(window, "sle_1"), QStringLiteral("35.50"));
        QCOMPARE(text(window, "sle_2"), QStringLiteral("12.34"));
        QCOMPARE(text(window, "sle_4"), QStringLiteral("0.00"));
        QCOMPARE(text(window, "st_23"), QStringLiteral("金额合计￥427.84元"));
        auto *em_1 = child<nvo_color_editmask>(*window, "em_1");
        // An empty amount box reads as -1 here, a value no row expects, so it cannot pass for the
        // zero of an even bill.
        QCOMPARE(em_1->number().value_or(-1), collect);
        QCOMPARE(em_1->textColor(), red ? 255L : 0L);
        QCOMPARE(em_1->isEnabled(), amountEnabled);
        QCOMPARE(ticked(window, "cbx_1"), payment == 2);
        // isVisibleTo asks whether the label would show together with its window, so the result
        // does not depend on the window being on screen.
        QCOMPARE(child<QLabel>(*window, "st_18")->isVisibleTo(window), payment == 2);
    }

    // --- the choices ---

    void theBoxesExcludeEachOther_data()
    {
        QTest::addColumn<int>("payment");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("refusal");
        // One digit for each box, in the order cbx_2, cbx_3, cbx_4: "010" means that the bank card
        // alone is ticked. A refused click has to leave the digits as they were before it.
        QTest::addColumn<QString>("ticks");  // cbx_2 cbx_3 cbx_4
        QTest::addColumn<QString>("payment_text");
        QTest::newRow("bank card") << 1 << QStringList{"cbx_3"} << QString() << "010" << "银行卡";
        QTest::newRow("bank card ticked and unticked") << 1 << QStringList{"cbx_3", "cbx_3"} << QString() << "000" << "现金";
        QTest::newRow("sign-bill guest: bank card refused and reverted")
            << 2 << QStringList{"cbx_3"} << bill::kBankCardRefused << "000" << "签单";
        QTest::newRow("bank card then stored value refused")
            << 1 << QStringList{"cbx_3", "cbx_4"} << bill::kStoredValueRefused << "010" << "银行卡";
        QTest::newRow("run away then bank card refused")
            << 1 << QStringList{"cbx_2", "cbx_3"} << bill::kBankCardRefused << "100" << "现金";
        // cb_5 is a button and not a box, so its refusal shows in the message and in the dialog
        // w_lhjz staying unopened, which the last line of the test checks for every row.
        QTest::newRow("stored value then joint refused") << 1 << QStringList{"cbx_4", "cb_5"} << bill::kJointRefused << "001" << "现金";
    }
    void theBoxesExcludeEachOther()
    {
        QFETCH(int, payment);
        QFETCH(QStringList, clicks);
        QFETCH(QString, refusal);
        QFETCH(QString, ticks);
        QFETCH(QString, payment_text);
        Fixture f(true, payment);
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        QVERIFY(window);
        // The clicks run in the order of the row, and the state is read after the last one.
        // "cbx_3" twice therefore ends at "000" with the guest's own 现金 back in st_16.
        for (const QString &control : clicks)
            driver::click(*window, control);
        const QString shown = QString::number(int(ticked(window, "cbx_2"))) + QString::number(int(ticked(window, "cbx_3")))
                              + QString::number(int(ticked(window, "cbx_4")));
        QCOMPARE(shown, ticks);
        QCOMPARE(text(window, "st_16"), payment_text);
        // Rows without a refusal look just for the two box refusals, not for an empty list of
        // messages.
        if (refusal.isEmpty())
            QVERIFY(!f.texts().contains(bill::kBankCardRefused) && !f.texts().contains(bill::kStoredValueRefused));
        else
            QVERIFY2(f.texts().contains(refusal), qPrintable(f.texts().join(QLatin1Char('\n'))));
        QVERIFY(!f.responses.opened().contains(QString::fromLatin1(names::w_lhjz)));
    }

    void runAwayGreysTheAmountUntilUnticked()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        // Ticking run-away disables both the amount and the sign-bill box. The second click has to
        // give both back, as neither can be reached by the operator in the meantime.
        driver::click(*window, "cbx_2");
        QVERIFY(f.texts().contains(bill::kRunAwayWarning));
        QVERIFY(!child<QWidget>(*window, "em_1")->isEnabled());
        QVERIFY(!child<QWidget>(*window, "cbx_1")->isEnabled());
        driver::click(*window, "cbx_2");
        QVERIFY(child<QWidget>(*window, "em_1")->isEnabled());
        QVERIFY(child<QWidget>(*window, "cbx_1")->isEnabled());
    }

    // A correction unticks 客人逃账 without its click: 收取金额 and 签单 stay greyed until the box
    // is clicked again.
    void aCorrectionUnticksRunAwayAndLeavesTheAmountGreyed()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        driver::click(*window, "cbx_2");
        // Column 4 of dw_2 is the room charge. Setting the item's text stands in for the
        // operator's typing, and settle() lets the window take the correction in.
        child<QTableWidget>(*window, "dw_2")->item(0, 4)->setText(QStringLiteral("250"));
        driver::settle();
        QVERIFY(!ticked(window, "cbx_2"));
        QVERIFY(!child<QWidget>(*window, "em_1")->isEnabled());
        QVERIFY(!child<QWidget>(*window, "cbx_1")->isEnabled());
        // The first click ticks the box again, the second unticks it through its click, and it is
        // that second one which enables the two controls.
        driver::click(*window, "cbx_2");
        driver::click(*window, "cbx_2");
        QVERIFY(child<QWidget>(*window, "em_1")->isEnabled());
        QVERIFY(child<QWidget>(*window, "cbx_1")->isEnabled());
    }

    // --- corrections ---

    void correctsARoomChargeWithTheRight_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("roomCharges");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("totalLine");
        // Dining and telephone stay at 35.5 + 12.34 = 47.84, so 250 gives 297.84 and a text that
        // is not an amount gives 0 + 47.84 = 47.84. The refused entries put 380.00 back, and the
        // total returns to 427.84.
        QTest::newRow("with the right") << true << "250" << "250.00" << QString() << "金额合计￥297.84元";
        QTest::newRow("with the right, not an amount counts 0") << true << "abc" << "0.00" << QString()
                                                                << "金额合计￥47.84元";
        QTest::newRow("with the right, negative") << true << "-5" << "380.00" << settlement::kNegativeCharge
                                                  << "金额合计￥427.84元";
        QTest::newRow("with the right, beyond the column") << true << "1000000000000" << "380.00"
                                                           << Money::beyondColumnText() << "金额合计￥427.84元";
    }
    void correctsARoomChargeWithTheRight()
    {
        QFETCH(bool, right);
        QFETCH(QString, typed);
        QFETCH(QString, roomCharges);
        QFETCH(QString, message);
        QFETCH(QString, totalLine);
        Fixture f(right);
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        auto *dw_2 = child<QTableWidget>(*window, "dw_2");
        QVERIFY(dw_2->isEnabled());
        dw_2->item(0, 4)->setText(typed);
        driver::settle();
        // The sum box, the cell and the total line are compared separately, because a refused
        // entry must be undone in the cell as well as kept out of the sums.
        QCOMPARE(text(window, "sle_3"), roomCharges);
        QCOMPARE(dw_2->item(0, 4)->text(), roomCharges);
        QCOMPARE(text(window, "st_23"), totalLine);
        // An accepted correction has to be silent: no message of any kind is allowed, while a
        // refused one must show its own text.
        if (message.isEmpty())
            QVERIFY(f.texts().isEmpty());
        else
            QVERIFY(f.texts().contains(message));
    }

    // A click on a heading of the room charges sorts them by that column, ascending, then
    // descending; a charge corrected in a sorted list is the charge of the row typed into.
    // Both editions.
    void roomChargesSortByTheHeadingClicked_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("roomHeading");
        QTest::addColumn<QString>("feeHeading");
        QTest::newRow("Chinese") << QString::fromLatin1(names::w_trans_pay) << "房间名称" << "客房费";
        QTest::newRow("English") << QString::fromLatin1(names::w_trans_pay_e) << "room" << "room fee";
    }
    void roomChargesSortByTheHeadingClicked()
    {
        QFETCH(QString, window);
        QFETCH(QString, roomHeading);
        QFETCH(QString, feeHeading);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The second stay is added before the window is opened, so that it is loaded with the
        // first and there is something to sort.
        f.hotel->pastStay(kGuest, QStringLiteral("302"), {.due = yuan("50")});
        QPointer<w_trans_pay> w = f.open(kGuest, kName, qPrintable(window));
        QVERIFY(w);
        auto *dw_2 = child<QTableWidget>(*w, "dw_2");
        // Gives the rows in the order shown, as room and charge together, so a sort that moved one
        // column without the other would be seen.
        const auto rooms = [dw_2] {
            QStringList shown;
            for (int row = 0; row < dw_2->rowCount(); ++row)
                shown << dw_2->item(row, 0)->text() + QLatin1Char(':') + dw_2->item(row, 4)->text();
            return shown;
        };
        QCOMPARE(dw_2->rowCount(), 2);
        QVERIFY(driver::clickHeading(dw_2->horizontalHeader(), feeHeading));
        // Charges sort as numbers: 50 comes before 380. Sorted as text, "380.00" would come first,
        // because '3' is less than '5'.
        QCOMPARE(rooms(), (QStringList{QStringLiteral("302:50.00"), QStringLiteral("301:380.00")}));
        QVERIFY(driver::clickHeading(dw_2->horizontalHeader(), feeHeading));
        QCOMPARE(rooms(), (QStringList{QStringLiteral("301:380.00"), QStringLiteral("302:50.00")}));
        QVERIFY(driver::clickHeading(dw_2->horizontalHeader(), roomHeading));
        // A click on another heading starts ascending again, although the heading before it was
        // left descending.
        QCOMPARE(rooms(), (QStringList{QStringLiteral("301:380.00"), QStringLiteral("302:50.00")}));
        QVERIFY(driver::clickHeading(dw_2->horizontalHeader(), roomHeading));
        QCOMPARE(rooms(), (QStringList{QStringLiteral("302:50.00"), QStringLiteral("301:380.00")}));

        // With the rooms descending, row 0 is 302. The 60 must reach the stay of 302 and not the
        // first one loaded, and the sum is then 60 + 380 = 440.
        dw_2->item(0, 4)->setText(QStringLiteral("60"));
        driver::settle();
        QCOMPARE(rooms(), (QStringList{QStringLiteral("302:60.00"), QStringLiteral("301:380.00")}));
        QCOMPARE(text(w, "sle_3"), QStringLiteral("440.00"));
    }

    // Corrections each within their column that add up to more than a bill's column holds are
    // refused at 确认 with the same message on every database, and nothing is written.
    void aBillBeyondTheColumnIsRefused()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        auto *dw_2 = child<QTableWidget>(*window, "dw_2");
        // The charge alone is accepted without a message. With the 47.84 of other charges the bill
        // comes to 10000000047.83, and it is that sum which is refused at the button.
        dw_2->item(0, 4)->setText(QStringLiteral("9999999999.99"));
        driver::settle();
        QCOMPARE(f.texts(), QStringList());
        // Counted before the click, since the journal may already hold rows from the set-up; the
        // check is that none is added.
        const int journalRows = f.count(QStringLiteral("期内发生明细表"));
        driver::click(*window, "cb_2");
        driver::settle();
        QVERIFY(f.texts().contains(Money::beyondColumnText()));
        QVERIFY(window);
        QCOMPARE(f.guestRow(kGuest).section(QLatin1Char('|'), 0, 2), QStringLiteral("0|1|0.00"));
        QCOMPARE(f.count(QStringLiteral("期内发生明细表")), journalRows);
    }

    void withoutTheRightTheChargesCannotBeCorrected()
    {
        Fixture f(false);
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        // The right is asked for through the lists themselves: without it both are disabled, so
        // the cells cannot be typed into at all.
        QVERIFY(!child<QTableWidget>(*window, "dw_2")->isEnabled());
        QVERIFY(!child<QTableWidget>(*window, "dw_3")->isEnabled());
    }

    void aCorrectedOtherChargeIsPosted()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        // Column 2 of dw_3 is dining. The bill posted becomes 380 + 20 + 12.34 = 412.34, which
        // shows that the corrected charge is written and not the stored 35.5.
        child<QTableWidget>(*window, "dw_3")->item(0, 2)->setText(QStringLiteral("20"));  // dining
        driver::settle();
        QCOMPARE(text(window, "sle_1"), QStringLiteral("20.00"));
        // The answer is queued before the click because the question is asked, and answered, while
        // the click is being handled.
        f.messages.answer(2);  // no voucher
        driver::click(*window, "cb_2");
        QCOMPARE(f.amount(QStringLiteral("SELECT 实付款 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}), yuan("412.34"));
    }

    // --- posting ---

    void cashSettlesClosesAndOpensTheVoucher()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        f.messages.answer(1);  // Yes: print
        driver::click(*window, "cb_2");
        driver::settle();
        // The three fields are the left flag, the kind of payment and the amount paid. That amount
        // is the whole bill of 427.84, not what remains after the deposit.
        QCOMPARE(f.guestRow(kGuest).section(QLatin1Char('|'), 0, 2), QStringLiteral("1|1|427.84"));
        QVERIFY(f.texts().contains(QStringLiteral("结账操作成功，实结款427.84元已记账！\n现在是否打印结账凭证？")));
        QCOMPARE(f.vouchers.size(), 1);
        // The voucher gets the figures of the settlement in its parameter, each sum by itself,
        // with the deposit beside the total rather than taken off it.
        const str_print_bill_parm &parm = f.vouchers.first();
        QCOMPARE(parm.userid, kGuest);
        QCOMPARE(parm.nameid, kName);
        QCOMPARE(parm.dwid, QStringLiteral("dw_list_leave61"));
        QCOMPARE(parm.settlement.total, yuan("427.84"));
        QCOMPARE(parm.settlement.room, yuan("380"));
        QCOMPARE(parm.settlement.dining, yuan("35.5"));
        QCOMPARE(parm.settlement.telephone, yuan("12.34"));
        QCOMPARE(parm.settlement.deposit, yuan("500"));
        QCOMPARE(parm.settlement.cash, Money());
        QVERIFY(!window);  // closed after the settlement
    }

    // The deposit's journal row is written whatever the cash part of the deposit: its cash leaves
    // the shift, the card part goes back in the card journal.
    void theDepositRowIsWrittenWhateverItsCashPart_data()
    {
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<bool>("byCard");
        QTest::addColumn<QString>("cashOut");
        QTest::addColumn<QString>("shiftDeposits");
        QTest::addColumn<QString>("cardBack");
        // The shift starts with deposits of 1000. A cash deposit of 500 leaves it, giving 500; a
        // deposit by card leaves the 1000 alone and shows as -500 in the card journal instead.
        QTest::newRow("cash deposit") << "500" << false << "-500.00" << "500.00" << "0.00";
        QTest::newRow("no deposit") << "0" << false << "0.00" << "1000.00" << "0.00";
        QTest::newRow("deposit by card") << "500" << true << "0.00" << "1000.00" << "-500.00";
    }
    void theDepositRowIsWrittenWhateverItsCashPart()
    {
        QFETCH(QString, deposit);
        QFETCH(bool, byCard);
        Fixture f(true, 1, qPrintable(deposit));
        REQUIRE_DATABASE(f.database);
        // An entry of 500 flagged 押金 in the card journal makes the whole deposit one paid by card,
        // so its cash part is 0.
        if (byCard)
            f.exec(QStringLiteral("INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag) "
                                  "VALUES (?, ?, '301', 500, ?, ?, '押金')"),
                   {kGuest, kName, kNow.addDays(-2), kClerk});
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        f.messages.answer(2);
        driver::click(*window, "cb_2");
        driver::settle();
        QVERIFY(!window);
        // The row is counted before its amount is read. Otherwise a missing row could pass for the
        // amount 0.00 that two of the data rows expect.
        QCOMPARE(f.count(QStringLiteral("期内发生明细表"), QStringLiteral("客人编号 = ? AND 预付款 IS NOT NULL"), {kGuest}), 1);
        QTEST(f.amount(QStringLiteral("SELECT 预付款 FROM 期内发生明细表 WHERE 客人编号 = ? AND 预付款 IS NOT NULL"), {kGuest}).toPlain(),
              "cashOut");
        // QTEST compares with the column of that name in the current data row, so these three
        // columns need no QFETCH.
        QTEST(f.amount(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kTerminal}).toPlain(), "shiftDeposits");
        // The set-up entry of +500 carries the same flag, so the condition je < 0 keeps it out of
        // the sum. Where nothing went back the sum is over no rows and has to read as 0.00.
        QTEST(f.amount(QStringLiteral("SELECT SUM(je) FROM jd_yhjz WHERE krbh = ? AND flag = '押金' AND je < 0"), {kGuest})
                  .toPlain(),
              "cardBack");
    }

    // A posting that fails, at its commit or at a statement: an information box under an empty
    // title with how many failed, a blank and each failure on a line of its own; nothing is
    // written and the window keeps the bill, so that the cashier can try again. The English
    // window the same.
    void aFailedPostingTellsItsFailures_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("atCommit");
        const QString chinese = QString::fromLatin1(names::w_trans_pay);
        const QString english = QString::fromLatin1(names::w_trans_pay_e);
        QTest::newRow("the commit fails") << chinese << true;
        QTest::newRow("the other charges refused") << chinese << false;
        QTest::newRow("the commit fails, English") << english << true;
        QTest::newRow("the other charges refused, English") << english << false;
    }
    void aFailedPostingTellsItsFailures()
    {
        QFETCH(QString, window);
        QFETCH(bool, atCommit);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> w = f.open(kGuest, kName, qPrintable(window));
        QVERIFY(w);
        // Read before any fault is armed, so that the reading itself neither fails nor uses up the
        // fault.
        const QString guestBefore = f.guestRow(kGuest);
        if (atCommit)
            f.t().armFaults({.failStatement = 0, .failCommit = true, .atStatement = {}});
        else
            QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("附加费用表"), QStringLiteral("UPDATE")));
        QVERIFY(driver::click(*w, "cb_2"));
        // Disarmed straight after the click, so that the checks below and the second attempt reach
        // a working database. The refused statement is a separate thing and is lifted further
        // down.
        f.t().disarmFaults();

        QCOMPARE(f.messages.count(), 1);
        const msg::Box box = f.messages.last();
        QCOMPARE(box.title, QString());
        QCOMPARE(box.icon, msg::Icon::Information);
        QCOMPARE(box.buttons, msg::Buttons::OK);
        // The head carries the number of failures, here 1 for both ways of failing. The commit
        // case is then compared to the letter, while the refused statement needs just the word
        // "refused" from the database's own text.
        const QString head = settlement::kFailed + QStringLiteral("1 \n");
        QVERIFY2(box.text.startsWith(head), qPrintable(box.text));
        if (atCommit)
            QCOMPARE(box.text, head + QStringLiteral("提交结账数据出错!\n") + Transaction::kInjectedFault);
        else
            QVERIFY2(box.text.contains(QStringLiteral("refused")), qPrintable(box.text));
        QCOMPARE(f.guestRow(kGuest), guestBefore);
        // The shift is checked as well as the guest, since a posting undone in part could leave
        // the guest untouched and the shift's deposits already lowered.
        QCOMPARE(f.amount(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kTerminal}), yuan("1000"));
        // settle() before the check lets a queued close take effect, so a window that was about to
        // go would be caught here.
        driver::settle();
        QVERIFY(w);

        // Once the database takes it, the same bill settles from the same window.
        if (!atCommit)
            QVERIFY(fixtures::allowStatements(f.t(), QStringLiteral("附加费用表")));
        // Two answers No, so the second attempt settles the bill without opening a voucher.
        f.messages.answer(2);  // no voucher
        QVERIFY(driver::click(*w, "cb_2"));
        QCOMPARE(f.guestRow(kGuest).section(QLatin1Char('|'), 0, 0), QStringLiteral("1"));
    }

    void noToThePrintQuestionOpensNoVoucher()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        f.messages.answer(2);
        driver::click(*window, "cb_2");
        driver::settle();
        QVERIFY(f.vouchers.isEmpty());
        // The bill is settled although the voucher was declined: the question concerns the print
        // alone.
        QCOMPARE(f.guestRow(kGuest).section(QLatin1Char('|'), 0, 0), QStringLiteral("1"));
    }

    void roomsStillInHouseAreRefusedAndNothingIsWritten()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // An occupied room besides the past stay; the note then counts 1, and the button refuses
        // instead of posting.
        f.hotel->stay(kGuest, QStringLiteral("302"), {.occupy = true});
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        QCOMPARE(text(window, "t_1"), bill::roomsNote(1));
        driver::click(*window, "cb_2");
        QVERIFY(f.texts().contains(settlement::kRoomsInHouse));
        QCOMPARE(f.guestRow(kGuest).section(QLatin1Char('|'), 0, 0), QStringLiteral("0"));
        QVERIFY(window);
    }

    void jointSplitIsPosted_data()
    {
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("bankCard");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("row");
        // The row reads left flag, kind, amount paid, xj, qd and yhk. The test fills in the cash
        // and card parts, so qd is expected at 0.00, and a joint payment is stored as kind 7.
        QTest::newRow("50.1 + 50.2 = 100.3") << "50.1" << "50.2" << QString() << "1|7|100.30|50.10|0.00|50.20";
        QTest::newRow("parts that do not add up") << "50.1" << "50.1" << settlement::kJointMismatch << "0|1|0.00|0.00|0.00|0.00";
        // The parts add up, 150.3 - 50 = 100.3, so this row shows that a negative part is refused
        // for its sign and not for the sum.
        QTest::newRow("a negative part") << "150.3" << "-50" << settlement::kJointNegative << "0|1|0.00|0.00|0.00|0.00";
        QTest::newRow("not an amount counts 0") << "x" << "0" << settlement::kJointMismatch << "0|1|0.00|0.00|0.00|0.00";
        // The unreadable part counts 0, and 100.3 + 0 is the whole bill, so the split is accepted.
        QTest::newRow("not an amount beside the whole") << "100.3" << "x" << QString() << "1|7|100.30|100.30|0.00|0.00";
        // Each part is brought to the cent before the sum is taken: 50.104 becomes 50.10 and
        // 50.196 becomes 50.20, together 100.30.
        QTest::newRow("three decimals, to the cent") << "50.104" << "50.196" << QString() << "1|7|100.30|50.10|0.00|50.20";
    }
    void jointSplitIsPosted()
    {
        QFETCH(QString, cash);
        QFETCH(QString, bankCard);
        QFETCH(QString, refusal);
        QFETCH(QString, row);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kOther, kOtherName);
        QString offered;
        f.responses.on(QString::fromLatin1(names::w_lhjz), [&](ResponseWindow &dialog) {
            // What the dialog offers is read before it is overwritten. It is the whole bill,
            // written without a trailing zero as 100.3.
            offered = child<QLineEdit>(dialog, "sle_1")->text();
            child<QLineEdit>(dialog, "sle_1")->setText(cash);
            child<QLineEdit>(dialog, "sle_3")->setText(bankCard);
            driver::click(dialog, "cb_1");
        });
        f.messages.answer(2);
        driver::click(*window, "cb_5");
        driver::settle();
        QCOMPARE(offered, QStringLiteral("100.3"));
        QCOMPARE(f.guestRow(kOther), row);
        if (refusal.isEmpty()) {
            QVERIFY(!window);
            return;
        }
        QVERIFY(f.texts().contains(refusal));
        QVERIFY(window);
        QCOMPARE(text(window, "st_16"), QStringLiteral("现金"));  // no 联合 left behind
        // Confirming now posts the guest's own kind, not a stale split.
        f.messages.answer(2);
        driver::click(*window, "cb_2");
        QCOMPARE(f.guestRow(kOther).section(QLatin1Char('|'), 0, 1), QStringLiteral("1|1"));
    }

    void runAwayAnsweredNoWritesNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kGuest, kName);
        // The tick by itself posts nothing; the question comes with cb_2. Answered No, it must
        // leave no row in jd_krtz and the button ready for another try.
        driver::click(*window, "cbx_2");
        f.messages.answer(2);  // No to the run-away question
        driver::click(*window, "cb_2");
        driver::settle();
        QVERIFY(f.texts().contains(settlement::runAwayQuestion(settlement::Language::Chinese).text));
        QCOMPARE(f.guestRow(kGuest).section(QLatin1Char('|'), 0, 0), QStringLiteral("0"));
        QCOMPARE(f.count(QStringLiteral("jd_krtz")), 0);
        QVERIFY(window);
        QVERIFY(child<QAbstractButton>(*window, "cb_2")->isEnabled());
    }

    // A run-away posting that fails keeps the window with what the operator made of the bill
    // (the corrected charge, the tick) for another try, which then settles it; both editions.
    void aFailedRunAwayKeepsTheWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("Chinese") << QString::fromLatin1(names::w_trans_pay);
        QTest::newRow("English") << QString::fromLatin1(names::w_trans_pay_e);
    }
    void aFailedRunAwayKeepsTheWindow()
    {
        QFETCH(QString, window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> w = f.open(kGuest, kName, qPrintable(window));
        auto *dw_2 = child<QTableWidget>(*w, "dw_2");
        // The charge is corrected before the box is ticked, because a correction unticks run-away.
        dw_2->item(0, 4)->setText(QStringLiteral("250"));
        driver::settle();
        driver::click(*w, "cbx_2");
        // Refusing the insert into jd_krtz makes the posting fail after the operator has already
        // said Yes, so the left flag must still be 0 afterwards.
        QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("jd_krtz"), QStringLiteral("INSERT")));
        f.messages.answer(1);  // Yes to the run-away question
        driver::click(*w, "cb_2");
        driver::settle();
        QVERIFY(w);
        QVERIFY2(f.messages.last().text.startsWith(settlement::kFailed), qPrintable(f.messages.last().text));
        QCOMPARE(f.guestRow(kGuest).section(QLatin1Char('|'), 0, 0), QStringLiteral("0"));
        QCOMPARE(dw_2->item(0, 4)->text(), QStringLiteral("250.00"));
        QVERIFY(ticked(w, "cbx_2"));

        // The same window tries again with nothing typed anew. One row in jd_krtz at the end shows
        // that the failed attempt left none behind.
        QVERIFY(fixtures::allowStatements(f.t(), QStringLiteral("jd_krtz")));
        f.messages.answer(1);
        driver::click(*w, "cb_2");
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(f.guestRow(kGuest).section(QLatin1Char('|'), 0, 0), QStringLiteral("1"));
        QCOMPARE(f.count(QStringLiteral("jd_krtz")), 1);
    }

    // The card notice and the card's refusals are titled 提示 in both editions; only a refused
    // password speaks English in the English one.
    void storedValueAsksThePassword_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("firstTitle");
        QTest::addColumn<QString>("lastTitle");  // empty: not checked
        const QString chinese = QString::fromLatin1(names::w_trans_pay);
        const QString english = QString::fromLatin1(names::w_trans_pay_e);
        // A right password takes the full bill from the card, 1000 - 427.84 = 572.16, whatever the
        // deposit. A wrong password or a card holding 10 leaves both the balance and the guest's
        // left flag as they were.
        QTest::newRow("right password") << chinese << "1000" << "135" << "572.16" << "1" << "提示" << "";
        QTest::newRow("wrong password") << chinese << "1000" << "999" << "1000.00" << "0" << "提示" << "提示";
        QTest::newRow("card short") << chinese << "10" << "135" << "10.00" << "0" << "提示" << "提示";
        QTest::newRow("English, right password") << english << "1000" << "135" << "572.16" << "1" << "提示" << "";
        QTest::newRow("English, wrong password") << english << "1000" << "999" << "1000.00" << "0" << "提示"
                                                 << "information";
        QTest::newRow("English, card short") << english << "10" << "135" << "10.00" << "0" << "提示" << "提示";
    }
    void storedValueAsksThePassword()
    {
        QFETCH(QString, window);
        QFETCH(QString, held);
        QFETCH(QString, typed);
        QFETCH(QString, balance);
        QFETCH(QString, left);
        QFETCH(QString, firstTitle);
        QFETCH(QString, lastTitle);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(fixtures::Members(f.t()).card(kCard, {.balance = Money::parseOrZero(held), .password = QStringLiteral("135")}).ok());
        f.exec(QStringLiteral("INSERT INTO xy_yesno (cardyesno) VALUES ('需要')"));
        // The card number is stored with the guest before the window opens, so cbx_4 comes up
        // ticked and sle_5 filled without a click.
        f.exec(QStringLiteral("UPDATE 客人信息表 SET yktkh = ? WHERE 客人编号 = ?"), {kCard, kGuest});
        QPointer<w_trans_pay> w = f.open(kGuest, kName, qPrintable(window));
        QVERIFY(ticked(w, "cbx_4"));
        QCOMPARE(text(w, "sle_5"), kCard);
        f.responses.on(QString::fromLatin1(names::w_hymm), [&](ResponseWindow &prompt) {
            child<QLineEdit>(prompt, "sle_1")->setText(typed);
            driver::click(prompt, "cb_2");
        });
        f.messages.answer(2);
        driver::click(*w, "cb_2");
        driver::settle();
        // A card that holds less than the bill is refused before the password is asked for, so the
        // prompt must not appear in the rows where 10 is held.
        QCOMPARE(f.responses.opened().contains(QString::fromLatin1(names::w_hymm)), held != QLatin1String("10"));
        QCOMPARE(f.amount(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = ?"), {kCard}).toPlain(), balance);
        QCOMPARE(f.guestRow(kGuest).section(QLatin1Char('|'), 0, 0), left);
        QVERIFY(!f.messages.boxes().isEmpty());
        QCOMPARE(f.messages.boxes().first().title, firstTitle);
        // With the right password the last message is not one of the card's, so those rows leave
        // the title empty and the check is passed over.
        if (!lastTitle.isEmpty())
            QCOMPARE(f.messages.boxes().last().title, lastTitle);
    }

    void aMergedBillGoesOnWithTheNextMember_data()
    {
        QTest::addColumn<bool>("fromCheckOut");
        QTest::newRow("the finder's road") << false;
        QTest::newRow("check-out's road") << true;
    }
    void aMergedBillGoesOnWithTheNextMember()
    {
        QFETCH(bool, fromCheckOut);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Both members carry the head's number in zbh, the head included, so the group is the set
        // of rows that share that value.
        f.exec(QStringLiteral("INSERT INTO u_bzb (krbh, zbh, xm) VALUES (?, ?, ?)"), {kGuest, kGuest, kName});
        f.exec(QStringLiteral("INSERT INTO u_bzb (krbh, zbh, xm) VALUES (?, ?, ?)"), {kOther, kGuest, kOtherName});
        QPointer<w_trans_pay> window;
        if (fromCheckOut) {
            // Check-out opens the window for the head, then sets the group.
            window = f.open(kGuest, kName, names::w_trans_pay, kGuest);
        } else {
            // The finder: the head's bill with the group set before the load.
            window = f.open(QString(), QString());
            handover::handToSettlement(kGuest, kName);
            window->setProperty("i_zbh", kGuest);
            windows::raiseClicked(QString::fromLatin1(names::w_trans_pay), QStringLiteral("cb_4"), windows::Raise::Queued);
            driver::settle();
            // On this road the member list w_bzlb is shown once as the head's bill loads.
            QCOMPARE(f.responses.opened().count(QString::fromLatin1(names::w_bzlb)), 1);
        }

        f.messages.answer(2);
        driver::click(*window, "cb_2");
        driver::settle();
        // After the head is settled the window stays open and shows the second member by itself.
        QVERIFY(window);
        QVERIFY(f.texts().contains(settlement::nextMemberText({kOther, kOtherName})));
        QCOMPARE(text(window, "st_11"), kOther);
        // Settling one member removes nothing from u_bzb. Both rows go when the last member is
        // settled, which the count of 0 further down confirms.
        QCOMPARE(f.count(QStringLiteral("u_bzb")), 2);

        f.messages.answer(2);
        driver::click(*window, "cb_2");
        driver::settle();
        QVERIFY(!window);
        QCOMPARE(f.count(QStringLiteral("u_bzb")), 0);
        QCOMPARE(f.guestRow(kOther).section(QLatin1Char('|'), 0, 0), QStringLiteral("1"));
    }

    // The caption of the rooms still in house: on the group box with skins off, on the bold
    // heading st_30 over the list with skins on; in each edition's words.
    void roomsCaptionFollowsTheSkin_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("skins");
        QTest::addColumn<QString>("groupTitle");
        QTest::addColumn<QString>("heading");
        QTest::newRow("Chinese, skins off") << QString::fromLatin1(names::w_trans_pay) << false << "仍然未退房间" << "仍然未退房间";
        QTest::newRow("Chinese, skins on") << QString::fromLatin1(names::w_trans_pay) << true << "" << "仍然未退房间";
        // The English frame and heading differ by one blank, so each caption has a column of its
        // own and is compared to the letter.
        QTest::newRow("English, skins off") << QString::fromLatin1(names::w_trans_pay_e) << false << "not check_out room"
                                            << "not check _out room";
        QTest::newRow("English, skins on") << QString::fromLatin1(names::w_trans_pay_e) << true << ""
                                           << "not check _out room";
    }
    void roomsCaptionFollowsTheSkin()
    {
        QFETCH(QString, window);
        QFETCH(bool, skins);
        QFETCH(QString, groupTitle);
        QFETCH(QString, heading);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The setting is written before the window is opened, so that the window finds it when it
        // is built.
        f.settings.writeProgramFile(QStringLiteral("log.ini"), skins ? "[skin]\r\nenable=1\r\n" : "[skin]\r\nenable=0\r\n");
        QPointer<w_trans_pay> w = f.open(kGuest, kName, qPrintable(window));
        QVERIFY(w);
        QCOMPARE(child<QGroupBox>(*w, QStringLiteral("gb_1"))->title(), groupTitle);
        auto *st_30 = child<QLabel>(*w, QStringLiteral("st_30"));
        QCOMPARE(st_30->text(), heading);
        QVERIFY(st_30->font().bold());
        // The heading carries its text and bold font with skins on or off; its visibility is what
        // follows the setting.
        QCOMPARE(st_30->isVisibleTo(w), skins);
    }

    // --- where the controls stand ---

    // Each edition opened for a guest stands at the places drawn for the English window, which
    // the Chinese one shares, and is at least as wide as that window: no control is cut by its
    // edge. The frames, lists and buttons stand at their numbers; where a text is wider than its
    // place on this machine's fonts, what stands right of it moves by as much: in the English
    // window "Payment way" moves the rest of its line, widens the guest panel and moves the rooms
    // frame; the one-card box moves its card field; the stays list shows every column whole.
    // The buttons and sums write in 9, 选择客人 in bold, the amount in bold 11, the panel's frame
    // in bold 10.
    void standsAtItsDesign_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("Chinese") << QString::fromLatin1(names::w_trans_pay);
        QTest::newRow("English") << QString::fromLatin1(names::w_trans_pay_e);
    }
    void standsAtItsDesign()
    {
        QFETCH(QString, window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> w = f.open(kGuest, kName, qPrintable(window));
        QVERIFY(w);
        const bool english = window == QLatin1String(names::w_trans_pay_e);
        const auto at = [&w](const char *name) { return child<QWidget>(*w, QLatin1String(name))->geometry(); };
        // How much wider than its place (in layout units) a control's text is here.
        const auto growth = [&w](const char *name, int placeWidth) {
            return std::max(0, child<QWidget>(*w, QLatin1String(name))->sizeHint().width() - units::toPixelsX(placeWidth));
        };
        const int paymentWay = english ? growth("st_6", 338) : 0;
        const int oneCard = english ? growth("cbx_4", 850) : 0;
        // Places are in layout units turned into pixels, with the growth added afterwards in
        // pixels. If "Payment way" were 12 pixels too wide, gb_2 would be 12 wider and gb_1, st_4
        // and dw_1 would stand 12 further right, while gb_3 stays put.
        QList<std::pair<const char *, QRect>> places = {
            {"cb_1", units::rect(78, 56, 411, 96)},       {"gb_3", units::rect(32, 712, 3145, 652)},
            {"dw_3", units::rect(1696, 776, 1463, 560)},  {"cb_5", units::rect(315, 1748, 453, 88)},
            {"cb_2", units::rect(1051, 1748, 334, 88)},   {"cb_3", units::rect(1769, 1748, 334, 88)},
            {"gb_2", units::rect(37, 68, 1893, 640).adjusted(0, 0, paymentWay, 0)},
            {"gb_1", units::rect(1938, 68, 1243, 644).translated(paymentWay, 0)},
            {"st_4", units::rect(1970, 180, 1189, 504).translated(paymentWay, 0)},
            {"dw_1", units::rect(1970, 160, 1175, 520).translated(paymentWay, 0)},
            {"cbx_4", units::rect(1879, 1652, 850, 76).adjusted(0, 0, oneCard, 0)},
            {"sle_5", units::rect(2738, 1664, 430, 84).translated(oneCard, 0)},
        };
        if (english) {
            // The Chinese captions of the sums are wider than the English ones they stand in.
            places += {{"sle_3", units::rect(320, 1392, 421, 84)}, {"sle_1", units::rect(1047, 1392, 416, 84)},
                       {"sle_2", units::rect(1870, 1392, 398, 84)}, {"sle_4", units::rect(2738, 1392, 430, 84)}};
        }
        // Misplaced controls are collected and reported together, so one run shows all of them
        // instead of stopping at the first.
        QStringList wrong;
        for (const auto &[name, place] : places) {
            if (at(name) != place)
                wrong << misplaced(QLatin1String(name), at(name), place);
        }
        // The stays list at its place, as wide as its columns ask where they are wider.
        const auto *stays = child<QTableWidget>(*w, QStringLiteral("dw_2"));
        const QRect list = units::rect(59, 776, 1586, 560);
        // The corner and the height have to match exactly, but the width may exceed the design.
        // The header's length must fit the viewport, which means that no column is cut off or
        // needs scrolling.
        if (at("dw_2").topLeft() != list.topLeft() || at("dw_2").height() != list.height() || at("dw_2").width() < list.width()
            || stays->horizontalHeader()->length() > stays->viewport()->width())
            wrong << misplaced(QStringLiteral("dw_2"), at("dw_2"), list);
        // The guest name caption across at its numbers, as tall as its text, about its line.
        const QRect guestName = units::rect(736, 168, 320, 60);
        // The caption may be taller than its 60 units when the font asks for it, so its middle
        // line is compared instead, with one pixel allowed for rounding.
        if (at("st_1").x() != guestName.x() || at("st_1").width() != guestName.width()
            || at("st_1").height() < guestName.height() || std::abs(at("st_1").center().y() - guestName.center().y()) > 1)
            wrong << misplaced(QStringLiteral("st_1"), at("st_1"), guestName);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));

        QVERIFY(w->width() >= units::toPixelsX(3232));
        QCOMPARE(w->height(), units::toPixelsY(2052));
        // Geometry is relative to the parent, so just the direct children can be compared with the
        // window's width. QRect::right() is the last pixel inside, hence the strict comparison.
        for (const QWidget *control : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible() && !control->objectName().isEmpty())
                QVERIFY2(control->geometry().right() < w->width(), qPrintable(control->objectName()));
        }

        const auto font = [&w](const char *name) { return child<QWidget>(*w, QLatin1String(name))->font(); };
        for (const char *nine : {"cb_2", "cb_3", "sle_1", "sle_2", "sle_3", "sle_4", "sle_5"}) {
            QCOMPARE(font(nine).pointSize(), 9);
            QVERIFY(!font(nine).bold());
        }
        QCOMPARE(font("cb_1").pointSize(), 9);
        QVERIFY(font("cb_1").bold());
        QCOMPARE(font("em_1").pointSize(), 11);
        QVERIFY(font("em_1").bold());
        QCOMPARE(font("gb_2").pointSize(), 10);
        QVERIFY(font("gb_2").bold());
        QCOMPARE(font("st_2").pointSize(), 9);
        QVERIFY(!font("st_2").bold());
    }

    // The merged bill's member list, shown as the head's bill loads once the cashier has picked
    // a member in the guest finder, is as large as its design with its list at its numbers.
    void theMergedBillsListStandsAtItsDesign()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("INSERT INTO u_bzb (krbh, zbh, xm) VALUES (?, ?, ?), (?, ?, ?)"),
               {kGuest, kGuest, kName, kOther, kGuest, kOtherName});
        QSize size;
        QRect list;
        // The list is measured while it is open and copied into locals, as the dialog is not there
        // to be asked afterwards.
        f.responses.on(QString::fromLatin1(names::w_bzlb), [&](ResponseWindow &members) {
            size = members.size();
            list = child<QWidget>(members, QStringLiteral("dw_1"))->geometry();
        });
        bool picked = false;
        f.responses.on(QString::fromLatin1(names::w_select_user), [&](ResponseWindow &finder) {
            auto *guests = child<dw::DataWindow>(finder, QStringLiteral("dw_1"));
            // Rows of the data window count from 1 up to and including rowCount(). The number is
            // trimmed before it is compared, so padding in the column does not matter.
            for (int row = 1; row <= guests->rowCount(); ++row) {
                if (guests->store().itemString(row, QStringLiteral("no")).trimmed() == kOther) {
                    picked = true;
                    // Raises the list's own clicked signal for the row, then cb_4 confirms the
                    // choice. The member picked is the second one, yet the head's bill is what
                    // loads, and with it the member list.
                    Q_EMIT guests->clicked(row, QStringLiteral("name"));
                }
            }
            driver::click(finder, QStringLiteral("cb_4"));
        });
        QPointer<w_trans_pay> window = f.open(QString(), QString());
        QVERIFY(driver::click(*window, QStringLiteral("cb_1")));
        driver::settle();
        // Without this check, a finder that did not list the guest would show up merely as a
        // missing member list.
        QVERIFY(picked);
        QCOMPARE(f.responses.opened().count(QString::fromLatin1(names::w_bzlb)), 1);
        QCOMPARE(size, units::rect(0, 0, 1833, 1264).size());
        QCOMPARE(list, units::rect(41, 20, 1733, 1100));
    }

    // --- the English edition ---

    void theEnglishEditionSpeaksEnglish()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // An occupied room keeps the bill from being settled, so the click at the end brings up
        // the English refusal.
        f.hotel->stay(kGuest, QStringLiteral("302"), {.occupy = true});
        QPointer<w_trans_pay> window = f.open(kGuest, kName, names::w_trans_pay_e);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Settle accounts"));
        QCOMPARE(text(window, "cb_2"), QStringLiteral("Ok(&Y)"));
        QCOMPARE(text(window, "cbx_2"), QStringLiteral("Skipper"));
        QCOMPARE(text(window, "st_23"), QStringLiteral("金额合计￥427.84元"));
        // The three lists' headings, some ending in a line break as written.
        const auto headings = [&window](const char *grid) {
            const auto *table = child<QTableWidget>(*window, grid);
            QStringList shown;
            for (int column = 0; column < table->columnCount(); ++column)
                shown << table->horizontalHeaderItem(column)->text();
            return shown;
        };
        // The line breaks at the end of some headings are part of the text and are compared as
        // well.
        QCOMPARE(headings("dw_1"), (QStringList{"room name", "check_in time\n", "days to stay"}));
        QCOMPARE(headings("dw_2"), (QStringList{"room", "check_in time", "checkout time\n", "days of stay", "room fee"}));
        QCOMPARE(headings("dw_3"), (QStringList{"room", "telephone fee", "Dining fee\n", "Miscellaneous fee\n"}));
        // The note on correcting charges is there, hidden.
        QCOMPARE(text(window, "st_31"),
                 QStringLiteral("注：有修改房价权限的操作员可直接在上面的客房费和其他费的窗口上修改房费和电话费餐饮费，杂费等"));
        QVERIFY(!child<QWidget>(*window, "st_31")->isVisibleTo(window));
        driver::click(*window, "cb_2");
        QCOMPARE(f.messages.boxes().last().title, settlement::kNoteTitleEnglish);
        QCOMPARE(f.messages.boxes().last().text, settlement::kRoomsInHouseEnglish);
    }

    void theEnglishEditionOpensTheEnglishVoucher()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay> window = f.open(kOther, kOtherName, names::w_trans_pay_e);
        f.messages.answer(1);
        driver::click(*window, "cb_2");
        driver::settle();
        // The list of opened dialogs is compared as a whole, so the Chinese voucher opening beside
        // the English one would fail too.
        QCOMPARE(f.responses.opened(), QStringList{QString::fromLatin1(names::w_list_dwprint_e)});
        // 钱二 has neither other charges nor a deposit, so the amount is the room charge alone,
        // written in this message as 100.3 without the trailing zero.
        QVERIFY(f.texts().contains(QStringLiteral("Settle accounts successfully，amount 100.3 is keeped accounts！\n"
                                                  "Whether prints the guestroom recepit now?")));
    }
};

QTEST_MAIN(TstWTransPay)
#include "tst_w_trans_pay.moc"
