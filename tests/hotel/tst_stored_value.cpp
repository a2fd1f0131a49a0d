#include "hotel/session.h"
#include "invariants.h"
#include "member_fixture.h"
#include "hotel/stored_value.h"
#include "other_pc.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// Paying with a one-card stored-value card: the refusals, the guarded debit with its journal row
// and points, two PCs on one card, and the card password.
using namespace stored_value;

Q_DECLARE_METATYPE(stored_value::Refusal)

namespace {

const QString kClerk = QStringLiteral("李四");
const QString kStore = QStringLiteral("城南店");
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QDateTime kAt = at(QStringLiteral("2026-05-10 14:29:58"));  // the payment's business time
const QString kFailText = QStringLiteral("储值卡付款出错");
const QString kNotEnoughText = QStringLiteral("储蓄卡金额不足请充值.");
const QString kReference = QStringLiteral("26-05-10007");  // the guest or bill paid

// Cards of the fixture: a stored-value card with 100.00, 12 points, 20.00 spent and no use
// count yet, and a discount card holding money it must never pay with.
const QString kCard = QStringLiteral("8001");
const QString kDiscountCard = QStringLiteral("8002");
const Money kBalance = Money::fromYuan(100);

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

struct CardState {
    Money balance;
    qint64 points = 0;
    Money spent;
    QVariant uses;  // xfcs, null when never set
};

struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    CollectingReporter reporter;

