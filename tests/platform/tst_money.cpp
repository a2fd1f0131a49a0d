/*
 * Checks amounts of money held as whole cents: reading typed text, writing it in three forms,
 * adding, multiplying, splitting and reading database values. Most tests are tables whose rows go
 * in as text or cents and come out as cents, so an expected value is exact and needs no tolerance.
 * Where a result falls between two cents, the rows expect the nearest one, with halves going away
 * from zero. The last test ties two ways in together: a double must give the same amount as its
 * six-place text does through parseOrZero.
 */
#include "platform/money.h"

#include <QTest>

#include <limits>

// The slots share no state, and every row builds its amounts afresh, so rows can be added or
// reordered freely.
class MoneyTest : public QObject {
    Q_OBJECT
private slots:
    void parsesTypedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("whole") << "1234" << true << qint64(123400);
        QTest::newRow("grouped") << "1,234.5" << true << qint64(123450);
        QTest::newRow("negative") << "-12.30" << true << qint64(-1230);
        QTest::newRow("spaces") << " 88.88 " << true << qint64(8888);
        QTest::newRow("only fraction") << ".5" << true << qint64(50);
        // 0.125 is 12.5 cents and becomes 13, its negative becomes -13, and 0.1249 is 12.49 cents
        // and stays at 12.
        QTest::newRow("half cent rounds up") << "0.125" << true << qint64(13);
        QTest::newRow("negative half cent rounds away") << "-0.125" << true << qint64(-13);
        QTest::newRow("below half cent") << "0.1249" << true << qint64(12);
        QTest::newRow("large") << "9999999999.99" << true << qint64(999999999999);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("bad grouping") << "1,23" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("plus sign") << "+7.5" << true << qint64(750);
        QTest::newRow("point without fraction") << "5." << true << qint64(500);
        QTest::newRow("point only") << "." << false << qint64(0);
        // Digits after the second place still count: 2.005 is 200.5 cents, hence 201.
        QTest::newRow("long fraction") << "2.00500000" << true << qint64(201);
        QTest::newRow("fifteen digits") << "123456789012345" << true << qint64(12345678901234500);
        // The limit is on whole digits, not on overflow: this amount in cents would still fit a
        // qint64.
        QTest::newRow("sixteen digits") << "1234567890123456" << false << qint64(0);
        QTest::newRow("leading zeros") << "-000012.3" << true << qint64(-1230);
        QTest::newRow("sign inside") << "1-2" << false << qint64(0);
    }
    void parsesTypedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(qint64, cents);
        const auto parsed = Money::parse(typed);
        QCOMPARE(parsed.has_value(), valid);
        // The optional may be read just for valid rows; a refused text has no value inside.
        if (valid)
            QCOMPARE(parsed->cents(), cents);
        // Refused text gives zero here, so a caller that must tell a typed 0 from nonsense needs
        // parse instead.
        QCOMPARE(Money::parseOrZero(typed).cents(), valid ? cents : 0);
    }

    void formats_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("formatted");
        QTest::addColumn<QString>("shortText");
        QTest::newRow("zero") << qint64(0) << "0.00" << "0.00" << "0";
        QTest::newRow("cents") << qint64(5) << "0.05" << "0.05" << "0.05";
        QTest::newRow("thousands") << qint64(123456789) << "1234567.89" << "1,234,567.89" << "1234567.89";
        // The short text drops trailing zeros and grouping: -1000.50 becomes -1000.5, and 1000.00
        // becomes 1000 with its point gone too.
        QTest::newRow("negative") << qint64(-100050) << "-1000.50" << "-1,000.50" << "-1000.5";
        QTest::newRow("exactly thousand") << qint64(100000) << "1000.00" << "1,000.00" << "1000";
    }
    void formats()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, plain);
        QFETCH(QString, formatted);
        QFETCH(QString, shortText);
        QCOMPARE(Money::fromCents(cents).toPlain(), plain);
        QCOMPARE(Money::fromCents(cents).toShortText(), shortText);
        QCOMPARE(Money::fromCents(cents).toFormatted(), formatted);
        // Grouped output must be accepted as typed input again, sign and commas included:
        // -1,000.50 comes back as -100050 cents.
        QCOMPARE(Money::parse(formatted)->cents(), cents);
    }

    // Ten cents added ten times is exactly one yuan: no binary floating point on the way.
    void addsExactly()
    {
        // The sum depends on a default Money being zero.
        Money total;
        for (int i = 0; i < 10; ++i)
            total += Money::parseOrZero(QStringLiteral("0.10"));
        QCOMPARE(total, Money::fromYuan(1));
        // The same sum in doubles gives 0.30000000000000004 and would not compare equal.
        QCOMPARE(Money::parseOrZero(QStringLiteral("0.1")) + Money::parseOrZero(QStringLiteral("0.2")),
                 Money::parseOrZero(QStringLiteral("0.3")));
        QVERIFY(Money::fromCents(-1).isNegative());
        QVERIFY(Money::fromCents(1) > Money());
    }

    void appliesRatesWithRounding_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<qint64>("numerator");
        QTest::addColumn<qint64>("denominator");
        QTest::addColumn<qint64>("expected");
        // 26850 * 95 / 100 is 25507.5 cents, a half that goes up to 25508.
        QTest::newRow("95 percent") << qint64(26850) << qint64(95) << qint64(100) << qint64(25508);  // 255.075
        QTest::newRow("a third") << qint64(10000) << qint64(1) << qint64(3) << qint64(3333);
        QTest::newRow("two thirds") << qint64(10000) << qint64(2) << qint64(3) << qint64(6667);
        // -2.5 cents goes away from zero to -3; integer division alone would give -2.
        QTest::newRow("negative half") << qint64(-5) << qint64(1) << qint64(2) << qint64(-3);
        QTest::newRow("free") << qint64(26800) << qint64(0) << qint64(100) << qint64(0);
    }
    void appliesRatesWithRounding()
    {
        QFETCH(qint64, cents);
        QFETCH(qint64, numerator);
        QFETCH(qint64, denominator);
        QFETCH(qint64, expected);
        QCOMPARE(Money::fromCents(cents).times(numerator, denominator).cents(), expected);
    }

    // A typed decimal is read exactly and the product taken to the cent once, half away from
    // zero; text that is no plain decimal within the places allowed (9 whole, 6 after the point
    // here) is none, and so is a product beyond what an amount column holds. Expected -1: none.
    void multipliesByATypedDecimal_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("1.125") << qint64(10000) << "1.125" << qint64(11250);
        QTest::newRow("1.005") << qint64(10000) << "1.005" << qint64(10050);
        QTest::newRow("0.333") << qint64(10000) << "0.333" << qint64(3330);
        // 3333 * 1.125 is 3749.625 cents, hence 3750. Taking the factor to two places first, as
        // 1.13, would give 3766.
        QTest::newRow("once, not per step") << qint64(3333) << "1.125" << qint64(3750);  // 37.49625
        QTest::newRow("negative half") << qint64(-5) << "0.5" << qint64(-3);
        QTest::newRow("no whole part, blanks around") << qint64(10000) << " .5 " << qint64(5000);
        QTest::newRow("point at the end") << qint64(10000) << "3." << qint64(30000);
        // The factor is accepted and the product of 0.0005 cents rounds to a real zero, while one
        // more place in the next row makes the text no factor at all.
        QTest::newRow("six places") << qint64(100) << "0.000005" << qint64(0);
        QTest::newRow("seven places") << qint64(100) << "0.0000005" << qint64(-1);
        QTest::newRow("ten whole digits") << qint64(1) << "1234567890" << qint64(-1);
        // Signs and grouping commas are refused here although Money::parse takes both.
        QTest::newRow("sign") << qint64(100) << "-1" << qint64(-1);
        QTest::newRow("grouped") << qint64(100) << "1,000" << qint64(-1);
        QTest::newRow("point alone") << qint64(100) << "." << qint64(-1);
        QTest::newRow("empty") << qint64(100) << "" << qint64(-1);
        // The factor is fine in this row; the multiplication itself has to report that the doubled
        // amount does not fit.
        QTest::newRow("beyond the column") << Money::kColumnMaxCents << "2" << qint64(-1);
    }
    void multipliesByATypedDecimal()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, typed);
        QFETCH(qint64, expected);
        const std::optional<Decimal> factor = Decimal::parse(typed, 9, 6);
        // Refused text and a product out of range both end as no value, so the table cannot tell
        // which step said no.
        const std::optional<Money> product = factor ? Money::fromCents(cents).times(*factor) : std::nullopt;
        // -1 can stand for none as long as no row has a product of exactly minus one cent.
        QCOMPARE(product ? product->cents() : qint64(-1), expected);
    }

    // Every share but the last is the amount divided by the parts, cut toward zero, and the last
    // takes what is left. 10000 in 3 gives 3333 twice and 10000 - 6666 = 3334; -100 gives -33
    // twice and -34; 2 gives 0, 0 and 2.
    void splitsInCentsWithRemainderLast_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QList<qint64>>("shares");
        QTest::newRow("even") << qint64(30000) << 3 << QList<qint64>{10000, 10000, 10000};
        QTest::newRow("remainder") << qint64(10000) << 3 << QList<qint64>{3333, 3333, 3334};
        QTest::newRow("one part") << qint64(1999) << 1 << QList<qint64>{1999};
        QTest::newRow("fewer cents than parts") << qint64(2) << 3 << QList<qint64>{0, 0, 2};
        QTest::newRow("negative") << qint64(-100) << 3 << QList<qint64>{-33, -33, -34};
        QTest::newRow("no parts") << qint64(100) << 0 << QList<qint64>{};
    }
    void splitsInCentsWithRemainderLast()
    {
        QFETCH(qint64, cents);
        QFETCH(int, parts);
        QFETCH(QList<qint64>, shares);
        const QList<Money> split = Money::fromCents(cents).split(parts);
        QList<qint64> actual;
        Money sum;
        for (const Money &share : split) {
            actual.append(share.cents());
            sum += share;
        }
        QCOMPARE(actual, shares);
        // With no parts the list is empty and its sum zero, so the amount cannot be expected back.
        if (parts > 0)
            QCOMPARE(sum.cents(), cents);
    }

    void readsDatabaseValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("null") << QVariant() << qint64(0);
        // Numbers from the database are yuan, not cents: 12 becomes 1200.
        QTest::newRow("integer") << QVariant(12) << qint64(1200);
        QTest::newRow("decimal text") << QVariant(QStringLiteral("268.5000")) << qint64(26850);
        QTest::newRow("double near cent") << QVariant(0.1 + 0.2) << qint64(30);
        // -1234.565 is -123456.5 cents, and the half goes away from zero.
        QTest::newRow("double negative") << QVariant(-1234.565) << qint64(-123457);
        QTest::newRow("double half cent as decimal text") << QVariant(300.005) << qint64(30001);
        QTest::newRow("decimal text half cent") << QVariant(QStringLiteral("300.0050")) << qint64(30001);
    }
    void readsDatabaseValues()
    {
        QFETCH(QVariant, value);
        QFETCH(qint64, cents);
        QCOMPARE(Money::fromVariant(value).cents(), cents);
    }

    // A double reads as its six-place decimal text reads: amounts near every cent and half
    // cent, ties in the seventh place, and values out of range or not numbers at all.
    void readsDoublesAsTheirSixPlaceText()
    {
        // 0.0049999995 lies just under half a cent, but its six-place text is 0.005000 and so
        // gives 1 cent. 1e15 has sixteen whole digits and is refused as text, like infinity and
        // NaN, so those must read as zero.
        QList<double> values{0.0078125, -0.0078125, 2.675, 1.005, 0.0049999995, 1e15, 1e300, -0.0,
                             std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
        // A fixed start gives the same values in every run, so a failure can be repeated; the
        // unsigned product wraps around by design of the type.
        quint64 state = 1;
        for (int i = 0; i < 200000; ++i) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            // The top 24 bits, shifted to lie around zero, give -8388608 to 8388607 half cents, or
            // about 41943 yuan either way.
            const qint64 halfCents = qint64(state >> 40) - (qint64(1) << 23);
            // Moves the value by at most 0.000001 yuan, one unit of the sixth place, in steps of a
            // thousandth of that, so that both sides of the rounding edges are met.
            const double nudge = double(qint64(state >> 20) % 2001 - 1000) * 1e-9;
            values << double(halfCents) / 200.0 + nudge << double(halfCents) / 200.0;
        }
        // Stops at the first mismatch and prints the double with 17 significant digits, enough to
        // identify it exactly.
        for (const double value : values) {
            const Money expected = Money::parseOrZero(QString::number(value, 'f', 6));
            if (Money::fromVariant(QVariant(value)) != expected)
                QFAIL(qPrintable(QStringLiteral("%1 read as %2, not %3")
                                     .arg(value, 0, 'g', 17)
                                     .arg(Money::fromVariant(QVariant(value)).toPlain(), expected.toPlain())));
        }
    }
};

// Runs without any application object, so these tests must not come to need an event loop or
// application settings.
QTEST_APPLESS_MAIN(MoneyTest)
#include "tst_money.moc"
