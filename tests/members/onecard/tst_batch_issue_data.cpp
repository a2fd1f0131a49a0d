/*
 * Runs ranges of card numbers through check, cardCount, following and issue, and compares what
 * they return and what issue leaves in the databases. batch() supplies a range that lacks nothing,
 * and a test then changes the fields it is about. Tests that issue cards build their own desk in
 * the test function, so no data row sees the cards of another. The issued:: readers turn accounts,
 * bills and journal into lines of text, which are compared with lines built from the same card
 * numbers. The "chain" column repeats a case with the member tables on a connection of their own.
 */
#include "issued_cards.h"

#include "invariants.h"

#include "members/onecard/batch_issue_data.h"
#include "platform/text.h"

#include <QTest>

#include <limits>

// Issuing a range of cards: the checks, the numbering (the first number as typed, the others
// padded to the end's length), one account and for stored-value and count cards one bill and
// journal row per card, all in one save: a refused card leaves nothing of the range.
using namespace batch_issue;

// Makes the enum usable as a data column of checksInOrder. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(batch_issue::Check)

namespace {

// The desk's time as the bills and journal rows are expected to show it. The date is also part of
// the expected bill numbers, which begin K261220, so the two have to change together.
const QString kNow = QStringLiteral("2026-12-20 09:00:00");

// The level, state and default type are filled in, so a test that passes a usable range gets past
// check(). The default is the discount card, which is issued without a bill.
Batch batch(const QString &start, const QString &end, const QString &kind = card_issue::kDiscountCard)
{
    Batch b;
    b.start = start;
    b.end = end;
    b.shared.kind = kind;
    b.shared.level = QStringLiteral("银卡");
    b.shared.state = QStringLiteral("可供");
    // What the hidden holder fields may still hold never reaches a card.
    b.shared.number = QStringLiteral("X");
    // issuesEveryCardOfTheRange expects an empty name, sex and phone and the birth date 1900-01-01
    // on its accounts in spite of these values.
    b.shared.name = QStringLiteral("张三");
    b.shared.sex = QStringLiteral("男");
    b.shared.phone = QStringLiteral("13800");
    b.shared.birth = QDate(1980, 1, 1);
    return b;
}

// The numbers come back in text order, not by value, so expected lists have to be in that order
// too. A read without a result gives an empty list, which no data row expects.
QStringList cardNumbers(Transaction &members)
{
    return members.selectTexts(QStringLiteral("SELECT hybh FROM xy_hygl ORDER BY hybh")).value_or(QStringList());
}

// first, then the numbers from..to padded to `width`.
QStringList numbered(const QString &first, int from, int to, int width)
{
    QStringList out{first};
    for (int n = from; n <= to; ++n)
        out.append(QString::number(n).rightJustified(width, QLatin1Char('0')));
    // Matches the text order of cardNumbers(). For 1..100 the unpadded "1" does not stay first: it
    // lands after "099" and before "100".
    out.sort();
    return out;
}

} // namespace

