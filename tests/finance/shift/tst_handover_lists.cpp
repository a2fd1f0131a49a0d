#include "app/all_windows.h"
#include "finance/night_audit/audit_corrections_data.h"
#include "finance/shift/names.h"
#include "finance/shift/shift_detail_data.h"
#include "frontdesk/check_in_cancel/check_in_cancel_data.h"
#include "frontdesk/check_out/check_out_commit.h"
#include "frontdesk/settlement/bill.h"
#include "frontdesk/settlement/settlement_data.h"
#include "grid_lines.h"
#include "hotel/cash_journal.h"
#include "hotel/deposit_refund.h"
#include "hotel/deposit_top_up.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QLineEdit>
#include <QTest>
#include <functional>

// The lists of the shift being handed over, opened from 交接班 as the operator checks his shift:
// the shift detail and the period movements take the terminal's shift, so they sum to the figures
// the hand-over window shows, the night auditor's correction at the terminal included and his
// correction at another terminal left out. The detail of a chosen period stays the operator's.
using driver::child;

namespace {

const QString kDesk = QStringLiteral("总台1");
const QString kOtherDesk = QStringLiteral("总台2");
const QString kClerk = QStringLiteral("李四");
const QString kAuditor = QStringLiteral("周夜审");
const QDateTime kShiftStart = at(QStringLiteral("2026-08-03 08:00:00"));
const QDateTime kPosted = at(QStringLiteral("2026-08-03 10:00:00"));
const QDateTime kSettled = at(QStringLiteral("2026-08-03 12:00:00"));
const QDateTime kCorrected = at(QStringLiteral("2026-08-03 23:30:00"));
const QDateTime kChecked = at(QStringLiteral("2026-08-03 23:45:00"));

Money yuan(qint64 n)
{
    return Money::fromYuan(n);
}

class Answers final : public settlement::Prompts {
public:
    bool confirmRunAway(const QString &, const QString &) override { return true; }
    bool confirmCard(const QString &, const QString &, bool) override { return true; }
};

// 赵一 (101) and 孙三 (103) leave 1000 and 300 in cash with 李四, 钱二 (102) 500 by card; 钱二 leaves
// and pays his 300 in cash. The night auditor raises 赵一's prepayment to 1200 at 李四's terminal
// and 孙三's to 350 at another one.
struct Fixture {
    TestDatabase database;
    TemporarySettings settings;
    FakeServerClock clock{kPosted};
    FakePcClock pcClock{kChecked};
    MessageRecorder messages;
    ResponseScript script;
    bool ready = false;

