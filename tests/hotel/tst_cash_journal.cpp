/*
 * Books cash movements and deposits through the journal functions and compares what they leave in
 * the movement journal, the deposit and card tables and the shift's qyf and qyy. The Fixture logs
 * a clerk in at one of two terminals, and the code under test takes both from that global session,
 * so a test that needs another terminal changes it after building the Fixture. Steps go through
 * Fixture::run(), which commits only if they all succeed; the tables are read once it has
 * returned. Expected shift figures are given as the starting amounts plus or minus the movement.
 */
#include "hotel/cash_journal.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>
#include <functional>

// The movements of the shift's cash: journal rows, the terminal's qyf/qyy, deposits by cash and by card.
using namespace cash_journal;

// Both types are used as data columns, which QTest can only store once they are known to the
// meta-type system. The optional keeps "no amount" distinct from an amount of 0.
Q_DECLARE_METATYPE(cash_journal::Movement)
Q_DECLARE_METATYPE(std::optional<Money>)

namespace {

const QString kDesk = QStringLiteral("总台1");
const QString kOtherDesk = QStringLiteral("总台2");
const QString kClerk = QStringLiteral("李四");  // logged in here, not the one on duty
// Two seconds later than kAt, so a row shows whether it took the movement's own time or the server
// clock's.
const QDateTime kClockNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QDateTime kAt = at(QStringLiteral("2026-05-10 14:29:58"));  // the operation's business time
// The two starting amounts are not zero and differ from each other, so a change booked to the
// wrong column, or a figure overwritten instead of added to, shows up.
const Money kDeskDeposits = Money::fromYuan(1000);
const Money kDeskTakings = Money::fromYuan(2000);

// Amounts are written as text so that the tests contain no floating-point literals for cents.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

const Party kGuest{QStringLiteral("26-05-10001"), QStringLiteral("赵一"), {QStringLiteral("101")}};
// The same guest with a second room; the tables are expected to hold the rooms as "101;102".
const Party kGuestTwoRooms{QStringLiteral("26-05-10001"), QStringLiteral("赵一"),
                           {QStringLiteral("101"), QStringLiteral("102")}};

// Sets up the session and two terminals with a shift each. The second terminal's shift starts at
// zero and shows whether a movement reaches beyond its own terminal.
struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kClockNow};
    CollectingReporter reporter;

    Fixture()
    {
        // The session is global and outlives the fixture, so it is cleared before the login here
        // and again in the destructor. Otherwise one test's clerk or terminal would carry over
        // into the next.
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kClockNow);
        session::setTerminal(kDesk);
        // Without a database there is nothing to fill; the tests check for it themselves right
        // after creating the fixture.
        if (!database.isReady())
            return;
        fixtures::Hotel(t())
            .terminal(kDesk)
            .shift(kDesk, {.periodDeposits = kDeskDeposits, .periodTakings = kDeskTakings})
            .terminal(kOtherDesk)
            .shift(kOtherDesk);
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    // Runs the steps in one operation and commits them when they all succeed.
    bool run(const std::function<bool(Operation &)> &steps)
    {
        // The operation lives only inside this call, so it has ended before the caller reads any
        // table. If a step returns false, commit() is not called.
        Operation op(t(), QStringLiteral("出错"), &reporter);
        return steps(op) && op.commit();
    }

    // What another PC sees.
    Money money(const QString &sql, const QVariantList &binds = {}) const
    {
        return Money::fromVariant(database.scalar(sql, binds));
    }
    Money shift(const QString &column, const QString &terminal = kDesk) const
    {
        // A column name cannot be bound as a parameter, so it is put into the statement text,
        // while the terminal is bound. Callers pass fixed column names.
        return money(QStringLiteral("SELECT %1 FROM u_zbyb WHERE zdh = ?").arg(column), {terminal});
    }
    // Rows of `from`: a table, maybe with a condition.
    int count(const QString &from) const
    {
        // The text goes into the statement as it stands, which is what lets callers add a WHERE
        // clause or an alias.
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(from)).toInt();
    }
    // Reads on the same connection the operations write on. The rollback leaves no transaction
    // open after the read, but it would also discard uncommitted work, so call this only after
    // run() has returned.
    QList<Row> rows(const QString &sql)
    {
        const QList<Row> result = t().select(sql);
        t().rollback();
        return result;
    }
    QList<Row> journal()
    {
        // The order by 序号 matters: tests take the first and last row to tell which movement wrote
        // it.
        return rows(QStringLiteral("SELECT 客人编号, 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员, zdh "
                                   "FROM 期内发生明细表 ORDER BY 序号"));
    }
    // Takes the first selected column, whatever its name. A query that can give several rows needs
    // its own ORDER BY, as the lists are compared in order.
    QList<Money> amounts(const QString &sql)
    {
        QList<Money> result;
        for (const Row &row : rows(sql))
            result << Money::fromVariant(row.value(0));
        return result;
    }
};

