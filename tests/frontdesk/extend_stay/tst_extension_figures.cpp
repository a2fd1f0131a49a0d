#include "frontdesk/extend_stay/extension_figures.h"

#include <QTest>

// The figures of the extensions, exact in cents.
using namespace extend_stay;

namespace {

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

class ExtensionFiguresTest : public QObject {
    Q_OBJECT
private slots:
    void unitPriceAndCharge_data()
    {
        QTest::addColumn<Money>("booked");
        QTest::addColumn<int>("planned");
        QTest::addColumn<bool>("hasUnit");
        QTest::addColumn<Money>("unit");
        QTest::addColumn<int>("days");
        QTest::addColumn<Money>("charge");
        QTest::newRow("300 for 3 days") << yuan("300") << 3 << true << yuan("100") << 3 << yuan("300");
        QTest::newRow("100 for 3 days keeps its cents") << yuan("100") << 3 << true << yuan("33.33") << 3 << yuan("99.99");
        QTest::newRow("a half cent goes up") << yuan("200") << 3 << true << yuan("66.67") << 2 << yuan("133.34");
        QTest::newRow("the discount plays no part") << yuan("200") << 2 << true << yuan("100") << 1 << yuan("100");
        QTest::newRow("0 planned days divide nothing") << yuan("300") << 0 << false << Money() << 1 << Money();
        QTest::newRow("below 0 planned days") << yuan("300") << -2 << false << Money() << 1 << Money();
    }
    void unitPriceAndCharge()
    {
        QFETCH(Money, booked);
        QFETCH(int, planned);
        QFETCH(bool, hasUnit);
        QFETCH(Money, unit);
        QFETCH(int, days);
        QFETCH(Money, charge);
        const std::optional<Money> computed = unitPrice(booked, planned);
        QCOMPARE(computed.has_value(), hasUnit);
        if (!computed)
            return;
        QCOMPARE(*computed, unit);
        QCOMPARE(chargeFor(days, *computed), charge);
        QCOMPARE(feeSoFarByDay(*computed, days), charge);
    }

    void daysStayedCountsCalendarDays_data()
    {
        QTest::addColumn<QDateTime>("checkIn");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<qint64>("days");
        QTest::newRow("the day of check-in") << at("2026-05-10 08:00") << QDate(2026, 5, 10) << qint64(0);
        QTest::newRow("after midnight") << at("2026-05-09 23:50") << QDate(2026, 5, 10) << qint64(1);
        QTest::newRow("three nights") << at("2026-05-07 00:00") << QDate(2026, 5, 10) << qint64(3);
        QTest::newRow("a check-in after today") << at("2026-05-12 10:00") << QDate(2026, 5, 10) << qint64(0);
        QTest::newRow("no check-in time") << QDateTime() << QDate(2026, 5, 10) << qint64(0);
    }
    void daysStayedCountsCalendarDays()
    {
        QFETCH(QDateTime, checkIn);
        QFETCH(QDate, today);
        QFETCH(qint64, days);
        QCOMPARE(daysStayed(checkIn, today), days);
    }

    void amountsAsTheMaskShowsThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<Money>("amount");
        QTest::newRow("grouped") << QStringLiteral("1,000.00") << true << yuan("1000");
        QTest::newRow("plain") << QStringLiteral("1000") << true << yuan("1000");
        QTest::newRow("cents") << QStringLiteral("33.33") << true << yuan("33.33");
        QTest::newRow("one decimal") << QStringLiteral("33.5") << true << yuan("33.50");
        QTest::newRow("below one") << QStringLiteral(".50") << true << yuan("0.50");
        QTest::newRow("zero") << QStringLiteral("0") << true << Money();
        QTest::newRow("blanks around") << QStringLiteral(" 12.30 ") << true << yuan("12.30");
        QTest::newRow("two groups") << QStringLiteral("1,234,567.89") << true << yuan("1234567.89");
        QTest::newRow("empty") << QString() << false << Money();
        QTest::newRow("a point alone") << QStringLiteral(".") << false << Money();
        QTest::newRow("negative") << QStringLiteral("-5.00") << false << Money();
        QTest::newRow("three decimals") << QStringLiteral("1.234") << false << Money();
        QTest::newRow("a broken group") << QStringLiteral("1,00.00") << false << Money();
        QTest::newRow("a currency sign") << QStringLiteral("¥12") << false << Money();
        QTest::newRow("letters") << QStringLiteral("12a") << false << Money();
        QTest::newRow("more than the columns hold") << QStringLiteral("12345678901") << false << Money();
    }
    void amountsAsTheMaskShowsThem()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(Money, amount);
        const std::optional<Money> read = amountOf(text);
        QCOMPARE(read.has_value(), valid);
        if (read)
            QCOMPARE(*read, amount);
    }

    void daysAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("days");  // a text that is no whole number counts as 0
        QTest::newRow("one") << QStringLiteral("1") << 1;
        QTest::newRow("the most the field takes") << QStringLiteral("999") << 999;
        QTest::newRow("blanks around") << QStringLiteral(" 12 ") << 12;
        QTest::newRow("zero") << QStringLiteral("0") << 0;
        QTest::newRow("more") << QStringLiteral("1000") << 1000;
        QTest::newRow("negative") << QStringLiteral("-1") << -1;
        QTest::newRow("a fraction") << QStringLiteral("1.5") << 0;
        QTest::newRow("empty") << QString() << 0;
    }
    void daysAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(int, days);
        QCOMPARE(daysOf(text), days);
    }

    // The texts of the figures: two decimals, never grouped.
    void amountTextIsPlain()
    {
        QCOMPARE(amountText(yuan("100")), QStringLiteral("100.00"));
        QCOMPARE(amountText(yuan("33.33")), QStringLiteral("33.33"));
        QCOMPARE(amountText(yuan("1234.5")), QStringLiteral("1234.50"));
    }
};

QTEST_GUILESS_MAIN(ExtensionFiguresTest)
#include "tst_extension_figures.moc"
