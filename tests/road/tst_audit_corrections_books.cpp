#include "fault_sweep.h"
#include "finance/night_audit/audit_corrections_data.h"
#include "finance/night_audit/audit_lists_data.h"
#include "frontdesk/check_out/check_out_commit.h"
#include "frontdesk/interim_settlement/interim_data.h"
#include "hotel/cash_journal.h"
#include "hotel/deposit_top_up.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The night audit's corrections keep the books: each correction either is refused or leaves
// every invariant holding; here a prepayment against the card deposits the guest holds, and the
// charge of a run-away's stay written off.
namespace {

const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("李四");
const QString kAuditor = QStringLiteral("周夜审");
const QDateTime kShiftStart = at(QStringLiteral("2026-08-03 08:00:00"));
const QDateTime kNow = at(QStringLiteral("2026-08-03 23:30:00"));

Money yuan(const QString &text)
{
    return Money::parseOrZero(text);
}

struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    QString card;     // in 101 with 200 of deposit by bank card (and `cash` in cash)
    QString runAway;  // left 102 (charged 150) with 100 of cash deposit, written off
    bool ready = false;

    explicit Fixture(Money cash = Money())
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kShiftStart);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kShiftStart);
        if (!database.isReady())
            return;
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.state = room_state::Occupied})
            .room(QStringLiteral("102"), {.state = room_state::Occupied})
            .guest(QStringLiteral("孙三"))
            .stay(QStringLiteral("孙三"), QStringLiteral("101"))
            .guest(QStringLiteral("李六"))
            .stay(QStringLiteral("李六"), QStringLiteral("102"))
            .terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk, .start = kShiftStart});
        card = h.guestNumber(QStringLiteral("孙三"));
        runAway = h.guestNumber(QStringLiteral("李六"));
        if (!h.ok())
            return;
        {
            Operation op(t());
            if (!deposit_top_up::book(op, {card, QStringLiteral("孙三"), QStringLiteral("101"), Money::fromYuan(200),
                                           cash_journal::PaidBy::BankCard, kNow})
                || (cash > Money()
                    && !deposit_top_up::book(op, {card, QStringLiteral("孙三"), QStringLiteral("101"), cash,
                                                  cash_journal::PaidBy::Cash, kNow}))
                || !deposit_top_up::book(op, {runAway, QStringLiteral("李六"), QStringLiteral("102"), Money::fromYuan(100),
                                              cash_journal::PaidBy::Cash, kNow})
                || !op.commit())
                return;
        }
        check_out::Request r;
        r.guest = runAway;
        r.guestName = QStringLiteral("李六");
        r.leaving = {{QStringLiteral("102"), QStringLiteral("标准间"), {}, Money::fromYuan(150)}};
        if (check_out::commit(r).kind != check_out::Outcome::Kind::Committed)
            return;
        const auto yes = [](const QString &, const QString &) { return true; };
        if (interim::writeOff(runAway, QStringLiteral("李六"), yes).kind != interim::Outcome::Kind::Settled)
            return;
        // The night auditor at this terminal, with the night-audit right.
        session::logIn(kAuditor, QStringLiteral("夜审"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kShiftStart);
        session::Rights rights;
        rights.flags[18 - 1] = 1;  // 夜审
        session::setRights(rights);
        ready = invariants::check(t()).isEmpty();
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }
};

} // namespace

class AuditCorrectionsBooksTest : public QObject {
    Q_OBJECT
private slots:
    // 孙三's 200 of deposit came by card; with `cash` more paid in cash, his prepayment set to
    // `amount`. Only the cash part is the auditor's: below the card deposit the correction is
    // refused before it writes, and the step, run on its own, refuses it too.
    void prepaymentAgainstTheCardDeposit_data()
    {
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refusal");
        const auto below = [](const char *total) {
            return audit_corrections::belowCardDepositsText(Money::fromYuan(200), yuan(QString::fromUtf8(total)));
        };
        QTest::newRow("below the card deposit") << "0" << "50" << below("50");
        QTest::newRow("into the card part") << "100" << "150.50" << below("150.50");
        QTest::newRow("the cash part only") << "100" << "200" << QString();
        QTest::newRow("raised") << "0" << "250" << QString();
    }
    void prepaymentAgainstTheCardDeposit()
    {
        QFETCH(QString, cash);
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        Fixture f(yuan(cash));
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const auto stay = f.t().selectOne(QStringLiteral("SELECT 预付款 FROM 客房客人入住表 WHERE 客人编号 = ?"), {f.card});
        f.t().rollback();
        QVERIFY(stay);
        const audit_corrections::PrepaymentCorrection c{f.card, QStringLiteral("101"), stay->money(QStringLiteral("预付款")),
                                                        yuan(amount), kNow};
        const faults::Snapshot before = faults::Snapshot::take(f.t());
        const audit_corrections::Outcome o = audit_corrections::prepayment(f.t(), c);
        REQUIRE_BOOKS_BALANCE(f.t());
        if (refusal.isEmpty()) {
            QVERIFY2(o.done(), qPrintable(o.text));
            return;
        }
        QCOMPARE(o.kind, audit_corrections::Outcome::Kind::Refused);
        QCOMPARE(o.text, refusal);
        {
            CollectingReporter reporter;
            Operation op(f.t(), audit_corrections::kFailTitle, &reporter);
            QVERIFY(!audit_corrections::correctPrepayment(op, c));
            QCOMPARE(op.failureText(), refusal);
        }
        QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
    }

    // 李六 ran away: his stay in 102 was written off at the 100 of deposit he left. Its charge
    // is refused like a non-cash settlement's, by the line's 说明 and, picked without it, by the
    // stored one: no cash takings move that no one paid back.
    void chargeOfARunAwaysStay()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const auto row = f.t().selectOne(
            QStringLiteral("SELECT 历史编号, 应付价格, 说明 FROM 客房客人入住历史表 WHERE 客人编号 = ?"), {f.runAway});
        f.t().rollback();
        QVERIFY(row);
        audit_corrections::RoomChargeCorrection c;
        c.guest = f.runAway;
        c.room = QStringLiteral("102");
        c.historyId = row->integer(QStringLiteral("历史编号"));
        c.oldCharge = row->money(QStringLiteral("应付价格"));
        c.newCharge = c.oldCharge - Money::fromYuan(20);
        c.paidBy = 1;
        c.at = kNow;
        c.note = row->text(QStringLiteral("说明"));
        const faults::Snapshot before = faults::Snapshot::take(f.t());
        audit_corrections::Outcome o = audit_corrections::roomCharge(f.t(), c);
        QCOMPARE(o.kind, audit_corrections::Outcome::Kind::Refused);
        QCOMPARE(o.text, audit_lists::kRunAwayChargeRefusal);
        c.note.clear();
        o = audit_corrections::roomCharge(f.t(), c);
        QCOMPARE(o.kind, audit_corrections::Outcome::Kind::Failed);
        QCOMPARE(o.text, audit_lists::kRunAwayChargeRefusal);
        QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
        REQUIRE_BOOKS_BALANCE(f.t());
    }
};

QTEST_MAIN(AuditCorrectionsBooksTest)
#include "tst_audit_corrections_books.moc"