// Keeps a null column apart from 0.00, since a movement without takings and one with takings of
// zero are different rows.
std::optional<Money> optionalMoney(const Row &row, const QString &column)
{
    return row.isNull(column) ? std::nullopt : std::optional<Money>(row.money(column));
}

} // namespace

class CashJournalTest : public QObject {
    Q_OBJECT
private slots:
    // Each movement writes one journal row with exactly its amounts (the other column null),
    // naming this terminal, and changes its qyf/qyy by the same, whoever holds the shift.
    void movementWritesOneRowAndChangesTheShift_data()
    {
        QTest::addColumn<Movement>("movement");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rooms");
        QTest::addColumn<std::optional<Money>>("deposits");
        QTest::addColumn<std::optional<Money>>("takings");
        QTest::addColumn<QDateTime>("when");

        // Gives the empty amount its full type; a bare std::nullopt would not match the column's
        // type.
        const std::optional<Money> none;
        const QString guest = kGuest.guest;
        const QString name = kGuest.name;
        QTest::newRow("deposit taken") << Movement::depositIn(kGuest, yuan("200"), kAt) << guest << name << "101"
                                       << std::optional(yuan("200")) << none << kAt;
        // The amount is passed as a positive 100 and the movement turns it into -100, so callers
        // do not negate it themselves.
        QTest::newRow("deposit refunded") << Movement::depositOut(kGuest, yuan("100"), kAt) << guest << name << "101"
                                          << std::optional(yuan("-100")) << none << kAt;
        QTest::newRow("cash takings, two rooms") << Movement::takingsIn(kGuestTwoRooms, yuan("800.50"), kAt) << guest
                                                 << name << "101;102" << none << std::optional(yuan("800.50")) << kAt;
        // One row carries both amounts with opposite signs: qyf goes from 1000 to 800 and qyy from
        // 2000 to 2200, so the cash in total stays at 3000.
        QTest::newRow("skip-out: the deposit becomes takings")
            << Movement::skipOut(kGuest, yuan("200"), kAt) << guest << name << "101" << std::optional(yuan("-200"))
            << std::optional(yuan("200")) << kAt;
        // The deposit comes before the takings in the argument list. Here 300 leaves qyf, giving
        // 700, and 500 enters qyy, giving 2500.
        QTest::newRow("meeting room settled")
            << Movement::settledWithDeposit(Party::meetingRoom(QStringLiteral("宏达公司"), QStringLiteral("一号会议室")),
                                            yuan("300"), yuan("500"), kAt)
            << kMeetingRoomGuest << "宏达公司" << "一号会议室" << std::optional(yuan("-300"))
            << std::optional(yuan("500")) << kAt;
        QTest::newRow("signed bills settled: empty room")
            << Movement::takingsIn(Party::signedBills(QStringLiteral("销售部")), yuan("1200.05"), kAt)
            << kSignedBillsGuest << "销售部" << "" << none << std::optional(yuan("1200.05")) << kAt;
        // A negative deposit is accepted and stays in the deposit column, lowering qyf from 1000
        // to 950.
        QTest::newRow("correction lowering a deposit") << Movement::depositIn(kGuest, yuan("-50"), kAt) << guest << name
                                                       << "101" << std::optional(yuan("-50")) << none << kAt;
        // Recording a movement of 0 writes 0.00 rather than null. bookDeposit() differs: for an
        // amount of 0 it writes no row at all.
        QTest::newRow("a zero amount is still a row") << Movement::depositOut(kGuest, Money(), kAt) << guest << name
                                                      << "101" << std::optional(Money()) << none << kAt;
        // An invalid QDateTime stands for "now", and the row must then bear the fake clock's time
        // instead of kAt.
        QTest::newRow("no time given: the server clock")
            << Movement::depositIn(kGuest, yuan("10"), QDateTime()) << guest << name << "101"
            << std::optional(yuan("10")) << none << kClockNow;
    }
    void movementWritesOneRowAndChangesTheShift()
    {
        QFETCH(Movement, movement);
        QFETCH(QString, guest);
        QFETCH(QString, name);
        QFETCH(QString, rooms);
        QFETCH(std::optional<Money>, deposits);
        QFETCH(std::optional<Money>, takings);
        QFETCH(QDateTime, when);
        Fixture f;
        REQUIRE_DATABASE(f.database);

        QVERIFY2(f.run([&](Operation &op) { return record(op, movement); }), qPrintable(f.reporter.texts().join('\n')));

        const QList<Row> journal = f.journal();
        // Has to come before first(), which must not be called on an empty list; a failed
        // comparison leaves the test function.
        QCOMPARE(journal.size(), 1);
        const Row &row = journal.first();
        QCOMPARE(row.text(QStringLiteral("客人编号")), guest);
        QCOMPARE(row.text(QStringLiteral("姓名")), name);
        // Checked separately because the text comparison below might not tell a null from an empty
        // text.
        QVERIFY2(!row.isNull(QStringLiteral("房间名称")), "an empty room is empty text, not null");
        QCOMPARE(row.text(QStringLiteral("房间名称")), rooms);
        QCOMPARE(optionalMoney(row, QStringLiteral("预付款")), deposits);
        QCOMPARE(optionalMoney(row, QStringLiteral("营业款")), takings);
        QCOMPARE(row.dateTime(QStringLiteral("发生时间")), when);
        QCOMPARE(row.text(QStringLiteral("操作人员")), kClerk);
        QCOMPARE(row.text(QStringLiteral("zdh")), kDesk);

        // An absent amount counts as no change: a deposit of 200 makes qyf 1200 and leaves qyy at
        // 2000.
        QCOMPARE(f.shift(QStringLiteral("qyf")), kDeskDeposits + deposits.value_or(Money()));
        QCOMPARE(f.shift(QStringLiteral("qyy")), kDeskTakings + takings.value_or(Money()));
        QCOMPARE(f.shift(QStringLiteral("qyf"), kOtherDesk), Money());
        QCOMPARE(f.shift(QStringLiteral("qyy"), kOtherDesk), Money());
        QCOMPARE(f.shift(QStringLiteral("jyf")) + f.shift(QStringLiteral("jyy")), Money());
    }

