/*
 * Exercises card_issue::check on plain facts and card_issue::issue against a member desk. The
 * slots that write to a database build their own Issuing, require the desk to be ready, fill a
 * CardFacts, issue it and read the rows back as text joined by "|". Comparing whole rows means
 * that a field written by mistake fails a test as surely as a missing one. Failures are provoked
 * by an existing card number or by faults armed on a connection, and then both databases are
 * examined.
 */
#include "member_desk.h"

#include "issued_cards.h"
#include "invariants.h"
#include "hotel/stored_value.h"
#include "members/onecard/card_issue_data.h"
#include "platform/text.h"

#include <QTest>

// Issuing one card: the checks in their order; the account, and for a stored-value or count
// card its bill on the store's database and its opening journal row, in one save that commits
// the store first and the member database second; a failure anywhere leaves nothing on either.
using namespace card_issue;

// QTest needs Check as a metatype for addColumn and QFETCH. The macro has to stand at global
// scope, so it comes before the unnamed namespace and spells the type in full.
Q_DECLARE_METATYPE(card_issue::Check)

namespace {

const QString kNow = QStringLiteral("2026-12-20 09:00:00");
// The birth stored when CardFacts.birth is left unset, as facts() leaves it.
const QString kNoBirth = QStringLiteral("1900-01-01 00:00:00");
// The digits 261220 are the date of kNow, so the two constants change together.
const QString kBill = QStringLiteral("K261220000001");

// Holds only what the tests have in common. Fields left out here, such as name, sex, birth and
// goods, show up in the rows as their defaults.
CardFacts facts(const QString &kind)
{
    CardFacts f;
    f.number = QStringLiteral("A001");
    f.kind = kind;
    f.level = QStringLiteral("金卡");
    f.state = QStringLiteral("可供");
    // The blanks at both ends are deliberate: issuesByType proves with them that the password is
    // neither trimmed before it is digested nor when it is matched.
    f.password = QStringLiteral(" 12ab ");
    return f;
}

// One desk with its two connections. In chain mode the store and the members are separate
// databases, so bills must be read through store() and accounts and journal through members();
// reading them this way works in both modes.
struct Issuing {
    member_desk::Desk desk;

    explicit Issuing(bool chain) : desk({.chain = chain}) {}

    Transaction &store() { return desk.database.sqlca(); }
    Transaction &members() { return desk.sqlhy(); }
    // The last box: title and text.
    QString told() const
    {
        const msg::Box box = desk.messages.last();
        return box.title + QStringLiteral(": ") + box.text;
    }
};

} // namespace

