#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

// An exact decimal number as typed, "1.125" being 1125/1000, never through binary floating point.
struct Decimal {
    qint64 numerator = 0;
    qint64 denominator = 1;

    // Plain digits with at most one point ("2", "1.125", ".5", "3."), no sign and no grouping,
    // spaces around it ignored; at most `mostWholeDigits` digits before the point and
    // `mostPlaces` after it. Nothing for any other text.
    static std::optional<Decimal> parse(const QString &typed, int mostWholeDigits, int mostPlaces);
    constexpr bool isZero() const { return numerator == 0; }
};

// An exact amount of money in cents. Database columns are NUMERIC(12,2); amounts never pass
// through binary floating point except when a backend hands one back, and then they are
// rounded to the nearest cent at once.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    static Money fromYuan(qint64 yuan) { return Money(yuan * 100); }
    // An amount in ten-thousandths (a four-place column summed exactly), divided by `divisor`,
    // to cents once, half away from zero.
    static Money fromTenThousandths(qint64 tenThousandths, qint64 divisor = 1);

    // Accepts "1234", "1,234.5", "-12.30", " 12.345 " (half away from zero), "¥12" is refused.
    // Empty or malformed text gives no value.
    static std::optional<Money> parse(const QString &text);
    // Like parse, but empty or malformed text gives zero (what many entry fields do).
    static Money parseOrZero(const QString &text);

    // The most an amount column (NUMERIC(12,2)) holds, of either sign: 9,999,999,999.99.
    static constexpr qint64 kColumnMaxCents = 999'999'999'999;
    constexpr bool fitsColumn() const { return m_cents >= -kColumnMaxCents && m_cents <= kColumnMaxCents; }
    // Why a typed amount beyond what its column holds is refused.
    static QString beyondColumnText();
    // An amount an operator typed: as parse, and refused too when it is beyond what an amount
    // column holds (the same on every database); `refusal`, when given, then holds
    // beyondColumnText() and is left empty for text that is no amount at all.
    static std::optional<Money> entered(const QString &text, QString *refusal = nullptr);
    // A value read from the database: integer, decimal text or double.
    static Money fromVariant(const QVariant &value);

    constexpr qint64 cents() const { return m_cents; }
    constexpr bool isZero() const { return m_cents == 0; }
    constexpr bool isNegative() const { return m_cents < 0; }

    // The whole-cent text of the shift windows: plain decimal text with "." as the point, a
    // leading "-" when negative, no grouping, always two decimals. An amount is exact cents, so
    // taking it to whole cents changes nothing.
    QString toPlain() const;      // "-1234.50"
    QString toFormatted() const;  // "#,##0.00": "-1,234.50"
    QString toShortText() const;  // a number's plain text, no trailing zeros: "800", "180.5", "-0.05"
    QString toSql() const { return toPlain(); }  // bound value for a NUMERIC column
    // The whole-yuan part, dropping the fraction toward zero (e.g. prices kept as whole numbers).
    qint64 wholeYuan() const { return m_cents / 100; }

    constexpr Money operator-() const { return Money(-m_cents); }
    constexpr Money operator+(Money o) const { return Money(m_cents + o.m_cents); }
    constexpr Money operator-(Money o) const { return Money(m_cents - o.m_cents); }
    constexpr Money &operator+=(Money o) { m_cents += o.m_cents; return *this; }
    constexpr Money &operator-=(Money o) { m_cents -= o.m_cents; return *this; }
    constexpr Money operator*(qint64 factor) const { return Money(m_cents * factor); }
    // Multiplies by numerator/denominator, rounding half away from zero to the cent
    // (a discount of 95 percent is times(95, 100)).
    Money times(qint64 numerator, qint64 denominator) const;
    // Multiplies by an exact decimal, to the cent once, half away from zero; nothing when the
    // product is beyond what an amount column holds.
    std::optional<Money> times(const Decimal &factor) const;

    // Splits the amount into `parts` amounts in cents that add up to it exactly; the remainder
    // goes to the last part. `parts` < 1 gives an empty list.
    QList<Money> split(int parts) const;

    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(qint64 cents) : m_cents(cents) {}
    qint64 m_cents = 0;
};

Q_DECLARE_METATYPE(Money)
