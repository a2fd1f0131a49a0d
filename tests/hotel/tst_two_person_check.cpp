/*
 * Runs check() and checkOnDuty() against operator accounts in a test database and compares the
 * outcome, the message and the two flags of the result. Each test builds its own Fixture, which
 * resets the globals and stores three accounts, then asks for the database and only then looks at
 * f.ok. The data tables carry typed text as an operator could enter it, while setDigest() writes
 * the stored side directly to get digests that no typed password would leave there.
 */
#include "hotel/two_person_check.h"
#include "hotel_builder.h"
#include "platform/globals.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The password confirmation of the shift windows: both stored rows read before either typed
// password is tested; trimmed, at least 4 GBK bytes, matching a digest that is not empty.
using namespace two_person_check;

namespace {

const QString kOnDuty = QStringLiteral("张三");
const QString kReceiver = QStringLiteral("王五");
const QString kLevel = QStringLiteral("收银员");
// Handed to check() by the caller and expected back word for word, but only with OtherRefused; the
// on-duty refusal has its own text.
const QString kReceiverRefused = QStringLiteral("接班操作员密码错误或密码位数小于4位，请重试或更改密码！");

struct Fixture {
    TestDatabase database;

    // Returns early with ok still false when there is no database, so a test must run
    // REQUIRE_DATABASE before QVERIFY(f.ok), or a missing database would read as a failed setup.
    Fixture()
    {
        resetGlobals();
        if (!database.isReady())
            return;
        // No account names a level, yet passedGivesTheRowsRead() expects kLevel on both rows read,
        // so level() has to stay in this chain.
        fixtures::Hotel h(database.sqlca());
        h.level(kLevel, {1})
            .account(kOnDuty, {.password = QStringLiteral("abcd")})
            .account(kReceiver, {.password = QStringLiteral("密码")})
            .account(QStringLiteral("赵三"), {.password = QStringLiteral("abc")});
        ok = h.ok();
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }
    // Stores the value as given, without hashing it. A QVariant rather than a QString lets a test
    // store null as well as empty text. The commit is reached only if the UPDATE succeeded.
    bool setDigest(const QString &name, const QVariant &digest)
    {
        return t().execute(QStringLiteral("UPDATE 操作员工表 SET 密码 = ? WHERE 姓名 = ?"), {digest, name}) && t().commit();
    }

    bool ok = false;
};

} // namespace

class TwoPersonCheckTest : public QObject {
    Q_OBJECT
private slots:
    void typedPasswords_data()
    {
        QTest::addColumn<QString>("onDuty");  // the operator on duty's name
        QTest::addColumn<QString>("onDutyTyped");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("otherTyped");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");

        const QString refused = kOnDutyRefused;
        QTest::newRow("both right") << kOnDuty << "abcd" << kReceiver << "密码" << int(Outcome::Passed) << "";
        QTest::newRow("blanks around are not part of it")
            << kOnDuty << "  abcd " << kReceiver << " 密码  " << int(Outcome::Passed) << "";
        // The roles are swapped here. 密码 is 2 characters but 4 bytes in GBK, so a minimum counted
        // in characters would refuse it.
        QTest::newRow("two Chinese characters are 4 bytes")
            << kReceiver << "密码" << kOnDuty << "abcd" << int(Outcome::Passed) << "";
        // abce is 4 bytes, so the length passes and the digest alone refuses it.
        QTest::newRow("on duty wrong") << kOnDuty << "abce" << kReceiver << "密码" << int(Outcome::OnDutyRefused)
                                       << refused;
        QTest::newRow("other wrong") << kOnDuty << "abcd" << kReceiver << "密" << int(Outcome::OtherRefused)
                                     << kReceiverRefused;
        // abc is this account's real password; its 3 bytes are the one reason for the refusal.
        QTest::newRow("3 bytes refused even when right")
            << QStringLiteral("赵三") << "abc" << kReceiver << "密码" << int(Outcome::OnDutyRefused) << refused;
        // Typed as 5 characters, " abc " is trimmed to 3 bytes before the length is tested;
        // counting first would let it through.
        QTest::newRow("3 bytes refused for the other too")
            << kOnDuty << "abcd" << QStringLiteral("赵三") << " abc " << int(Outcome::OtherRefused) << kReceiverRefused;
        QTest::newRow("nobody on duty") << "" << "abcd" << kReceiver << "密码" << int(Outcome::OnDutyUnreadable)
                                        << kOnDutyUnreadable;
        QTest::newRow("no such other") << kOnDuty << "abcd" << "钱六" << "密码" << int(Outcome::OtherUnreadable)
                                       << kOtherUnreadable;
        // Testing the on-duty password straight after its row was read would end in OnDutyRefused
        // here. Getting OtherUnreadable proves the order: both rows, then both passwords.
        QTest::newRow("both rows read first: no other beats a wrong on-duty password")
            << kOnDuty << "wrong" << "钱六" << "" << int(Outcome::OtherUnreadable) << kOtherUnreadable;
    }
    void typedPasswords()
    {
        QFETCH(QString, onDuty);
        QFETCH(QString, onDutyTyped);
        QFETCH(QString, other);
        QFETCH(QString, otherTyped);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok);