class BatchIssueDataTest : public QObject {
    Q_OBJECT
private slots:
    // check() returns a single failure, so rows with several empty fields pin the order. With
    // nothing typed it is the start, with the start alone the end, and with a range but neither
    // type nor level the type.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("level");
        QTest::addColumn<Check>("failed");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing typed: the start first") << "" << "" << "" << "" << Check::Start << "请输入会员起始卡号.";
        QTest::newRow("a start of blanks is none") << "  " << "10" << "折扣卡" << "银卡" << Check::Start << "请输入会员起始卡号.";
        QTest::newRow("no end") << "1" << "" << "" << "" << Check::End << "请输入会员结束卡号.";
        QTest::newRow("no type") << "1" << "10" << "" << "" << Check::Kind << "请选择会员卡类型.";
        QTest::newRow("no level") << "1" << "10" << "储值卡" << "" << Check::Level << "请选择会员卡等级.";
        QTest::newRow("20..10") << "20" << "10" << "储值卡" << "银卡" << Check::Order << "起始卡号不能大于结束卡号.";
        // Compared as text, "9" would come after "10" and the range would be refused.
        QTest::newRow("by value, not text: 9..10") << "9" << "10" << "储值卡" << "银卡" << Check::None << "";
        // Both ends have the value 0, so the start is not greater than the end and the range
        // passes, although 05 is typed before 01.
        QTest::newRow("letters count as 0") << "A05" << "A01" << "储值卡" << "银卡" << Check::None << "";
    }
    void checksInOrder()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, kind);
        QFETCH(QString, level);
        QFETCH(Check, failed);
        QFETCH(QString, message);
        // An empty type has to go in as the argument, where it replaces the default. The level is
        // set afterwards because batch() fills in its own.
        Batch b = batch(start, end, kind);
        b.shared.level = level;
        QCOMPARE(check(b), failed);
        QCOMPARE(checkText(failed), message);
    }

    void numbersTheRange_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("5..5") << "5" << "5" << QStringList{"5"};
        QTest::newRow("001..010") << "001" << "010" << numbered("001", 2, 10, 3);
        // The end has three digits, so the cards are 1, 002, 003 and so on up to 100.
        QTest::newRow("1..100: only the first as typed") << "1" << "100" << numbered("1", 2, 100, 3);
        // The width comes from the end, here two digits. The longer start keeps its zeros as the
        // first card, and 9 becomes 09.
        QTest::newRow("0008..11") << "0008" << "11" << QStringList{"0008", "09", "10", "11"};
        QTest::newRow("blanks around dropped") << " 7 " << " 9" << QStringList{"7", "8", "9"};
        // Both ends count as 0, which makes a range of one number, and that card carries the start
        // as typed.
        QTest::newRow("A01..A03: one card") << "A01" << "A03" << QStringList{"A01"};
        QTest::newRow("16 digits") << "6222020000000009" << "6222020000000011"
                                   << QStringList{"6222020000000009", "6222020000000010", "6222020000000011"};
        // The end is the largest qint64, so there is no next value to step to after the last card.
        // Exactly two cards are expected.
        QTest::newRow("up to the largest 64-bit value") << "9223372036854775806" << "9223372036854775807"
                                                        << QStringList{"9223372036854775806", "9223372036854775807"};
    }
    void numbersTheRange()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, cards);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        const Batch b = batch(start, end);
        QCOMPARE(check(b), Check::None);
        QCOMPARE(cardCount(b), cards.size());
        const Outcome outcome = issue(b);
        QVERIFY2(outcome.saved, qPrintable(desk.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(outcome.cards, cards.size());
        // The first number is reported without its surrounding blanks: " 7 " gives "7", the number
        // the card is stored under.
        QCOMPARE(outcome.first, text::trimSpaces(start));
        QCOMPARE(cardNumbers(desk.sqlhy()), cards);
    }

    // The counts the question names, at the edges of the value range.
    void countsTheRange_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<qint64>("cards");
        QTest::addColumn<QString>("second");  // the number after the start
        // following() pads to the four digits of the end, so 2 becomes 0002.
        QTest::newRow("1..1001") << "1" << "1001" << qint64(1001) << "0002";
        QTest::newRow("negative numbers keep their sign first") << "-3" << "-1" << qint64(3) << "-2";
        // The true count, 2 to the power of 64, does not fit a qint64, so the largest qint64 is
        // expected in its place.
        QTest::newRow("the whole 64-bit range") << "-9223372036854775808" << "9223372036854775807"
                                                << std::numeric_limits<qint64>::max() << "-9223372036854775807";
    }
    void countsTheRange()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(qint64, cards);
        QFETCH(QString, second);
        QCOMPARE(cardCount(batch(start, end)), cards);
        QCOMPARE(following(start, end), second);
    }

    // Anonymous cards of one kind: a bill and a journal row per stored-value or count card, all
    // of the run at one time; a discount card takes the points given and no bill.
    void issuesEveryCardOfTheRange_data()
    {
        // The batch carries points, an amount and uses whatever the type, and the columns show
        // which of them a type keeps: the stored-value card its 500.00, the count card its 8 uses,
        // the discount card its 150 points.
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("figures");  // dqjf|lxdh|czje of each card
        QTest::addColumn<QString>("uses");     // cs of each card
        QTest::addColumn<QString>("item");     // of the bills; empty: none
        QTest::addColumn<QString>("change");   // je|cs|ye|sycs of each journal row; empty: none
        QTest::newRow("stored value 500.00") << false << "储值卡" << "0||500.00" << "0" << "会员充值|客房充值"
                                             << "500.00|0|500.00|0";
        QTest::newRow("stored value 500.00, chain") << true << "储值卡" << "0||500.00" << "0" << "会员充值|客房充值"
                                                    << "500.00|0|500.00|0";
        QTest::newRow("count card") << false << "计次卡" << "0||0.00" << "8" << "会员充次|客房充次" << "0.00|8|0.00|8";
        QTest::newRow("discount, chain") << true << "折扣卡" << "150||0.00" << "0" << "" << "";
    }
    void issuesEveryCardOfTheRange()
    {
        QFETCH(bool, chain);
        QFETCH(QString, kind);
        QFETCH(QString, figures);
        QFETCH(QString, uses);
        QFETCH(QString, item);
        QFETCH(QString, change);
        member_desk::Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        Batch b = batch(QStringLiteral("08"), QStringLiteral("10"), kind);
        b.shared.points = 150;
        b.shared.amount = Money::fromYuan(500);
        b.shared.uses = 8;
        b.shared.goods = QStringLiteral("G7");
        b.shared.remark = QStringLiteral("团购");
        b.shared.password = QStringLiteral("888");
        // All three cards are expected at 09:00:00. A second reading of the clock during the save
        // would stamp some row 09:00:01 and fail the comparison.
        issued::tickServerClock(desk);
        const Outcome outcome = issue(b);
        QVERIFY2(outcome.saved, qPrintable(desk.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(desk.messages.count(), 0);
        const QStringList cards{"08", "09", "10"};
        QStringList accounts;
        QStringList bills;
        QStringList journal;
        for (int i = 0; i < cards.size(); ++i) {
            const QString &card = cards[i];
            // The third placeholder covers three columns, points, phone and stored amount, because
            // "figures" already holds its own separators.
            accounts.append(QStringLiteral("%1||%2||可供|1900-01-01 00:00:00|%3|银卡|团购|0.00|%4|G7|0")
                                .arg(card, kind, figures, uses));
            QCOMPARE(issued::password(desk.sqlhy(), card), text::passwordDigest(QStringLiteral("888")));
            // A discount card adds no expected bill or journal row, so the comparisons after the
            // loop require both tables to be empty.
            if (item.isEmpty())
                continue;
            // Bills are numbered in the order of the cards: 08 gets K261220000001 and 10 gets
            // K261220000003.
            const QString bill = QStringLiteral("K26122000000%1").arg(i + 1);
            // The part of "item" before the bar is the name on the bill's line. The part after it
            // starts the header's remark and is followed by the card number, as in 客房充值08. A count
            // card is billed 500.00 as well, although its account and journal show 0.00.
            bills.append(QStringLiteral("%1|500.00|10|500.00|500.00|系统管理员|%2|%3%4|现金结帐|%2|0|%4|%5|500.00|1|500.00|"
                                        "%2|系统管理员|%2|系统管理员|现金结帐|0")
                             .arg(bill, kNow, item.section(QLatin1Char('|'), 1), card, item.section(QLatin1Char('|'), 0, 0)));
            // The second placeholder fills four columns: amount, uses and the balance of each
            // after the issue. The last column names the store in chain mode and is empty
            // otherwise.
            journal.append(QStringLiteral("%1|发卡|%2|%3|%4|系统管理员|%5").arg(card, change, bill, kNow, chain ? member_desk::kStore : QString()));
        }
        QCOMPARE(issued::accounts(desk.sqlhy()), accounts);
        QCOMPARE(issued::bills(desk.database.sqlca()), bills);
        QCOMPARE(outcome.bills.size(), bills.size());
        QCOMPARE(issued::journal(desk.sqlhy()), journal);
    }

    // A card of the range that exists already refuses the whole range, on either connection.
    void duplicateMidwayRollsBackAll_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::newRow("one database") << false;
        QTest::newRow("chain") << true;
    }
    void duplicateMidwayRollsBackAll()
    {
        QFETCH(bool, chain);
        member_desk::Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        // The existing card lies in the middle of 001..010, so numbers before and after it are
        // free. The accounts must equal the earlier reading, which also proves that card 005 keeps
        // its 9 points.
        desk.members().card(QStringLiteral("005"), {.points = 9});
        const QStringList before = issued::accounts(desk.sqlhy());
        Batch b = batch(QStringLiteral("001"), QStringLiteral("010"), card_issue::kStoredValueCard);
        b.shared.amount = Money::fromYuan(100);
        QVERIFY(!issue(b).saved);
        QCOMPARE(desk.messages.count(), 1);
        QCOMPARE(desk.messages.last().title, QStringLiteral("错误"));
        QVERIFY(desk.messages.last().text.startsWith(card_issue::kSaveFailed + QLatin1Char('\n')));
        QCOMPARE(issued::accounts(desk.sqlhy()), before);
        QCOMPARE(issued::moneyRows(desk), issued::kNoMoneyRows);
    }

    // Count cards are used because they write accounts, bills and journal rows, so the sweep
    // reaches the statements of all three.
    void faultLeavesNothing_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::newRow("one database") << false;
        QTest::newRow("chain") << true;
    }
    void faultLeavesNothing()
    {
        QFETCH(bool, chain);
        member_desk::Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        // The range stays empty here and is set for each run inside the sweep.
        Batch b = batch(QString(), QString(), card_issue::kCountCard);
        b.shared.amount = Money::fromYuan(30);
        b.shared.uses = 5;
        const QString problem = issued::sweepBoth(desk, true, [&](int run) {
            // Run 0 issues 1..2 and run 1 issues 11..12. The clean run at the end of a sweep
            // leaves its cards stored, so reusing the numbers would fail as duplicates.
            b.start = QStringLiteral("%1").arg(run * 10 + 1);
            b.end = QStringLiteral("%1").arg(run * 10 + 2);
            return issue(b).saved;
        });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Each swept connection ends with one clean run of two cards: one connection leaves 2, the
        // two of chain mode leave 4.
        QCOMPARE(issued::count(desk.sqlhy(), QStringLiteral("xy_hygl")), chain ? 4 : 2);
    }

    // Two databases, the head office refusing its commit: every bill of the range is removed
    // again and the message names the range, the amount and the bills.
    void failingMemberCommitRemovesTheBills()
    {
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        Batch b = batch(QStringLiteral("01"), QStringLiteral("02"), card_issue::kStoredValueCard);
        b.shared.amount = *Money::parse(QStringLiteral("99.50"));
        // Statement 0 means that no statement fails, so all rows are written before the commit is
        // refused.
        desk.sqlhy().armFaults({0, true, {}});
        const Outcome outcome = issue(b);
        // Disarmed before the checks, so the readings below use the member connection without a
        // pending fault.
        desk.sqlhy().disarmFaults();
        QVERIFY(!outcome.saved);
        QCOMPARE(desk.messages.count(), 1);
        const QString text = desk.messages.last().text;
        // 199.00 is the total of the range, two cards at 99.50. The bill numbers are named
        // although the bills themselves are gone again, as the count of money rows below confirms.
        for (const QString &named : {QStringLiteral("01至02"), QStringLiteral("199.00"), QStringLiteral("K261220000001"),
                                     QStringLiteral("K261220000002")})
            QVERIFY2(text.contains(named), qPrintable(text));
        QCOMPARE(issued::moneyRows(desk), issued::kNoMoneyRows);
        QCOMPARE(issued::count(desk.sqlhy(), QStringLiteral("xy_hygl")), 0);
        const auto violations = invariants::check(desk.database.sqlca(), desk.sqlhy());
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }
};

QTEST_MAIN(BatchIssueDataTest)
#include "tst_batch_issue_data.moc"