    Fixture()
    {
        resetGlobals();
        driver::closeWorkWindows();
        registerAllWindows();
        if (!database.isReady())
            return;
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼")).account(kClerk).account(kAuditor);
        for (const char *room : {"101", "102", "103"})
            h.room(QString::fromLatin1(room), {.state = room_state::Occupied});
        h.guest(QStringLiteral("赵一"))
            .stay(QStringLiteral("赵一"), QStringLiteral("101"))
            .guest(QStringLiteral("钱二"))
            .stay(QStringLiteral("钱二"), QStringLiteral("102"))
            .guest(QStringLiteral("孙三"))
            .stay(QStringLiteral("孙三"), QStringLiteral("103"))
            .terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk, .start = kShiftStart})
            .terminal(kOtherDesk, {.onDuty = kAuditor})
            .shift(kOtherDesk, {.onDuty = kAuditor, .start = kShiftStart});
        if (!h.ok())
            return;
        const QString zhao = h.guestNumber(QStringLiteral("赵一"));
        const QString qian = h.guestNumber(QStringLiteral("钱二"));
        const QString sun = h.guestNumber(QStringLiteral("孙三"));
        onDuty(kClerk);
        {
            Operation op(t());
            if (!deposit_top_up::book(op, {zhao, QStringLiteral("赵一"), QStringLiteral("101"), yuan(1000),
                                           cash_journal::PaidBy::Cash, kPosted})
                || !deposit_top_up::book(op, {qian, QStringLiteral("钱二"), QStringLiteral("102"), yuan(500),
                                              cash_journal::PaidBy::BankCard, kPosted})
                || !deposit_top_up::book(op, {sun, QStringLiteral("孙三"), QStringLiteral("103"), yuan(300),
                                              cash_journal::PaidBy::Cash, kPosted})
                || !op.commit())
                return;
        }
        // 钱二 leaves 102 and pays its 300 in cash; his card deposit goes back to the card.
        clock.set(kSettled);
        check_out::Request leaving;
        leaving.guest = qian;
        leaving.guestName = QStringLiteral("钱二");
        leaving.leaving = {{QStringLiteral("102"), QStringLiteral("标准间"), {}, yuan(300)}};
        if (check_out::commit(leaving).kind != check_out::Outcome::Kind::Committed)
            return;
        bill::Bill b(settlement::Language::Chinese, false);
        b.load(qian, QStringLiteral("钱二"));
        const std::optional<settlement::Request> request = b.toRequest();
        Answers answers;
        if (!request || settlement::settle(*request, answers).kind != settlement::Outcome::Kind::Settled)
            return;
        clock.set(kCorrected);
        if (!correct(kDesk, zhao, QStringLiteral("101"), yuan(1000), yuan(1200))
            || !correct(kOtherDesk, sun, QStringLiteral("103"), yuan(300), yuan(350)))
            return;
        resetGlobals();
        clock.set(kChecked);
        onDuty(kClerk);
        ready = true;
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    void onDuty(const QString &name, const QString &terminal = kDesk)
    {
        session::logIn(name, QStringLiteral("前台"), QString(), kShiftStart);
        session::setTerminal(terminal);
        session::setFrontDesk(kClerk, kShiftStart);
    }

    // The night auditor's prepayment correction at `terminal`, where 李四 is on duty.
    bool correct(const QString &terminal, const QString &guest, const QString &room, Money from, Money to)
    {
        onDuty(kAuditor, terminal);
        session::Rights rights;
        rights.flags[18 - 1] = 1;  // 夜审
        session::setRights(rights);
        return audit_corrections::prepayment(t(), {guest, room, from, to, kCorrected}).done();
    }
};

// The amounts of a shift detail by item.
QMap<QString, Money> byItem(const dw::DataStore &report)
{
    QMap<QString, Money> sums;
    for (int row = 1; row <= report.rowCount(); ++row)
        sums[report.itemString(row, QStringLiteral("xm"))] += report.itemMoney(row, QStringLiteral("je"));
    return sums;
}

// The deposit lines of a shift detail as "item|room|amount", in the order shown.
QStringList depositLinesOf(const dw::DataStore &report)
{
    QStringList lines;
    for (int row = 1; row <= report.rowCount(); ++row) {
        const QString item = report.itemString(row, QStringLiteral("xm"));
        if (item == shift_detail::kCashDeposit || item == shift_detail::kCardDeposit)
            lines << QStringLiteral("%1|%2|%3").arg(item, report.itemString(row, QStringLiteral("fh")),
                                                    report.itemMoney(row, QStringLiteral("je")).toPlain());
    }
    return lines;
}

// The shift detail's groups in the store's order, "item=total".
QStringList groupTotalsOf(const dw::DataStore &report)
{
    QStringList totals;
    for (const auto &[first, last] : report.groups())
        totals << report.itemString(first, QStringLiteral("xm")) + QLatin1Char('=')
                      + Money::fromVariant(report.sum(QStringLiteral("je"), first, last)).toPlain();
    return totals;
}

// What 交接班 shows as the deposits and takings in hand, and its shift detail by item, its
// deposit lines, its groups' totals and the lines its list shows on screen.
struct CheckedShift {
    Money deposits;
    Money takings;
    QMap<QString, Money> detail;
    QStringList depositLines;
    QStringList groupTotals;
    QStringList shownLines;
};

