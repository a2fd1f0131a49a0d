#include "finance/credit/month_end_data.h"
#include "finance/credit/sign_bill_payment_data.h"
#include "finance/night_audit/room_fees_data.h"
#include "finance/shift/operation_turn_model.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel/cash_journal.h"
#include "hotel/credit_ledger.h"
#include "hotel/room_fee_postings.h"
#include "hotel/session.h"
#include "hotel/stored_value.h"
#include "hotel/transfers.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "member_fixture.h"
#include "members/onecard/top_up_data.h"
#include "message_recorder.h"
#include "pc_processes.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/program.h"
#include "platform/text.h"
#include "stock/entry/stock_posting.h"
#include "test_database.h"
#include "test_environment.h"

#include <QApplication>
#include <QTest>

#include <algorithm>

// Back-office operations of two PCs, each a process of its own on the server, started at the
// same moment: a hand-over and a settlement on one terminal, two postings of the night's room
// fees, two payments of one sign bill, a top-up and a card payment on one card, two issues of
// an item's last units. Of each conflict one wins and the other is told why not; the books
// balance afterwards.
namespace {

using pcs::kDone;
using pcs::kNotDone;
using pcs::Pcs;
using pcs::Said;
using pcs::clerkOf;
using pcs::terminalOf;

const QDateTime kNow = at(QStringLiteral("2026-05-31 22:00:00"));
const QDateTime kShiftStart = at(QStringLiteral("2026-05-31 08:00:00"));
const QString kType = QStringLiteral("标准间");
const QString kLevel = QStringLiteral("前台");
const QString kGuest = QStringLiteral("26-05-31001");
const QString kName = QStringLiteral("赵一");
const QString kUnit = QStringLiteral("东方公司");
const QString kCard = QStringLiteral("8001");
const QString kWarehouse = QStringLiteral("总仓");
constexpr int kPcs = 2;
constexpr int kGate = 4712;

QString passwordOf(int pc)
{
    return QStringLiteral("pc%1pass").arg(pc);
}

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// --- the PCs -----------------------------------------------------------------------------------

// PC `pc` logged in at its terminal with the rights of its level; the server clock `seconds`
// after kNow.
struct Pc : pcs::LoggedInPc {
    explicit Pc(int pc = pcs::number(), qint64 seconds = 0) : LoggedInPc(kNow.addSecs(seconds), pc)
    {
        session::loadRights(db::sqlca());
        db::sqlca().rollback();
    }
    Said said(bool done) const
    {
        const msg::Box last = messages.last();
        return {done ? kDone : kNotDone, last.title, last.text};
    }
};

// Argument: login|receiver, PC numbers (1|2 when empty). 员工交班 at PC 1's terminal: that PC's
// clerk logged in there, the shift on duty (前台1's) read as the login reads it, handed to the
// receiver's clerk, both passwords typed, the amounts shown confirmed, no voucher. Done when the
// login passed to the receiver.
Said handOver(const std::function<bool()> &ready)
{
    const QStringList args = pcs::argument().split(QLatin1Char('|'));
    const int login = args.value(0).isEmpty() ? 1 : args.value(0).toInt();
    const int receiver = args.value(1).isEmpty() ? 2 : args.value(1).toInt();
    Pc pc(login);
    session::setTerminal(terminalOf(1));
    const auto shift = db::sqlca().selectOne(QStringLiteral("SELECT zby, jbsj FROM u_zbyb WHERE zdh = ?"), {terminalOf(1)});
    if (!shift)
        return {QStringLiteral("not loaded"), QString(), db::sqlca().sqlerrtext};
    session::setFrontDesk(text::trimSpaces(shift->text(QStringLiteral("zby"))), shift->dateTime(QStringLiteral("jbsj")));
    program::resetEnded();
    program::setEndHandler([](int) {});
    const operation_turn::Opening shown = operation_turn::open(db::sqlca());
    db::sqlca().rollback();
    const operation_turn::Entry entry{.receiver = clerkOf(receiver),
                                      .handingPassword = passwordOf(1),
                                      .receivingPassword = passwordOf(receiver),
                                      .deposits = shown.deposits,
                                      .takings = shown.takings,
                                      .total = shown.total,
                                      .corrections = shown.corrections,
                                      .remarks = QString()};
    pc.messages.answer(1);
    pc.messages.answerTo(operation_turn::kDone.arg(entry.receiver), 2);
    if (!ready())
        return {};
    const operation_turn::After after = operation_turn::commit(entry);
    program::setEndHandler(nullptr);
    return pc.said(after == operation_turn::After::Ended && session::current().login_name == clerkOf(receiver));
}

// Argument: guest|name|pc|seconds|card: the guest's bill settled at the terminal of that PC
// (this PC's when empty), the server clock that many seconds after kNow, in cash or with the
// stored-value card given.
Said settle(const std::function<bool()> &ready)
{
    const QStringList args = pcs::argument().split(QLatin1Char('|'));
    const Pc pc(args.value(2).isEmpty() ? pcs::number() : args.value(2).toInt(), args.value(3).toLongLong());
    settlement::Request request;
    request.guest = args.value(0);
    request.guestName = args.value(1);
    if (!args.value(4).isEmpty()) {
        request.kind = settlement::PaymentKind::StoredValue;
        request.storedValueCard = args.value(4);
    }
    return pcs::settleBill(request, ready);
}

// 全部过房费 of w_gffcl on the stays listed when the window opened, as the window posts them: the
// day's postings counted, a second posting of the day declined when asked, the count taken again
// once the postings of other PCs are held off (asked again when it changed), the fees posted at
// one time.
Said postRoomFees(const std::function<bool()> &ready)
{
    Pc pc;
    pc.messages.answerTo(room_fees::kAgainQuestion, 2);
    Transaction &t = db::sqlca();
    const auto stays = room_fees::readStays(t);
    t.rollback();
    if (!stays)
        return {QStringLiteral("not loaded"), QString(), t.sqlerrtext};
    if (!ready())
        return {};
    auto before = room_fees::postedOn(t, f_getdate().date());
    if (!before)
        return {QStringLiteral("not loaded"), QString(), t.sqlerrtext};
    for (;;) {
        if (*before > 0
            && msg::messageBox(room_fees::kAgainTitle, room_fees::kAgainQuestion, msg::Icon::Question, msg::Buttons::YesNo, 2) != 1)
            return pc.said(false);
        const QDateTime at = f_getdate();
        Operation op(t, room_fees::kErrorTitle);
        const auto counted = room_fees::holdPostings(op, at.date());
        if (!counted)
            return pc.said(false);
        if (*counted != *before) {
            before = counted;
            continue;
        }
        const auto posted = room_fees::post(op, *stays, at, *before > 0);
        return pc.said(posted && op.commit());
    }
}

constexpr int kCommitGate = 4714;

// Argument: "held" or empty. The night's fees of the stays in house posted once for the day by a
// caller other than the window (room_fee_postings::postNights, nothing counted before it). Held,
// its transaction stays open after the posting ("posted" told) until the parent lets go of the
// advisory lock kCommitGate. Done when committed; the text is the number of nights posted.
Said postNights(const std::function<bool()> &ready)
{
    Pc pc;
    Transaction &t = db::sqlca();
    const auto stays = room_fees::readStays(t);
    t.rollback();
    if (!stays)
        return {QStringLiteral("not loaded"), QString(), t.sqlerrtext};
    QList<room_fee_postings::Night> nights;
    for (const room_fees::Stay &stay : *stays)
        nights << room_fee_postings::Night{stay.guest, stay.room, stay.roomType, stay.fee};
    if (!ready())
        return {};
    Operation op(t, room_fees::kErrorTitle);
    const auto ids = room_fee_postings::postNights(op, nights, f_getdate(), true);
    if (!ids)
        return pc.said(false);
    const auto posted = std::count_if(ids->cbegin(), ids->cend(), [](const std::optional<qint64> &id) { return id.has_value(); });
    if (pcs::argument() == QLatin1String("held")) {
        pcs::tell("posted");
        Transaction gate(QStringLiteral("held"));
        if (!gate.connect(pcs::childTarget()) || !gate.selectOne(QStringLiteral("SELECT pg_advisory_lock_shared(?)"), {kCommitGate}))
            return {kNotDone, QString(), gate.sqlerrtext};
    }
    const bool committed = op.commit();
    return {committed ? kDone : kNotDone, QString(), committed ? QString::number(posted) : op.failureText()};
}

// Argument: unit|number:amount,...: the unit pays those of its open bills (签单结账, 结账处理).
Said payBills(const std::function<bool()> &ready)
{
    const Pc pc;
    const QStringList args = pcs::argument().split(QLatin1Char('|'));
    sign_bill_payment::Payment payment{args.value(0), QStringLiteral("刘会计"), {}};
    for (const QString &bill : args.value(1).split(QLatin1Char(',')))
        payment.bills << sign_bill_payment::Bill{bill.section(QLatin1Char(':'), 0, 0).toLongLong(),
                                                 Money::parseOrZero(bill.section(QLatin1Char(':'), 1))};
    if (!ready())
        return {};
    const sign_bill_payment::Outcome outcome = sign_bill_payment::post(db::sqlca(), payment);
    return {outcome.kind == sign_bill_payment::Outcome::Kind::Posted ? kDone : kNotDone, outcome.title, outcome.text};
}

// Argument: card|amount: 会员充值 of a stored-value card for cash.
Said topUp(const std::function<bool()> &ready)
{
    const Pc pc;
    const QStringList args = pcs::argument().split(QLatin1Char('|'));
    const top_up::Request request{top_up::Kind::StoredValue, args.value(0), QStringLiteral("会员"),
                                  Money::parseOrZero(args.value(1)), top_up::policyRatio(db::sqlhy()), 0};
    db::sqlhy().rollback();
    if (!ready())
        return {};
    CollectingReporter reporter;
    const top_up::Outcome outcome = top_up::post(request, &reporter);
    return {outcome.saved ? kDone : kNotDone, QString(), reporter.texts().join(QLatin1Char('\n'))};
}

// Argument: item id|quantity: 领料单录入 of that many units from the item's stock row.
Said issue(const std::function<bool()> &ready)
{
    Pc pc;
    const QStringList args = pcs::argument().split(QLatin1Char('|'));
    stock_posting::IssueLine line;
    line.kind = QStringLiteral("ck");
    line.warehouse = kWarehouse;
    line.documentNumber = QStringLiteral("LL-%1").arg(pcs::number());
    line.itemId = args.value(0).toLongLong();
    line.batch = QStringLiteral("K0");
    line.name = QStringLiteral("矿泉水");
    line.unit = QStringLiteral("瓶");
    line.quantity = args.value(1).toLongLong();
    line.issued = kNow;
    line.department = QStringLiteral("客房部");
    line.operatorName = clerkOf(pcs::number());
    if (!ready())
        return {};
    const stock_posting::Outcome outcome = stock_posting::postIssue(db::sqlca(), line);
    return pc.said(outcome == stock_posting::Outcome::Stored);
}

// --- the credit ledger's month-end against its writers ----------------------------------------

// The server clock of the month-end: the month of kNow is over.
const QDateTime kMonthOver = at(QStringLiteral("2026-06-01 00:00:10"));
const QString kOpenMonth = QStringLiteral("2026-05");
constexpr int kBehindGate = 4713;

// `role` held back after its start until the parent lets go of the advisory lock kBehindGate.
pcs::Role behind(const pcs::Role &role)
{
    return [role](const std::function<bool()> &ready) {
        return role([&ready] {
            if (!ready())
                return false;
            Transaction gate(QStringLiteral("behind"));
            const bool passed = gate.connect(pcs::childTarget())
                                && gate.selectOne(QStringLiteral("SELECT pg_advisory_lock_shared(?)"), {kBehindGate});
            gate.disconnect();
            return passed;
        });
    };
}

// Argument: month: 月末处理 of that month, at kMonthOver.
Said closeMonth(const std::function<bool()> &ready)
{
    const Pc pc(pcs::number(), kNow.secsTo(kMonthOver));
    if (!ready())
        return {};
    CollectingReporter reporter;
    Operation op(db::sqlca(), QStringLiteral("错误"), &reporter);
    const bool closed = month_end::close(op, pcs::argument(), f_getdate()).has_value() && op.commit();
    return {closed ? kDone : kNotDone, QString(), reporter.texts().join(QLatin1Char('\n'))};
}

// Argument: guest|name|unit: the guest's bill settled as a sign bill of the unit.
Said settleSigned(const std::function<bool()> &ready)
{
    const QStringList args = pcs::argument().split(QLatin1Char('|'));
    const Pc pc;
    settlement::Request request;
    request.guest = args.value(0);
    request.guestName = args.value(1);
    request.kind = settlement::PaymentKind::SignBill;
    request.signBill = settlement::SignBill{args.value(2), QStringLiteral("王主任")};
    return pcs::settleBill(request, ready);
}

const std::map<QString, pcs::Role> kRoles{
    {QStringLiteral("hand over"), handOver},         {QStringLiteral("settle"), settle},
    {QStringLiteral("post room fees"), postRoomFees}, {QStringLiteral("pay bills"), payBills},
    {QStringLiteral("top up"), topUp},               {QStringLiteral("issue"), issue},
    // the credit ledger's month-end
    {QStringLiteral("close month"), closeMonth},
    {QStringLiteral("close month behind"), behind(closeMonth)},
    {QStringLiteral("pay bills behind"), behind(payBills)},
    {QStringLiteral("settle signed"), settleSigned},
    {QStringLiteral("settle signed behind"), behind(settleSigned)},
    // the night's fees without the window
    {QStringLiteral("post nights"), postNights},
    {QStringLiteral("post nights behind"), behind(postNights)},
};

// --- the parent --------------------------------------------------------------------------------

struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    std::optional<fixtures::Hotel> hotel;

