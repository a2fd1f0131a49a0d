/*
 * Builds a small hotel with balanced books in a test database and runs invariants::check over
 * them, first untouched and then with wrong or unusual entries added. Each test makes its own
 * Fixture, whose constructor books the day's events, mostly through the program's posting
 * functions, and sets `ready` when the last step is committed. The steps share the global session
 * (who is logged in, at which terminal, since when) and a fake clock, so a step books under the
 * operator and hour left by those before it. A test checks the database and `ready` first, then
 * changes rows, commits and reads the violations. The figures expected follow from the amounts
 * booked in the Fixture, so a changed amount there has to be carried through to them.
 */
#include "finance/credit/commission_data.h"
#include "finance/credit/ledger_month_data.h"
#include "finance/credit/month_end_data.h"
#include "finance/credit/sign_bill_payment_data.h"
#include "finance/night_audit/audit_corrections_data.h"
#include "finance/night_audit/free_sql_data.h"
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/charge_posting/posting_data.h"
#include "frontdesk/check_out/check_out_commit.h"
#include "frontdesk/interim_settlement/interim_data.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel/card_bills.h"
#include "hotel/card_journal.h"
#include "hotel/cash_journal.h"
#include "hotel/deposit_top_up.h"
#include "hotel/room_fee_postings.h"
#include "hotel/session.h"
#include "hotel/shift_account.h"
#include "hotel/stored_value.h"
#include "hotel/stock_moves.h"
#include "hotel/transfers.h"
#include "hr/payroll/payroll_entry_data.h"
#include "hr/payroll/payroll_sheet.h"
#include "members/vip/points_redemption_data.h"
#include "platform/dw_store.h"
#include "stock/entry/stock_posting.h"
#include "stock/queries/stock_take_data.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "test_database.h"
#include "test_environment.h"

#include <QRegularExpression>
#include <QTest>
#include <functional>

// The books that must balance: a small hotel whose books balance passes (with a room paid at an
// interim settlement, a run-away written off, money handed up, down and dropped, a correction,
// write-offs, a hand-over, one-card accounts issued, paid with and deleted, the night's room fees,
// towels received, issued, moved and counted, a payroll sheet saved and VIP points redeemed), and a wrong row
// planted for each rule is reported under that rule with its rows, and under no rule it does not
// break.
namespace {

const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("李四");
const QString kReceiver = QStringLiteral("王五");     // takes kDesk's shift over at 15:00
const QString kFinance = QStringLiteral("财务");
// A second terminal whose one booking is the credit unit's payment: its qyy ends at 140, and the
// figures of kDesk are not touched by it.
const QString kOtherDesk = QStringLiteral("总台2");
const QString kOtherClerk = QStringLiteral("赵六");
// Both desks' shifts start here, before the first booking at kNow. The hand-over at 15:00 uses it
// as the lower bound for the write-offs it carries, so a write-off stamped 08:00 or earlier would
// fall outside the shift.
const QDateTime kShiftStart = at(QStringLiteral("2026-05-10 08:00:00"));
// The opening bookings carry this time, except yesterday's room fee and the April bill. The timed
// steps run from 14:40 to 15:50, so these bookings fall before the hand-over at 15:00. Moving kNow
// past 15:00 would push the 350 of deposits and 280 of takings into 王五's shift.
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
// In 101 with 300 of cash deposit, left 102 unsettled (60); left 106 (80, with 50 of deposit)
// and paid it in cash at an interim settlement.
const QString kInHouse = QStringLiteral("赵一");
const QString kSettled = QStringLiteral("钱二");   // stayed in 103, paid 100 in cash and left
// His 200 is a deposit but not cash in a drawer: the shift and finance together hold 390 (280 + 40
// + 70), all of it 赵一's. With his jd_yhjz row deleted the 200 counts as cash too, and the rule
// asks for 590.
const QString kCardGuest = QStringLiteral("孙三"); // in 104 with 200 of deposit by bank card
// Left 107 (150) with 100 of cash deposit and ran away: written off.
const QString kRunAway = QStringLiteral("李六");
// The credit unit's guests, each gone after signing his bill: 周七 signed 60 for 108 in April,
// 吴八 80 for 109 and 郑九 50 for 110 today. The unit paid 周七's and 吴八's bills (140) at the
// other terminal; 郑九's is open. April, opened at -100, is closed: -100 - 60 = -160 opens May.
const QString kCreditUnit = QStringLiteral("市文化局");
// The three signed amounts differ (60, 80 and 50), and the code that leaves 郑九's bill open as well
// as several planted statements pick a row by its amount alone. Two equal amounts would make them
// hit more than one row.
const QString kAprilSigner = QStringLiteral("周七");
const QString kPaidSigner = QStringLiteral("吴八");
const QString kOpenSigner = QStringLiteral("郑九");
// Lies in April while the other two bills are dated in May, so closing 2026-04 takes in 60 and
// leaves out the 130 signed later.
const QDateTime kAprilBill = at(QStringLiteral("2026-04-20 12:00:00"));
// 张业务's commission covers 钱二's 103 and 周七's 108.
const QString kSalesperson = QStringLiteral("S01");
const QString kSalespersonName = QStringLiteral("张业务");
const QString kTowel = QStringLiteral("毛巾");
// Receives and issues the goods. The second warehouse gets its stock from the transfer alone, so
// its row tests the transfer and the stock-take without receipts or issues in the sum.
const QString kStore = QStringLiteral("一号库");
const QString kOtherStore = QStringLiteral("二号库");

// The hotel, its deposits and takings booked by the program's own steps (the clerk on duty at kDesk).
struct Fixture {
    // Members are built in the order written, so the database, the clock and the recorder exist
    // before the constructor's body runs its first step.
    TestDatabase database;
    // Starts at kNow and moves when a step sets it. Steps that are given no time, such as the
    // check-outs, depend on it standing at the right hour.
    FakeServerClock clock{kNow};
    MessageRecorder messages;  // a step that fails says so here, never on the screen
    QString inHouse;
    QString settled;
    QString cardGuest;
    QString runAway;
    // The position counts: signers[0] gets the April bill of 60, [1] the 80 and [2] the 50, and
    // "@paid" in a planted statement stands for position 1.
    QStringList signers;  // 周七, 吴八, 郑九

