#include "frontdesk/check_in/entry_fields_data.h"
#include "frontdesk/reservations/restostay_form.h"

#include <QTest>

// What the reservation-processing window decides without widgets: the deposit it proposes (the
// operator on duty only, to the cent) and the deposit it takes from its field.
Q_DECLARE_METATYPE(QList<Money>)
Q_DECLARE_METATYPE(std::optional<Money>)

namespace {

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

} // namespace

class RestostayFormTest : public QObject {
    Q_OBJECT
private slots:
    // Loading a guest proposes the amounts of all the guest's rows; a click proposes the clicked
    // row's. Only the operator on duty gets a proposal: anybody else's field shows "0".
    void proposedDeposit_data()
    {
        QTest::addColumn<QList<Money>>("amounts");
        QTest::addColumn<bool>("onDuty");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("two rooms") << QList<Money>{yuan("288"), yuan("198")} << true << "486";
        QTest::newRow("cents kept") << QList<Money>{yuan("288.50"), yuan("198.05")} << true << "486.55";
        QTest::newRow("no row") << QList<Money>{} << true << "0";
        QTest::newRow("not on duty") << QList<Money>{yuan("288"), yuan("198")} << false << "0";
        QTest::newRow("not on duty, no row") << QList<Money>{} << false << "0";
    }
    void proposedDeposit()
    {
        QFETCH(QList<Money>, amounts);
        QFETCH(bool, onDuty);
        QTEST(restostay_form::proposedDeposit(amounts, onDuty), "proposed");
    }

    // A click on a row proposes that reservation's amount, by the check-in's duty rule.
    void clickedRowProposal_data()
    {
        QTest::addColumn<Money>("amount");
        QTest::addColumn<bool>("onDuty");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("whole") << yuan("288") << true << "288";
        QTest::newRow("cents") << yuan("168.05") << true << "168.05";
        QTest::newRow("ten cents") << yuan("168.50") << true << "168.50";
        QTest::newRow("free room") << yuan("0") << true << "0";
        QTest::newRow("not on duty") << yuan("288") << false << "0";
    }
    void clickedRowProposal()
    {
        QFETCH(Money, amount);
        QFETCH(bool, onDuty);
        QTEST(entry_fields::depositText(amount, onDuty), "proposed");
    }

    // The field's text as the deposit taken: cents kept, an empty field takes none, and what is
    // no amount or below 0 is refused rather than read as something else.
    void depositOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<Money>>("deposit");
        QTest::newRow("whole") << "1000" << std::optional<Money>(yuan("1000"));
        QTest::newRow("as the mask shows it") << "1,000.50" << std::optional<Money>(yuan("1000.50"));
        QTest::newRow("blanks around") << " 486.55 " << std::optional<Money>(yuan("486.55"));
        QTest::newRow("zero") << "0.00" << std::optional<Money>(Money());
        QTest::newRow("empty") << "" << std::optional<Money>(Money());
        QTest::newRow("negative") << "-10" << std::optional<Money>();
        QTest::newRow("no number") << "abc" << std::optional<Money>();
    }
    void depositOf()
    {
        QFETCH(QString, text);
        QTEST(restostay_form::depositOf(text), "deposit");
    }
};

QTEST_GUILESS_MAIN(RestostayFormTest)
#include "tst_restostay_form.moc"
