/*
 * Saves a card with its bill through MemberSave and makes chosen statements or commits fail on the
 * way. The helper issue plays the caller: it writes both halves, then commits with an undo for the
 * bill and a question whether the card is there. Afterwards the tests count the rows on both
 * sides, read the reported message and run the invariants over the books. The same helper serves
 * both layouts, with two transactions or with one passed twice.
 */
#include "hotel/card_bills.h"
#include "hotel/card_journal.h"
#include "hotel/member_save.h"
#include "invariants.h"
#include "member_fixture.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// A save over the store's database (the bill) and the member database (account and journal):
// one commit on one connection; on two, the store's first, and a member commit that fails asks
// whether the card stands saved all the same: found, the save stands; else the bill is taken
// back in an operation of its own.
namespace {

// The bill number in the texts below, K261220000001, contains this day and the first running
// number, so clock and texts belong together.
const QDateTime kNow = at(QStringLiteral("2026-12-20 09:00:00"));
const QString kCard = QStringLiteral("C001");
const QString kFailText = QStringLiteral("发卡出错");
const QString kUndone = QStringLiteral("会员卡 C001 未能保存, 充值 99.50 的单据 K261220000001 已撤销.");
const QString kNotUndone = QStringLiteral("会员卡 C001 未能保存, 充值 99.50 的单据 K261220000001 未能撤销!");
const QString kUndecided = QStringLiteral("会员卡 C001 是否已保存尚不能确定.");

// Issues a stored-value card of 99.50 with its bill, as the card issue does.
bool issue(Transaction &store, Transaction &members, FailureReporter &reporter)
{
    // When store and members are the same Transaction, both halves end up in one operation;
    // otherwise each has its own.
    MemberSave save(store, members, QStringLiteral("错误"), &reporter);
    // The result is not looked at here. A failed statement is remembered by the save, which then
    // returns false from commit with this failure text.
    save.members().execute(QStringLiteral("INSERT INTO xy_hygl (hybh, hyklx, czje, cs) VALUES (?, '储值卡', 0, 0)"), {kCard},
                           kFailText);
    // Returns the new bill's number, or nothing when the bill could not be written. 9950 cents are
    // the 99.50 named in the expected messages.
    const auto number = card_bills::write(save.store(), {kCard, card_bills::Item::StoredValue, Money::fromCents(9950), {},
                                                          QStringLiteral("李四"), QStringLiteral("李四")},
                                          kFailText);
    // The journal row refers to the bill by its number, so it can be written only once the bill
    // has one.
    if (number)
        card_journal::open(save.members(), {kCard, *number, {}, QStringLiteral("李四"), QStringLiteral("东城店")},
                           Money::fromCents(9950), 0, kFailText);
    // The card's half stands saved when the card is at the head office.
    const auto cardSaved = [&members](QString *why) -> std::optional<bool> {
        const auto card = members.selectOne(QStringLiteral("SELECT hybh FROM xy_hygl WHERE hybh = ?"), {kCard});
        // A failed query says nothing about the card and must not be taken for "not there", which
        // would take the bill back although the card may be saved. Hence three answers: found, not
        // found, or unknown with the database's text as the reason.
        if (members.sqlcode == -1) {
            *why = members.sqlerrtext;
            return std::nullopt;
        }
        return card.has_value();
    };
    // The undo gets an Operation of its own, because the store's commit is already through when it
    // is needed. The lambdas capture locals by reference, which holds because commit calls them
    // before this function returns.
    return save.commit(
        kFailText, [&](Operation &op) { return number && card_bills::remove(op, {*number}, kFailText); }, kUndone, kNotUndone,
        cardSaved, kUndecided);
}

// Names the place where the save is made to fail. MemberCommitLost differs from MemberCommit in
// that the card really is saved and just the answer is a failure.
enum class Fault { None, MemberCommit, MemberCommitLost, MemberCommitUndoRefused, StoreCommit, MemberStatement, StoreStatement };

} // namespace

Q_DECLARE_METATYPE(Fault)