    // Books the hotel in stages and returns at the first one that fails, which leaves `ready`
    // false; a constructor has no result, so the tests read `ready` and the recorded messages
    // instead. The order matters: master data, opening bookings, check-outs, interim settlement
    // and write-off, then the timed steps, because a stage works on rows the earlier ones have
    // committed.
    Fixture()
    {
        // Globals may still hold what another test left. They are cleared before the log-in, since
        // the operator, terminal and shift start set next are what the steps book under.
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kShiftStart);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kShiftStart);
        // Without a usable database nothing is booked. `ready` stays false, and the tests look at
        // the database before they look at `ready`.
        if (!database.isReady())
            return;
        fixtures::Hotel h(t());
        // The states match what the rules compare: a room with a current stay is Occupied, one
        // whose guest has gone is ToClean. 106 and 107 start Occupied because their guests are
        // checked out further down by the program's own step, while 102, 103 and 108 to 110 are
        // entered as past stays with the amount due. 105 gets no guest, which gives the cases an
        // empty room to spoil.
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.state = room_state::Occupied})
            .room(QStringLiteral("102"), {.state = room_state::ToClean})
            .room(QStringLiteral("103"), {.state = room_state::ToClean})
            .room(QStringLiteral("104"), {.state = room_state::Occupied})
            .room(QStringLiteral("105"))
            .room(QStringLiteral("106"), {.state = room_state::Occupied})
            .room(QStringLiteral("107"), {.state = room_state::Occupied})
            .room(QStringLiteral("108"), {.state = room_state::ToClean})
            .room(QStringLiteral("109"), {.state = room_state::ToClean})
            .room(QStringLiteral("110"), {.state = room_state::ToClean})
            .guest(kInHouse)
            .stay(kInHouse, QStringLiteral("101"), {.checkIn = at(QStringLiteral("2026-05-09 12:00:00"))})
            .stay(kInHouse, QStringLiteral("106"), {.checkIn = at(QStringLiteral("2026-05-09 12:00:00"))})
            .pastStay(kInHouse, QStringLiteral("102"), {.checkOut = kNow, .due = Money::fromYuan(60)})
            .guest(kRunAway)
            .stay(kRunAway, QStringLiteral("107"), {.checkIn = at(QStringLiteral("2026-05-09 12:00:00"))})
            .guest(kSettled, {.left = 1, .salesperson = kSalesperson})
            .pastStay(kSettled, QStringLiteral("103"), {.checkOut = kNow, .due = Money::fromYuan(100), .settled = 1})
            .guest(kCardGuest)
            .stay(kCardGuest, QStringLiteral("104"))
            .creditUnit(kCreditUnit, {.shortCode = QStringLiteral("SWHJ")})
            .salesperson(kSalesperson, kSalespersonName)
            .ledgerMonth(kCreditUnit, QStringLiteral("2026-04"), {.opening = -Money::fromYuan(100)})
            .guest(kAprilSigner, {.left = 1, .payment = 2, .salesperson = kSalesperson, .signUnit = kCreditUnit})
            .pastStay(kAprilSigner, QStringLiteral("108"), {.checkOut = kAprilBill, .due = Money::fromYuan(60), .settled = 1})
            .guest(kPaidSigner, {.left = 1, .payment = 2, .signUnit = kCreditUnit})
            .pastStay(kPaidSigner, QStringLiteral("109"), {.checkOut = kNow, .due = Money::fromYuan(80), .settled = 1})
            .guest(kOpenSigner, {.left = 1, .payment = 2, .signUnit = kCreditUnit})
            .pastStay(kOpenSigner, QStringLiteral("110"), {.checkOut = kNow, .due = Money::fromYuan(50), .settled = 1})
            .terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk, .start = kShiftStart})
            .terminal(kOtherDesk, {.onDuty = kOtherClerk})
            .shift(kOtherDesk, {.onDuty = kOtherClerk, .start = kShiftStart});
        // The builder gives the guest numbers, so they are read back by name once the guests
        // exist. Bookings and planted statements go by the number.
        inHouse = h.guestNumber(kInHouse);
        for (const QString &signer : {kAprilSigner, kPaidSigner, kOpenSigner})
            signers << h.guestNumber(signer);
        settled = h.guestNumber(kSettled);
        cardGuest = h.guestNumber(kCardGuest);
        runAway = h.guestNumber(kRunAway);
        // The chained calls report no error one by one; ok() answers for the whole chain,
        // including the look-ups of the guest numbers above.
        if (!h.ok())
            return;
        {
            // One operation for all opening bookings, in a block of its own: it is committed and
            // gone before the check-outs, which take no operation and commit by themselves.
            Operation op(t());
            // Two nights of 500 over three days in 101, yesterday's and today's, one in 104 today,
            // with the fee of an old price posted for it the same day (no night's).
            const auto nightsFee = [&](Operation &o, const QString &guest, const char *room, const QDateTime &when,
                                       const QString &note = QString()) {
                // A third of 500 is 166.67 after rounding, so two nights make 333.34 and not
                // 333.33. The room-fee cases count in these cents: 333.34 less 0.01 is the 333.33
                // one of them looks for.
                return room_fee_postings::post(o, {guest, QString::fromLatin1(room), QStringLiteral("标准间"),
                                                   Money::fromYuan(500).times(1, 3), when, note})
                    .has_value();
            };
            // Cash deposits come to 450 at first: 300 and 50 from 赵一 and 100 from 李六. The
            // write-off later turns 李六's 100 into takings, which leaves the 350 that the transfers
            // work with.
            const auto cash = [&](const QString &guest, const QString &name, const char *room, int amount) {
                return deposit_top_up::book(op, {guest, name, QString::fromLatin1(room), Money::fromYuan(amount),
                                                 cash_journal::PaidBy::Cash, kNow});
            };
            // The chain stops at the first failure, and commit() stands last, so a failed booking
            // leaves the whole operation uncommitted. 钱二's 100 is written twice on purpose of the
            // rules: as a movement of the shift and as his 实付款, which must agree with his settled
            // bill. Room 104 gets two fees at the same time; the note on the second one keeps it
            // from counting as a night posted twice.
            const bool written =
                cash(inHouse, kInHouse, "101", 300) && cash(inHouse, kInHouse, "106", 50) && cash(runAway, kRunAway, "107", 100)
                && deposit_top_up::book(op, {cardGuest, kCardGuest, QStringLiteral("104"), Money::fromYuan(200),
                                             cash_journal::PaidBy::BankCard, kNow})
                && cash_journal::record(op, cash_journal::Movement::takingsIn({settled, kSettled, {QStringLiteral("103")}},
                                                                              Money::fromYuan(100), kNow))
                && op.execute(QStringLiteral("UPDATE 客人信息表 SET 实付款 = 100 WHERE 客人编号 = ?"), {settled}, QString())
                && nightsFee(op, inHouse, "101", kNow.addDays(-1)) && nightsFee(op, inHouse, "101", kNow)
                && nightsFee(op, cardGuest, "104", kNow) && nightsFee(op, cardGuest, "104", kNow, room_fee_postings::kNewPriceNote)
                && signed_(op, signers[0], "108", 60, kAprilBill) && signed_(op, signers[1], "109", 80, kNow)
                && signed_(op, signers[2], "110", 50, kNow) && ledger_month::store(op, QStringLiteral("2026-04")) && op.commit();
            if (!written)
                return;
        }
        // 赵一 leaves 106 and pays it at an interim settlement; 李六 leaves 107 and is written off.
        const auto checkOut = [](const QString &guest, const QString &name, const char *room, int amount) {
            // The real check-out moves the stay to the history and makes the amount due: 80 for
            // 106 and 150 for 107. `leaving` names one room, so 赵一 stays in house through 101,
            // while 李六 has no room left and can be written off.
            check_out::Request r;
            r.guest = guest;
            r.guestName = name;
            r.leaving = {{QString::fromLatin1(room), QStringLiteral("标准间"), {}, Money::fromYuan(amount)}};
            return check_out::commit(r).kind == check_out::Outcome::Kind::Committed;
        };
        if (!checkOut(inHouse, kInHouse, "106", 80) || !checkOut(runAway, kRunAway, "107", 150))
            return;
        // The bill is read for its lines and nothing is written, so the rollback ends the
        // transaction before the posting starts. A bill that could not be read ends the set-up.
        const interim::BillRead bill = interim::readBill(t(), inHouse, kInHouse);
        t().rollback();
        if (!bill.bill)
            return;
        // 赵一's past stays in 102 (60) and 106 (80) are both unsettled at this point. The lines of
        // 106 alone are taken, so 102 stays open; setting 已结账 on both later makes a total of 140
        // against 80 recorded as paid.
        interim::Posting interimSettlement{inHouse, kInHouse, settlement::PaymentKind::Cash, std::nullopt, {}};
        for (const interim::Line &line : bill.bill->lines) {
            if (line.room == QStringLiteral("106"))
                interimSettlement.lines << line;
        }
        // Agrees to whatever the write-off asks, so the step runs through without an operator at
        // the screen.
        const auto yes = [](const QString &, const QString &) { return true; };
        // The settlement needs exactly one line, otherwise nothing is posted. The order is the
        // order of the day: the 80 of the settlement and the 100 kept from 李六 join 钱二's 100 as
        // takings, 280 in all, before the hand-over carries them. The steps after
        // keepTheCreditBooks run under 王五 at kDesk, whom that method logs in again before it
        // returns.
        ready = interimSettlement.lines.size() == 1 && interim::post(interimSettlement).kind == interim::Outcome::Kind::Settled
                && interim::writeOff(runAway, kRunAway, yes).kind == interim::Outcome::Kind::Settled && moveTheShiftsMoney()
                && keepTheCreditBooks() && keepTheCards() && keepTheStock() && keepThePayroll() && redeemPoints();
    }

    // Towels: 10 received into 一号库 and 2 handed back by a department; 3 issued, 1 sent back to
    // the supplier and 4 moved to 二号库, where the stock-take counts 3. 一号库 holds 4, 二号库 3.
    bool keepTheStock()
    {
        Operation op(t());
        if (!op.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, kcjs) VALUES (?, 'mj', '是')"), {kTowel}, {}) || !op.commit())
            return false;
        // The id is given on insertion, so the committed item is looked up by its name; receipts,
        // issues, the transfer and the count all refer to it by id.
        const auto item = stock_moves::itemNamed(t(), kTowel);
        t().rollback();
        if (!item)
            return false;
        // Books goods into 一号库. Both kinds raise the stock: "rk" the 10 received and "llth" the 2
        // handed back, so the stock rule reads received=12.
        const auto in = [&](const char *kind, qint64 quantity) {
            stock_posting::ReceiptLine line;
            line.kind = QString::fromLatin1(kind);
            line.itemId = item->id;
            line.name = kTowel;
            line.quantity = quantity;
            line.warehouse = kStore;
            line.received = kNow;
            return stock_posting::postReceipt(t(), line) == stock_posting::Outcome::Stored;
        };
        // The counterpart for goods leaving: "ck" for the 3 issued and "rkth" for the 1 sent back,
        // together issued=4. Quantities are positive in both directions; which function is called
        // decides whether the stock rises or falls.
        const auto out = [&](const char *kind, qint64 quantity) {
            stock_posting::IssueLine line;
            line.kind = QString::fromLatin1(kind);
            line.itemId = item->id;
            line.name = kTowel;
            line.quantity = quantity;
            line.warehouse = kStore;
            line.issued = kNow;
            return stock_posting::postIssue(t(), line) == stock_posting::Outcome::Stored;
        };
        // One transfer moves two stock rows, -4 at the source and +4 at the target, and so gives
        // 二号库 its first stock.
        stock_posting::TransferLine transfer;
        transfer.source = kStore;
        transfer.target = kOtherStore;
        transfer.itemId = item->id;
        transfer.name = kTowel;
        transfer.quantity = stock_moves::Quantity::wholeUnits(4);
        transfer.day = kNow.date();
        // Goods have to be there before they leave: 12 in and 4 out leave 8, of which 4 move on.
        // The count comes last and finds 3 where the transfer put 4. Its logged change of -1 makes
        // the documents add up again; without that log row the rule sees moved=4 against kc=3.
        return in("rk", 10) && in("llth", 2) && out("ck", 3) && out("rkth", 1)
               && stock_posting::postTransfer(t(), transfer) == stock_posting::Outcome::Stored
               && stock_take::correct(t(), {item->id, kOtherStore, kTowel, {}, {}, {}}, stock_moves::Quantity::wholeUnits(3),
                                      kClerk, kNow)
                      == stock_take::Outcome::Corrected;
    }

    // May's payroll of E01 through the entry's save: the pay items "1" (added), "10" (added) and
    // "2" (deducted) own xm1, xm2 and xm3 in text order; 3000 + 200 - 150 = 3050.
    bool keepThePayroll()
    {
        Operation op(t());
        const bool written =
            op.execute(QStringLiteral("INSERT INTO u_rsgzxm (bh, gzxm, flag) VALUES ('1', '基本工资', '1'), ('2', '扣款', '0'), "
                                      "('10', '奖金', '1')"),
                       {}, {})
            && op.execute(QStringLiteral("INSERT INTO u_rsygxx (bh, xm, bm) VALUES ('E01', '张三', '客房部')"), {}, {}) && op.commit();
        if (!written)
            return false;
        // Which item owns which column is read from the committed rows. They were inserted as 1,
        // 2, 10, but as text "10" sorts before "2", so 奖金 owns xm2 and 扣款 owns xm3. Taking the
        // numbers' order instead would add the deduction and subtract the bonus.
        const auto items = payroll::ItemColumns::read(t());
        t().rollback();
        if (!items)
            return false;
        dw::DataStore sheet(payroll_entry::d_rsgzb());
        // Returns the number of the new row, with 0 for failure, which is tested before the row is
        // written to.
        const int row = payroll_entry::addEmployee(t(), sheet, {QStringLiteral("2026"), QStringLiteral("5")}, QStringLiteral("E01"));
        t().rollback();
        if (row == 0)
            return false;
        // Amounts go in without a sign; the item's flag decides whether they are added or
        // subtracted. Turning 奖金's flag to '0' afterwards gives 3000 - 200 - 150 = 2650 against
        // the stored 3050, which is how the rule notices a changed item.
        sheet.setItem(row, QStringLiteral("xm1"), QVariant::fromValue(Money::fromYuan(3000)));
        sheet.setItem(row, QStringLiteral("xm2"), QVariant::fromValue(Money::fromYuan(200)));
        sheet.setItem(row, QStringLiteral("xm3"), QVariant::fromValue(Money::fromYuan(150)));
        // No total is entered above. The save gets the item columns along with the sheet, and hj
        // holds 3050 afterwards.
        return payroll_entry::save(t(), sheet, *items);
    }

    // The VIP customer V01 without a card redeems 30 of his 100 points.
    bool redeemPoints()
    {
        Operation op(t());
        if (!op.execute(QStringLiteral("INSERT INTO u_vipkh (vipbh, khmc, ljjf) VALUES ('V01', '刘一', 100)"), {}, {}))
            return false;
        // The customer as he was just inserted: number, name, no card and 100 points. Redeeming 30
        // leaves 70, and the entry in u_djb keeps the points before and after; a case that makes
        // the two equal reports points=100.
        const points_redemption::Customer customer{QStringLiteral("V01"), QStringLiteral("刘一"), {}, 100};
        return points_redemption::redeem(op, {customer, 30, Money::fromYuan(30), {}, kClerk}).has_value() && op.commit();
    }

    // One-card accounts: C001 issued with 500.00 on a bill and paid 120.50 with for 钱二's
    // stay, C002 issued with 10 uses on a bill, C003 issued with 50.00 and deleted.
    bool keepTheCards()
    {
        // All three cards go through one operation, so a failure at the last one leaves the first
        // two uncommitted as well.
        Operation op(t());
        // Issues a card in the order the books need: the card itself, its bill, then the opening
        // journal row, which names the bill and brings the value or the uses onto the card.
        const auto issue = [&](const char *card, const QString &kind, card_bills::Item item, Money value, qint64 uses) {
            const QString number = QString::fromLatin1(card);
            // The card starts with 0 value and 0 uses. An amount inserted here would stand on the
            // card without a journal row behind it, and czje and cs must equal the sums of the
            // journal.
            if (!op.execute(QStringLiteral("INSERT INTO xy_hygl (hybh, hyklx, czje, cs) VALUES (?, ?, 0, 0)"), {number, kind}, {}))
                return false;
            // A card of uses has no stored value, so its bill is written for 100 instead of 0.
            // C001 and C003 are billed for the amount loaded, 500 and 50.
            const auto bill = card_bills::write(op, {number, item, value.isZero() ? Money::fromYuan(100) : value, kNow, kClerk, kClerk}, {});
            return bill && card_journal::open(op, {number, *bill, kNow, kClerk, {}}, value, uses, {});
        };
        // C001 ends at 500.00 - 120.50 = 379.50; one more outside the journal makes the 380.50 a
        // case looks for. Its payment names 钱二's number, which ties it to his stay. C003 is closed
        // before its row is deleted, because the journal of a deleted card must sum to 0; C002
        // deleted without closing still has its 10 uses in the journal and is reported.
        return issue("C001", stored_value::kStoredValueCard, card_bills::Item::StoredValue, Money::fromYuan(500), 0)
               && stored_value::pay(op, {QStringLiteral("C001"), Money::fromCents(12050), kNow, {}, {}, kClerk, settled}, {}, {})
               && issue("C002", QStringLiteral("计次卡"), card_bills::Item::Uses, Money(), 10)
               && issue("C003", stored_value::kStoredValueCard, card_bills::Item::StoredValue, Money::fromYuan(50), 0)
               && card_journal::close(op, {QStringLiteral("C003"), {}, kNow, kClerk, {}}, {})
               && op.execute(QStringLiteral("DELETE FROM xy_hygl WHERE hybh = 'C003'"), {}, {}) && op.commit();
    }

    // A bill signed at a settlement: its ledger charge and its row, and what the guest paid.
    bool signed_(Operation &op, const QString &guest, const char *room, int amount, const QDateTime &when)
    {
        const QString rooms = QString::fromLatin1(room);
        // The room ends up in the summary of the charge line, 前台费用110 for room 110. Bill and
        // charge share the time `when`, because the rule matches them by time: the 80 and the 50
        // signed at kNow form one group of 130. The update then counts the signed amount as the
        // guest's payment, since his stay is entered as settled.
        return settlement::writeSignBill(op, {guest, rooms, {kCreditUnit, QStringLiteral("王主任")}, Money::fromYuan(amount),
                                              QStringLiteral("前台费用") + rooms, when})
                   .has_value()
               && op.execute(QStringLiteral("UPDATE 客人信息表 SET 实付款 = ? WHERE 客人编号 = ?"), {amount, guest}, QString());
    }

    // April closed at 15:40; at 15:45 the unit pays two bills at the other terminal, where 赵六
    // is on duty; at 15:50 张业务's commission is posted.
    bool keepTheCreditBooks()
    {
        // The closing reckons -100 - 60 = -160 for April and opens May with it. The payment that
        // follows is dated in May, so April's credits stay at 0.00.
        const bool closed = step("2026-05-10 15:40:00", [](Operation &op, const QDateTime &time) {
            return month_end::close(op, QStringLiteral("2026-04"), time).has_value();
        });
        if (!closed)
            return false;
        // The clock is set by hand, since the payment is given the transaction and does not run
        // inside `step`. The log-in moves to 总台2 before it, because takings go to the terminal of
        // the session: the 140 must land in 赵六's shift and not in 王五's.
        clock.set(at(QStringLiteral("2026-05-10 15:45:00")));
        session::logIn(kOtherClerk, QStringLiteral("前台"), QString(), kShiftStart);
        session::setTerminal(kOtherDesk);
        session::setFrontDesk(kOtherClerk, kShiftStart);
        session::Rights rights;
        rights.flags[0] = 1;
        session::setRights(rights);
        const QList<sign_bill_payment::Bill> open = sign_bill_payment::openBills(t(), kCreditUnit);
        t().rollback();
        sign_bill_payment::Payment payment{kCreditUnit, QStringLiteral("刘会计"), {}};
        // Of the open bills of 60, 80 and 50 the last is left unpaid, so the books hold a bill in
        // either state. The payment comes to 60 + 80 = 140.
        for (const sign_bill_payment::Bill &bill : open) {
            if (bill.amount != Money::fromYuan(50))
                payment.bills << bill;
        }
        // Nothing is posted unless exactly two bills were picked, since the figures in the tests
        // rest on the 140.
        const bool paid = payment.bills.size() == 2
                          && sign_bill_payment::post(t(), payment).kind == sign_bill_payment::Outcome::Kind::Posted;
        // 王五 is put back at kDesk before the result is looked at, so the session is the same
        // whether or not the payment went through. His shift start repeats the hand-over's time.
        session::logIn(kReceiver, QStringLiteral("前台"), QString(), at(QStringLiteral("2026-05-10 15:00:00")));
        session::setTerminal(kDesk);
        session::setFrontDesk(kReceiver, at(QStringLiteral("2026-05-10 15:00:00")));
        if (!paid)
            return false;
        // Sorted by room because the commission keeps its rooms as one text, and a test expects it
        // to read 103;108.
        const auto stays = t().select(QStringLiteral("SELECT 历史编号, 房间名称 FROM 客房客人入住历史表 WHERE 房间名称 IN ('103', '108') "
                                                     "ORDER BY 房间名称"));
        t().rollback();
        QList<commission::Stay> covered;
        for (const Row &r : stays)
            covered << commission::Stay{r.integer(QStringLiteral("历史编号")), r.text(QStringLiteral("房间名称"))};
        // Both stays are settled, as the rule on commissioned stays asks. If one was not found
        // nothing is posted, because the room list and the stays marked 已提成 have to agree room by
        // room.
        return covered.size() == 2 && step("2026-05-10 15:50:00", [&](Operation &op, const QDateTime &time) {
                   return commission::post(op, {kSalesperson, kSalespersonName, Money::fromYuan(100), covered, time}).has_value();
               });
    }

    // The shift's money handed on, by the transfer steps: after a write-off of -20, 100 of deposits
    // and 50 of takings up to finance, 30 and 10 back down, 20 dropped, then the shift handed over
    // to 王五 at 15:00; in his shift a correction raises his takings from 0 to 5, 赵一 pays 40 more
    // deposit and a write-off of 7 waits for the next hand-over. The account then holds jyf 280
    // (350 + 30 - 100), jyy 200 (280 + 10 - 70 - 20), qyf 40, qyy 5; finance 70 of deposits.
    bool moveTheShiftsMoney()
    {
        // Writes a row straight into the write-off table. The sign counts: the carry adds the
        // amount, so -20 lowers what the hand-over passes on, and the 7 raises the takings carried
        // by the next one.
        const auto writeOff = [](Operation &op, const QDateTime &time, int amount) {
            return op.execute(QStringLiteral("INSERT INTO 冲帐费用表 (zdh, cznr, je, czr, czsj) VALUES (?, '冲帐', ?, ?, ?)"),
                              {kDesk, amount, kFinance, time}, QString());
        };
        // The steps run and are stamped in ascending time, as the rule replays them in that order.
        // Takings go 280 - 50 = 230, + 10 = 240, - 20 dropped = 220, and the write-off of -20
        // brings the carry to 200. Deposits go 350 - 100 + 30 = 280, and finance keeps 100 - 30 =
        // 70.
        const bool handedOn =
            step("2026-05-10 14:40:00", [&](Operation &op, const QDateTime &time) { return writeOff(op, time, -20); })
            && step("2026-05-10 14:45:00", [](Operation &op, const QDateTime &time) {
                   return transfers::handUp(op, {kFinance, time, Money::fromYuan(100), Money::fromYuan(50), {}}).has_value();
               })
            && step("2026-05-10 14:50:00", [](Operation &op, const QDateTime &time) {
                   return transfers::handDown(op, {kFinance, time, Money::fromYuan(30), Money::fromYuan(10), {}}).has_value();
               })
            && step("2026-05-10 14:55:00", [](Operation &op, const QDateTime &time) {
                   return transfers::cashDrop(op, {time, Money::fromYuan(20), {}}).has_value();
               })
            && handOver("2026-05-10 15:00:00", kReceiver, kShiftStart)
            && step("2026-05-10 15:10:00", [](Operation &op, const QDateTime &time) {
                   // The amount is the old figure less the new one, 0 - 5 = -5, so a rise is
                   // booked as a negative correction. The text is data too: the replay finds the
                   // corrected column by its wording. A case that changes 期内营业款 into 接手营业款 makes
                   // qyy replay to 0.00 against the stored 5.00.
                   return transfers::correct(op, {kFinance, time, transfers::Figure::PeriodTakings, -Money::fromYuan(5),
                                                  QStringLiteral("【系统消息：将期内营业款从￥0修改为￥5】"), QString()})
                       .has_value();
               })
            && step("2026-05-10 15:20:00", [this](Operation &op, const QDateTime &time) {
                   // Dated after the hand-over, so it goes into the new shift's qyf. It raises the
                   // share of 101 to 340 and, with the 50 of 106, 赵一's deposit to 390.
                   return deposit_top_up::book(op, {inHouse, kInHouse, QStringLiteral("101"), Money::fromYuan(40),
                                                    cash_journal::PaidBy::Cash, time});
               })
            && step("2026-05-10 15:30:00", [&](Operation &op, const QDateTime &time) { return writeOff(op, time, 7); });
        return handedOn;
    }

    // The transfer steps with the clock at `when`.
    bool step(const char *when, const std::function<bool(Operation &, const QDateTime &)> &write)
    {
        // The clock is set before the operation starts, so code that asks the clock and code that
        // is handed `time` agree to the second. A `write` that returns false skips the commit and
        // makes the step fail.
        const QDateTime time = at(QString::fromLatin1(when));
        clock.set(time);
        Operation op(t());
        return write(op, time) && op.commit();
    }

    // The shift of kDesk, begun at `since`, handed to `receiver` as the hand-over window does it:
    // the amounts shown are those in hand, the write-offs those of the shift.
    bool handOver(const char *when, const QString &receiver, const QDateTime &since)
    {
        return step(when, [&](Operation &op, const QDateTime &time) {
            // Read within the operation that hands the shift over, so the amounts passed on are
            // those the account holds at that moment.
            const auto figures = shift_account::read(op, kDesk, QString());
            // AfterStart leaves out a write-off stamped at `since` itself, as that second belongs
            // to the shift before. From 08:00 to 15:00 this finds the -20; from 15:00 to 16:00 it
            // finds the 7, and not the -20 even if that is stamped 15:00:00.
            const auto corrections =
                shift_account::corrections(op, kDesk, since, time, shift_account::Bounds::AfterStart, QString());
            if (!figures || !corrections)
                return false;
            // The shown amounts are the ones just read, so the window's figures and the account
            // agree. Shown and shift write-offs get the same sum for the same reason.
            transfers::HandOver h;
            h.receiver = receiver;
            h.at = time;
            h.shownDeposits = figures->depositsInHand();
            h.shownTakings = figures->takingsInHand();
            h.shownWriteOffs = *corrections;
            h.shiftWriteOffs = *corrections;
            if (!transfers::handOver(op, h))
                return false;
            // The receiving operator logs in.
            session::logIn(receiver, QStringLiteral("前台"), QString(), time);
            // The shift start in the session has to equal the hand-over's time, which the account
            // keeps in jbsj. The following hand-over is called with that same time as `since`.
            session::setFrontDesk(receiver, time);
            return true;
        });
    }

    // kDesk's account: the eight sums and who holds it since when, "a|b|...|zby|jbsj".
    QString account()
    {
        // Puts the account into one text, so a test compares all figures at once and a difference
        // shows the whole row. If there is no row, the database's error text comes back instead,
        // which fails the comparison.
        const auto row = t().selectOne(
            QStringLiteral("SELECT jyf, jyy, qyf, qyy, sjyf, sjyy, xfyf, xfyy, zby, jbsj FROM u_zbyb WHERE zdh = ?"), {kDesk});
        t().rollback();
        if (!row)
            return t().sqlerrtext;
        QStringList fields;
        for (const char *column : {"jyf", "jyy", "qyf", "qyy", "sjyf", "sjyy", "xfyf", "xfyy"})
            fields << row->money(QString::fromLatin1(column)).toPlain();
        fields << row->text(QStringLiteral("zby")) << row->dateTime(QStringLiteral("jbsj")).toString(QStringLiteral("HH:mm:ss"));
        return fields.join(QLatin1Char('|'));
    }
    // The body of a destructor runs before the members are destroyed, so the globals are cleared
    // while the database, the clock and the recorder still exist.
    ~Fixture() { resetGlobals(); }

    // The one transaction that the steps, the tests and the checks share. That is why reads in the
    // Fixture end with a rollback and changes with a commit before the next step begins.
    Transaction &t() { return database.sqlca(); }

    // Stays false unless each stage went through. A test that did not look at it could take a
    // half-booked hotel for a broken rule.
    bool ready = false;
};

