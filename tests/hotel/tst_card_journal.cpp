/*
 * Runs one step on a member card at a time and checks it from three sides: the figures the step
 * returns, the card's stored figures and the card's journal rows. A data row names the step and
 * what it must leave behind, and run() turns that name into a call inside an Operation. The
 * Fixture reads back over a connection of its own, so a successful step has to be committed before
 * its effect can be compared.
 */
#include "hotel/card_journal.h"
#include "invariants.h"
#include "member_fixture.h"
#include "platform/operation.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The journal of card money: each change of a card's stored value or uses in one guarded
// statement, the figures read back, one journal row; refusals leave the card and journal as
// they were.
using namespace card_journal;

namespace {

const QDateTime kNow = at(QStringLiteral("2026-12-20 09:00:00"));
const QString kCard = QStringLiteral("C001");
// Heads the refusals about the card or the amount, with the reason on a second line. A shortage of
// stored value is reported by kNotEnough alone, without this heading.
const QString kFailText = QStringLiteral("会员卡操作出错");
const QString kNotEnough = QStringLiteral("储蓄卡金额不足请充值.");

// Lets a data row name the function to call, since the five functions take different parameters.
enum class Step { Open, Credit, AddUses, Debit, Close };

struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    CollectingReporter reporter;

    Transaction &t() { return database.sqlca(); }

    // The card's "czje|cs" and its journal, "lx je cs ye sycs dh czy mdmc rq" a row, as another PC sees them.
    QString figures() const
    {
        Transaction reader(QStringLiteral("reader"));
        // A failed connection returns the database's text in place of the figures, so the
        // comparison fails and shows the cause.
        if (!reader.connect(database.connectionSpec()))
            return reader.sqlerrtext;
        const auto row = reader.selectOne(QStringLiteral("SELECT czje, cs FROM xy_hygl WHERE hybh = ?"), {kCard});
        return row ? row->money(QStringLiteral("czje")).toPlain() + QLatin1Char('|') + QString::number(row->integer(QStringLiteral("cs")))
                   : QStringLiteral("no card");
    }
    QStringList journal() const
    {
        Transaction reader(QStringLiteral("reader"));
        if (!reader.connect(database.connectionSpec()))
            return {reader.sqlerrtext};
        QStringList rows;
        // Ordering by id puts the rows in a fixed order, which lets a test expect the earlier ones
        // first and the new one last.
        for (const Row &r : reader.select(QStringLiteral("SELECT lx, je, cs, ye, sycs, dh, rq, czy, mdmc FROM xy_hygl_mx "
                                                         "WHERE hybh = ? ORDER BY id"),
                                          {kCard})) {
            // The time is selected before the clerk but joined last, so the order here is the one
            // the expected text must follow. Spending 99.50 of 100.00 begins "消费 -99.50 0 0.50 0".
            rows << QStringList{r.text(QStringLiteral("lx")), r.money(QStringLiteral("je")).toPlain(),
                                QString::number(r.integer(QStringLiteral("cs"))), r.money(QStringLiteral("ye")).toPlain(),
                                QString::number(r.integer(QStringLiteral("sycs"))), r.text(QStringLiteral("dh")),
                                r.text(QStringLiteral("czy")), r.text(QStringLiteral("mdmc")),
                                r.dateTime(QStringLiteral("rq")).toString(Qt::ISODate)}
                        .join(QLatin1Char(' '));
        }
        return rows;
    }
};

// Hands each step only the values it uses: Open takes both amount and uses, Credit and Debit the
// amount, AddUses the uses, Close neither. The data rows put 0 where a value is ignored.
std::optional<Figures> run(Operation &op, Step step, const Entry &entry, Money amount, qint64 uses)
{
    switch (step) {
    case Step::Open: return open(op, entry, amount, uses, kFailText);
    case Step::Credit: return credit(op, entry, amount, kFailText);
    case Step::AddUses: return addUses(op, entry, uses, kFailText);
    case Step::Debit: return debit(op, entry, amount, kFailText, kNotEnough);
    case Step::Close: return close(op, entry, kFailText);
    }
    // Reached only by a value outside the enumerators; an empty result then reads as a refusal.
    return std::nullopt;
}

} // namespace