CheckedShift checkShift(ResponseScript &script)
{
    CheckedShift checked;
    script.on(QString::fromLatin1(names::w_printmx), [&](ResponseWindow &w) {
        const dw::DataStore &report = child<dw::DataWindow>(w, QStringLiteral("dw_1"))->store();
        checked.detail = byItem(report);
        checked.depositLines = depositLinesOf(report);
        checked.groupTotals = groupTotalsOf(report);
        checked.shownLines = gridLines(*child<dw::DataWindow>(w, QStringLiteral("dw_1")), {QStringLiteral("fh"), QStringLiteral("je")});
        driver::click(w, QStringLiteral("uo_2"));
    });
    script.on(QString::fromLatin1(names::w_operation_turn), [&](ResponseWindow &w) {
        checked.deposits = Money::parseOrZero(child<QLineEdit>(w, QStringLiteral("sle_4"))->text());
        checked.takings = Money::parseOrZero(child<QLineEdit>(w, QStringLiteral("sle_5"))->text());
        driver::click(w, QStringLiteral("cb_4"));
        driver::settle();
        driver::click(w, QStringLiteral("cb_2"));
    });
    bool opened = false;
    windows::openByName(QString::fromLatin1(names::w_operation_turn), &opened);
    driver::settle();
    return opened ? checked : CheckedShift{};
}

// A shift of 李四's at 总台1 that starts empty, with the rooms 101 to 104; each case lets its
// rooms and books its guests' money through the front desk's own steps, a minute apart.
struct Drawer {
    TestDatabase database;
    TemporarySettings settings;
    FakeServerClock clock{kPosted};
    FakePcClock pcClock{kChecked};
    MessageRecorder messages;
    ResponseScript script;
    fixtures::Hotel hotel{database.sqlca()};
    QDateTime next = kPosted;

    Drawer()
    {
        resetGlobals();
        driver::closeWorkWindows();
        registerAllWindows();
        if (!database.isReady())
            return;
        hotel.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼")).account(kClerk).creditUnit(kUnit);
        for (const char *room : {"101", "102", "103", "104"})
            hotel.room(QString::fromLatin1(room));
        hotel.terminal(kDesk, {.onDuty = kClerk}).shift(kDesk, {.onDuty = kClerk, .start = kShiftStart});
        onDuty();
    }
    ~Drawer()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    static inline const QString kUnit = QStringLiteral("东方公司");

    Transaction &t() { return database.sqlca(); }

    void onDuty()
    {
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kShiftStart);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kShiftStart);
    }

    // When a step is taken: a minute after the last, or in the same second.
    enum class When { NextMinute, SameSecond };
    QDateTime tick(When when = When::NextMinute)
    {
        if (when == When::NextMinute)
            next = next.addSecs(60);
        clock.set(next);
        return next;
    }

    bool deposit(const QString &guest, const QString &room, Money amount, cash_journal::PaidBy paidBy,
                 When when = When::NextMinute)
    {
        Operation op(t());
        return deposit_top_up::book(op, {hotel.guestNumber(guest), guest, room, amount, paidBy, tick(when)}) && op.commit();
    }

    bool refund(const QString &guest, const QString &room, Money amount, When when = When::NextMinute)
    {
        Operation op(t());
        return deposit_refund::book(op, {hotel.guestNumber(guest), guest, room, amount, tick(when)}) && op.commit();
    }

    // The guest's check-in in the room cancelled, in the second of the last step.
    bool cancelCheckIn(const QString &guest, const QString &room)
    {
        return check_in_cancel::cancel(t(), {hotel.guestNumber(guest), room, QStringLiteral("行程改变"), tick(When::SameSecond)})
            .cancelled();
    }

    // The guest leaves his rooms at the amounts given and pays his bill: as his registration says,
    // or by the joint parts; a minute apart, or both in the second of the last step.
    bool leaveAndPay(const QString &guest, const QList<std::pair<QString, Money>> &rooms,
                     const std::optional<settlement::JointParts> &joint = std::nullopt, When when = When::NextMinute)
    {
        tick(when);
        check_out::Request leaving;
        leaving.guest = hotel.guestNumber(guest);
        leaving.guestName = guest;
        for (const auto &[room, amount] : rooms)
            leaving.leaving.append({room, QStringLiteral("标准间"), {}, amount});
        if (check_out::commit(leaving).kind != check_out::Outcome::Kind::Committed)
            return false;
        tick(when);
        bill::Bill b(settlement::Language::Chinese, false);
        b.load(leaving.guest, guest);
        const std::optional<settlement::Request> request = joint ? b.toRequest(*joint) : b.toRequest();
        Answers answers;
        return request && settlement::settle(*request, answers).kind == settlement::Outcome::Kind::Settled;
    }
};