class CardIssueDataTest : public QObject {
    Q_OBJECT
private slots:
    // The early rows are wrong in several fields at once, and each next row puts one of them
    // right, so they pin the order and not just the messages. The first row lacks number, type and
    // level and has "1" against "2", yet only Number may be reported.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<Check>("failed");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing typed: the number first") << "" << "" << "" << "1" << "2" << Check::Number
                                                         << "请输入会员编号.";
        QTest::newRow("no type") << "A001" << "" << "" << "1" << "2" << Check::Kind << "请选择会员卡类型.";
        QTest::newRow("no level") << "A001" << "储值卡" << "" << "1" << "2" << Check::Level << "请选择会员卡等级.";
        QTest::newRow("stored value, confirmation differs")
            << "A001" << "储值卡" << "金卡" << "1" << "2" << Check::Password << "输入确认密码与会员密码输入不一致,请重新输入.";
        // "12" against "12 " must fail, so the comparison may not trim either side.
        QTest::newRow("stored value, a blank more is another text")
            << "A001" << "储值卡" << "金卡" << "12" << "12 " << Check::Password << "输入确认密码与会员密码输入不一致,请重新输入.";
        QTest::newRow("stored value, equal") << "A001" << "储值卡" << "金卡" << "12" << "12" << Check::None << "";
        QTest::newRow("count card: passwords not compared") << "A001" << "计次卡" << "金卡" << "1" << "2" << Check::None << "";
        // The number here is a single blank and still passes: only an empty number counts as
        // missing.
        QTest::newRow("discount card: passwords not compared") << " " << "折扣卡" << "金卡" << "1" << "" << Check::None << "";
    }
    void checksInOrder()
    {
        QFETCH(QString, number);
        QFETCH(QString, kind);
        QFETCH(QString, level);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(Check, failed);
        QFETCH(QString, message);
        CardFacts f;
        f.number = number;
        f.kind = kind;
        f.level = level;
        f.password = password;
        QCOMPARE(check(f, confirmation), failed);
        QCOMPARE(checkText(failed), message);
    }

    // What each card type writes; amounts to the cent, points and uses only where the type
    // takes them, whatever else the form held.
    void issuesByType_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("account");   // the fields after hyklx, as issued.accounts() shows them
        QTest::addColumn<QStringList>("bills");
        QTest::addColumn<QStringList>("journal");
        // The end of an account row, from the level on. Only the uses vary, through %1: the count
        // card puts 12 there, the others 0.
        const QString tail = QStringLiteral("|金卡|常客|0.00|%1|G01|0");
        // The five-argument arg() fills all places in one pass. "%4A001" is the note run together
        // with the card number, giving 客房充值A001. The amount stands in five places, so a bill whose
        // figures disagree among themselves fails.
        const auto bill = [](const QString &amount, const QString &note, const QString &item) {
            return QStringLiteral("%1|%2|10|%2|%2|系统管理员|%3|%4A001|现金结帐|%3|0|A001|%5|%2|1|%2|%3|系统管理员|%3|系统管理员|现金结帐|0")
                .arg(kBill, amount, kNow, note, item);
        };
        // An amount of 99.50 is passed in and must vanish: the account shows 0.00 and no bill is
        // made.
        QTest::newRow("discount: the level's points, no bill, no journal")
            << false << "折扣卡" << "99.50" << QStringLiteral("300|13800|0.00") + tail.arg(0) << QStringList()
            << QStringList();
        // The last journal field names the branch in chain mode and is empty with one database.
        QTest::newRow("stored value 99.50, chain")
            << true << "储值卡" << "99.50" << QStringLiteral("0|13800|99.50") + tail.arg(0)
            << QStringList{bill("99.50", "客房充值", "会员充值")}
            << QStringList{QStringLiteral("A001|发卡|99.50|0|99.50|0|%1|%2|系统管理员|东城店").arg(kBill, kNow)};
        // The card still carries 12 uses from the test body. They must not count for this type, or
        // the account would show them and a journal row would appear.
        QTest::newRow("stored value with nothing typed: a bill of 0, no journal")
            << false << "储值卡" << "0" << QStringLiteral("0|13800|0.00") + tail.arg(0)
            << QStringList{bill("0.00", "客房充值", "会员充值")} << QStringList();
        // The 120.00 paid appears on the bill alone; account and journal keep 0.00 in money and
        // take 12 uses.
        QTest::newRow("count card: the bill takes the amount, the card its uses")
            << false << "计次卡" << "120.00" << QStringLiteral("0|13800|0.00") + tail.arg(12)
            << QStringList{bill("120.00", "客房充次", "会员充次")}
            << QStringList{QStringLiteral("A001|发卡|0.00|12|0.00|12|%1|%2|系统管理员|").arg(kBill, kNow)};
        QTest::newRow("count card, chain") << true << "计次卡" << "120.00" << QStringLiteral("0|13800|0.00") + tail.arg(12)
                                           << QStringList{bill("120.00", "客房充次", "会员充次")}
                                           << QStringList{QStringLiteral("A001|发卡|0.00|12|0.00|12|%1|%2|系统管理员|东城店")
                                                              .arg(kBill, kNow)};
    }
    void issuesByType()
    {
        QFETCH(bool, chain);
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        QFETCH(QString, account);
        QFETCH(QStringList, bills);
        QFETCH(QStringList, journal);
        Issuing f(chain);
        REQUIRE_MEMBER_DESK(f.desk);
        // Points, amount and uses are all set whatever the type, so that issue() itself has to
        // drop those the type doesn't take.
        CardFacts card = facts(kind);
        card.points = 300;
        // The amount in each data row must be text Money::parse accepts, as its result is
        // dereferenced at once.
        card.amount = *Money::parse(amount);
        card.uses = 12;
        card.goods = QStringLiteral("G01");
        card.phone = QStringLiteral("13800");
        card.remark = QStringLiteral("常客");
        issued::tickServerClock(f.desk);
        const Outcome outcome = issue(card);
        QVERIFY2(outcome.saved, qPrintable(f.told()));
        QCOMPARE(outcome.bills, bills.isEmpty() ? QStringList() : QStringList{kBill});
        QCOMPARE(f.desk.messages.count(), 0);

        QCOMPARE(issued::accounts(f.members()),
                 QStringList{QStringLiteral("A001||%1||可供|%2|").arg(kind, kNoBirth) + account});
        QCOMPARE(issued::password(f.members(), card.number), text::passwordDigest(QStringLiteral(" 12ab ")));
        // Asks the stored-value code as well as comparing the digest, so that issuing a card and
        // later checking its password agree on the same untrimmed text.
        QVERIFY(stored_value::passwordMatches(f.members(), card.number, QStringLiteral(" 12ab ")));
        QVERIFY(!stored_value::passwordMatches(f.members(), card.number, QStringLiteral("12ab")));
        QCOMPARE(issued::bills(f.store()), bills);
        QCOMPARE(issued::journal(f.members()), journal);
        // Only with two databases can a table be filled on the wrong side; with one, both counts
        // would find the rows just written.
        if (chain) {
            QCOMPARE(issued::count(f.store(), QStringLiteral("xy_hygl")), 0);
            QCOMPARE(issued::count(f.members(), QStringLiteral("xy_jz")), 0);
        }
    }

    // Name, sex and birth as typed; an empty password is stored empty.
    void keepsTheHolder()
    {
        Issuing f(false);
        REQUIRE_MEMBER_DESK(f.desk);
        CardFacts card = facts(kDiscountCard);
        // The leading blank must survive into the account, and the leap day below must come back
        // as the same date.
        card.name = QStringLiteral(" 张三");
        card.sex = QStringLiteral("女");
        card.birth = QDate(1980, 2, 29);
        card.password.clear();
        QVERIFY(issue(card).saved);
        QCOMPARE(issued::accounts(f.members()),
                 QStringList{QStringLiteral("A001| 张三|折扣卡|女|可供|1980-02-29 00:00:00|0||0.00|金卡||0.00|0||0")});
        // An empty password is not digested: the column stays empty, and an empty entry matches
        // it.
        QCOMPARE(issued::password(f.members(), card.number), QString());
        QVERIFY(stored_value::passwordMatches(f.members(), card.number, QString()));
    }

    void duplicateCardLeavesNothing_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::newRow("one database") << false;
        QTest::newRow("chain") << true;
    }
    void duplicateCardLeavesNothing()
    {
        QFETCH(bool, chain);
        Issuing f(chain);
        REQUIRE_MEMBER_DESK(f.desk);
        // The existing card has another holder and 7 points, so an overwrite would show against
        // the rows taken before the attempt.
        f.desk.members().card(QStringLiteral("A001"), {.points = 7, .holder = QStringLiteral("李四")});
        const QStringList before = issued::accounts(f.members());
        CardFacts card = facts(kStoredValueCard);
        card.amount = Money::fromYuan(500);
        QVERIFY(!issue(card).saved);
        QCOMPARE(f.desk.messages.count(), 1);
        QCOMPARE(f.desk.messages.last().title, QStringLiteral("错误"));
        // Only the beginning is fixed; the reason after the line break is the database's own
        // wording.
        QVERIFY2(f.desk.messages.last().text.startsWith(kSaveFailed + QLatin1Char('\n')), qPrintable(f.told()));
        QCOMPARE(issued::accounts(f.members()), before);
        // The 500 yuan would have needed a bill and a journal row, so finding none shows that they
        // went with the refused account.
        QCOMPARE(issued::moneyRows(f.desk), issued::kNoMoneyRows);
    }

    // A fault at each statement and at each commit, on either connection, leaves both as they
    // were and says so; without one the card is issued by one commit on each.
    void faultLeavesNothing_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QString>("kind");
        QTest::newRow("stored value") << false << "储值卡";
        QTest::newRow("count card") << false << "计次卡";
        QTest::newRow("discount") << false << "折扣卡";
        QTest::newRow("stored value, chain") << true << "储值卡";
        QTest::newRow("count card, chain") << true << "计次卡";
        QTest::newRow("discount, chain") << true << "折扣卡";
    }
    void faultLeavesNothing()
    {
        QFETCH(bool, chain);
        QFETCH(QString, kind);
        Issuing f(chain);
        REQUIRE_MEMBER_DESK(f.desk);
        CardFacts card = facts(kind);
        card.amount = *Money::parse(QStringLiteral("99.50"));
        card.uses = 3;
        card.points = 20;
        // Each run uses its own number, such as B3, since a card issued in one run would make the
        // next fail as a duplicate instead of by the armed fault.
        const QString problem = issued::sweepBoth(f.desk, kind != kDiscountCard, [&](int run) {
            card.number = QStringLiteral("B%1").arg(run);
            return issue(card).saved;
        });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Two cards remain where the save writes to two databases, otherwise one: a stored-value
        // card gives 2 in chain mode and 1 with one database, a discount card 1 in both.
        QCOMPARE(issued::count(f.members(), QStringLiteral("xy_hygl")), chain && kind != kDiscountCard ? 2 : 1);
    }

    // Two databases: the store's bill commits first; when the head office then refuses its
    // commit, the bill is removed again and the message names the card, the amount and the bill.
    void failingMemberCommitRemovesTheBill()
    {
        Issuing f(true);
        REQUIRE_MEMBER_DESK(f.desk);
        CardFacts card = facts(kStoredValueCard);
        card.amount = *Money::parse(QStringLiteral("99.50"));
        // Armed only after the desk is ready and disarmed right after issue(), so that neither the
        // set-up nor the reads below meet the fault.
        f.members().armFaults({0, true, {}});
        const Outcome outcome = issue(card);
        f.members().disarmFaults();
        QVERIFY(!outcome.saved);
        QCOMPARE(f.desk.messages.count(), 1);
        const QString text = f.desk.messages.last().text;
        // The injected reason is looked for too, so the message must pass on why the commit failed
        // along with what was taken back.
        for (const QString &named : {card.number, QStringLiteral("99.50"), kBill, Transaction::kInjectedFault})
            QVERIFY2(text.contains(named), qPrintable(text));
        // The store has already committed by then, so a rollback can't achieve this; the bill has
        // to be removed by a further write.
        QCOMPARE(issued::moneyRows(f.desk), issued::kNoMoneyRows);
        QCOMPARE(issued::count(f.members(), QStringLiteral("xy_hygl")), 0);
        const auto violations = invariants::check(f.store(), f.members());
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a source file
// needs it there.
QTEST_MAIN(CardIssueDataTest)
#include "tst_card_issue_data.moc"
