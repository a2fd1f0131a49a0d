/*
 * Checks the decision and the wording of the cancel form as plain function results, with no window
 * or database. Each _data slot fills the table for the slot of the same name, which runs once per
 * row and fetches its columns by name. The expected texts are compared whole, so a changed
 * punctuation mark fails too.
 */
#include "frontdesk/check_in_cancel/cancel_form.h"

#include <QTest>

// What 取消入住(&B) decides before the question, and the refund's five lines.
using cancel_form::Start;

// Lets the enum travel through a QTest data column; the macro has to stand outside any namespace
// or class.
Q_DECLARE_METATYPE(Start::Step)

class CancelFormTest : public QObject {
    Q_OBJECT
private slots:
    void startDecidesTheFirstStep_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<Start::Step>("step");
        // The reason is too long on purpose: with no stay listed the length must not matter.
        QTest::newRow("no stay listed") << false << QString(67, QLatin1Char('x')) << Start::Step::Nothing;
        QTest::newRow("no reason") << true << QString() << Start::Step::Ask;
        // 2 + 66 + 2 = 70 characters in all, yet accepted, so the surrounding blanks must not
        // count towards the limit.
        QTest::newRow("66 characters and blanks") << true << QStringLiteral("  ") + QString(66, QChar(0x6539)) + QStringLiteral(" \n")
                                                  << Start::Step::Ask;
        QTest::newRow("67 characters") << true << QString(67, QChar(0x6539)) << Start::Step::Refuse;
    }
    void startDecidesTheFirstStep()
    {
        QFETCH(bool, listed);
        QFETCH(QString, reason);
        QFETCH(Start::Step, step);
        const Start start = cancel_form::start(listed, reason);
        QCOMPARE(start.step, step);
        if (step == Start::Step::Ask)
            QCOMPARE(start.text, QStringLiteral("确认要进行取消入住操作？"));
        if (step == Start::Step::Refuse)
            QCOMPARE(start.text, QStringLiteral("取消原因不能超过66个字!"));
    }

    void refundTextHasFiveLines_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "300" << "300";
        // The trailing zero is dropped here, unlike the two decimals of toPlain() in the database
        // tests.
        QTest::newRow("cents") << "300.50" << "300.5";
    }
    void refundTextHasFiveLines()
    {
        QFETCH(QString, amount);
        QFETCH(QString, shown);
        // The blanks around the name must be gone from the text.
        const check_in_cancel::Refund refund{QStringLiteral("26-05-10001"), QStringLiteral(" 赵一 "), QStringLiteral("101"),
                                             Money::parseOrZero(amount)};
        QCOMPARE(cancel_form::refundText(refund),
                 QStringLiteral("客人编号：26-05-10001\n姓名：赵一\n此次订房号:101\n收取押金合计：￥%1元\n由于取消入住全额退回.").arg(shown));
    }
};

QTEST_GUILESS_MAIN(CancelFormTest)
#include "tst_cancel_form.moc"