struct DrawerCase {
    const char *name;
    std::function<bool(Drawer &)> run;
    // Deposits and takings in hand; the detail's cash deposits, card deposits, sign-bill
    // settlements and refunds.
    QStringList figures;
    // The detail's deposit lines, "item|room|amount".
    QStringList depositLines;
};

const QList<DrawerCase> &drawerCases()
{
    using cash_journal::PaidBy;
    static const QList<DrawerCase> all{
        {"sign bill over two rooms: the deposit goes back whole",
         [](Drawer &f) {
             f.hotel.guest(QStringLiteral("赵一"), {.payment = 2, .signUnit = Drawer::kUnit})
                 .stay(QStringLiteral("赵一"), QStringLiteral("101"), {.occupy = true})
                 .stay(QStringLiteral("赵一"), QStringLiteral("102"), {.occupy = true});
             return f.hotel.ok() && f.deposit(QStringLiteral("赵一"), QStringLiteral("101"), yuan(1000), PaidBy::Cash)
                    && f.leaveAndPay(QStringLiteral("赵一"), {{QStringLiteral("101"), yuan(300)}, {QStringLiteral("102"), yuan(200)}});
         },
         {"0.00", "0.00", "1000.00", "0.00", "500.00", "1000.00"},
         {"押金(现金)|101|1000.00"}},
        {"joint payment in cash and by sign bill: only the cash part stays",
         [](Drawer &f) {
             f.hotel.guest(QStringLiteral("钱二")).stay(QStringLiteral("钱二"), QStringLiteral("103"), {.occupy = true});
             settlement::JointParts parts;
             parts.cash = yuan(100);
             parts.signBill = yuan(300);
             parts.signer = {Drawer::kUnit, QStringLiteral("王经理")};
             return f.hotel.ok() && f.deposit(QStringLiteral("钱二"), QStringLiteral("103"), yuan(500), PaidBy::Cash)
                    && f.leaveAndPay(QStringLiteral("钱二"), {{QStringLiteral("103"), yuan(400)}}, parts);
         },
         {"0.00", "100.00", "500.00", "0.00", "300.00", "400.00"},
         {"押金(现金)|103|500.00"}},
        {"card and cash deposits of one guest, a refund partly back to the card",
         [](Drawer &f) {
             f.hotel.guest(QStringLiteral("孙三")).stay(QStringLiteral("孙三"), QStringLiteral("104"), {.occupy = true});
             // 400 back: his 300 in cash, then 100 to the card.
             return f.hotel.ok() && f.deposit(QStringLiteral("孙三"), QStringLiteral("104"), yuan(500), PaidBy::BankCard)
                    && f.deposit(QStringLiteral("孙三"), QStringLiteral("104"), yuan(300), PaidBy::Cash)
                    && f.refund(QStringLiteral("孙三"), QStringLiteral("104"), yuan(400))
                    && f.deposit(QStringLiteral("孙三"), QStringLiteral("104"), yuan(200), PaidBy::Cash);
         },
         {"200.00", "0.00", "200.00", "400.00", "0.00", "0.00"},
         {"押金(银行卡)|104|500.00", "押金(银行卡)|104|-100.00", "押金(现金)|104|300.00", "押金(现金)|104|-300.00",
          "押金(现金)|104|200.00"}},
        {"cash and card deposits of one guest in one second, each by its kind",
         [](Drawer &f) {
             f.hotel.guest(QStringLiteral("孙三")).stay(QStringLiteral("孙三"), QStringLiteral("104"), {.occupy = true});
             return f.hotel.ok() && f.deposit(QStringLiteral("孙三"), QStringLiteral("104"), yuan(300), PaidBy::Cash)
                    && f.deposit(QStringLiteral("孙三"), QStringLiteral("104"), yuan(500), PaidBy::BankCard, Drawer::When::SameSecond);
         },
         {"300.00", "0.00", "300.00", "500.00", "0.00", "0.00"},
         {"押金(银行卡)|104|500.00", "押金(现金)|104|300.00"}},
        {"a refund partly back to the card in the second of a card deposit",
         [](Drawer &f) {
             f.hotel.guest(QStringLiteral("孙三")).stay(QStringLiteral("孙三"), QStringLiteral("104"), {.occupy = true});
             // 400 back: his 300 in cash, then 100 to the card; 200 more by card in that second.
             return f.hotel.ok() && f.deposit(QStringLiteral("孙三"), QStringLiteral("104"), yuan(500), PaidBy::BankCard)
                    && f.deposit(QStringLiteral("孙三"), QStringLiteral("104"), yuan(300), PaidBy::Cash)
                    && f.refund(QStringLiteral("孙三"), QStringLiteral("104"), yuan(400))
                    && f.deposit(QStringLiteral("孙三"), QStringLiteral("104"), yuan(200), PaidBy::BankCard, Drawer::When::SameSecond);
         },
         {"0.00", "0.00", "0.00", "600.00", "0.00", "0.00"},
         {"押金(银行卡)|104|500.00", "押金(银行卡)|104|-100.00", "押金(银行卡)|104|200.00", "押金(现金)|104|300.00",
          "押金(现金)|104|-300.00"}},
        {"a refund partly back to the card in the second of the settlement: each by its kind",
         [](Drawer &f) {
             f.hotel.guest(QStringLiteral("孙三")).stay(QStringLiteral("孙三"), QStringLiteral("104"), {.occupy = true});
             // 400 back: his 300 in cash, then 100 to the card; in that second he leaves, pays his
             // 300 in cash and the other 400 of his card deposit go back to the card.
             return f.hotel.ok() && f.deposit(QStringLiteral("孙三"), QStringLiteral("104"), yuan(500), PaidBy::BankCard)
                    && f.deposit(QStringLiteral("孙三"), QStringLiteral("104"), yuan(300), PaidBy::Cash)
                    && f.refund(QStringLiteral("孙三"), QStringLiteral("104"), yuan(400))
                    && f.leaveAndPay(QStringLiteral("孙三"), {{QStringLiteral("104"), yuan(300)}}, std::nullopt,
                                     Drawer::When::SameSecond);
         },
         {"0.00", "300.00", "0.00", "400.00", "0.00", "-300.00"},
         {"押金(银行卡)|104|500.00", "押金(银行卡)|104|-100.00", "押金(现金)|104|300.00", "押金(现金)|104|-300.00"}},
        {"a check-in cancelled in the second of a card deposit: the whole deposit back to the card",
         [](Drawer &f) {
             f.hotel.guest(QStringLiteral("孙三")).stay(QStringLiteral("孙三"), QStringLiteral("104"), {.occupy = true});
             return f.hotel.ok() && f.deposit(QStringLiteral("孙三"), QStringLiteral("104"), yuan(500), PaidBy::BankCard)
                    && f.deposit(QStringLiteral("孙三"), QStringLiteral("104"), yuan(100), PaidBy::BankCard)
                    && f.cancelCheckIn(QStringLiteral("孙三"), QStringLiteral("104"));
         },
         {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
         {"押金(银行卡)|104|500.00", "押金(银行卡)|104|100.00", "押金(银行卡)|104|-600.00"}},
    };
    return all;
}

} // namespace

