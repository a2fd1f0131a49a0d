#include "finance/credit/ledger_rules.h"

#include <QTest>

// The credit ledger's rules: the balance rule of the month-end and the balance table, and the
// accounting months ("yyyy-mm") with the span of days whose lines they sum.
namespace {

QString shown(const std::optional<Money> &value)
{
    return value ? value->toPlain() : QStringLiteral("none");
}

} // namespace

class LedgerRulesTest : public QObject {
    Q_OBJECT
private slots:
    // closing = opening - debits + credits, exact in cents; a debtor's balance is negative; a
    // month with no opening balance has no closing one, whatever it booked.
    void closingBalance_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("debits");
        QTest::addColumn<QString>("credits");
        QTest::addColumn<QString>("closing");
        QTest::newRow("100 - 50 + 40") << "100" << "50" << "40" << "90.00";
        QTest::newRow("100 - 30 + 50") << "100" << "30" << "50" << "120.00";
        QTest::newRow("owes the hotel") << "0" << "500" << "0" << "-500.00";
        QTest::newRow("cents exact") << "0.10" << "0.30" << "0.20" << "0.00";
        QTest::newRow("debtor pays part") << "-1234.56" << "0.01" << "1000" << "-234.57";
        QTest::newRow("no opening") << "" << "50" << "40" << "none";
        QTest::newRow("no opening, no lines") << "" << "0" << "0" << "none";
    }
    void closingBalance()
    {
        QFETCH(QString, opening);
        QFETCH(QString, debits);
        QFETCH(QString, credits);
        QFETCH(QString, closing);
        const std::optional<Money> open = opening.isEmpty() ? std::nullopt : Money::parse(opening);
        QCOMPARE(shown(ledger::closingBalance(open, *Money::parse(debits), *Money::parse(credits))), closing);
    }

    // A month's span runs from its 1st at 00:00:00 up to, not including, the next month's 1st;
    // the next month of December is January of the next year; a text that is no month has no
    // span and no next month.
    void months_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("until");
        QTest::addColumn<QString>("next");
        QTest::newRow("March") << "2009-03" << "2009-03-01 00:00:00" << "2009-04-01 00:00:00" << "2009-04";
        QTest::newRow("September") << "2009-09" << "2009-09-01 00:00:00" << "2009-10-01 00:00:00" << "2009-10";
        QTest::newRow("December") << "2009-12" << "2009-12-01 00:00:00" << "2010-01-01 00:00:00" << "2010-01";
        QTest::newRow("leap February") << "2024-02" << "2024-02-01 00:00:00" << "2024-03-01 00:00:00" << "2024-03";
        QTest::newRow("blanks around") << " 2009-01 " << "2009-01-01 00:00:00" << "2009-02-01 00:00:00" << "2009-02";
        QTest::newRow("month 13") << "2009-13" << "" << "" << "";
        QTest::newRow("month 00") << "2009-00" << "" << "" << "";
        QTest::newRow("one-digit month") << "2009-3" << "" << "" << "";
        QTest::newRow("a day") << "2009-03-01" << "" << "" << "";
        QTest::newRow("empty") << "" << "" << "" << "";
        QTest::newRow("empty mask") << "    -  " << "" << "" << "";
    }
    void months()
    {
        QFETCH(QString, month);
        QFETCH(QString, from);
        QFETCH(QString, until);
        QFETCH(QString, next);
        const std::optional<ledger::MonthSpan> span = ledger::monthSpan(month);
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        QCOMPARE(span ? span->from.toString(format) : QString(), from);
        QCOMPARE(span ? span->until.toString(format) : QString(), until);
        QCOMPARE(ledger::nextMonth(month), next);
    }

    void monthOfDay_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("month");
        QTest::newRow("first") << QDate(2009, 1, 1) << "2009-01";
        QTest::newRow("last of year") << QDate(2009, 12, 31) << "2009-12";
        QTest::newRow("leap day") << QDate(2024, 2, 29) << "2024-02";
    }
    void monthOfDay()
    {
        QFETCH(QDate, day);
        QFETCH(QString, month);
        QCOMPARE(ledger::monthOf(day), month);
        // The month of a day is the month whose span holds it.
        const std::optional<ledger::MonthSpan> span = ledger::monthSpan(month);
        QVERIFY(span && span->from <= day.startOfDay() && day.startOfDay() < span->until);
    }
};

QTEST_MAIN(LedgerRulesTest)
#include "tst_ledger_rules.moc"