    Fixture()
    {
        resetGlobals();
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->level(kLevel, {1, 18}).type(kType, {Money::fromYuan(300)}).floor(QStringLiteral("一楼"));
        for (int pc = 1; pc <= kPcs; ++pc)
            hotel->account(clerkOf(pc), {.password = passwordOf(pc), .level = kLevel})
                .terminal(terminalOf(pc), {.onDuty = clerkOf(pc)})
                .shift(terminalOf(pc), {.onDuty = clerkOf(pc), .start = kShiftStart});
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }
    bool ready() const { return hotel && hotel->ok(); }

    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    Money money(const QString &sql, const QVariantList &binds = {}) const { return Money::fromVariant(scalar(sql, binds)); }
    int count(const QString &sql, const QVariantList &binds = {}) const { return scalar(sql, binds).toInt(); }

    // A guest who left room 101 owing 300 for the room and 10 for the telephone, his deposit of
    // 100 taken on an earlier shift of PC 1's terminal.
    void guestOwing(const QString &room)
    {
        hotel->room(room, {.beds = 1})
            .guest(kName, {.number = kGuest})
            .pastStay(kGuest, room, {.due = yuan("300")})
            .deposit(kGuest, yuan("100"))
            .earlierShift(terminalOf(1), {.deposits = yuan("100"), .guest = kGuest, .handing = clerkOf(1)});
        exec(QStringLiteral("UPDATE 客房客人入住历史表 SET 预付款 = 100 WHERE 客人编号 = ?"), {kGuest});
        exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                            "VALUES (?, ?, 10, 0, 0, 0, 0, 0, 0)"),
             {room, kGuest});
    }

    // Runs the PCs, started together; each must say something. `meanwhile` runs once they
    // have started.
    QList<Pcs::Result> race(const QList<Pcs::Pc> &pcs, const std::function<void(Pcs &)> &meanwhile = {})
    {
        return pcs::race(database.connectionSpec(), pcs, kGate, 30000, meanwhile);
    }
};