// Stands outside the anonymous namespace because the macro specialises a Qt template, which has to
// be done at global scope. Without it Step could not be a column type.
Q_DECLARE_METATYPE(Step)

class CardJournalTest : public QObject {
    Q_OBJECT
private slots:
    // Each step on a card as it stands (`held`: an account with that stored value or those uses,
    // opened through the journal, or a new account when `opened` is false): the figures after it
    // and its journal row, or its refusal with the card and journal untouched.
    void stepsChangeTheCardAndJournalIt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("held");     // czje|cs
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<qint64>("uses");
        QTest::addColumn<QString>("after");    // czje|cs; empty: refused
        QTest::addColumn<QString>("row");      // the new journal row; or the refusal's text
        const QString sv = QStringLiteral("储值卡");
        const QString count = QStringLiteral("计次卡");
        const QString discount = QStringLiteral("折扣卡");
        const QString notEnough = kNotEnough;
        const QString noSuchCard = kFailText + QStringLiteral("\n该会员卡不存在!");
        const QString notStoredValue = kFailText + QStringLiteral("\n该卡不是储值卡!");
        const QString notCount = kFailText + QStringLiteral("\n该卡不是计次卡!");
        const QString notPositive = kFailText + QStringLiteral("\n金额或次数必须大于零!");
        // %1 to %5 are the kind of entry, the change in money and in uses, then the money and uses
        // left. The rest is fixed by the entry the test builds and by the fake clock.
        const QString row = QStringLiteral("%1 %2 %3 %4 %5 26-12-20001 李四 东城店 2026-12-20T09:00:00");