    // A check-in's deposit: always in jd_yjb; by card in jd_yhjz and nowhere in the shift's cash;
    // in cash one movement and qyf; nothing at all for 0.
    void depositBookedByHowItWasPaid_data()
    {
        QTest::addColumn<bool>("byCard");
        QTest::addColumn<Money>("amount");
        QTest::addColumn<QList<Money>>("depositRows");
        QTest::addColumn<QList<Money>>("cardRows");
        QTest::addColumn<QList<Money>>("journalRows");

        const QList<Money> none;
        const Money amount = yuan("800");
        // The three lists are the deposit table, the card table and the movement journal. A
        // deposit of 800 is in the first either way, and in just one of the other two.
        QTest::newRow("cash") << false << amount << QList{amount} << none << QList{amount};
        QTest::newRow("bank card") << true << amount << QList{amount} << QList{amount} << none;
        QTest::newRow("cash, zero") << false << Money() << none << none << none;
        QTest::newRow("bank card, zero") << true << Money() << none << none << none;
    }
    void depositBookedByHowItWasPaid()
    {
        QFETCH(bool, byCard);
        QFETCH(Money, amount);
        QFETCH(QList<Money>, depositRows);
        QFETCH(QList<Money>, cardRows);
        QFETCH(QList<Money>, journalRows);
        Fixture f;
        REQUIRE_DATABASE(f.database);

        const Deposit deposit{kGuestTwoRooms, amount, byCard ? PaidBy::BankCard : PaidBy::Cash, kAt};
        QVERIFY2(f.run([&](Operation &op) { return bookDeposit(op, deposit); }), qPrintable(f.reporter.texts().join('\n')));

        QCOMPARE(f.amounts(QStringLiteral("SELECT je FROM jd_yjb")), depositRows);
        QCOMPARE(f.amounts(QStringLiteral("SELECT je FROM jd_yhjz")), cardRows);
        QCOMPARE(f.amounts(QStringLiteral("SELECT 预付款 FROM 期内发生明细表")), journalRows);
        // A deposit is not income yet, so the takings column must stay null however it was paid.
        QCOMPARE(f.count(QStringLiteral("期内发生明细表 WHERE 营业款 IS NOT NULL")), 0);
        // With no journal row expected, the shift's qyf must not move either.
        const Money cashIn = journalRows.isEmpty() ? Money() : journalRows.first();
        QCOMPARE(f.shift(QStringLiteral("qyf")), kDeskDeposits + cashIn);
        QCOMPARE(f.shift(QStringLiteral("qyy")), kDeskTakings);

        // UNION ALL is needed here: for a card deposit the two tables hold the same values in
        // these columns, and a plain UNION would merge the pair into one row. With an amount of 0
        // there are no rows and the loop is skipped.
        for (const Row &row : f.rows(QStringLiteral("SELECT krbh, xm, fjh, rq, czr FROM jd_yjb UNION ALL "
                                                     "SELECT krbh, xm, fjh, rq, czr FROM jd_yhjz"))) {
            QCOMPARE(row.text(QStringLiteral("krbh")), kGuest.guest);
            QCOMPARE(row.text(QStringLiteral("xm")), kGuest.name);
            QCOMPARE(row.text(QStringLiteral("fjh")), QStringLiteral("101;102"));
            QCOMPARE(row.dateTime(QStringLiteral("rq")), kAt);
            QCOMPARE(row.text(QStringLiteral("czr")), kClerk);
        }
        QCOMPARE(f.count(QStringLiteral("jd_yjb WHERE sm = '入住押金'")), depositRows.size());
        QCOMPARE(f.count(QStringLiteral("jd_yhjz WHERE flag = '押金'")), cardRows.size());
        // The card row must point to its deposit through yjid. The inner query yields at most one
        // row in these cases; when it yields none, it is null, matches nothing, and the count is 0
        // as expected.
        QCOMPARE(f.count(QStringLiteral("jd_yhjz c WHERE c.yjid = (SELECT d.u_id FROM jd_yjb d)")), cardRows.size());
        for (const Row &row : f.journal()) {
            QCOMPARE(row.text(QStringLiteral("房间名称")), QStringLiteral("101;102"));
            QCOMPARE(row.dateTime(QStringLiteral("发生时间")), kAt);
        }
    }