// Empty when exactly one PC succeeded and the other was refused with a text containing
// `refusal`; else what went wrong.
QString oneWins(const QList<Pcs::Result> &results, const QString &refusal)
{
    int done = 0;
    bool clear = true;
    for (const Pcs::Result &result : results) {
        if (result.said->kind == kDone)
            ++done;
        else if (!result.said->text.contains(refusal))
            clear = false;
    }
    if (done == 1 && clear)
        return {};
    return QStringLiteral("%1 succeeded, refusal expected: %2\n%3").arg(done).arg(refusal, Pcs::describe(results));
}

int winnerOf(const QList<Pcs::Result> &results)
{
    for (qsizetype i = 0; i < results.size(); ++i)
        if (results[i].said->kind == kDone)
            return int(i + 1);
    return 0;
}

} // namespace

class TwoPcsBackOfficeTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("PCs at once need the server");
    }

    // PC 1 hands its terminal's shift over while PC 2, at the same terminal, settles a guest's
    // bill, its clock a second after the hand-over's: the settlement's money is the next shift's,
    // once. Committed after the hand-over it lands there; committed before, it would be carried
    // into the shift handed over, and the hand-over is refused instead.
    void handOverWhileSettling()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.guestOwing(QStringLiteral("101"));
        QVERIFY2(f.ready(), qPrintable(f.hotel->error()));
        REQUIRE_BOOKS_BALANCE(f.t());

        const QList<Pcs::Result> results = f.race(
            {{QStringLiteral("hand over"), QString()}, {QStringLiteral("settle"), QStringLiteral("%1|%2|1|1|").arg(kGuest, kName)}});
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(results[1].said->kind == kDone, qPrintable(Pcs::describe(results)));
        const bool handedOver = results[0].said->kind == kDone;
        QVERIFY2(handedOver || results[0].said->text.contains(QStringLiteral("交班时间之后本终端又有款项发生")),
                 qPrintable(Pcs::describe(results)));
        const QString terminal = terminalOf(1);
        QCOMPARE(f.money(QStringLiteral("SELECT jyy FROM u_zbyb WHERE zdh = ?"), {terminal}), Money());
        QCOMPARE(f.money(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {terminal}), yuan("310"));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 期内发生明细表 WHERE 客人编号 = ? AND 营业款 <> 0"), {kGuest}), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 交缴接表 WHERE 交缴方式 = 0 AND 接班人员 = ?"), {clerkOf(2)}),
                 handedOver ? 1 : 0);
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // Two PCs at PC 1's terminal hand its one shift over at the same moment, 前台1 logged in at
    // one handing it to 前台2, 前台2 logged in at the other handing it to 前台3: one hand-over goes
    // through, the other is refused and writes nothing; the terminal's clerk on duty is the
    // winner's receiver.
    void twoHandOversOfOneShift()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->account(clerkOf(3), {.password = passwordOf(3), .level = kLevel});
        QVERIFY2(f.ready(), qPrintable(f.hotel->error()));
        REQUIRE_BOOKS_BALANCE(f.t());

        const QList<Pcs::Result> results =
            f.race({{QStringLiteral("hand over"), QStringLiteral("1|2")}, {QStringLiteral("hand over"), QStringLiteral("2|3")}});
        if (QTest::currentTestFailed())
            return;

        const QString why = oneWins(results, transfers::kHandedOverElsewhereText);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const QString receiver = clerkOf(winnerOf(results) + 1);
        const QString terminal = terminalOf(1);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 交缴接表 WHERE 交缴方式 = 0")), 1);
        QCOMPARE(f.scalar(QStringLiteral("SELECT 接班人员 FROM 交缴接表 WHERE 交缴方式 = 0")).toString(), receiver);
        QCOMPARE(f.scalar(QStringLiteral("SELECT zby FROM u_zbyb WHERE zdh = ?"), {terminal}).toString(), receiver);
        QCOMPARE(f.scalar(QStringLiteral("SELECT zby FROM u_zdszb WHERE zdh = ?"), {terminal}).toString(), receiver);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 员工登录表 WHERE 员工名称 = ?"), {receiver}), 1);
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // The other order: PC 2 settles at PC 1's terminal with its clock at or a second before the
    // hand-over's, and its settlement commits after the hand-over (held off at the guest's
    // account until the hand-over has ended, or both started at the same moment). By its time
    // the money is the shift handed over: carried when the settlement commits first, refused
    // once that shift has gone, never booked into the next one.
    void settlingBehindTheHandOver_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("heldOff");
        QTest::newRow("a second before, held off") << -1 << true;
        QTest::newRow("in the hand-over's second, held off") << 0 << true;
        QTest::newRow("a second before, at the same moment") << -1 << false;
    }
    void settlingBehindTheHandOver()
    {
        QFETCH(int, seconds);
        QFETCH(bool, heldOff);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.guestOwing(QStringLiteral("101"));
        QVERIFY2(f.ready(), qPrintable(f.hotel->error()));
        REQUIRE_BOOKS_BALANCE(f.t());
        Transaction account(QStringLiteral("held_account"));
        if (heldOff) {
            QVERIFY2(account.connect(f.database.connectionSpec())
                         && account.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 离开 WHERE 客人编号 = ?"), {kGuest}),
                     qPrintable(account.sqlerrtext));
        }

        const QList<Pcs::Result> results = f.race(
            {{QStringLiteral("hand over"), QString()}, {QStringLiteral("settle"), QStringLiteral("%1|%2|1|%3|").arg(kGuest, kName).arg(seconds)}},
            [&](Pcs &running) {
                if (heldOff) {
                    running.waitForEnd(0);
                    account.rollback();
                }
            });
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(results[0].said->kind == kDone, qPrintable(Pcs::describe(results)));
        const bool settled = results[1].said->kind == kDone;
        QVERIFY2((settled && !heldOff) || results[1].said->text.contains(cash_journal::kHandedOverText),
                 qPrintable(Pcs::describe(results)));
        const QString terminal = terminalOf(1);
        QCOMPARE(f.money(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {terminal}), Money());
        QCOMPARE(f.money(QStringLiteral("SELECT jyy FROM u_zbyb WHERE zdh = ?"), {terminal}), settled ? yuan("310") : Money());
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 期内发生明细表 WHERE 客人编号 = ? AND 营业款 <> 0"), {kGuest}), settled ? 1 : 0);
        QCOMPARE(f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), settled ? 1 : 0);
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // Two night auditors post the night's room fees of the house at once: each stay's fee is
    // posted once; the later auditor is asked whether to post a second time (and says no).
    void twoRoomFeePostings()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const char *room : {"101", "102"}) {
            const QString guest = QStringLiteral("26-05-3100") + QLatin1String(room).right(1);
            f.hotel->room(QLatin1String(room), {.beds = 1})
                .guest(QStringLiteral("客人") + QLatin1String(room), {.number = guest})
                .stay(guest, QLatin1String(room), {.checkIn = kShiftStart, .occupy = true});
        }
        QVERIFY2(f.ready(), qPrintable(f.hotel->error()));

        const QList<Pcs::Result> results = f.race({{QStringLiteral("post room fees"), QString()},
                                                   {QStringLiteral("post room fees"), QString()}});
        if (QTest::currentTestFailed())
            return;

        const QString why = oneWins(results, room_fees::kAgainQuestion);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM jd_gffb")), 2);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM jd_gffb WHERE czr = ?"), {clerkOf(winnerOf(results))}), 2);
        QCOMPARE(f.money(QStringLiteral("SELECT SUM(zff) FROM jd_gffzb")), yuan("600"));
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // Two postings of the night's fees without the window's count before them: the second starts
    // while the first holds its transaction open after posting, and waits for it; once the first
    // has committed, the second finds the nights posted. Each stay's fee is posted once.
    void twoNightPostingsWithoutTheWindow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const char *room : {"101", "102"}) {
            const QString guest = QStringLiteral("26-05-3100") + QLatin1String(room).right(1);
            f.hotel->room(QLatin1String(room), {.beds = 1})
                .guest(QStringLiteral("客人") + QLatin1String(room), {.number = guest})
                .stay(guest, QLatin1String(room), {.checkIn = kShiftStart, .occupy = true});
        }
        QVERIFY2(f.ready(), qPrintable(f.hotel->error()));
        Transaction gates(QStringLiteral("gates_holder"));
        QVERIFY2(gates.connect(f.database.connectionSpec())
                     && gates.selectOne(QStringLiteral("SELECT pg_advisory_lock(?), pg_advisory_lock(?)"), {kBehindGate, kCommitGate}),
                 qPrintable(gates.sqlerrtext));
        const auto letGo = [&gates](int gate) { gates.selectOne(QStringLiteral("SELECT pg_advisory_unlock(?)"), {gate}); };

        const QList<Pcs::Result> results = f.race(
            {{QStringLiteral("post nights"), QStringLiteral("held")}, {QStringLiteral("post nights behind"), QString()}},
            [&](Pcs &running) {
                if (!running.waitFor(0, "posted"))
                    return;
                letGo(kBehindGate);
                // Until PC 2 waits for a lock other than the gates (or has ended), then PC 1 commits.
                const QDeadlineTimer deadline(20000);
                while (!deadline.hasExpired() && !running.waitForEnd(1, 50))
                    if (f.count(QStringLiteral("SELECT COUNT(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                               "WHERE a.datname = current_database() AND NOT l.granted "
                                               "AND NOT (l.locktype = 'advisory' AND l.objid IN (?, ?, ?))"),
                                {kGate, kBehindGate, kCommitGate}) > 0)
                        break;
                letGo(kCommitGate);
            });
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(results[0].said->kind == kDone && results[0].said->text == QLatin1String("2"), qPrintable(Pcs::describe(results)));
        QVERIFY2(results[1].said->kind == kDone && results[1].said->text == QLatin1String("0"), qPrintable(Pcs::describe(results)));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM jd_gffb")), 2);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM jd_gffb WHERE czr = ?"), {clerkOf(1)}), 2);
        QCOMPARE(f.money(QStringLiteral("SELECT SUM(zff) FROM jd_gffzb")), yuan("600"));
        QCOMPARE(f.count(QStringLiteral("SELECT SUM(gfcs) FROM jd_gffzb")), 2);
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // Two PCs pay a credit unit's sign bills at once, one bill among both payments: one payment
    // goes through, the other is refused naming the bill paid already; the ledger has one
    // credit line, the shift that took the money its takings.
    void twoPaymentsOfOneSignBill()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QDateTime signedAt = kNow.addDays(-3);
        // The guest left, his stay of 200 settled by sign bills of the unit.
        f.hotel->creditUnit(kUnit)
            .room(QStringLiteral("101"), {.beds = 1})
            .guest(kName, {.number = kGuest, .left = 1, .payment = 2, .signUnit = kUnit})
            .pastStay(kGuest, QStringLiteral("101"), {.checkOut = signedAt, .due = yuan("200"), .settled = 1});
        f.exec(QStringLiteral("UPDATE 客人信息表 SET 实付款 = 200 WHERE 客人编号 = ?"), {kGuest});
        for (const char *amount : {"120", "80"})
            f.hotel->signBill(kGuest, QStringLiteral("101"), yuan(amount), {.unit = kUnit, .when = signedAt});
        f.hotel->ledgerLine(kUnit, {.when = signedAt, .debit = yuan("200")});
        QVERIFY2(f.ready(), qPrintable(f.hotel->error()));
        const QList<qint64> bills{f.scalar(QStringLiteral("SELECT MIN(签单编号) FROM 签单结账表")).toLongLong(),
                                  f.scalar(QStringLiteral("SELECT MAX(签单编号) FROM 签单结账表")).toLongLong()};
        REQUIRE_BOOKS_BALANCE(f.t());

        const QList<Pcs::Result> results =
            f.race({{QStringLiteral("pay bills"), QStringLiteral("%1|%2:120,%3:80").arg(kUnit).arg(bills[0]).arg(bills[1])},
                    {QStringLiteral("pay bills"), QStringLiteral("%1|%2:80").arg(kUnit).arg(bills[1])}});
        if (QTest::currentTestFailed())
            return;

        const QString why = oneWins(results, sign_bill_payment::billFailedText(bills[1]));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const int winner = winnerOf(results);
        const Money paid = winner == 1 ? yuan("200") : yuan("80");
        QCOMPARE(f.money(QStringLiteral("SELECT SUM(dfje) FROM jd_gzmxb")), paid);
        QCOMPARE(f.money(QStringLiteral("SELECT SUM(签单金额) FROM 签单结账表 WHERE 已结账 = 1")), paid);
        QCOMPARE(f.money(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {terminalOf(winner)}), paid);
        QCOMPARE(f.money(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {terminalOf(3 - winner)}), Money());
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // A card holding 100 is topped up by 50 at one PC while a guest's bill of 80 (or of 120) is
    // settled with it at another: within the balance both go through; beyond it the payment
    // goes through only after the top-up and is refused before it. The card holds what its
    // journal says, never below 0.
    void topUpWhilePaying_data()
    {
        QTest::addColumn<QString>("due");
        QTest::newRow("within the balance") << QStringLiteral("80");
        QTest::newRow("beyond the balance before the top-up") << QStringLiteral("120");
    }
    void topUpWhilePaying()
    {
        QFETCH(QString, due);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const Money bill = Money::parseOrZero(due);
        f.hotel->room(QStringLiteral("101"), {.beds = 1}).guest(kName, {.number = kGuest}).pastStay(kGuest, QStringLiteral("101"), {.due = bill});
        QVERIFY2(f.ready(), qPrintable(f.hotel->error()));
        fixtures::Members members(f.t());
        members.card(kCard, {.holder = QStringLiteral("会员"), .balance = yuan("100")});
        QVERIFY2(members.ok(), qPrintable(members.error()));
        REQUIRE_BOOKS_BALANCE(f.t());

        const QList<Pcs::Result> results = f.race({{QStringLiteral("top up"), kCard + QStringLiteral("|50")},
                                                   {QStringLiteral("settle"), QStringLiteral("%1|%2|||%3").arg(kGuest, kName, kCard)}});
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(results[0].said->kind == kDone, qPrintable(Pcs::describe(results)));
        const bool paid = results[1].said->kind == kDone;
        QVERIFY2(paid || (bill > yuan("100") && results[1].said->text.contains(stored_value::refusalText(stored_value::Refusal::NotEnough))),
                 qPrintable(Pcs::describe(results)));
        QCOMPARE(f.money(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = ?"), {kCard}), yuan("150") - (paid ? bill : Money()));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM xy_hyxf WHERE hykh = ?"), {kCard}), paid ? 1 : 0);
        QCOMPARE(f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), paid ? 1 : 0);
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // --- a closed month stays closed ---------------------------------------------------------

    // A credit-ledger line of May (a unit's payment, a bill signed at a settlement) and May's
    // month-end at once. The close first: the line, its time in the month closed, is refused
    // and nothing of its operation is written. The line first (its operation held at a later
    // row while the close starts): the close waits for it and sums it into May.
    void creditLineAgainstTheMonthEnd_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("lineFirst");
        QTest::newRow("payment, the close first") << QStringLiteral("pay bills") << false;
        QTest::newRow("payment, the line first") << QStringLiteral("pay bills") << true;
        QTest::newRow("sign bill, the close first") << QStringLiteral("settle signed") << false;
        QTest::newRow("sign bill, the line first") << QStringLiteral("settle signed") << true;
    }
    void creditLineAgainstTheMonthEnd()
    {
        QFETCH(QString, writer);
        QFETCH(bool, lineFirst);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const bool payment = writer == QLatin1String("pay bills");
        const QDateTime signedAt = kNow.addDays(-3);
        f.hotel->creditUnit(kUnit).ledgerMonth(kUnit, kOpenMonth, {.opening = Money()});
        QString argument;
        QString heldRow;
        QVariantList heldBinds;
        if (payment) {
            // A guest who left, his 200 signed in two bills; the unit pays both.
            const QString signer = QStringLiteral("26-05-28001");
            f.hotel->room(QStringLiteral("102"), {.beds = 1})
                .guest(QStringLiteral("钱二"), {.number = signer, .left = 1, .payment = 2, .signUnit = kUnit})
                .pastStay(signer, QStringLiteral("102"), {.checkOut = signedAt, .due = yuan("200"), .settled = 1});
            f.exec(QStringLiteral("UPDATE 客人信息表 SET 实付款 = 200 WHERE 客人编号 = ?"), {signer});
            for (const char *amount : {"120", "80"})
                f.hotel->signBill(signer, QStringLiteral("102"), yuan(amount), {.unit = kUnit, .when = signedAt});
            f.hotel->ledgerLine(kUnit, {.when = signedAt, .debit = yuan("200")});
            QVERIFY2(f.ready(), qPrintable(f.hotel->error()));
            const qint64 first = f.scalar(QStringLiteral("SELECT MIN(签单编号) FROM 签单结账表")).toLongLong();
            const qint64 last = f.scalar(QStringLiteral("SELECT MAX(签单编号) FROM 签单结账表")).toLongLong();
            argument = QStringLiteral("%1|%2:120,%3:80").arg(kUnit).arg(first).arg(last);
            heldRow = QStringLiteral("UPDATE 签单结账表 SET 已结账 = 已结账 WHERE 签单编号 = ?");
            heldBinds = {last};
        } else {
            f.guestOwing(QStringLiteral("101"));
            argument = QStringLiteral("%1|%2|%3").arg(kGuest, kName, kUnit);
            heldRow = QStringLiteral("UPDATE u_zbyb SET qyy = qyy WHERE zdh = ?");
            heldBinds = {terminalOf(1)};
        }
        f.exec(QStringLiteral("INSERT INTO jd_gzqb (bqyf) VALUES (?)"), {kOpenMonth});
        QVERIFY2(f.ready(), qPrintable(f.hotel->error()));
        REQUIRE_BOOKS_BALANCE(f.t());
        const int linesBefore = f.count(QStringLiteral("SELECT COUNT(*) FROM jd_gzmxb"));
        const int billsBefore = f.count(QStringLiteral("SELECT COUNT(*) FROM 签单结账表 WHERE 已结账 = 0"));

        // The one held back starts when the parent lets go; the line first is held at its later row.
        Transaction gate(QStringLiteral("behind_holder"));
        QVERIFY2(gate.connect(f.database.connectionSpec())
                     && gate.selectOne(QStringLiteral("SELECT pg_advisory_lock(?)"), {kBehindGate}),
                 qPrintable(gate.sqlerrtext));
        Transaction held(QStringLiteral("held_row"));
        if (lineFirst)
            QVERIFY2(held.connect(f.database.connectionSpec()) && held.execute(heldRow, heldBinds), qPrintable(held.sqlerrtext));
        const auto letGo = [&gate] { gate.selectOne(QStringLiteral("SELECT pg_advisory_unlock(?)"), {kBehindGate}); };
        // Until `n` sessions wait for a row, or PC `pc` (from 0) has ended.
        const auto waitForRowWaits = [&f](Pcs &running, int n, int pc) {
            const QDeadlineTimer deadline(20000);
            while (!deadline.hasExpired() && !running.waitForEnd(pc, 50))
                if (f.count(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                           "AND wait_event_type = 'Lock' AND wait_event <> 'advisory'")) >= n)
                    return;
        };

        const QList<Pcs::Result> results = f.race(
            {{lineFirst ? writer : writer + QStringLiteral(" behind"), argument},
             {lineFirst ? QStringLiteral("close month behind") : QStringLiteral("close month"), kOpenMonth}},
            [&](Pcs &running) {
                if (lineFirst) {
                    waitForRowWaits(running, 1, 0);
                    letGo();
                    waitForRowWaits(running, 2, 1);
                    held.rollback();
                } else {
                    running.waitForEnd(1);
                    letGo();
                }
            });
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(results[1].said->kind == kDone, qPrintable(Pcs::describe(results)));
        const bool booked = results[0].said->kind == kDone;
        QVERIFY2(booked == lineFirst, qPrintable(Pcs::describe(results)));
        QVERIFY2(booked || results[0].said->text.contains(credit_ledger::closedMonthText(kOpenMonth)),
                 qPrintable(Pcs::describe(results)));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM jd_gzmxb")), linesBefore + (booked ? 1 : 0));
        QCOMPARE(f.scalar(QStringLiteral("SELECT bqyf FROM jd_gzqb")).toString(), QStringLiteral("2026-06"));
        // May's sums are those of every line, all of them booked in May.
        QCOMPARE(f.money(QStringLiteral("SELECT bqjf FROM jd_gzyb WHERE gzdw = ? AND yf = ?"), {kUnit, kOpenMonth}),
                 f.money(QStringLiteral("SELECT COALESCE(SUM(jfje), 0) FROM jd_gzmxb")));
        QCOMPARE(f.money(QStringLiteral("SELECT bqdf FROM jd_gzyb WHERE gzdw = ? AND yf = ?"), {kUnit, kOpenMonth}),
                 f.money(QStringLiteral("SELECT COALESCE(SUM(dfje), 0) FROM jd_gzmxb")));
        if (payment) {
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 签单结账表 WHERE 已结账 = 0")), booked ? 0 : billsBefore);
            QCOMPARE(f.money(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {terminalOf(1)}), booked ? yuan("200") : Money());
        } else {
            QCOMPARE(f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), booked ? 1 : 0);
        }
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // Three units left and two PCs issue two each: one issue goes out, the other is told the
    // stock cannot cover it; one unit stays.
    void twoIssuesOfTheLastUnits()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY2(f.ready(), qPrintable(f.hotel->error()));
        const auto item = f.t().selectOne(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, kcjs) VALUES ('矿泉水', 'KSQ', 5, '是') RETURNING u_id"));
        QVERIFY2(item && f.t().commit(), qPrintable(f.t().sqlerrtext));
        const qint64 id = item->integer(QStringLiteral("u_id"));
        stock_posting::ReceiptLine receipt;
        receipt.kind = QStringLiteral("rk");
        receipt.documentNumber = QStringLiteral("RK-1");
        receipt.itemId = id;
        receipt.name = QStringLiteral("矿泉水");
        receipt.quantity = 3;
        receipt.unit = QStringLiteral("瓶");
        receipt.price = Money::fromYuan(2);
        receipt.warehouse = kWarehouse;
        receipt.received = kShiftStart;
        receipt.operatorName = clerkOf(1);
        QCOMPARE(stock_posting::postReceipt(f.t(), receipt), stock_posting::Outcome::Stored);
        REQUIRE_BOOKS_BALANCE(f.t());

        const QString argument = QStringLiteral("%1|2").arg(id);
        const QList<Pcs::Result> results = f.race({{QStringLiteral("issue"), argument}, {QStringLiteral("issue"), argument}});
        if (QTest::currentTestFailed())
            return;

        const QString why = oneWins(results, QStringLiteral("所输数量超出了库存量!"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(f.money(QStringLiteral("SELECT kc FROM u_kcb WHERE xfxmid = ?"), {id}), Money::fromYuan(1));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM u_ckb WHERE czr = ?"), {clerkOf(winnerOf(results))}), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM u_ckb")), 1);
        REQUIRE_BOOKS_BALANCE(f.t());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (pcs::isChild())
        return pcs::runChild(kRoles);
    TwoPcsBackOfficeTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_two_pcs_back_office.moc"
