#include "form_drive.h"
#include "invariants.h"
#include "issued_cards.h"

#include "hotel/card_events.h"
#include "members/onecard/batch_issue_data.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

// "批量发卡" from the one-card manager: the range and what its cards share typed into the member
// card form, the checks with the focus on the field concerned, a range of more than 1,000 cards
// asked for first, and the success told only after both databases committed.
using driver::child;

namespace {

const QString kInfo = QStringLiteral("提示");

struct BatchDesk {
    member_desk::Desk desk;

    explicit BatchDesk(bool chain = false) : desk({.chain = chain})
    {
        if (desk.isReady())
            QVERIFY(form_drive::addLevels(desk, {{QStringLiteral("银卡"), QStringLiteral("150")},
                                                 {QStringLiteral("金卡"), QStringLiteral("300")}}));
    }

    // 一卡通管理 → 批量发卡, with `play` acting on the batch window while it is open.
    bool open(const std::function<void(ResponseWindow &)> &play)
    {
        bool played = false;
        return form_drive::inBatchWindow(desk, [&](ResponseWindow &w) {
                   played = true;
                   play(w);
               })
               && played;
    }

    qint64 cards() { return issued::count(desk.sqlhy(), QStringLiteral("xy_hygl")); }
    qint64 bills() { return issued::count(desk.database.sqlca(), QStringLiteral("xy_jz")); }
};

void type(ResponseWindow &w, const char *field, const QString &text)
{
    driver::type(child<QLineEdit>(w, QString::fromLatin1(field)), text);
}

// The range typed and a level chosen; a card type other than the discount card first.
void fill(ResponseWindow &w, const QString &start, const QString &end, const QString &kind = QString())
{
    type(w, "sle_1", start);
    type(w, "sle_2", end);
    if (!kind.isEmpty())
        driver::choose(child<QComboBox>(w, QStringLiteral("ddlb_1")), kind);
    driver::choose(child<QComboBox>(w, QStringLiteral("ddlb_4")), QStringLiteral("银卡"));
}

} // namespace