    // A card deposit never needs the shift's cash account.
    void cardDepositNeedsNoShiftRow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The fixture makes no shift for this terminal. A cash deposit there is refused, as
        // aFailureWritesNothing() shows, while the card deposit must go through.
        session::setTerminal(QStringLiteral("总台9"));
        QVERIFY(f.run([&](Operation &op) { return bookDeposit(op, {kGuest, yuan("300"), PaidBy::BankCard, kAt}); }));
        QCOMPARE(f.count(QStringLiteral("jd_yhjz")), 1);
        QCOMPARE(f.count(QStringLiteral("期内发生明细表")), 0);
    }

    // A deposit goes back the way it came: the cash part leaves qyf with a minus row, the card
    // part is written back in jd_yhjz as a minus "押金" item.
    void depositGoesBackTheWayItCame_data()
    {
        QTest::addColumn<Money>("cash");
        QTest::addColumn<Money>("card");
        QTest::addColumn<QList<Money>>("journalRows");
        QTest::addColumn<QList<Money>>("cardRows");

        const QList<Money> none;
        QTest::newRow("cash only") << yuan("300") << Money() << QList{yuan("-300")} << none;
        QTest::newRow("card only") << Money() << yuan("200") << none << QList{yuan("-200")};
        // The parts are independent amounts, not a split of one total: each is written with its
        // sign reversed in its own table, and only the 300.10 lowers qyf, to 699.90.
        QTest::newRow("cash and card") << yuan("300.10") << yuan("199.90") << QList{yuan("-300.10")}
                                       << QList{yuan("-199.90")};
        QTest::newRow("nothing held") << Money() << Money() << none << none;
    }
    void depositGoesBackTheWayItCame()
    {
        QFETCH(Money, cash);
        QFETCH(Money, card);
        QFETCH(QList<Money>, journalRows);
        QFETCH(QList<Money>, cardRows);
        Fixture f;
        REQUIRE_DATABASE(f.database);

        QVERIFY(f.run([&](Operation &op) { return returnDeposit(op, {kGuest, cash, card, kAt}); }));

        QCOMPARE(f.amounts(QStringLiteral("SELECT 预付款 FROM 期内发生明细表")), journalRows);
        // The number in the query is that of kGuest, so the row must carry both the guest and the
        // deposit flag to be found.
        QCOMPARE(f.amounts(QStringLiteral("SELECT je FROM jd_yhjz WHERE flag = '押金' AND krbh = '26-05-10001'")), cardRows);
        QCOMPARE(f.shift(QStringLiteral("qyf")), kDeskDeposits - cash);
        QCOMPARE(f.shift(QStringLiteral("qyy")), kDeskTakings);
        // returnDeposit() leaves the deposit journal alone. A caller that wants the refund there
        // writes it with writeDepositJournal(), as the next test does.
        QCOMPARE(f.count(QStringLiteral("jd_yjb")), 0);
    }

    // The guest's whole deposit goes back by card as far as his card deposits (all his jd_yhjz
    // "押金" rows, of every room) reach, the rest in cash; never more by card than the deposit,
    // and a deposit not above 0 all in cash.
    void wholeDepositSplitByTheCardDepositsHeld_data()
    {
        QTest::addColumn<Money>("deposit");
        QTest::addColumn<QList<Money>>("cardHeld");  // jd_yhjz "押金" rows of the guest
        QTest::addColumn<Money>("cash");
        QTest::addColumn<Money>("card");

        QTest::newRow("no card deposit") << yuan("300") << QList<Money>{} << yuan("300") << Money();
        // The card rows sum to 150 - 50.50 = 99.50, so 99.50 goes back by card and 300 - 99.50 =
        // 200.50 in cash.
        QTest::newRow("part by card, two rows")
            << yuan("300") << QList{yuan("150"), yuan("-50.50")} << yuan("200.50") << yuan("99.50");
        // 400 is held by card, but only 300 is owed, so the card part stops at 300 and no cash
        // moves.
        QTest::newRow("more held by card than the deposit") << yuan("300") << QList{yuan("400")} << Money() << yuan("300");
        // 100 - 150 = -50 counts as nothing held by card; without that floor the cash part would
        // become 350.
        QTest::newRow("card rows summing below 0") << yuan("300") << QList{yuan("100"), yuan("-150")} << yuan("300") << Money();
        // A negative deposit means cash coming in: qyf rises by 20 to 1020, and the card rows are
        // left out of it.
        QTest::newRow("deposit below 0") << yuan("-20") << QList{yuan("100")} << yuan("-20") << Money();
    }
    void wholeDepositSplitByTheCardDepositsHeld()
    {
        QFETCH(Money, deposit);
        QFETCH(QList<Money>, cardHeld);
        QFETCH(Money, cash);
        QFETCH(Money, card);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // cardDepositBack() writes the amount with a minus, so passing -held plants a row of
        // +held. No deposit journal row is named, which keeps these rows out of the join at the
        // end.
        for (const Money &held : cardHeld)
            QVERIFY(f.run([&](Operation &op) { return cardDepositBack(op, kGuest, -held, kAt, std::nullopt); }));
        // This row lies in the same table without being a deposit. If it were counted, the case
        // with no card deposit would send 70 back by card.
        QVERIFY(f.run([&](Operation &op) { return cardPayment(op, kGuest, yuan("70"), kAt); }));  // not a deposit
        // Holds the planted rows and the payment of 70, so that the final comparison also proves
        // that they were not changed.
        const QList<Money> before = f.amounts(QStringLiteral("SELECT je FROM jd_yhjz ORDER BY u_id"));

        std::optional<DepositBack> split;
        // The split is asked for on its own first, before the refund adds a card row that would
        // change the sum it is based on.
        QVERIFY(f.run([&](Operation &op) { return (split = splitDepositBack(op, kGuest, deposit, kAt)).has_value(); }));
        QVERIFY(f.run([&](Operation &op) {
            // The refund goes into the deposit journal first, because the id of its row is handed
            // on to the card part. If this write fails, the id is empty and nothing is returned.
            const std::optional<qint64> refund = writeDepositJournal(op, kGuest, -deposit, kDepositBackNote, kAt);
            return refund && returnWholeDeposit(op, kGuest, deposit, kAt, *refund);
        }));

        QCOMPARE(split->cash, cash);
        QCOMPARE(split->card, card);
        QCOMPARE(f.shift(QStringLiteral("qyf")), kDeskDeposits - cash);
        // A cash part of 0 leaves no journal row, in contrast to recording a zero movement
        // directly.
        QCOMPARE(f.amounts(QStringLiteral("SELECT 预付款 FROM 期内发生明细表")), cash.isZero() ? QList<Money>{} : QList{-cash});
        QList<Money> cardRows = before;
        if (!card.isZero())
            cardRows << -card;
        QCOMPARE(f.amounts(QStringLiteral("SELECT je FROM jd_yhjz ORDER BY u_id")), cardRows);
        // The card part names the refund's row of the deposit journal.
        QCOMPARE(f.count(QStringLiteral("jd_yjb")), 1);
        // The inner join drops card rows that name no deposit row, so only the refund's card part
        // can remain.
        QCOMPARE(f.amounts(QStringLiteral("SELECT c.je FROM jd_yhjz c JOIN jd_yjb d ON d.u_id = c.yjid")),
                 card.isZero() ? QList<Money>{} : QList{-card});
    }

    // Settlement: the deposit leaves in every payment kind; only cash (or the cash part of a
    // combined payment) becomes takings, in a row of its own.
    void settlementCashOrCard_data()
    {
        QTest::addColumn<std::optional<Money>>("cashTaken");
        QTest::addColumn<int>("rows");

        // Two rows: one for the takings and one for the deposit leaving. Without cash only the
        // deposit's row is written.
        QTest::newRow("cash: the bill total") << std::optional(yuan("800")) << 2;
        QTest::newRow("combined: the cash part") << std::optional(yuan("250.25")) << 2;
        QTest::newRow("bank card, sign bill or stored value") << std::optional<Money>() << 1;
    }
    void settlementCashOrCard()
    {
        QFETCH(std::optional<Money>, cashTaken);
        QFETCH(int, rows);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const Money deposit = yuan("500");

        QVERIFY(f.run([&](Operation &op) {
            // The takings are recorded before the deposit, and the checks below rely on it:
            // first() is the takings row and last() the deposit row. Without cash both are the
            // same row.
            if (cashTaken && !record(op, Movement::takingsIn(kGuestTwoRooms, *cashTaken, kAt)))
                return false;
            return returnDeposit(op, {kGuestTwoRooms, deposit, Money(), kAt});
        }));

        const QList<Row> journal = f.journal();
        QCOMPARE(journal.size(), rows);
        const Row &depositRow = journal.last();
        QCOMPARE(optionalMoney(depositRow, QStringLiteral("预付款")), std::optional(-deposit));
        QVERIFY(depositRow.isNull(QStringLiteral("营业款")));
        if (cashTaken) {
            QCOMPARE(optionalMoney(journal.first(), QStringLiteral("营业款")), cashTaken);
            QVERIFY(journal.first().isNull(QStringLiteral("预付款")));
        }
        QCOMPARE(f.shift(QStringLiteral("qyf")), kDeskDeposits - deposit);
        // In the combined case only the cash part counts, so qyy becomes 2250.25; the card part of
        // the bill appears nowhere in the shift.
        QCOMPARE(f.shift(QStringLiteral("qyy")), kDeskTakings + cashTaken.value_or(Money()));
    }

    // Cents added many times stay exact in the account, in the journal and when compared in SQL.
    void centsStayExact()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run([&](Operation &op) {
            bool ok = true;
            for (int i = 0; i < 3; ++i) {
                // Each pass changes the deposits by 0.10 + 0.20 - 0.20 = 0.10 and the takings by
                // 0.10, so three passes give 0.30 for each. Once a record fails, the later ones
                // are not tried.
                ok = ok && record(op, Movement::depositIn(kGuest, yuan("0.10"), kAt))
                     && record(op, Movement::depositIn(kGuest, yuan("0.20"), kAt))
                     && record(op, Movement::takingsIn(kGuest, yuan("0.10"), kAt))
                     && record(op, Movement::depositOut(kGuest, yuan("0.20"), kAt));
            }
            return ok;
        }));
        QCOMPARE(f.shift(QStringLiteral("qyf")), kDeskDeposits + yuan("0.30"));
        QCOMPARE(f.shift(QStringLiteral("qyy")), kDeskTakings + yuan("0.30"));
        QCOMPARE(f.money(QStringLiteral("SELECT SUM(预付款) FROM 期内发生明细表")), yuan("0.30"));
        // An equality test inside the database is the strictest check: 0.10 added three times as
        // binary floating point does not give exactly 0.30, and the row would not be found.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_zbyb WHERE zdh = ? AND qyf = ? AND qyy = ?"),
                                   {kDesk, QVariant::fromValue(yuan("1000.30")), QVariant::fromValue(yuan("2000.30"))})
                     .toInt(),
                 1);
    }

    // Any failed statement fails the operation with its message and the database's text, and
    // nothing of the operation stays written.
    // A movement whose time is at or before a hand-over of its terminal (committed at another PC
    // while the movement was on its way) is the shift handed over, which takes nothing more:
    // refused, nothing written. A later time, or another terminal's hand-over, books it.
    void movementBehindAHandOver_data()
    {
        QTest::addColumn<QString>("handedOver");  // handed over at the clock's now
        QTest::addColumn<int>("seconds");         // the movement's time after the clock's now
        QTest::addColumn<bool>("booked");
        QTest::newRow("before the hand-over") << kDesk << -2 << false;
        // The limit is inclusive: a movement in the same second as the hand-over still belongs to
        // the shift that was closed, and one second later it is the new shift's.
        QTest::newRow("in the hand-over's second") << kDesk << 0 << false;
        QTest::newRow("after the hand-over") << kDesk << 1 << true;
        QTest::newRow("another terminal handed over") << kOtherDesk << -2 << true;
    }
    void movementBehindAHandOver()
    {
        QFETCH(QString, handedOver);
        QFETCH(int, seconds);
        QFETCH(bool, booked);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        fixtures::Hotel hotel(f.t());
        // Puts a shift already handed over at the given terminal in place before the movement is
        // recorded, as if the other PC had been quicker.
        hotel.earlierShift(handedOver, {});
        QVERIFY2(hotel.ok(), qPrintable(hotel.error()));

        const bool done = f.run([&](Operation &op) {
            // A movement with both amounts, so a refusal has to hold back the deposit and the
            // takings alike.
            return record(op, Movement::settledWithDeposit(kGuest, yuan("100"), yuan("300"), kClockNow.addSecs(seconds)));
        });

        QCOMPARE(done, booked);
        // A refusal is reported once, as the default shift heading followed by the reason on a new
        // line.
        QCOMPARE(f.reporter.texts(), booked ? QStringList() : QStringList{FailTexts().shift + QLatin1Char('\n') + kHandedOverText});
        QCOMPARE(f.count(QStringLiteral("期内发生明细表 WHERE 客人编号 = '%1'").arg(kGuest.guest)), booked ? 1 : 0);
        // When booked, qyf goes from 1000 to 900 and qyy from 2000 to 2300; when refused, both
        // keep their starting amounts.
        QCOMPARE(f.shift(QStringLiteral("qyf")), booked ? kDeskDeposits - yuan("100") : kDeskDeposits);
        QCOMPARE(f.shift(QStringLiteral("qyy")), booked ? kDeskTakings + yuan("300") : kDeskTakings);
    }

    // The movements of one operation recorded at once: their rows in the order given, the shift
    // changed by their sums, a movement with neither amount left out; a hand-over at or after the
    // earliest of their times refuses them all.
    void movementsRecordedAtOnce_data()
    {
        QTest::addColumn<QList<Movement>>("movements");
        QTest::addColumn<bool>("handedOver");  // this terminal handed over at the clock's now
        QTest::addColumn<QStringList>("rows"); // 预付款|营业款 of the journal rows, in order
        QTest::addColumn<Money>("deposits");   // the change of qyf
        QTest::addColumn<Money>("takings");    // the change of qyy

        // With the clock at 14:30:00 these are 14:29:58 and 14:30:01, one on each side of the
        // hand-over.
        const QDateTime before = kClockNow.addSecs(-2);
        const QDateTime after = kClockNow.addSecs(1);
        QTest::newRow("takings and the deposit leaving")
            << QList<Movement>{Movement::takingsIn(kGuest, yuan("300.10"), kAt), Movement::depositOut(kGuest, yuan("100"), kAt)}
            << false << QStringList{"|300.10", "-100.00|"} << yuan("-100") << yuan("300.10");
        // A movement with both amounts absent is skipped without failing the rest. One with an
        // amount of 0 would still get its row.
        QTest::newRow("a movement with neither amount")
            << QList<Movement>{Movement{kGuest, std::nullopt, std::nullopt, kAt}, Movement::takingsIn(kGuest, yuan("5"), kAt)}
            << false << QStringList{"|5.00"} << Money() << yuan("5");
        QTest::newRow("all after the hand-over")
            << QList<Movement>{Movement::takingsIn(kGuest, yuan("20"), after), Movement::depositIn(kGuest, yuan("30"), after)}
            << true << QStringList{"|20.00", "30.00|"} << yuan("30") << yuan("20");
        // The first movement alone would be accepted. The second one's earlier time decides for
        // the whole list, so neither is written, whatever their order.
        QTest::newRow("the later one first, the earlier behind the hand-over")
            << QList<Movement>{Movement::takingsIn(kGuest, yuan("20"), after), Movement::depositIn(kGuest, yuan("30"), before)}
            << true << QStringList{} << Money() << Money();
    }
    void movementsRecordedAtOnce()
    {
        QFETCH(QList<Movement>, movements);
        QFETCH(bool, handedOver);
        QFETCH(QStringList, rows);
        QFETCH(Money, deposits);
        QFETCH(Money, takings);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (handedOver) {
            fixtures::Hotel hotel(f.t());
            hotel.earlierShift(kDesk, {});
            QVERIFY2(hotel.ok(), qPrintable(hotel.error()));
        }
        // Read after the hand-over has been set up, so the expected change is measured from the
        // figures the movements really start with.
        const Money qyf = f.shift(QStringLiteral("qyf"));
        const Money qyy = f.shift(QStringLiteral("qyy"));

        const bool done = f.run([&](Operation &op) { return record(op, movements); });

        // An empty list of expected rows doubles as the sign that the call must be refused.
        QCOMPARE(done, !rows.isEmpty());
        QCOMPARE(f.reporter.texts(), done ? QStringList() : QStringList{FailTexts().shift + QLatin1Char('\n') + kHandedOverText});
        QStringList written;
        for (const Row &row : f.journal()) {
            // Only this guest's rows are compared. A null amount becomes empty text, so takings of
            // 300.10 read "|300.10" and a deposit of -100 reads "-100.00|".
            if (row.text(QStringLiteral("客人编号")) == kGuest.guest)
                written << (row.isNull(QStringLiteral("预付款")) ? QString() : row.money(QStringLiteral("预付款")).toSql())
                                   + QLatin1Char('|')
                                   + (row.isNull(QStringLiteral("营业款")) ? QString() : row.money(QStringLiteral("营业款")).toSql());
        }
        QCOMPARE(written, rows);
        QCOMPARE(f.shift(QStringLiteral("qyf")), qyf + deposits);
        QCOMPARE(f.shift(QStringLiteral("qyy")), qyy + takings);
    }

    void aFailureWritesNothing_data()
    {
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QString>("refusedTable");
        QTest::addColumn<QString>("refusedEvent");
        QTest::addColumn<bool>("byCard");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("withDatabaseText");

        const QString system = QStringLiteral("写入 \"system\" 出错!");
        // No statement is made to fail here: the terminal simply has no row in u_zbyb, so there is
        // no database text to report.
        QTest::newRow("no cash account for this terminal")
            << "总台9" << "" << "" << false << noShiftRowText(system, QStringLiteral("总台9")) << false;
        QTest::newRow("not a terminal") << "" << "" << "" << false << noShiftRowText(system, QString()) << false;
        QTest::newRow("cash account refuses") << kDesk << "u_zbyb" << "UPDATE" << false << system << true;
        QTest::newRow("movement journal refuses")
            << kDesk << "期内发生明细表" << "INSERT" << false << "写入期内发生明细表出错!" << true;
        // The takings before the deposit succeed in this case, so they are what must be undone
        // when the deposit journal refuses.
        QTest::newRow("deposit journal refuses") << kDesk << "jd_yjb" << "INSERT" << false << "写入押金表出错!" << true;
        QTest::newRow("card journal refuses") << kDesk << "jd_yhjz" << "INSERT" << true << system << true;
    }
    void aFailureWritesNothing()
    {
        QFETCH(QString, terminal);
        QFETCH(QString, refusedTable);
        QFETCH(QString, refusedEvent);
        QFETCH(bool, byCard);
        QFETCH(QString, message);
        QFETCH(bool, withDatabaseText);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Must follow the fixture, whose constructor sets the terminal to kDesk.
        session::setTerminal(terminal);
        // An empty table name marks the cases where the missing shift row is the cause and nothing
        // has to be refused.
        if (!refusedTable.isEmpty())
            QVERIFY(fixtures::refuseStatements(f.t(), refusedTable, refusedEvent));

        // A movement before the deposit, in the same operation, is undone as well.
        QVERIFY(!f.run([&](Operation &op) {
            // The card case leaves the cash movement out, so the refused insert is met by the
            // deposit's own writes.
            return (byCard || record(op, Movement::takingsIn(kGuest, yuan("50"), kAt)))
                   && bookDeposit(op, {kGuestTwoRooms, yuan("800"), byCard ? PaidBy::BankCard : PaidBy::Cash, kAt});
        }));

        // The first failure ends the steps, so exactly one message is expected, not one for each
        // write left undone.
        QCOMPARE(f.reporter.texts().size(), 1);
        const QString text = f.reporter.texts().first();
        if (withDatabaseText) {
            QVERIFY2(text.startsWith(message + QLatin1Char('\n')), qPrintable(text));
            // The heading is fixed and the database's own text follows it; the word looked for
            // comes from the refusal set up above.
            QVERIFY2(text.contains(QStringLiteral("refused")), qPrintable(text));
        } else {
            QCOMPARE(text, message);
        }
        for (const QString &table : {QStringLiteral("jd_yjb"), QStringLiteral("jd_yhjz"), QStringLiteral("期内发生明细表")})
            QCOMPARE(f.count(table), 0);
        QCOMPARE(f.shift(QStringLiteral("qyf")), kDeskDeposits);
        QCOMPARE(f.shift(QStringLiteral("qyy")), kDeskTakings);
    }

    // A writer with its own wording gets it, and the card part going back is tested too.
    void ownWordingAndCardReturnFailure()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("jd_yhjz"), QStringLiteral("INSERT")));
        // Only the card journal's text is replaced; the other members keep their defaults.
        FailTexts texts;
        texts.cardJournal = QStringLiteral("结账操作失败");
        // The refund has a cash and a card part, and only the card insert is refused. The cash row
        // and the change to qyf must vanish with it, which the last two checks confirm.
        QVERIFY(!f.run([&](Operation &op) { return returnDeposit(op, {kGuest, yuan("100"), yuan("200"), kAt}, texts); }));
        // value(0) gives an empty text if nothing was reported, so the check fails cleanly instead
        // of reading past the list.
        QVERIFY2(f.reporter.texts().value(0).startsWith(QStringLiteral("结账操作失败\n")), qPrintable(f.reporter.texts().value(0)));
        QCOMPARE(f.count(QStringLiteral("期内发生明细表")), 0);
        QCOMPARE(f.shift(QStringLiteral("qyf")), kDeskDeposits);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included below for its slots
// to be found and run.
QTEST_MAIN(CashJournalTest)
#include "tst_cash_journal.moc"