// A wrong row: statements run in order, each with its binds ("@in" the in-house guest's number,
// "@settled" the settled guest's, "@card" the card guest's, "@away" the run-away's).
struct Plant {
    // The order of statements matters where one depends on another: an index is dropped before the
    // duplicate row it would refuse goes in.
    QString sql;
    QVariantList binds{};
};

// One wrong row and what the check must say about it. `rule` and `also` are matched as parts of a
// rule's wording, so rewording a rule means changing them here. `key` is looked for in the text of
// that rule's rows, so it has to be written the way they are described, such as "column=qyy,
// stored=5.01".
struct Case {
    const char *name;
    QList<Plant> plants;
    QString rule;  // a part of the rule's words
    QString key;   // a value among the rows reported
    QStringList also{};  // parts of the words of the other rules the wrong row breaks, if any
};

// The cases are built without a Fixture, when the guest numbers are not known yet. These marks are
// replaced by the real numbers just before a statement runs, and a bind that equals none of them
// is passed on as it is.
const QString kIn = QStringLiteral("@in");
// 钱二 owes 100 and has paid 100. Cases raise one side, to 110 paid, or both sides to 120; the
// second is reported as well, because no booking backs the extra 20.
const QString kOut = QStringLiteral("@settled");
// His two fees for 104 come to 333.34. Given to 赵一, they leave a total with no posting behind it,
// and they also count as posted for a guest who has no stay in 104, so two rules are broken.
const QString kCard = QStringLiteral("@card");
// After the write-off the amount received in the register, 李六's 实付款 and the price of his
// written-off stay all stand at 100, the deposit he left. The cases move one of them at a time, to
// 90, 60 and 150.
const QString kAway = QStringLiteral("@away");
const QString kPaid = QStringLiteral("@paid");  // 吴八, whose bill the unit paid