class BatchIssueTest : public QObject {
    Q_OBJECT
private slots:
    // Ten discount cards with the level's points (saved by Enter in the level), or stored-value
    // cards with 500.00 and a bill each; the success told after the commits, the manager told of
    // the first card, the window closed.
    void issuesTheRange_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");  // typed into 储值金额
        QTest::addColumn<QString>("card");    // 005 as issued.accounts() shows it
        QTest::addColumn<int>("bills");
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("ten discount cards")
            << false << "折扣卡" << "" << "005||折扣卡||可供|1900-01-01 00:00:00|150||0.00|银卡|批次|0.00|0||0" << 0 << true;
        QTest::newRow("ten stored-value cards of 500.00, chain")
            << true << "储值卡" << "500.00" << "005||储值卡||可供|1900-01-01 00:00:00|0||500.00|银卡|批次|0.00|0||0" << 10
            << false;
    }
    void issuesTheRange()
    {
        QFETCH(bool, chain);
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        QFETCH(QString, card);
        QFETCH(int, bills);
        QFETCH(bool, byEnter);
        BatchDesk f(chain);
        REQUIRE_MEMBER_DESK(f.desk);
        QSignalSpy saved(&CardEvents::instance(), &CardEvents::accountSaved);
        QVERIFY(f.open([&](ResponseWindow &w) {
            driver::choose(child<QComboBox>(w, QStringLiteral("ddlb_2")), QStringLiteral("可供"));
            fill(w, QStringLiteral("001"), QStringLiteral("010"), kind);
            if (!amount.isEmpty())
                type(w, "em_2", amount);
            driver::type(child<QPlainTextEdit>(w, QStringLiteral("mle_1")), QStringLiteral("批次"));
            if (byEnter)
                form_drive::enter(form_drive::list(w, "ddlb_4"));
            else
                driver::click(w, QStringLiteral("cb_13"));
            QVERIFY(w.closeRequested());
        }));
        QCOMPARE(f.desk.messages.texts(), QStringList{batch_issue::kIssued});
        QCOMPARE(f.desk.messages.last().title, kInfo);
        QCOMPARE(f.cards(), 10);
        QCOMPARE(issued::accounts(f.desk.sqlhy()).value(4), card);
        QCOMPARE(f.bills(), bills);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toString(), QStringLiteral("001"));
    }

    // A refused range says why, puts the focus on the field concerned and writes nothing; the
    // window stays for correction.
    void refusesWithTheFocusOnTheField_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("level");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no start") << "" << "10" << true << "请输入会员起始卡号." << "sle_1";
        QTest::newRow("no end") << "1" << "" << true << "请输入会员结束卡号." << "sle_2";
        QTest::newRow("no level") << "1" << "10" << false << "请选择会员卡等级." << "ddlb_4";
        QTest::newRow("20..10") << "20" << "10" << true << "起始卡号不能大于结束卡号." << "sle_1";
    }
    void refusesWithTheFocusOnTheField()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, level);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        BatchDesk f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.open([&](ResponseWindow &w) {
            type(w, "sle_1", start);
            type(w, "sle_2", end);
            if (level)
                driver::choose(child<QComboBox>(w, QStringLiteral("ddlb_4")), QStringLiteral("银卡"));
            driver::click(w, QStringLiteral("cb_13"));
            QCOMPARE(f.desk.messages.texts(), QStringList{message});
            QCOMPARE(f.desk.messages.last().title, kInfo);
            QCOMPARE(form_drive::focused(), focus);
            QVERIFY(!w.closeRequested());
        }));
        QCOMPARE(f.cards(), 0);
    }

    // More than 1,000 cards: a question naming the count first; only Yes issues them.
    void asksBeforeALargeRange_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("answer");  // 0: not asked
        QTest::addColumn<int>("cards");
        QTest::newRow("1,000 cards: not asked") << "1000" << 0 << 1000;
        QTest::newRow("1,001 cards, No") << "1001" << 2 << 0;
        QTest::newRow("1,001 cards, Yes") << "1001" << 1 << 1001;
    }
    void asksBeforeALargeRange()
    {
        QFETCH(QString, end);
        QFETCH(int, answer);
        QFETCH(int, cards);
        BatchDesk f;
        REQUIRE_MEMBER_DESK(f.desk);
        const QString question = batch_issue::largeRangeQuestion(1001);
        QVERIFY(question.contains(QStringLiteral("1001")));
        if (answer != 0)
            f.desk.messages.answerTo(question, answer);
        QVERIFY(f.open([&](ResponseWindow &w) {
            fill(w, QStringLiteral("1"), end);
            driver::click(w, QStringLiteral("cb_13"));
            QCOMPARE(w.closeRequested(), cards > 0);
        }));
        QStringList told;
        if (answer != 0)
            told << question;
        if (cards > 0)
            told << batch_issue::kIssued;
        QCOMPARE(f.desk.messages.texts(), told);
        QVERIFY(f.desk.messages.unanswered().isEmpty());
        QCOMPARE(f.cards(), cards);
    }

    // The head office refusing its commit: the error alone, no success, nothing left on either
    // database, the window open.
    void failedCommitTellsNoSuccess()
    {
        BatchDesk f(true);
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.open([&](ResponseWindow &w) {
            fill(w, QStringLiteral("01"), QStringLiteral("03"), card_issue::kStoredValueCard);
            type(w, "em_2", QStringLiteral("99.50"));
            f.desk.sqlhy().armFaults({0, true, {}});
            driver::click(w, QStringLiteral("cb_13"));
            f.desk.sqlhy().disarmFaults();
            QVERIFY(!w.closeRequested());
        }));
        QCOMPARE(f.desk.messages.count(), 1);
        QCOMPARE(f.desk.messages.last().title, QStringLiteral("错误"));
        QVERIFY(f.desk.messages.last().text.contains(Transaction::kInjectedFault));
        QCOMPARE(f.cards(), 0);
        QCOMPARE(issued::moneyRows(f.desk), issued::kNoMoneyRows);
    }

    // Chain mode, the head office's commit failing after the store's bills were saved: asked
    // whether the cards went through all the same (a connection lost during its COMMIT). Found
    // saved, the range is issued; not saved, its bills are taken back; while the head office
    // cannot be asked, the bills are kept and named with the cards and the amount, and the card
    // manager opened next (as after the next login) settles them once the cards are found: no
    // bill is taken back twice or kept without its card.
    void headOfficeCommitFails_data()
    {
        QTest::addColumn<bool>("wentThrough");  // the accounts committed, the answer lost
        QTest::addColumn<bool>("answers");      // the head office answers the question after it
        QTest::addColumn<bool>("told");         // an error box; none: issued
        QTest::addColumn<int>("cards");
        QTest::newRow("lost after saving, the head office answers") << true << true << false << 3;
        QTest::newRow("lost after saving, the head office cannot be asked yet") << true << false << true << 3;
        QTest::newRow("refused") << false << true << true << 0;
    }
    void headOfficeCommitFails()
    {
        QFETCH(bool, wentThrough);
        QFETCH(bool, answers);
        QFETCH(bool, told);
        QFETCH(int, cards);
        BatchDesk f(true);
        REQUIRE_MEMBER_DESK(f.desk);
        Transaction &members = f.desk.sqlhy();
        const Transaction::FaultPlan plan = issued::lostCommit(members, wentThrough, answers);
        QVERIFY(f.open([&](ResponseWindow &w) {
            fill(w, QStringLiteral("01"), QStringLiteral("03"), card_issue::kStoredValueCard);
            type(w, "em_2", QStringLiteral("99.50"));
            members.armFaults(plan);
            driver::click(w, QStringLiteral("cb_13"));
            members.disarmFaults();
            QCOMPARE(w.closeRequested(), !told);
        }));
        if (told) {
            QCOMPARE(f.desk.messages.count(), 1);
            QCOMPARE(f.desk.messages.last().title, QStringLiteral("错误"));
            const QString text = f.desk.messages.last().text;
            QVERIFY2(text.startsWith(QStringLiteral("会员卡01至03")) && text.contains(QStringLiteral("298.50"))
                         && text.contains(Transaction::kInjectedFault),
                     qPrintable(text));
        } else {
            QCOMPARE(f.desk.messages.texts(), QStringList{batch_issue::kIssued});
        }
        QCOMPARE(f.cards(), cards);
        QCOMPARE(f.bills(), cards);
        QCOMPARE(f.desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jz_dqr")).toInt(), wentThrough ? cards : 0);
        const auto violations = invariants::check(f.desk.database.sqlca(), f.desk.sqlhy());
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));

        const QString money = issued::moneyRows(f.desk);
        QCOMPARE(money == issued::kNoMoneyRows, cards == 0);

        f.desk.messages.clear();
        form_drive::openManagerAgain();
        QCOMPARE(f.desk.messages.count(), 0);
        QCOMPARE(f.cards(), cards);
        QCOMPARE(f.bills(), cards);
        QCOMPARE(issued::moneyRows(f.desk), money);
        QCOMPARE(f.desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jz_dqr")).toInt(), 0);
        const auto settled = invariants::check(f.desk.database.sqlca(), f.desk.sqlhy());
        QVERIFY2(settled.isEmpty(), qPrintable(invariants::describe(settled)));
    }

    // Chain mode, through the window: a fault at each statement and at the commit of one
    // connection (the store's bills, or the head office's accounts and journal; a failed head
    // office commit undoes the bills) leaves both databases as they were, says so in one "错误"
    // box and keeps the window as typed; the clean run issues the range once.
    void faultAnywhereKeepsTheWindow_data()
    {
        QTest::addColumn<bool>("headOffice");  // the connection swept
        QTest::newRow("the store") << false;
        QTest::newRow("the head office") << true;
    }
    void faultAnywhereKeepsTheWindow()
    {
        QFETCH(bool, headOffice);
        BatchDesk f(true);
        REQUIRE_MEMBER_DESK(f.desk);
        Transaction &swept = headOffice ? f.desk.sqlhy() : f.desk.database.sqlca();
        Transaction &other = headOffice ? f.desk.database.sqlca() : f.desk.sqlhy();
        const faults::Snapshot otherBefore = faults::Snapshot::take(other);
        faults::Result result;
        QVERIFY(f.open([&](ResponseWindow &w) {
            fill(w, QStringLiteral("01"), QStringLiteral("03"), card_issue::kStoredValueCard);
            type(w, "em_2", QStringLiteral("99.50"));
            result = faults::sweep(swept, [&] {
                f.desk.messages.clear();
                driver::click(w, QStringLiteral("cb_13"));
            }, [&](const QString &where) {
                const bool told = f.desk.messages.count() == 1 && f.desk.messages.last().title == QStringLiteral("错误")
                                  && f.desk.messages.last().text.contains(Transaction::kInjectedFault);
                const bool kept = !w.closeRequested() && child<QLineEdit>(w, QStringLiteral("sle_1"))->text() == QStringLiteral("01")
                                  && child<QLineEdit>(w, QStringLiteral("sle_2"))->text() == QStringLiteral("03");
                const QString left = otherBefore.difference(faults::Snapshot::take(other));
                if (!told || !kept || !left.isEmpty())
                    qWarning("%s: %s\n%s", qPrintable(where), qPrintable(f.desk.messages.texts().join(QLatin1String(" / "))),
                             qPrintable(left));
                return told && kept && left.isEmpty();
            });
            QVERIFY(w.closeRequested());
        }));
        QVERIFY2(result.ok, qPrintable(result.problem));
        QCOMPARE(f.cards(), 3);
        QCOMPARE(f.bills(), 3);
        const auto violations = invariants::check(f.desk.database.sqlca(), f.desk.sqlhy());
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }
};

QTEST_MAIN(BatchIssueTest)
#include "tst_batch_issue.moc"