        // The first pair is the operator on duty and the second the other one; swapping them
        // changes which refusal comes back.
        const Result result = check(f.t(), {onDuty, onDutyTyped}, {other, otherTyped}, kReceiverRefused);
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(result.message, message);
        QCOMPARE(result.passed(), outcome == int(Outcome::Passed));
        // A wrong password leaves the action enabled for another try; only a row that could not be
        // read disables it.
        QCOMPARE(result.disablesAction(),
                 outcome == int(Outcome::OnDutyUnreadable) || outcome == int(Outcome::OtherUnreadable));
    }

    // Once passed, the rows read: the digests trimmed and the level (for the login switch).
    void passedGivesTheRowsRead()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok);
        const QString digest = f.database.scalar(QStringLiteral("SELECT 密码 FROM 操作员工表 WHERE 姓名 = ?"), {kReceiver}).toString();
        // Upper case with blanks around it: the check must still pass, so it ignores both the
        // blanks and the letter case of the stored digest.
        QVERIFY(f.setDigest(kReceiver, QStringLiteral("  ") + digest.toUpper() + QStringLiteral(" ")));

        const Result result = check(f.t(), {kOnDuty, QStringLiteral("abcd")}, {kReceiver, QStringLiteral("密码")},
                                    kReceiverRefused);
        QVERIFY(result.passed());
        // The digest comes back trimmed but in the case it was stored in, not folded to lower
        // case.
        QCOMPARE(result.other.digest, digest.toUpper());
        QCOMPARE(result.other.level, kLevel);
        QCOMPARE(result.onDuty.level, kLevel);
    }

    // An operator whose stored password is null or empty can be checked by nobody: no typed
    // text matches, not even an empty one.
    void anEmptyDigestMatchesNothing_data()
    {
        QTest::addColumn<QVariant>("digest");
        QTest::addColumn<QString>("typed");
        QTest::newRow("null, typed empty") << QVariant() << "";
        // abcd passes the length test, so this row and the next depend on the rule for empty
        // digests alone.
        QTest::newRow("null, typed 4 bytes") << QVariant() << "abcd";
        QTest::newRow("empty, typed 4 bytes") << QVariant(QStringLiteral("")) << "abcd";
        // Both sides are empty once trimmed, so a plain comparison would find them equal.
        QTest::newRow("blanks, typed 4 blanks") << QVariant(QStringLiteral("   ")) << "    ";
    }
    void anEmptyDigestMatchesNothing()
    {
        QFETCH(QVariant, digest);
        QFETCH(QString, typed);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok);
        QVERIFY(f.setDigest(kReceiver, digest));

        // The on-duty password is right, which leaves the receiver's digest as the cause of the
        // refusal. The same account then goes through the one-person form.
        const Result two = check(f.t(), {kOnDuty, QStringLiteral("abcd")}, {kReceiver, typed}, kReceiverRefused);
        QCOMPARE(int(two.outcome), int(Outcome::OtherRefused));
        const Result one = checkOnDuty(f.t(), {kReceiver, typed});
        QCOMPARE(int(one.outcome), int(Outcome::OnDutyRefused));
    }

    // The one-person form (the cash drop): the operator on duty alone, with the window's text.
    void onePersonForm()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok);
        const QString own = QStringLiteral("投款口令错误");
        QVERIFY(checkOnDuty(f.t(), {kOnDuty, QStringLiteral(" abcd ")}, own).passed());
        const Result wrong = checkOnDuty(f.t(), {kOnDuty, QStringLiteral("abc")}, own);
        QCOMPARE(int(wrong.outcome), int(Outcome::OnDutyRefused));
        QCOMPARE(wrong.message, own);
        // The caller's text replaces the refusal message only; a row that cannot be read keeps
        // kOnDutyUnreadable.
        const Result none = checkOnDuty(f.t(), {QString(), QStringLiteral("abcd")}, own);
        QCOMPARE(int(none.outcome), int(Outcome::OnDutyUnreadable));
        QCOMPARE(none.message, kOnDutyUnreadable);
        QVERIFY(none.disablesAction());
    }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included after the class
// for the program to link.
QTEST_MAIN(TwoPersonCheckTest)
#include "tst_two_person_check.moc"