    Fixture()
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setStore(kStore);
        if (!database.isReady())
            return;
        addCard(kCard, kBalance);
        addCard(kDiscountCard, Money::fromYuan(500));
        // Topped up as a stored-value card, then changed to a discount card: it keeps its money.
        exec(QStringLiteral("UPDATE xy_hygl SET hyklx = '折扣卡' WHERE hybh = ?"), {kDiscountCard});
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    // A stored-value card holding `balance` (opened through the card journal), with 12 points,
    // 20.00 spent and no use count; `password` goes into the column as it stands.
    void addCard(const QString &number, Money balance, const QVariant &password = QString())
    {
        QVERIFY(fixtures::Members(t()).card(number, {.points = 12, .spent = Money::fromYuan(20), .holder = QStringLiteral("赵一"),
                                                     .balance = balance})
                    .ok());
        exec(QStringLiteral("UPDATE xy_hygl SET xfcs = NULL, password = ? WHERE hybh = ?"), {password, number});
    }
    // The points policy row; an invalid value: no row.
    void setPolicy(const QVariant &jfjf)
    {
        QVERIFY(t().execute(QStringLiteral("DELETE FROM xy_hysz_hyzc")));
        if (jfjf.isValid())
            QVERIFY(t().execute(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES (?, '0')"), {jfjf}));
        QVERIFY2(t().commit(), qPrintable(t().sqlerrtext));
    }
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        QVERIFY2(t().execute(sql, binds) && t().commit(), qPrintable(t().sqlerrtext));
    }

    Payment payment(const QString &card, Money amount) const
    {
        return {card, amount, kAt, QStringLiteral("客房中心"), kStore, kClerk, kReference};
    }
    // Pays in an operation of its own and commits it when the payment went through.
    bool pay(const Payment &p)
    {
        Operation op(t(), QStringLiteral("错误"), &reporter);
        return stored_value::pay(op, p, kFailText, kNotEnoughText) && op.commit();
    }

    // What another PC sees.
    CardState card(const QString &number = kCard) const
    {
        Transaction reader(QStringLiteral("reader"));
        if (!reader.connect(database.connectionSpec()))
            return {};
        const auto row = reader.selectOne(QStringLiteral("SELECT czje, dqjf, xfje, xfcs FROM xy_hygl WHERE hybh = ?"), {number});
        if (!row)
            return {};
        return {row->money(QStringLiteral("czje")), row->integer(QStringLiteral("dqjf")), row->money(QStringLiteral("xfje")),
                row->value(QStringLiteral("xfcs"))};
    }
    int journalRows() const { return database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_hyxf")).toInt(); }
    int spendRows() const { return database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl_mx WHERE lx = '消费'")).toInt(); }
    QString lastFailure() const { return reporter.texts().value(reporter.texts().size() - 1); }
};

void compareUntouched(const Fixture &f)
{
    const CardState card = f.card();
    QCOMPARE(card.balance, kBalance);
    QCOMPARE(card.points, 12);
    QCOMPARE(card.spent, Money::fromYuan(20));
    QVERIFY(card.uses.isNull());
    QCOMPARE(f.card(kDiscountCard).balance, Money::fromYuan(500));
    QCOMPARE(f.journalRows(), 0);
    QCOMPARE(f.spendRows(), 0);
}

} // namespace

class StoredValueTest : public QObject {
    Q_OBJECT
private slots:
    // Why a card cannot pay, read beforehand; the debit refuses the same cards by itself, and a
    // refused payment writes nothing.
    void cardsThatCannotPayAreRefused_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<Money>("amount");
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("unknown card") << "9999" << yuan("10") << Refusal::UnknownCard;
        QTest::newRow("no number") << "" << yuan("10") << Refusal::UnknownCard;
        QTest::newRow("a discount card, however much it holds") << kDiscountCard << yuan("10") << Refusal::NotStoredValue;
        QTest::newRow("one cent short") << kCard << yuan("100.01") << Refusal::NotEnough;
        QTest::newRow("exactly the balance") << kCard << yuan("100.00") << Refusal::None;
        QTest::newRow("blanks around the number") << " 8001  " << yuan("99.99") << Refusal::None;
    }
    void cardsThatCannotPayAreRefused()
    {
        QFETCH(QString, number);
        QFETCH(Money, amount);
        QFETCH(Refusal, refusal);
        Fixture f;
        REQUIRE_DATABASE(f.database);

        QCOMPARE(refusalFor(f.t(), number, amount), refusal);
        QCOMPARE(refusalText(refusal).isEmpty(), refusal == Refusal::None);
        const bool paid = f.pay(f.payment(number, amount));
        QCOMPARE(paid, refusal == Refusal::None);
        if (paid) {
            QCOMPARE(f.card().balance, kBalance - amount);
            QCOMPARE(f.journalRows(), 1);
        } else {
            QCOMPARE(f.reporter.texts(), QStringList{kNotEnoughText});
            compareUntouched(f);
        }
    }

    // The debit, the points by the policy (fraction dropped; none without a rule), spend and use
    // count (an empty count counts as 0), and one journal row with the payment's particulars.
    void paymentDebitsTheCardAndJournalsIt_data()
    {
        QTest::addColumn<QVariant>("jfjf");
        QTest::addColumn<QVariant>("usesBefore");
        QTest::addColumn<Money>("amount");
        QTest::addColumn<qint64>("points");
        QTest::newRow("a point per 10 yuan") << QVariant(QStringLiteral("10")) << QVariant() << yuan("25.50") << qint64(2);
        QTest::newRow("no policy row") << QVariant() << QVariant() << yuan("25.50") << qint64(0);
        QTest::newRow("rule 0") << QVariant(QStringLiteral("0")) << QVariant(3) << yuan("99.80") << qint64(0);
        QTest::newRow("empty rule") << QVariant(QStringLiteral("")) << QVariant(3) << yuan("99.80") << qint64(0);
        QTest::newRow("nothing to pay") << QVariant(QStringLiteral("10")) << QVariant(3) << Money() << qint64(0);
    }
    void paymentDebitsTheCardAndJournalsIt()
    {
        QFETCH(QVariant, jfjf);
        QFETCH(QVariant, usesBefore);
        QFETCH(Money, amount);
        QFETCH(qint64, points);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.setPolicy(jfjf);
        f.exec(QStringLiteral("UPDATE xy_hygl SET xfcs = ? WHERE hybh = ?"), {usesBefore, kCard});

        QVERIFY2(f.pay(f.payment(kCard, amount)), qPrintable(f.lastFailure()));

        const CardState card = f.card();
        QCOMPARE(card.balance, kBalance - amount);
        QCOMPARE(card.points, 12 + points);
        QCOMPARE(card.spent, Money::fromYuan(20) + amount);
        QCOMPARE(card.uses.toInt(), usesBefore.toInt() + 1);
        QCOMPARE(f.card(kDiscountCard).balance, Money::fromYuan(500));

        const QList<Row> journal = f.t().select(QStringLiteral("SELECT hykh, dh, zj, zk, xfze, rq, czy, czd, mdmc, bcjf FROM xy_hyxf"));
        f.t().rollback();
        QCOMPARE(journal.size(), 1);
        const Row &row = journal.first();
        QCOMPARE(row.text(QStringLiteral("hykh")), kCard);
        QCOMPARE(row.money(QStringLiteral("zj")), amount);
        QCOMPARE(row.money(QStringLiteral("xfze")), amount);
        QCOMPARE(row.dateTime(QStringLiteral("rq")), kAt);
        QCOMPARE(row.text(QStringLiteral("czy")), kClerk);
        QCOMPARE(row.text(QStringLiteral("czd")), QStringLiteral("客房中心"));
        QCOMPARE(row.text(QStringLiteral("mdmc")), kStore);
        QCOMPARE(row.integer(QStringLiteral("bcjf")), points);
        QVERIFY(row.isNull(QStringLiteral("dh")) && row.isNull(QStringLiteral("zk")));

        // The debit is the card journal's: its row carries the payment's particulars.
        const auto spend = f.t().selectOne(QStringLiteral("SELECT je, cs, ye, sycs, dh, rq, czy, mdmc FROM xy_hygl_mx "
                                                          "WHERE hybh = ? AND lx = '消费'"),
                                           {kCard});
        f.t().rollback();
        QVERIFY(spend);
        QCOMPARE(spend->money(QStringLiteral("je")), -amount);
        QCOMPARE(spend->integer(QStringLiteral("cs")), 0);
        QCOMPARE(spend->money(QStringLiteral("ye")), kBalance - amount);
        QCOMPARE(spend->text(QStringLiteral("dh")), kReference);
        QCOMPARE(spend->dateTime(QStringLiteral("rq")), kAt);
        QCOMPARE(spend->text(QStringLiteral("czy")), kClerk);
        QCOMPARE(spend->text(QStringLiteral("mdmc")), kStore);
        const auto violations = invariants::check(f.t());
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }

    // Points are whole: 255 yuan at a point per 10 yuan earn 25, beyond what 16 bits hold too.
    void pointsAreWholeAndWide_data()
    {
        QTest::addColumn<Money>("amount");
        QTest::addColumn<QString>("jfjf");
        QTest::addColumn<qint64>("points");
        QTest::newRow("255 at 10") << yuan("255") << "10" << qint64(25);
        QTest::newRow("99.80 at 10") << yuan("99.80") << "10" << qint64(9);
        QTest::newRow("unset") << yuan("255") << "" << qint64(0);
        QTest::newRow("past 16 bits") << Money::fromYuan(70000) << "1" << qint64(70000);
    }
    void pointsAreWholeAndWide()
    {
        QFETCH(Money, amount);
        QFETCH(QString, jfjf);
        QFETCH(qint64, points);
        QCOMPARE(pointsFor(amount, jfjf), points);
    }

    // A payment that cannot be finished leaves the card as it was: a negative amount is refused
    // before anything is written, a refused journal row takes the debit back with it.
    void aFailedPaymentLeavesTheCard_data()
    {
        QTest::addColumn<Money>("amount");
        QTest::addColumn<QString>("refusedTable");  // whose INSERT is refused; empty: none
        QTest::addColumn<QString>("reason");
        QTest::newRow("negative amount") << yuan("-10") << "" << "储值卡付款金额不能为负数!";
        QTest::newRow("movement row refused") << yuan("10") << "xy_hyxf" << "refused";
        QTest::newRow("card journal row refused") << yuan("10") << "xy_hygl_mx" << "refused";
    }
    void aFailedPaymentLeavesTheCard()
    {
        QFETCH(Money, amount);
        QFETCH(QString, refusedTable);
        QFETCH(QString, reason);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (!refusedTable.isEmpty())
            QVERIFY(fixtures::refuseStatements(f.t(), refusedTable, QStringLiteral("INSERT")));

        QVERIFY(!f.pay(f.payment(kCard, amount)));
        QCOMPARE(f.reporter.texts().size(), 1);
        QVERIFY2(f.lastFailure().startsWith(kFailText + QLatin1Char('\n')) && f.lastFailure().contains(reason),
                 qPrintable(f.lastFailure()));
        compareUntouched(f);
    }

    // Two PCs pay from one card at once: the second debit waits for the first and takes what is
    // left; when the rest is too small it is refused and writes nothing, never overdrawing.
    void twoPcsPayingFromOneCard_data()
    {
        QTest::addColumn<Money>("amount");
        QTest::addColumn<bool>("secondPaid");
        QTest::addColumn<Money>("balanceAfter");
        QTest::addColumn<int>("journalRows");
        QTest::newRow("both fit") << yuan("40") << true << yuan("20") << 2;
        QTest::newRow("the second no longer fits") << yuan("80") << false << yuan("20") << 1;
    }
    void twoPcsPayingFromOneCard()
    {
        QFETCH(Money, amount);
        QFETCH(bool, secondPaid);
        QFETCH(Money, balanceAfter);
        QFETCH(int, journalRows);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        f.setPolicy(QStringLiteral("10"));
        const Payment payment = f.payment(kCard, amount);
        OtherPc other(f.database.connectionSpec(),
                      [&](Operation &op) { return pay(op, payment, kFailText, kNotEnoughText); });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        const bool paid = f.pay(payment);
        QVERIFY2(other.finish(), "the payment did not wait for the other PC's debit");

        QCOMPARE(paid, secondPaid);
        QCOMPARE(f.reporter.texts(), secondPaid ? QStringList() : QStringList{kNotEnoughText});
        const CardState card = f.card();
        QCOMPARE(card.balance, balanceAfter);
        QCOMPARE(card.points, 12 + journalRows * (amount.cents() / 1000));  // a point per 10 yuan
        QCOMPARE(card.spent, Money::fromYuan(20) + amount * journalRows);
        QCOMPARE(card.uses.toInt(), journalRows);
        QCOMPARE(f.journalRows(), journalRows);
        QCOMPARE(f.spendRows(), journalRows);
    }

    // The option row decides; without a row no password is asked, an unreadable option asks.
    void passwordRequiredByTheOption_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<bool>("required");
        QTest::newRow("as a new database ships") << QStringList{"需要"} << false << true;
        QTest::newRow("with blanks") << QStringList{"需要 "} << false << true;
        QTest::newRow("another word") << QStringList{"不需要"} << false << false;
        QTest::newRow("empty") << QStringList{""} << false << false;
        QTest::newRow("no row") << QStringList() << false << false;
        QTest::newRow("option unreadable") << QStringList() << true << true;
    }
    void passwordRequiredByTheOption()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, dropped);
        QFETCH(bool, required);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(dropped ? QStringLiteral("DROP TABLE xy_yesno") : QStringLiteral("DELETE FROM xy_yesno"));
        for (const QString &row : rows)
            f.exec(QStringLiteral("INSERT INTO xy_yesno (cardyesno) VALUES (?)"), {row});

        QCOMPARE(passwordRequired(f.t()), required);
        f.t().rollback();
    }

    // The card keeps the digest of its password as it was given: the typed text is compared
    // through its digest exactly (case and blanks count); a card without password (empty or null)
    // takes only an empty text; a clear password left in the column, or its digest typed, matches
    // nothing; an unknown card matches nothing.
    void passwordComparedThroughItsDigest_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        const QString card = QStringLiteral("8003");
        const QVariant digest(text::passwordDigest(QStringLiteral("a1b2")));
        const QVariant blankDigest(text::passwordDigest(QStringLiteral("a1b2 ")));
        QTest::newRow("right") << digest << card << "a1b2" << true;
        QTest::newRow("wrong") << digest << card << "a1b3" << false;
        QTest::newRow("case counts") << digest << card << "A1B2" << false;
        QTest::newRow("trailing blank kept") << blankDigest << card << "a1b2" << false;
        QTest::newRow("trailing blank typed") << blankDigest << card << "a1b2 " << true;
        QTest::newRow("card number with blanks") << digest << " 8003 " << "a1b2" << true;
        QTest::newRow("the digest typed") << digest << card << digest.toString() << false;
        QTest::newRow("clear password in the column") << QVariant(QStringLiteral("a1b2")) << card << "a1b2" << false;
        QTest::newRow("empty password, empty typed") << QVariant(QStringLiteral("")) << card << "" << true;
        QTest::newRow("empty password, blank typed") << QVariant(QStringLiteral("")) << card << " " << false;
        QTest::newRow("null password, empty typed") << QVariant() << card << "" << true;
        QTest::newRow("null password, something typed") << QVariant() << card << "a1b2" << false;
        QTest::newRow("unknown card") << QVariant(QStringLiteral("")) << "9999" << "" << false;
    }
    void passwordComparedThroughItsDigest()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, number);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.addCard(QStringLiteral("8003"), kBalance, stored);

        QCOMPARE(passwordMatches(f.t(), number, typed), matches);
        QVERIFY(f.t().sqlcode != -1);
    }

    // A card table that cannot be read is no unknown card, and no password matches.
    void anUnreadableCardIsNotAnUnknownOne()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("DROP TABLE xy_hygl"));

        QCOMPARE(refusalFor(f.t(), kCard, yuan("10")), Refusal::Unreadable);
        QVERIFY(!passwordMatches(f.t(), kCard, QString()));
        QCOMPARE(f.t().sqlcode, -1);
    }
};

QTEST_GUILESS_MAIN(StoredValueTest)
#include "tst_stored_value.moc"