class TestHandoverLists : public QObject {
    Q_OBJECT
private slots:
    // 交接班 shows 1500 of deposits in hand (1000 + 300 + the auditor's 200) and 300 of takings;
    // the shift detail's cash deposits and the period movements' deposit total are the same 1500,
    // with the card deposit apart, and the detail's refund is the 300 the drawer took at 钱二's
    // settlement: what the drawer holds, 1800, is the cash deposits less the refunds.
    void listsSumToTheHandOverFigures()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        REQUIRE_BOOKS_BALANCE(f.t());
        QString deposits;
        QString takings;
        QMap<QString, Money> detail;
        QString movementDeposits;
        QString movementTakings;
        QStringList movers;
        f.script.on(QString::fromLatin1(names::w_printmx), [&](ResponseWindow &w) {
            detail = byItem(child<dw::DataWindow>(w, QStringLiteral("dw_1"))->store());
            driver::click(w, QStringLiteral("uo_2"));
        });
        f.script.on(QString::fromLatin1(names::w_operation_turn_mx), [&](ResponseWindow &w) {
            const dw::DataStore &list = child<dw::DataWindow>(w, QStringLiteral("dw_1"))->store();
            movementDeposits = Money::fromVariant(list.evaluate(QStringLiteral("compute_1"))).toPlain();
            movementTakings = Money::fromVariant(list.evaluate(QStringLiteral("compute_2"))).toPlain();
            for (int row = 1; row <= list.rowCount(); ++row)
                movers << list.itemString(row, QStringLiteral("操作人员"));
            driver::click(w, QStringLiteral("cb_2"));
        });
        f.script.on(QString::fromLatin1(names::w_operation_turn), [&](ResponseWindow &w) {
            deposits = child<QLineEdit>(w, QStringLiteral("sle_4"))->text();
            takings = child<QLineEdit>(w, QStringLiteral("sle_5"))->text();
            driver::click(w, QStringLiteral("cb_4"));
            driver::settle();
            driver::click(w, QStringLiteral("cb_3"));
            driver::settle();
            driver::click(w, QStringLiteral("cb_2"));
        });
        bool opened = false;
        windows::openByName(QString::fromLatin1(names::w_operation_turn), &opened);
        QVERIFY(opened);
        driver::settle();
        // The hand-over's deposits and takings, the detail's cash and card deposits and refunds,
        // what the drawer holds by the detail, the movements' deposits and takings and who wrote
        // them (the two deposits, the settlement's deposit and takings rows, the correction).
        const Money cashDeposits = detail.value(shift_detail::kCashDeposit);
        const Money refunds = detail.value(shift_detail::kSettlementRefund);
        QCOMPARE((QStringList{Money::parseOrZero(deposits).toPlain(), Money::parseOrZero(takings).toPlain(),
                              cashDeposits.toPlain(), detail.value(shift_detail::kCardDeposit).toPlain(), refunds.toPlain(),
                              (cashDeposits - refunds).toPlain(), movementDeposits, movementTakings,
                              movers.join(QLatin1Char(','))}),
                 (QStringList{"1500.00", "300.00", "1500.00", "500.00", "-300.00", "1800.00", "1500.00", "300.00",
                              QStringList{kClerk, kClerk, kClerk, kClerk, kAuditor}.join(QLatin1Char(','))}));
        QCOMPARE(f.messages.count(), 0);
    }

    // Whatever the guests paid by, the detail the operator checks at 交接班 sums to his drawer:
    // the cash deposits less the refunds are the deposits and takings in hand.
    void detailSumsToTheDrawer_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < drawerCases().size(); ++i)
            QTest::newRow(drawerCases().at(i).name) << i;
    }
    void detailSumsToTheDrawer()
    {
        QFETCH(int, index);
        const DrawerCase &c = drawerCases().at(index);
        Drawer f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.ok());
        QVERIFY(c.run(f));
        REQUIRE_BOOKS_BALANCE(f.t());
        f.clock.set(kChecked);
        const CheckedShift checked = checkShift(f.script);
        const Money cashDeposits = checked.detail.value(shift_detail::kCashDeposit);
        const Money refunds = checked.detail.value(shift_detail::kSettlementRefund);
        QCOMPARE((cashDeposits - refunds).toPlain(), (checked.deposits + checked.takings).toPlain());
        QCOMPARE((QStringList{checked.deposits.toPlain(), checked.takings.toPlain(), cashDeposits.toPlain(),
                              checked.detail.value(shift_detail::kCardDeposit).toPlain(),
                              checked.detail.value(shift_detail::kSignedSettlement).toPlain(), refunds.toPlain()}),
                 c.figures);
        QCOMPARE(checked.depositLines, c.depositLines);

        // On screen each item's rows close with a line of its name, "合计：" and its total, and
        // those totals sum to the drawer.
        QStringList shownTotals;
        QMap<QString, Money> shown;
        bool rowsBefore = false;
        for (const QString &line : checked.shownLines) {
            const QStringList texts = line.split(QLatin1Char('|'));
            if (texts.size() == 3 && texts.at(1) == QStringLiteral("合计：")) {
                QVERIFY2(rowsBefore, qPrintable(line));
                const Money total = Money::parseOrZero(texts.at(2));
                shownTotals << texts.at(0) + QLatin1Char('=') + total.toPlain();
                shown[texts.at(0)] = total;
                rowsBefore = false;
            } else {
                rowsBefore = true;
            }
        }
        QVERIFY(!checked.groupTotals.isEmpty());
        QCOMPARE(shownTotals, checked.groupTotals);
        QCOMPARE((shown.value(shift_detail::kCashDeposit) - shown.value(shift_detail::kSettlementRefund)).toPlain(),
                 (checked.deposits + checked.takings).toPlain());
        QCOMPARE(f.messages.count(), 0);
    }

    // "确定(&Y)" over the day for 李四 lists his own deposits only, as before.
    void chosenPeriodStaysTheOperators()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QMap<QString, Money> detail;
        f.script.on(QString::fromLatin1(names::w_printmx), [&](ResponseWindow &w) {
            child<uo_comctl_datetime>(w, QStringLiteral("uo_3"))->of_setdatetime(QDateTime(kShiftStart.date(), QTime(12, 0)));
            child<uo_comctl_datetime>(w, QStringLiteral("uo_4"))->of_setdatetime(QDateTime(kShiftStart.date(), QTime(12, 0)));
            auto *ddlb = child<nvo_color_dropdownlist>(w, QStringLiteral("ddlb_1"));
            ddlb->setCurrentIndex(ddlb->findText(kClerk));
            driver::click(w, QStringLiteral("cb_4"));
            detail = byItem(child<dw::DataWindow>(w, QStringLiteral("dw_1"))->store());
            driver::click(w, QStringLiteral("uo_2"));
        });
        bool opened = false;
        windows::openByName(QString::fromLatin1(names::w_printmx), &opened);
        QVERIFY(opened);
        driver::settle();
        QCOMPARE(detail.value(shift_detail::kCashDeposit).toPlain(), yuan(1300).toPlain());
        QCOMPARE(detail.value(shift_detail::kCardDeposit).toPlain(), yuan(500).toPlain());
    }
};

QTEST_MAIN(TestHandoverLists)
#include "tst_handover_lists.moc"