// A case should break the rule it names and no other, so many add statements that keep the rest
// satisfied. For the negative share, 101 goes to -10 and the past stay in 102 gets 350; with the
// 50 of 106 the sum stays -10 + 50 + 350 = 390. Where a second rule is bound to break, a part of
// its wording goes into `also`. A new case needs the same reckoning, as an unexpected report fails
// the test.
QList<Case> cases()
{
    // The keys hold figures reckoned after the plant: a share of 250 in 101 and 50 in 106 gives
    // shares=300. For a stock below 0 both kc and the log's xkc become -1, so the documents still
    // agree: 4 + (-1 - 4) = -1. The doubled night's fee is inserted with an amount of 0 and gfcs
    // goes up by one, which keeps the room-fee total right. 26-05-10003 is 钱二's number written
    // out, so a change in how guests are numbered has to be made here too.
    return {
        {"occupied room without a stay", {{QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 1 WHERE 房间名称 = '105'")}},
         QStringLiteral("exactly when stays are in it"), QStringLiteral("105")},
        {"stay in a vacant room", {{QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 0 WHERE 房间名称 = '101'")}},
         QStringLiteral("exactly when stays are in it"), QStringLiteral("101")},
        {"stay in a room the hotel lacks",
         {{QStringLiteral("UPDATE 客房客人入住表 SET 房间名称 = '999' WHERE 客人编号 = ?"), {kIn}},
          {QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 0 WHERE 房间名称 = '101'")}},
         QStringLiteral("a room the hotel has"), QStringLiteral("999"), {QStringLiteral("had left by its posting time")}},
        {"more beds used than the room has", {{QStringLiteral("UPDATE 客房客人入住表 SET 床位使用数 = 3 WHERE 客人编号 = ?"), {kIn}}},
         QStringLiteral("never exceed its beds"), QStringLiteral("101")},
        {"two stays of one guest in a room",
         {{QStringLiteral("DROP INDEX ix_客房客人入住表_房间名称_客人编号")},
          {QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 床位数, 床位使用数, 客人编号, 姓名, 预付款) VALUES ('101', 2, 0, ?, '赵一', 0)"),
           {kIn}},
          {QStringLiteral("UPDATE 客房客人入住表 SET 床位使用数 = 1 WHERE 客人编号 = ?"), {kIn}}},
         QStringLiteral("one stay per room"), QStringLiteral("101")},
        {"stay of a guest not in house", {{QStringLiteral("UPDATE 客人信息表 SET 离开 = 3 WHERE 客人编号 = ?"), {kIn}}},
         QStringLiteral("belongs to a guest in house"), QStringLiteral("101")},
        {"deposit share differs", {{QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = 250 WHERE 客人编号 = ?"), {kIn}}},
         QStringLiteral("equals his shares"), QStringLiteral("shares=300")},
        {"share of a room settled at an interim settlement differs",
         {{QStringLiteral("UPDATE 客房客人入住历史表 SET 预付款 = 10 WHERE 客人编号 = ? AND 房间名称 = '106'"), {kIn}}},
         QStringLiteral("equals his shares"), QStringLiteral("shares=350")},
        {"deposit journal differs", {{QStringLiteral("UPDATE jd_yjb SET je = 299.99 WHERE krbh = ? AND je = 300"), {kIn}}},
         QStringLiteral("equals his deposit journal"), QStringLiteral("389.99")},
        {"negative deposit share",
         {{QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = -10 WHERE 客人编号 = ?"), {kIn}},
          {QStringLiteral("UPDATE 客房客人入住历史表 SET 预付款 = 350 WHERE 客人编号 = ? AND 房间名称 = '102'"), {kIn}}},
         QStringLiteral("below 0"), QStringLiteral("-10")},
        {"more card deposit than deposit",
         {{QStringLiteral("INSERT INTO jd_yhjz (krbh, fjh, je, flag) VALUES (?, '101', 400, '押金')"), {kIn}}},
         QStringLiteral("card deposits (jd_yhjz 押金) are between 0"), QStringLiteral("400"), {QStringLiteral("cash deposits held")}},
        {"card deposit kept after settling",
         {{QStringLiteral("INSERT INTO jd_yhjz (krbh, fjh, je, flag) VALUES (?, '103', 50, '押金')"), {kOut}}},
         QStringLiteral("card deposits went back"), QStringLiteral("50")},
        {"card deposit row naming another guest's deposit row",
         {{QStringLiteral("UPDATE jd_yhjz SET yjid = (SELECT MIN(u_id) FROM jd_yjb WHERE krbh = ?) WHERE krbh = ? AND flag = '押金'"),
           {kIn, kCard}}},
         QStringLiteral("names a deposit row (jd_yjb) of its own guest"), QStringLiteral("deposit=300")},
        {"shift takings differ from the journal", {{QStringLiteral("UPDATE u_zbyb SET qyy = qyy + 0.01 WHERE zdh = '总台1'")}},
         QStringLiteral("replayed in time order"), QStringLiteral("column=qyy, stored=5.01, replayed=5.00")},
        {"journal row of another terminal",
         {{QStringLiteral("UPDATE 期内发生明细表 SET zdh = '总台2' WHERE 客人编号 = ? AND 发生时间 > '2026-05-10 15:00:00'"), {kIn}}},
         QStringLiteral("replayed in time order"), QStringLiteral("zdh=总台2, column=qyf, stored=0.00, replayed=40.00")},
        {"journal row moved past the hand-over",
         {{QStringLiteral("UPDATE 期内发生明细表 SET 发生时间 = '2026-05-10 15:00:01' WHERE 客人编号 = ?"), {kOut}}},
         QStringLiteral("replayed in time order"), QStringLiteral("column=qyy, stored=5.00, replayed=105.00")},
        {"journal row of no terminal", {{QStringLiteral("UPDATE 期内发生明细表 SET zdh = NULL WHERE 客人编号 = ?"), {kOut}}},
         QStringLiteral("names a terminal"), QStringLiteral("zdh=null"), {QStringLiteral("replayed in time order")}},
        {"write-off of the shift left out of the carry", {{QStringLiteral("DELETE FROM 冲帐费用表 WHERE je = -20")}},
         QStringLiteral("replayed in time order"), QStringLiteral("column=jyy, stored=200.00, replayed=220.00")},
        {"write-off of the next shift carried early",
         {{QStringLiteral("UPDATE 冲帐费用表 SET czsj = '2026-05-10 14:59:59' WHERE je = 7")}},
         QStringLiteral("replayed in time order"), QStringLiteral("column=jyy, stored=200.00, replayed=207.00")},
        {"write-off of another terminal", {{QStringLiteral("UPDATE 冲帐费用表 SET zdh = '总台2' WHERE je = -20")}},
         QStringLiteral("replayed in time order"), QStringLiteral("column=jyy, stored=200.00, replayed=220.00")},
        {"hand-up's takings differ from the carry",
         {{QStringLiteral("UPDATE 交缴接表 SET 营业款 = 营业款 + 1 WHERE 交缴方式 = 1 AND 预付款 > 0")}},
         QStringLiteral("replayed in time order"), QStringLiteral("column=jyy, stored=200.00, replayed=199.00")},
        {"hand-up's deposits differ",
         {{QStringLiteral("UPDATE 交缴接表 SET 预付款 = 预付款 + 1 WHERE 交缴方式 = 1 AND 预付款 > 0")}},
         QStringLiteral("replayed in time order"), QStringLiteral("column=jyf, stored=280.00, replayed=279.00"),
         {QStringLiteral("handed up and not handed down"), QStringLiteral("cash deposits held")}},
        {"deposits at finance differ from the transfers",
         {{QStringLiteral("UPDATE u_zdszb SET zsjyf = zsjyf + 0.01 WHERE zdh = '总台1'")}},
         QStringLiteral("handed up and not handed down"), QStringLiteral("zsjyf=70.01")},
        {"transfer of no terminal", {{QStringLiteral("UPDATE 交缴接表 SET zdh = NULL WHERE 交缴方式 = 2")}},
         QStringLiteral("names a terminal"), QStringLiteral("source=交缴接表"),
         {QStringLiteral("replayed in time order"), QStringLiteral("handed up and not handed down")}},
        {"correction of another column",
         {{QStringLiteral("UPDATE 交缴接表 SET 说明 = REPLACE(说明, '期内营业款', '接手营业款') WHERE 交缴方式 = 3")}},
         QStringLiteral("replayed in time order"), QStringLiteral("column=qyy, stored=5.00, replayed=0.00")},
        {"shift begun after the hand-over",
         {{QStringLiteral("UPDATE u_zbyb SET jbsj = '2026-05-10 15:00:05' WHERE zdh = '总台1'")}},
         QStringLiteral("at its last hand-over's time"), QStringLiteral("jbsj=2026-05-10 15:00:05")},
        {"shift held by another than the receiver",
         {{QStringLiteral("UPDATE u_zbyb SET zby = '李四' WHERE zdh = '总台1'")}},
         QStringLiteral("at its last hand-over's time"), QStringLiteral("接班人员=王五")},
        {"cash deposits carried but not held", {{QStringLiteral("UPDATE u_zbyb SET jyf = jyf + 20 WHERE zdh = '总台1'")}},
         QStringLiteral("cash deposits held"), QStringLiteral("shifts=340"), {QStringLiteral("replayed in time order")}},
        {"card deposit counted as cash", {{QStringLiteral("DELETE FROM jd_yhjz WHERE krbh = ?"), {kCard}}},
         QStringLiteral("cash deposits held"), QStringLiteral("590")},
        {"settled guest with an open charge",
         {{QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('103', ?, 5, 0, 0, 0)"), {kOut}}},
         QStringLiteral("has nothing open"), QStringLiteral("open_charges=1")},
        {"settled guest still staying",
         {{QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 床位数, 床位使用数, 客人编号, 姓名, 预付款) VALUES ('105', 1, 1, ?, '钱二', 0)"),
           {kOut}},
          {QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 1 WHERE 房间名称 = '105'")}},
         QStringLiteral("has nothing open"), kSettled, {QStringLiteral("belongs to a guest in house")}},
        {"paid more than the bill", {{QStringLiteral("UPDATE 客人信息表 SET 实付款 = 110 WHERE 客人编号 = ?"), {kOut}}},
         QStringLiteral("what a guest has paid for"), QStringLiteral("110")},
        {"bill settled without its payment",
         {{QStringLiteral("UPDATE 客房客人入住历史表 SET 应付价格 = 120 WHERE 客人编号 = ?"), {kOut}},
          {QStringLiteral("UPDATE 客人信息表 SET 实付款 = 120 WHERE 客人编号 = ?"), {kOut}}},
         QStringLiteral("what a guest has paid for"), QStringLiteral("120")},
        {"bill settled by card without the card's payment",
         {{QStringLiteral("UPDATE 客人信息表 SET 付费方式 = 6 WHERE 客人编号 = ?"), {kOut}},
          {QStringLiteral("UPDATE xy_hygl_mx SET dh = '' WHERE lx = '消费'")}},
         QStringLiteral("a guest settled by stored-value card"), QStringLiteral("客人编号=26-05-10003")},
        {"card payment of a bill settled by card taken back",
         {{QStringLiteral("UPDATE 客人信息表 SET 付费方式 = 6 WHERE 客人编号 = ?"), {kOut}},
          {QStringLiteral("INSERT INTO xy_hygl_mx (hybh, lx, je, cs, ye, sycs, dh, rq) "
                          "SELECT hybh, '冲正', 0, 0, czje, cs, ?, (SELECT MAX(rq) FROM xy_hygl_mx) FROM xy_hygl WHERE hybh = 'C001'"),
           {kOut}}},
         QStringLiteral("a guest settled by stored-value card"), QStringLiteral("hybh=C001, dh=26-05-10003")},
        {"stay of a guest in house settled without its payment",
         {{QStringLiteral("UPDATE 客房客人入住历史表 SET 已结账 = 1 WHERE 客人编号 = ?"), {kIn}}},
         QStringLiteral("what a guest has paid for"), QStringLiteral("total=140")},
        {"interim settlement's takings lost",
         {{QStringLiteral("UPDATE 期内发生明细表 SET 客人编号 = '' WHERE 客人编号 = ? AND 营业款 > 0"), {kIn}}},
         QStringLiteral("what a guest has paid for"), QStringLiteral("recorded=0")},
        {"part of an open charge paid without its payment",
         {{QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                          "VALUES ('101', ?, 0, 30, 0, 0, 0, 20, 0)"),
           {kIn}}},
         QStringLiteral("what a guest has paid for"), QStringLiteral("total=100")},
        {"settled stay of no guest",
         {{QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 客人编号, 入住时间, 退房时间, 应付价格, 已结账, 预付款, czflag) "
                          "VALUES ('103', '26-01-01999', '2026-05-09 12:00:00', '2026-05-10 12:00:00', 0, 1, 0, '')")}},
         QStringLiteral("a settled stay belongs to a guest"), QStringLiteral("26-01-01999")},
        {"stay of a guest in house written off",
         {{QStringLiteral("UPDATE 客房客人入住历史表 SET 说明 = '逃账' WHERE 客人编号 = ? AND 房间名称 = '106'"), {kIn}}},
         QStringLiteral("a settled stay belongs to a guest"), QStringLiteral("106")},
        {"run-away back in house", {{QStringLiteral("UPDATE 客人信息表 SET 离开 = 0 WHERE 客人编号 = ?"), {kAway}}},
         QStringLiteral("in the run-away register"), QStringLiteral("离开=0"),
         {QStringLiteral("cash deposits held"), QStringLiteral("a settled stay belongs to a guest")}},
        {"run-away off the blacklist", {{QStringLiteral("UPDATE 客人信息表 SET 黑名单 = 0 WHERE 客人编号 = ?"), {kAway}}},
         QStringLiteral("in the run-away register"), QStringLiteral("黑名单=0")},
        {"run-away register received another amount",
         {{QStringLiteral("UPDATE jd_krtz SET sjje = 90 WHERE krbh = ?"), {kAway}}},
         QStringLiteral("in the run-away register"), QStringLiteral("received=90")},
        {"written-off stay charged beyond the deposit",
         {{QStringLiteral("UPDATE 客房客人入住历史表 SET 应付价格 = 150 WHERE 客人编号 = ?"), {kAway}}},
         QStringLiteral("in the run-away register"), QStringLiteral("written_off=150")},
        {"run-away's payments lost",
         {{QStringLiteral("UPDATE 客人信息表 SET 实付款 = 60 WHERE 客人编号 = ?"), {kAway}}},
         QStringLiteral("in the run-away register"), QStringLiteral("paid=60")},
        {"stay both current and checked out",
         {{QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 客人编号, 入住时间, 退房时间, 应付价格, 已结账, 预付款, czflag) "
                          "SELECT 房间名称, 客人编号, 入住时间, 入住时间, 0, 0, 0, '' FROM 客房客人入住表 WHERE 客人编号 = ?"),
           {kIn}}},
         QStringLiteral("both current and checked out"), QStringLiteral("101")},
        {"two open charge rows of a room",
         {{QStringLiteral("DROP INDEX ux_附加费用表_open")},
          {QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('101', ?, 0, 0, 0, 0)"), {kIn}},
          {QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('101', ?, 0, 0, 0, 0)"), {kIn}}},
         QStringLiteral("one open charge row"), QStringLiteral("101")},
        {"room-fee total short of its postings", {{QStringLiteral("UPDATE jd_gffzb SET zff = zff - 0.01 WHERE krbh = ?"), {kIn}}},
         QStringLiteral("room-fee total"), QStringLiteral("zff=333.33, gfcs=2, posted=333.34")},
        {"room-fee postings counted wrong", {{QStringLiteral("UPDATE jd_gffzb SET gfcs = 3 WHERE krbh = ?"), {kIn}}},
         QStringLiteral("room-fee total"), QStringLiteral("gfcs=3, posted=333.34, postings=2")},
        {"room-fee postings without their total", {{QStringLiteral("DELETE FROM jd_gffzb WHERE krbh = ?"), {kIn}}},
         QStringLiteral("room-fee total"), QStringLiteral("zff=null, gfcs=null, posted=333.34, postings=2")},
        {"room-fee total without postings",
         {{QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, '102', '标准间', 5.5, 1)"), {kIn}}},
         QStringLiteral("room-fee total"), QStringLiteral("fjh=102, zff=5.50, gfcs=1, posted=null")},
        {"room-fee posting of another guest",
         {{QStringLiteral("UPDATE jd_gffb SET krbh = ? WHERE krbh = ?"), {kIn, kCard}}},
         QStringLiteral("room-fee total"), QStringLiteral("fjh=104, zff=333.34, gfcs=2, posted=null"),
         {QStringLiteral("had left by its posting time")}},
        {"sign bill without its ledger charge", {{QStringLiteral("DELETE FROM jd_gzmxb WHERE jfje = 50")}},
         QStringLiteral("debits in the credit ledger"), QStringLiteral("debits=140"), {QStringLiteral("has its unit's charge line")}},
        {"ledger charge of another unit", {{QStringLiteral("UPDATE jd_gzmxb SET gzdw = '市教育局' WHERE jfje = 50")}},
         QStringLiteral("debits in the credit ledger"), QStringLiteral("unit=市教育局, debits=50"), {QStringLiteral("has its unit's charge line")}},
        {"payment short of the bills it settled", {{QStringLiteral("UPDATE jd_gzmxb SET dfje = dfje - 0.01 WHERE dfje IS NOT NULL")}},
         QStringLiteral("payments in the credit ledger (jd_gzmxb dfje) are the amounts"), QStringLiteral("credits=139.99"),
         {QStringLiteral("takings in the movement journal"), QStringLiteral("has its unit's payment line")}},
        {"bill settled without the unit's payment",
         {{QStringLiteral("UPDATE 签单结账表 SET 已结账 = 1, 结账日期 = '2026-05-10 16:00:00', 结账操作员 = '赵六' WHERE 签单金额 = 50")}},
         QStringLiteral("payments in the credit ledger (jd_gzmxb dfje) are the amounts"), QStringLiteral("settled=190"), {QStringLiteral("has its unit's payment line")}},
        {"payment's takings lost from the movement journal",
         {{QStringLiteral("UPDATE 期内发生明细表 SET 营业款 = 0 WHERE 客人编号 = '签单结账'")}},
         QStringLiteral("takings in the movement journal"), QStringLiteral("credits=140"),
         {QStringLiteral("replayed in time order")}},
        {"payment booked as another unit's takings",
         {{QStringLiteral("UPDATE 期内发生明细表 SET 姓名 = '市教育局' WHERE 客人编号 = '签单结账'")}},
         QStringLiteral("takings in the movement journal"), QStringLiteral("unit=市教育局")},
        {"ledger line both a charge and a payment", {{QStringLiteral("UPDATE jd_gzmxb SET dfje = 0 WHERE jfje = 50")}},
         QStringLiteral("a credit-ledger line is a charge"), QStringLiteral("zy=前台费用110")},
        {"payment line of another summary", {{QStringLiteral("UPDATE jd_gzmxb SET zy = '付款' WHERE dfje IS NOT NULL")}},
         QStringLiteral("a credit-ledger line is a charge"), QStringLiteral("zy=付款")},
        {"bill settled without its operator", {{QStringLiteral("UPDATE 签单结账表 SET 结账操作员 = NULL WHERE 已结账 = 1 AND 签单金额 = 80")}},
         QStringLiteral("a sign bill is open"), QStringLiteral("结账操作员=null")},
        {"open bill with a payment time", {{QStringLiteral("UPDATE 签单结账表 SET 结账日期 = '2026-05-10 16:00:00' WHERE 已结账 = 0")}},
         QStringLiteral("a sign bill is open"), QStringLiteral("已结账=0")},
        {"bill settled for a guest in house", {{QStringLiteral("UPDATE 客人信息表 SET 离开 = 0 WHERE 客人编号 = ?"), {kPaid}}},
         QStringLiteral("a sign bill is open"), QStringLiteral("离开=0")},
        {"two current accounting months", {{QStringLiteral("INSERT INTO jd_gzqb (bqyf) VALUES ('2026-06')")}},
         QStringLiteral("one current accounting month"), QStringLiteral("months=2"),
         {QStringLiteral("before the current accounting month")}},
        {"closed month's debits short", {{QStringLiteral("UPDATE jd_gzyb SET bqjf = bqjf - 1 WHERE yf = '2026-04'")}},
         QStringLiteral("before the current accounting month"), QStringLiteral("bqjf=59.00, bqdf=0.00, qmye=-160.00, debits=60.00")},
        {"closed month's line dated into the next month",
         {{QStringLiteral("UPDATE jd_gzmxb SET rq = '2026-05-01 00:00:00' WHERE jfje = 60")}},
         QStringLiteral("before the current accounting month"), QStringLiteral("debits=0.00"), {QStringLiteral("has its unit's charge line")}},
        {"line at the first second of a closed month left out",
         {{QStringLiteral("UPDATE jd_gzmxb SET rq = '2026-04-01 00:00:00' WHERE jfje = 60")},
          {QStringLiteral("UPDATE jd_gzyb SET bqjf = 0, qmye = -100 WHERE yf = '2026-04'")},
          {QStringLiteral("UPDATE jd_gzyb SET qcye = -100 WHERE yf = '2026-05'")}},
         QStringLiteral("before the current accounting month"), QStringLiteral("bqjf=0.00, bqdf=0.00, qmye=-100.00, debits=60.00"),
         {QStringLiteral("has its unit's charge line")}},
        {"next month opened at another balance", {{QStringLiteral("UPDATE jd_gzyb SET qcye = qcye + 1 WHERE yf = '2026-05'")}},
         QStringLiteral("before the current accounting month"), QStringLiteral("next_qcye=-159.00")},
        {"next month not opened", {{QStringLiteral("DELETE FROM jd_gzyb WHERE yf = '2026-05'")}},
         QStringLiteral("before the current accounting month"), QStringLiteral("next_qcye=no row")},
        {"stay commissioned without a commission", {{QStringLiteral("UPDATE 客房客人入住历史表 SET 已提成 = 1 WHERE 房间名称 = '109'")}},
         QStringLiteral("commissions' room lists"), QStringLiteral("房间名称=109, named=0, commissioned=1")},
        {"commission naming a room twice", {{QStringLiteral("UPDATE 业务员提成表 SET 房间名称 = '103;103;108'")}},
         QStringLiteral("commissions' room lists"), QStringLiteral("房间名称=103, named=2, commissioned=1")},
        {"unsettled stay commissioned",
         {{QStringLiteral("UPDATE 客房客人入住历史表 SET 已提成 = 1 WHERE 客人编号 = ? AND 房间名称 = '102'"), {kIn}},
          {QStringLiteral("UPDATE 业务员提成表 SET 房间名称 = '103;108;102'")}},
         QStringLiteral("is settled (已结账 1)"), QStringLiteral("102")},
        {"card value changed outside its journal", {{QStringLiteral("UPDATE xy_hygl SET czje = czje + 1 WHERE hybh = 'C001'")}},
         QStringLiteral("czje and cs equal the sums of its journal"), QStringLiteral("hybh=C001, czje=380.50"),
         {QStringLiteral("latest journal row gives")}},
        {"card uses changed outside its journal", {{QStringLiteral("UPDATE xy_hygl SET cs = cs - 1 WHERE hybh = 'C002'")}},
         QStringLiteral("czje and cs equal the sums of its journal"), QStringLiteral("hybh=C002"),
         {QStringLiteral("latest journal row gives")}},
        {"latest journal row off the card",
         {{QStringLiteral("UPDATE xy_hygl_mx SET ye = ye + 1 WHERE id = (SELECT MAX(id) FROM xy_hygl_mx WHERE hybh = 'C001')")}},
         QStringLiteral("latest journal row gives"), QStringLiteral("hybh=C001")},
        {"card deleted without closing", {{QStringLiteral("DELETE FROM xy_hygl WHERE hybh = 'C002'")}},
         QStringLiteral("deleted card's journal sums to 0"), QStringLiteral("hybh=C002")},
        {"card bill gone", {{QStringLiteral("DELETE FROM xy_jz WHERE dh IN (SELECT dh FROM xy_hygl_mx WHERE hybh = 'C001')")}},
         QStringLiteral("one-card bill number has its bill"), QStringLiteral("hybh=C001, lx=发卡")},
        {"top-up bill without its journal row",
         {{QStringLiteral("INSERT INTO xy_jz (dh, zj) VALUES ('K260510000099', 50)")},
          {QStringLiteral("INSERT INTO xy_jzzd (dh, sph, xfxm, xmzj) VALUES ('K260510000099', 'C001', '会员充值', 50)")}},
         QStringLiteral("has its card's journal row"), QStringLiteral("dh=K260510000099, sph=C001")},
        {"issue bill of a card never saved",
         {{QStringLiteral("INSERT INTO xy_jz (dh, zj) VALUES ('K260510000098', 80)")},
          {QStringLiteral("INSERT INTO xy_jzzd (dh, sph, xfxm, xmzj) VALUES ('K260510000098', 'C009', '会员充次', 80)")}},
         QStringLiteral("has its card's journal row"), QStringLiteral("dh=K260510000098, sph=C009")},
        {"night's fee posted twice at one posting",
         {{QStringLiteral("INSERT INTO jd_gffb (krbh, fjh, gg, ff, rzrq, gfrq, czr, bz) SELECT krbh, fjh, gg, 0, rzrq, gfrq, "
                          "czr, bz FROM jd_gffb WHERE krbh = ? AND fjh = '101' AND gfrq > '2026-05-10'"),
           {kIn}},
          {QStringLiteral("UPDATE jd_gffzb SET gfcs = gfcs + 1 WHERE krbh = ? AND fjh = '101'"), {kIn}}},
         QStringLiteral("posts a stay (guest and room) once"), QStringLiteral("fjh=101")},
        {"old price's fee with its note lost",
         {{QStringLiteral("UPDATE jd_gffb SET bz = NULL WHERE fjh = '104' AND bz = ?"), {room_fee_postings::kNewPriceNote}}},
         QStringLiteral("posts a stay (guest and room) once"), QStringLiteral("fjh=104")},
        {"night's fee posted after the stay left",
         {{QStringLiteral("INSERT INTO jd_gffb (krbh, fjh, gg, ff, rzrq, gfrq, czr, bz) "
                          "VALUES (?, '106', '标准间', 80, '2026-05-10 23:00:00', '2026-05-10 23:00:00', '夜审员', '')"),
           {kIn}},
          {QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, '106', '标准间', 80, 1)"), {kIn}}},
         QStringLiteral("had left by its posting time"), QStringLiteral("fjh=106")},
        {"sign bill's charge line at another time",
         {{QStringLiteral("UPDATE jd_gzmxb SET rq = '2026-05-10 13:00:00' WHERE jfje = 80")}},
         QStringLiteral("has its unit's charge line"), QStringLiteral("bills=130")},
        {"bill paid off at another time than its payment line",
         {{QStringLiteral("UPDATE 签单结账表 SET 结账日期 = '2026-05-10 15:46:00' WHERE 签单金额 = 80")}},
         QStringLiteral("has its unit's payment line"), QStringLiteral("bills=60")},
        {"stock row off its documents", {{QStringLiteral("UPDATE u_kcb SET kc = kc + 1 WHERE ckmc = '一号库'")}},
         QStringLiteral("what its documents moved"),
         QStringLiteral("ckmc=一号库, spmc=毛巾, kc=5.00, moved=4.00, received=12.00, issued=4.00, transferred=-4.00")},
        {"stock-take's change left out of the log", {{QStringLiteral("DELETE FROM u_bsb")}},
         QStringLiteral("what its documents moved"), QStringLiteral("ckmc=二号库, spmc=毛巾, kc=3.00, moved=4.00")},
        {"stock row gone while it holds goods", {{QStringLiteral("DELETE FROM u_kcb WHERE ckmc = '二号库'")}},
         QStringLiteral("what its documents moved"), QStringLiteral("ckmc=二号库, spmc=毛巾, kc=0.00, moved=3.00")},
        {"sale at a cash point not taken from the stock",
         {{QStringLiteral("INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES ('001', '餐厅', '1', '一号库')")},
          {QStringLiteral("INSERT INTO u_xfsyb (xmmc, syd, sl, xfxmid) SELECT xmmc, '餐厅', 2, u_id FROM u_xfxmb WHERE xmmc = '毛巾'")}},
         QStringLiteral("what its documents moved"), QStringLiteral("kc=4.00, moved=2.00"), {}},
        {"more stock than the documents and the sundry postings leave",
         {{QStringLiteral("UPDATE u_syd SET ckck = '一号库' WHERE syd = '前台杂费'")},
          {QStringLiteral("INSERT INTO 杂费详单表 (krbh, fjh, xmmc, je, rq) VALUES (?, '101', '毛巾', 0, '2026-05-10 14:00:00')"), {kIn}},
          {QStringLiteral("UPDATE u_kcb SET kc = kc + 1 WHERE ckmc = '一号库'")}},
         QStringLiteral("what its documents moved"), QStringLiteral("kc=5.00, moved=4.00")},
        {"stock below 0",
         {{QStringLiteral("UPDATE u_kcb SET kc = -1 WHERE ckmc = '二号库'")}, {QStringLiteral("UPDATE u_bsb SET xkc = -1")}},
         QStringLiteral("no stock on hand is below 0"), QStringLiteral("kc=-1")},
        {"payroll total off its items", {{QStringLiteral("UPDATE u_rsgzb SET hj = hj + 1")}},
         QStringLiteral("payroll row's total"), QStringLiteral("ygbh=E01, hj=3051.00, items=3050.00")},
        {"pay item turned to a deduction", {{QStringLiteral("UPDATE u_rsgzxm SET flag = '0' WHERE bh = '10'")}},
         QStringLiteral("payroll row's total"), QStringLiteral("hj=3050.00, items=2650.00")},
        {"employee twice on a period's sheet",
         {{QStringLiteral("DROP INDEX ux_u_rsgzb_nd_yf_ygbh")},
          {QStringLiteral("INSERT INTO u_rsgzb (nd, yf, ygbh, xm, hj) VALUES ('2026', '5', 'E01', '张三', 0)")}},
         QStringLiteral("one row per employee and period"), QStringLiteral("ygbh=E01, sheet_rows=2")},
        {"card journal row below 0",
         {{QStringLiteral("UPDATE xy_hygl_mx SET ye = -5 WHERE id = (SELECT MIN(id) FROM xy_hygl_mx WHERE hybh = 'C001')")}},
         QStringLiteral("no card's balance or uses are below 0"), QStringLiteral("source=xy_hygl_mx, hybh=C001")},
        {"card uses below 0",
         {{QStringLiteral("UPDATE xy_hygl SET cs = -1 WHERE hybh = 'C002'")},
          {QStringLiteral("UPDATE xy_hygl_mx SET cs = -1, sycs = -1 WHERE hybh = 'C002'")}},
         QStringLiteral("no card's balance or uses are below 0"), QStringLiteral("source=xy_hygl, hybh=C002")},
        {"VIP points below 0", {{QStringLiteral("UPDATE u_vipkh SET ljjf = -1 WHERE vipbh = 'V01'")}},
         QStringLiteral("no points are below 0"), QStringLiteral("source=u_vipkh, number=V01, points=-1")},
        {"redemption taking no points", {{QStringLiteral("UPDATE u_djb SET xjf = yjf")}},
         QStringLiteral("no points are below 0"), QStringLiteral("source=u_djb, number=V01, points=100")},
        {"basket left behind",
         {{QStringLiteral("INSERT INTO 入住临时表 (房间名称, krbh) VALUES ('105', ?)"), {kIn}}},
         QStringLiteral("basket"), QStringLiteral("105")},
    };
}

} // namespace

// Each test function, and each data row, builds a Fixture of its own, so the expected figures can
// be reckoned from the same starting books whatever the test before has planted.
class InvariantsTest : public QObject {
    Q_OBJECT
private slots:
    void balancedHotelPasses()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // On failure this prints what the steps reported, which points to the one that stopped the
        // set-up.
        QVERIFY2(f.ready, qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
        // The planted cases rest on this: a rule that the untouched hotel broke would turn up
        // beside the expected one in those cases too.
        REQUIRE_BOOKS_BALANCE(f.t());
        // No violations must give an empty text, since the same text serves the tests as the
        // reason for a failure.
        QVERIFY(invariants::describe({}).isEmpty());
        // The order is jyf, jyy, qyf, qyy, then four sums that stay at 0. The deposits of 280 and
        // 40 here and the 70 at finance make up 赵一's 390.
        QCOMPARE(f.account(), QStringLiteral("280.00|200.00|40.00|5.00|0.00|0.00|0.00|0.00|王五|15:00:00"));
        QCOMPARE(Money::fromVariant(f.database.scalar(QStringLiteral("SELECT zsjyf FROM u_zdszb WHERE zdh = ?"), {kDesk})),
                 Money::fromYuan(70));
        // The credit books: April closed at -160, the unit's payment of 140 the other terminal's takings.
        QStringList months;
        for (const Row &r : f.t().select(QStringLiteral("SELECT yf, qcye, bqjf, bqdf, qmye FROM jd_gzyb ORDER BY yf"))) {
            QStringList cells{r.text(QStringLiteral("yf"))};
            // A null is shown as "-" so that it cannot pass for 0.00: May is still open and has
            // its opening balance and nothing else.
            for (const char *column : {"qcye", "bqjf", "bqdf", "qmye"})
                cells << (r.isNull(QString::fromLatin1(column)) ? QStringLiteral("-") : r.money(QString::fromLatin1(column)).toPlain());
            months << cells.join(QLatin1Char('|'));
        }
        f.t().rollback();
        QCOMPARE(months, (QStringList{QStringLiteral("2026-04|-100.00|60.00|0.00|-160.00"), QStringLiteral("2026-05|-160.00|-|-|-")}));
        QCOMPARE(Money::fromVariant(f.database.scalar(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {kOtherDesk})),
                 Money::fromYuan(140));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 房间名称 FROM 业务员提成表")).toString(), QStringLiteral("103;108"));
    }

    // A posting and a write-off stamped with a hand-over's second belong to the shift it ends; the
    // next hand-over carries only the write-offs after its shift's start.
    void handOversSecondBelongsToTheEndingShift()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // Moves the takings of 100 from 14:30 to the hand-over's own second, where the replay must
        // still count them to 李四's shift. One second later is a planted case, in which qyy replays
        // to 105.00.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 期内发生明细表 SET 发生时间 = '2026-05-10 15:00:00' WHERE 客人编号 = ?"),
                              {f.settled}));
        // Picked by its amount, so the write-off of 7 in the following shift keeps its time.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 冲帐费用表 SET czsj = '2026-05-10 15:00:00' WHERE je = -20")));
        QVERIFY(f.t().commit());
        REQUIRE_BOOKS_BALANCE(f.t());

        // Hands 王五's shift, begun at 15:00, back to 李四. Deposits become 280 + 40 = 320 and takings
        // 200 + 5 + 7 = 212, while the sums of the current shift start again at 0. If the -20
        // stamped 15:00:00 were carried a second time, the takings would come to 192.
        QVERIFY(f.handOver("2026-05-10 16:00:00", kClerk, at(QStringLiteral("2026-05-10 15:00:00"))));
        QCOMPARE(f.account(), QStringLiteral("320.00|212.00|0.00|0.00|0.00|0.00|0.00|0.00|李四|16:00:00"));
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    void plantedRowIsReported_data()
    {
        // The table holds a position in cases() rather than the case itself, so Case need not be a
        // type known to Qt's meta system. It relies on cases() giving the same order on each call.
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name) << i;
    }
    void plantedRowIsReported()
    {
        QFETCH(int, index);
        const Case c = cases().at(index);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // The statements of a case run before one common commit. One that fails ends the test with
        // the database's reason, so a misspelt name is not mistaken for a rule that stayed silent.
        for (const Plant &plant : c.plants) {
            QVariantList binds;
            for (const QVariant &b : plant.binds) {
                const QString s = b.toString();
                // Marks are compared as text, and other binds, such as the note of the new price,
                // keep their own value and type. value(1) is 吴八, the signer whose bill of 80 the
                // unit paid.
                binds << (s == kIn ? f.inHouse : s == kOut ? f.settled : s == kCard ? f.cardGuest : s == kAway ? f.runAway
                          : s == kPaid ? f.signers.value(1) : b);
            }
            QVERIFY2(f.t().execute(plant.sql, binds), qPrintable(f.t().sqlerrtext));
        }
        QVERIFY2(f.t().commit(), qPrintable(f.t().sqlerrtext));

        const QList<invariants::Violation> violations = invariants::check(f.t());
        const QString text = invariants::describe(violations);
        // Takes the first violation whose wording contains the case's part, so that part has to be
        // long enough to fit one rule and no other.
        const auto broken = std::find_if(violations.cbegin(), violations.cend(),
                                         [&](const invariants::Violation &v) { return v.rule.contains(c.rule); });
        QVERIFY2(broken != violations.cend(), qPrintable(QStringLiteral("not reported: ") + c.rule + QLatin1Char('\n') + text));
        QVERIFY2(!broken->rows.isEmpty(), qPrintable(text));
        // A rule whose query failed is listed as a violation too. Without this check a match on
        // the wording could accept a rule that did not run.
        QVERIFY2(!broken->rule.contains(QStringLiteral("could not run")), qPrintable(text));
        // Describes this one violation, so that a short key such as 50 or 110 cannot be found by
        // chance in the rows of another rule.
        const QString block = invariants::describe({*broken});
        QVERIFY2(block.contains(c.key), qPrintable(QStringLiteral("rows lack %1:\n%2").arg(c.key, block)));
        // No other rule is reported than those the wrong row breaks too.
        QStringList reported;
        for (const invariants::Violation &v : violations)
            reported << v.rule;
        QStringList expected{c.rule};
        expected << c.also;
        for (const QString &rule : reported) {
            const bool named = std::any_of(expected.cbegin(), expected.cend(), [&](const QString &part) { return rule.contains(part); });
            QVERIFY2(named, qPrintable(QStringLiteral("reported besides: ") + rule));
        }
        // The loop lets through the expected rules alone, and the number is compared as well, to
        // notice one listed in `also` that was not reported. With `also` empty, exactly one rule
        // may be reported.
        QCOMPARE(reported.size(), expected.size());
    }

    // The night audit's prepayment correction moves the deposit journal with the deposit: after it
    // the books balance; without its jd_yjb row ("夜审修改") the deposit journal rule reports the
    // guest, and no other rule does.
    void prepaymentCorrectionKeepsTheDepositJournal()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        session::Rights rights;
        // Rights are counted from 1 and stored from 0, hence index 17 for right 18.
        rights.flags[18 - 1] = 1;  // 夜审
        session::setRights(rights);
        // The share of 101 stands at 340, the first 300 and the 40 paid at 15:20. Correcting it to
        // 250 takes 90 off, so the guest's deposit goes from 390 to 300 and the journal needs a
        // row of -90 to follow.
        const audit_corrections::Outcome o = audit_corrections::prepayment(
            f.t(), {f.inHouse, QStringLiteral("101"), Money::fromYuan(340), Money::fromYuan(250), QDateTime()});
        QVERIFY2(o.done(), qPrintable(o.text));
        REQUIRE_BOOKS_BALANCE(f.t());

        // Removes the journal row of -90 and nothing else. Deposit and shares keep the corrected
        // 300 and still agree with each other, while the journal is back at 390, so one rule is
        // left to complain.
        QVERIFY(f.t().execute(QStringLiteral("DELETE FROM jd_yjb WHERE sm = ?"), {audit_corrections::kDepositJournalNote}));
        QVERIFY(f.t().commit());
        const QList<invariants::Violation> violations = invariants::check(f.t());
        QCOMPARE(violations.size(), 1);
        QVERIFY(violations.first().rule.contains(QStringLiteral("equals his deposit journal")));
        QCOMPARE(violations.first().rows.size(), 1);
        const Row &guest = violations.first().rows.first();
        QCOMPARE(guest.text(QStringLiteral("客人编号")), f.inHouse);
        QCOMPARE(guest.money(QStringLiteral("预付款")), Money::fromYuan(300));
        QCOMPARE(guest.money(QStringLiteral("journal")), Money::fromYuan(390));
    }

    // The SQL console's presets set a figure of the terminal "总台一号机" outright, past the
    // journals: the replay reports the figure, and a deposit figure breaks the cash deposits held
    // as well. As listed ("***" for the figure) a preset fails and changes nothing.
    void consolePresetIsReported_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("column");
        // Takes the column's name from between "set " and "=". It names the data row and is the
        // column the replay must report.
        const QRegularExpression set(QStringLiteral("set (\\w+)="));
        for (const free_sql::Preset &p : free_sql::presets()) {
            const QString column = set.match(p.statement).captured(1);
            QTest::newRow(qPrintable(column)) << p.statement << column;
        }
    }
    void consolePresetIsReported()
    {
        QFETCH(QString, preset);
        QFETCH(QString, column);
        // A preset the pattern does not fit would give an empty column, with nothing to look for
        // in the report, so the test stops here.
        QVERIFY(!column.isEmpty());
        // The last letter tells the two kinds apart: jyf and qyf hold deposits, jyy and qyy
        // takings. A deposit figure is also part of the cash deposits held, so changing one breaks
        // two rules and changing takings breaks one.
        const bool deposits = column.endsWith(QLatin1Char('f'));
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QString desk = QStringLiteral("总台一号机");
        fixtures::Hotel h(f.t());
        // The presets name a terminal the Fixture does not have, so it is added here with a shift
        // but no movements. The books are checked with it in place, so what is reported later
        // comes from the preset.
        h.terminal(desk, {.onDuty = kOtherClerk}).shift(desk, {.onDuty = kOtherClerk, .start = kShiftStart});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        REQUIRE_BOOKS_BALANCE(f.t());
        const auto run = [&](const QString &sql) {
            // The first run is expected to fail, and its error goes to this reporter rather than
            // to the recorder of the Fixture.
            CollectingReporter said;
            Operation op(f.t(), QStringLiteral("错误"), &said);
            return free_sql::change(op, sql).has_value() && op.commit();
        };
        // "***" is not a value in SQL, so the statement as listed is refused. The check that
        // follows shows the books as they were.
        QVERIFY(!run(preset));
        REQUIRE_BOOKS_BALANCE(f.t());

        // replace() changes the string it is called on, so it works on a copy and leaves `preset`
        // as it was. No movement of this terminal backs the 88.80, hence 88.80 stored against 0.00
        // replayed.
        QVERIFY(run(QString(preset).replace(QStringLiteral("***"), QStringLiteral("88.80"))));
        const QList<invariants::Violation> violations = invariants::check(f.t());
        const QString text = invariants::describe(violations);
        QStringList rules;
        for (const invariants::Violation &v : violations)
            rules << v.rule;
        QCOMPARE(violations.size(), deposits ? 2 : 1);
        QVERIFY2(text.contains(QStringLiteral("zdh=总台一号机, column=%1, stored=88.80, replayed=0.00").arg(column)), qPrintable(text));
        QCOMPARE(rules.filter(QStringLiteral("cash deposits held")).size(), deposits ? 1 : 0);
    }

    // A sundry posting at the front desk takes two towels from the stock of its cash point's
    // warehouse and keeps no quantity on its line: the books balance with less on hand than the
    // documents leave.
    void sundryPostingDrawsOnTheStock()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // Ties the cash point for sundries to 一号库, the warehouse the posting is then expected to
        // take the towels from.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE u_syd SET ckck = ? WHERE syd = ?"), {kStore, stock_moves::kFrontDeskSundryCashPoint})
                && f.t().commit());
        // The posting is given the number of the stay's open charge row, or an empty text if there
        // is none.
        const auto open = f.t().selectOne(QStringLiteral("SELECT 附加编号 FROM 附加费用表 WHERE 客人编号 = ? AND 房间名称 = '101' "
                                                         "AND 结账 = 0"),
                                          {f.inHouse});
        f.t().rollback();
        const posting::SundryPosting sale{f.inHouse, kInHouse, QStringLiteral("101"),
                                          open ? open->text(QStringLiteral("附加编号")) : QString(), kTowel,
                                          stock_moves::Quantity::wholeUnits(2), Money::fromYuan(20), kNow, kClerk};
        // The edition comes back as a pointer, so it is tested before the call below dereferences
        // it.
        const posting::Edition *edition = posting::edition(QString::fromLatin1(names::w_trans_cf));
        QVERIFY(edition);
        const posting::Outcome outcome = posting::postSundry(f.t(), sale, *edition);
        QVERIFY2(outcome.posted(), qPrintable(outcome.failure.text));
        // Of the 4 towels 2 are left. The documents still give 4, and as the sundry line keeps no
        // quantity, the rule accepts less than that in this warehouse. More is still reported: a
        // planted case has 5 on hand against 4. Money serves here as a decimal number for
        // comparing the quantity.
        QCOMPARE(Money::fromVariant(f.database.scalar(QStringLiteral("SELECT kc FROM u_kcb WHERE ckmc = ?"), {kStore})),
                 Money::fromYuan(2));
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // A rule whose query fails is reported as broken, with the database's reason.
    void failedQueryIsAViolation()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // The rule on baskets is the one that reads this table. With the table gone its query
        // fails, and the single violation shows that the other rules still ran and passed.
        QVERIFY2(f.t().execute(QStringLiteral("DROP TABLE 入住临时表")), qPrintable(f.t().sqlerrtext));
        QVERIFY(f.t().commit());
        const QList<invariants::Violation> violations = invariants::check(f.t());
        QCOMPARE(violations.size(), 1);
        QVERIFY2(violations.first().rule.contains(QStringLiteral("could not run")), qPrintable(violations.first().rule));
    }
};

// Supplies the main function that runs the private slots. The .moc file is included after it
// because a class with Q_OBJECT that is defined in a .cpp needs its generated code in the same
// unit.
QTEST_MAIN(InvariantsTest)
#include "tst_invariants.moc"