        QTest::newRow("issue 99.50") << sv << false << "0.00|0" << Step::Open << "99.50" << qint64(0) << "99.50|0"
                                     << row.arg("发卡", "99.50", "0", "99.50", "0");
        QTest::newRow("issue 7 uses") << count << false << "0.00|0" << Step::Open << "0" << qint64(7) << "0.00|7"
                                      << row.arg("发卡", "0.00", "7", "0.00", "7");
        QTest::newRow("issue value onto a count card") << count << false << "0.00|0" << Step::Open << "5" << qint64(0) << ""
                                                       << notStoredValue;
        QTest::newRow("issue uses onto a stored-value card") << sv << false << "0.00|0" << Step::Open << "0" << qint64(3)
                                                             << "" << notCount;
        // The refusal is about the sign, although the card's kind would accept stored value.
        QTest::newRow("issue negative") << sv << false << "0.00|0" << Step::Open << "-1" << qint64(0) << "" << notPositive;
        QTest::newRow("top-up") << sv << true << "100.00|0" << Step::Credit << "20.25" << qint64(0) << "120.25|0"
                                << row.arg("充值", "20.25", "0", "120.25", "0");
        QTest::newRow("top-up of a count card") << count << true << "0.00|2" << Step::Credit << "20" << qint64(0) << ""
                                                << notStoredValue;
        QTest::newRow("top-up of 0") << sv << true << "100.00|0" << Step::Credit << "0" << qint64(0) << "" << notPositive;
        QTest::newRow("uses bought") << count << true << "0.00|2" << Step::AddUses << "0" << qint64(10) << "0.00|12"
                                     << row.arg("充次", "0.00", "10", "0.00", "12");
        QTest::newRow("uses onto a discount card") << discount << false << "0.00|0" << Step::AddUses << "0" << qint64(1) << ""
                                                   << notCount;
        QTest::newRow("spend") << sv << true << "100.00|0" << Step::Debit << "99.50" << qint64(0) << "0.50|0"
                               << row.arg("消费", "-99.50", "0", "0.50", "0");
        QTest::newRow("spend all") << sv << true << "100.00|0" << Step::Debit << "100" << qint64(0) << "0.00|0"
                                   << row.arg("消费", "-100.00", "0", "0.00", "0");
        // One cent past the limit: 100.01 against 100.00 is refused, while the row above may take
        // exactly 100.00 and leave 0.00.
        QTest::newRow("spend a cent too much") << sv << true << "100.00|0" << Step::Debit << "100.01" << qint64(0) << ""
                                               << notEnough;
        QTest::newRow("spend from a new card") << sv << false << "0.00|0" << Step::Debit << "0.01" << qint64(0) << "" << notEnough;
        // Subtracting -5 would raise the card from 100.00 to 105.00, so a negative debit must be
        // refused as well.
        QTest::newRow("spend negative") << sv << true << "100.00|0" << Step::Debit << "-5" << qint64(0) << "" << notPositive;
        QTest::newRow("close a stored-value card") << sv << true << "100.00|0" << Step::Close << "0" << qint64(0) << "0.00|0"
                                                   << row.arg("销卡", "-100.00", "0", "0.00", "0");
        QTest::newRow("close a count card") << count << true << "0.00|7" << Step::Close << "0" << qint64(0) << "0.00|0"
                                            << row.arg("销卡", "0.00", "-7", "0.00", "0");
        // Closing writes a row even when the card holds nothing, unlike an opening with nothing on
        // it.
        QTest::newRow("close a discount card") << discount << false << "0.00|0" << Step::Close << "0" << qint64(0) << "0.00|0"
                                               << row.arg("销卡", "0.00", "0", "0.00", "0");
        // An empty kind tells the test to create no card at all.
        QTest::newRow("no such card") << "" << false << "" << Step::Credit << "10" << qint64(0) << "" << noSuchCard;
    }
    void stepsChangeTheCardAndJournalIt()
    {
        QFETCH(QString, kind);
        QFETCH(bool, opened);
        QFETCH(QString, held);
        QFETCH(Step, step);
        QFETCH(QString, amount);
        QFETCH(qint64, uses);
        QFETCH(QString, after);
        QFETCH(QString, row);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (!kind.isEmpty()) {
            // Splits "100.00|0" at the bar into the value 100.00 and the count 0.
            const Money value = Money::parseOrZero(held.section(QLatin1Char('|'), 0, 0));
            const qint64 count = held.section(QLatin1Char('|'), 1).toLongLong();
            QVERIFY(fixtures::Members(f.t()).card(kCard, {.kind = kind, .balance = value, .uses = count}).ok());
        }
        const QStringList journalBefore = f.journal();
        // Checks the setup itself: a card that starts with something on it has exactly its opening
        // row, a new one has none.
        QCOMPARE(journalBefore.size(), opened ? 1 : 0);

        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        const Entry entry{kCard, QStringLiteral("26-12-20001"), {}, QStringLiteral("李四"), QStringLiteral("东城店")};
        const std::optional<Figures> figures = run(op, step, entry, Money::parseOrZero(amount), uses);
        if (after.isEmpty()) {
            QVERIFY(!figures);
            QVERIFY(op.failed());
            QCOMPARE(op.failureText(), row);
            // Without a card `held` is empty, so the reader's "no card" is expected instead.
            QCOMPARE(f.figures(), kind.isEmpty() ? QStringLiteral("no card") : held);
            QCOMPARE(f.journal(), journalBefore);
            return;
        }
        // The commit is tried only when the step returned figures, and it must come before the
        // reads below, which use another connection.
        QVERIFY2(figures && op.commit(), qPrintable(op.failureText()));
        QCOMPARE(figures->value.toPlain() + QLatin1Char('|') + QString::number(figures->uses), after);
        QCOMPARE(f.figures(), after);
        // Comparing the whole list proves that one row was added and that the earlier one was not
        // altered.
        QCOMPARE(f.journal(), journalBefore + QStringList{row});
        const auto violations = invariants::check(f.t());
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }

    // Nothing held, nothing journalled: a discount card's issue writes no row.
    void anEmptyOpeningWritesNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(fixtures::Members(f.t()).card(kCard, {.kind = QStringLiteral("折扣卡")}).ok());
        Operation op(f.t(), QStringLiteral("错误"), &f.reporter);
        // Armed with an empty argument, for the sake of the statement count read after the call.
        f.t().armFaults({});
        const auto figures = open(op, {kCard, {}, {}, {}, {}}, Money(), 0, kFailText);
        // Read before the commit, so the figure concerns open() alone: it must not even query the
        // card.
        QCOMPARE(f.t().countedStatements(), 0);
        f.t().disarmFaults();
        // Having nothing to write is still a success, so figures must come back and the operation
        // must commit.
        QVERIFY(figures && op.commit());
        QCOMPARE(f.journal(), QStringList{});
    }
};

QTEST_MAIN(CardJournalTest)
#include "tst_card_journal.moc"