class MemberSaveTest : public QObject {
    Q_OBJECT
private slots:
    void twoDatabases_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("billStays");
        QTest::addColumn<bool>("cardSaved");
        QTest::addColumn<QString>("message");  // its start; the database's text follows
        QTest::newRow("both commit") << Fault::None << true << true << "";
        QTest::newRow("member commit fails: bill taken back")
            << Fault::MemberCommit << false << false << kUndone + QLatin1Char('\n') + kFailText + QLatin1Char('\n');
        QTest::newRow("member commit lost after saving: the card found, the save stands")
            << Fault::MemberCommitLost << true << true << "";
        // The single case where the halves part: the bill remains and the card does not, and the
        // message says that the bill could not be taken back.
        QTest::newRow("member commit fails, bill cannot be taken back")
            << Fault::MemberCommitUndoRefused << true << false << kNotUndone + QLatin1Char('\n') + kFailText + QLatin1Char('\n');
        // The store commits first, so when that fails nothing stands on either side, and the plain
        // failure text is enough.
        QTest::newRow("store commit fails") << Fault::StoreCommit << false << false << kFailText + QLatin1Char('\n');
        QTest::newRow("member statement fails") << Fault::MemberStatement << false << false << kFailText + QLatin1Char('\n');
        QTest::newRow("store statement fails") << Fault::StoreStatement << false << false << kFailText + QLatin1Char('\n');
    }
    void twoDatabases()
    {
        QFETCH(Fault, fault);
        QFETCH(bool, billStays);
        QFETCH(bool, cardSaved);
        QFETCH(QString, message);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        HeadOfficeDatabase office;
        REQUIRE_HEAD_OFFICE(office);
        FakeServerClock clock(kNow);
        Transaction &store = database.sqlca();
        Transaction &members = office.sqlhy();
        // Refuses deletes alone, so the bill can still be written and committed; what fails is its
        // later removal.
        if (fault == Fault::MemberCommitUndoRefused)
            QVERIFY(fixtures::refuseStatements(store, QStringLiteral("xy_jz"), QStringLiteral("DELETE")));
        switch (fault) {
        case Fault::None: break;
        case Fault::MemberCommit:
        // A failStatement of 0 lets every statement pass, so the commit is the first thing to
        // fail.
        case Fault::MemberCommitUndoRefused: members.armFaults({.failStatement = 0, .failCommit = true, .atStatement = {}}); break;
        case Fault::MemberCommitLost:
            // With committedFirst the commit takes effect before it is reported as failed, so the
            // question put afterwards finds the card.
            members.armFaults({.failStatement = 0, .failCommit = true, .atStatement = {}, .committedFirst = true});
            break;
        case Fault::StoreCommit: store.armFaults({.failStatement = 0, .failCommit = true, .atStatement = {}}); break;
        case Fault::MemberStatement: members.armFaults({.failStatement = 4, .failCommit = false, .atStatement = {}}); break;  // the journal row
        case Fault::StoreStatement: store.armFaults({.failStatement = 2, .failCommit = false, .atStatement = {}}); break;     // the bill's header
        }
        CollectingReporter reporter;
        const bool saved = issue(store, members, reporter);
        // The checks below use the same connections and must not run into a fault that is still
        // armed.
        store.disarmFaults();
        members.disarmFaults();

        QCOMPARE(saved, fault == Fault::None || fault == Fault::MemberCommitLost);
        // Whatever failed, neither connection may be left inside a transaction.
        QVERIFY(!store.inTransaction());
        QVERIFY(!members.inTransaction());
        if (message.isEmpty()) {
            QVERIFY2(reporter.isEmpty(), qPrintable(reporter.texts().join('\n')));
        } else {
            // One failure gives one message, even when the undo fails as well. It has to be longer
            // than the expected start, which shows that the database's text follows.
            QCOMPARE(reporter.texts().size(), 1);
            QVERIFY2(reporter.texts().first().startsWith(message) && reporter.texts().first().size() > message.size(),
                     qPrintable(reporter.texts().first()));
        }
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jz")).toInt(), billStays ? 1 : 0);
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jzzd")).toInt(), billStays ? 1 : 0);
        QCOMPARE(office.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl")).toInt(), cardSaved ? 1 : 0);
        QCOMPARE(office.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl_mx")).toInt(), cardSaved ? 1 : 0);
        if (cardSaved)
            QCOMPARE(office.scalar(QStringLiteral("SELECT dh FROM xy_hygl_mx")).toString(), QStringLiteral("K261220000001"));
        // A bill that could not be taken back is left without its card: the books say so.
        const auto violations = invariants::check(store, members);
        // The books must show exactly this one gap, with the number of the bill left behind; in
        // all other cases they have to balance.
        if (billStays && !cardSaved) {
            QCOMPARE(violations.size(), 1);
            QVERIFY2(violations.first().rule.contains(QStringLiteral("has its card's journal row")), qPrintable(invariants::describe(violations)));
            QCOMPARE(violations.first().rows.size(), 1);
            QCOMPARE(violations.first().rows.first().text(QStringLiteral("dh")), QStringLiteral("K261220000001"));
        } else {
            QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
        }
    }

    // On one connection the bill and the card are one operation: a failed commit leaves neither.
    void oneDatabase_data()
    {
        QTest::addColumn<bool>("commitFails");
        QTest::newRow("commits") << false;
        QTest::newRow("commit fails") << true;
    }
    void oneDatabase()
    {
        QFETCH(bool, commitFails);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        FakeServerClock clock(kNow);
        Transaction &t = database.sqlca();
        // The designated fields leave statements alone and let just the commit fail, depending on
        // the row.
        t.armFaults({.failStatement = 0, .failCommit = commitFails, .atStatement = {}});
        CollectingReporter reporter;
        const bool saved = issue(t, t, reporter);
        // One commit for both halves is what makes them stand or fall together; a second one would
        // allow a bill without its card.
        QCOMPARE(t.countedCommits(), 1);
        t.disarmFaults();
        QCOMPARE(saved, !commitFails);
        QCOMPARE(reporter.texts().size(), commitFails ? 1 : 0);
        const int rows = commitFails ? 0 : 1;
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jz")).toInt(), rows);
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl")).toInt(), rows);
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl_mx")).toInt(), rows);
    }
};

QTEST_MAIN(MemberSaveTest)
#include "tst_member_save.moc"
