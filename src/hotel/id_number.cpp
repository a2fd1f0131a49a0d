/*
 * Checks an identity card number of 15 or 18 positions and draws from it the region code, birth
 * date, sex and 18-character form. check() goes in a fixed order of length, birth date and check
 * character, and stops at the first refusal. Positions are counted in GBK bytes through the
 * Positions class, and the helpers rely on the length having been checked before they read a
 * position. Refusals come back as a verdict with message and title; nothing is shown here.
 */
#include "hotel/id_number.h"

#include "platform/text.h"

#include <QList>
#include <array>

namespace id_number {

namespace {

const QString kLengthMessage = QStringLiteral("身份证号码错误len！");
const QString kDateMessage = QStringLiteral("身份证号码错误date！");
const QString kCheckMessage = QStringLiteral("身份证号码出错code，请重输！");
const QString kNoticeTitle = QStringLiteral("提示");
const QString kErrorTitle = QStringLiteral("错误");

constexpr std::array<int, 17> kWeights{7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};

int digitValue(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
}

// The number as GBK lays it out, one position per byte. A character belongs to the position
// where its bytes start; the positions its other bytes fill hold no digit.
class Positions {
public:
    explicit Positions(const QString &number)
    {
        for (qsizetype i = 0; i < number.size();) {
            // A surrogate pair is taken as one character, so it is not split between slots.
            const qsizetype step = number.at(i).isHighSurrogate() && i + 1 < number.size() ? 2 : 1;
            const QString character = number.mid(i, step);
            // At least one slot per character, so none vanishes from the count. Sixteen digits and
            // one two-byte character make 18 positions.
            const int bytes = qMax(1, text::gbkLength(character));
            for (int b = 0; b < bytes; ++b)
                m_slots.append({character, b == 0});
            i += step;
        }
    }

    int count() const { return int(m_slots.size()); }

    // The characters that start at positions `from` to `from + length - 1` (1-based).
    QString text(int from, int length) const
    {
        QString result;
        for (int p = from; p < from + length && p <= count(); ++p) {
            if (m_slots.at(p - 1).starts)
                result += m_slots.at(p - 1).character;
        }
        return result;
    }

    // The digit at a position, -1 for anything else.
    int digit(int position) const
    {
        const Slot &slot = m_slots.at(position - 1);
        // The position must lie within 1 to count(); it is not checked here. A wide character
        // repeats in each of its slots and is no digit, so all of them give -1.
        return slot.character.size() == 1 ? digitValue(slot.character.at(0)) : -1;
    }

    // The value of the positions when each holds a digit.
    std::optional<int> number(int from, int length) const
    {
        int value = 0;
        for (int p = from; p < from + length; ++p) {
            const int d = digit(p);
            if (d < 0)
                return std::nullopt;
            value = value * 10 + d;
        }
        return value;
    }

private:
    struct Slot {
        QString character;
        bool starts = false;
    };
    QList<Slot> m_slots;
};

QChar checkCharacterOfDigits(const std::array<int, 17> &digits)
{
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += digits[i] * kWeights[i];
    static const QString kCodes = QStringLiteral("10X98765432");
    // The remainder is the index into the codes: a sum of 189 leaves 2 when divided by 11, which
    // gives 'X'.
    return kCodes.at(sum % 11);
}

Outcome refuse(Outcome outcome, Verdict verdict, const QString &message, const QString &title)
{
    // `outcome` is a copy that keeps what was read so far, so a refusal still carries the trimmed
    // number and, after the length check, the region code.
    outcome.verdict = verdict;
    outcome.message = message;
    outcome.title = title;
    return outcome;
}

// Sets the birth text and date from the year, month and day positions; false when they name
// no calendar day. A two-digit year is of the 1900s.
bool readBirth(Outcome &outcome, const Positions &p, int yearAt, int yearLength)
{
    const int monthAt = yearAt + yearLength;
    const int dayAt = monthAt + 2;
    const QString century = yearLength == 2 ? QStringLiteral("19") : QString();
    // Set before the date is tested, so a refused date still leaves its text in the outcome.
    outcome.birthText = century + p.text(yearAt, yearLength) + QStringLiteral("年") + p.text(monthAt, 2)
                      + QStringLiteral("月") + p.text(dayAt, 2) + QStringLiteral("日");
    const std::optional<int> year = p.number(yearAt, yearLength);
    const std::optional<int> month = p.number(monthAt, 2);
    const std::optional<int> day = p.number(dayAt, 2);
    if (!year || !month || !day)
        return false;
    // A two-digit year 85 becomes 1985. QDate itself rejects days such as 30 February.
    const QDate birth((yearLength == 2 ? 1900 : 0) + *year, *month, *day);
    if (!birth.isValid())
        return false;
    outcome.birth = birth;
    return true;
}

bool oddSequence(const Positions &p, int from)
{
    // The last of the three digits decides: 013 is odd and counts as male. If any of the three is
    // not a digit the value is 0, hence even.
    return p.number(from, 3).value_or(0) % 2 == 1;
}

} // namespace

QChar checkCharacter(const QString &first17)
{
    // Missing or non-digit characters count as 0, and characters after the seventeenth are
    // ignored.
    std::array<int, 17> digits{};
    for (int i = 0; i < 17 && i < first17.size(); ++i)
        digits[std::size_t(i)] = qMax(0, digitValue(first17.at(i)));
    return checkCharacterOfDigits(digits);
}

Outcome check(const QString &documentType, const QString &number)
{
    Outcome outcome;
    outcome.number = text::trimSpaces(number);
    // Other document types get no checks; only the trimmed number is filled in.
    if (documentType != kIdCard)
        return outcome;

    const Positions p(outcome.number);
    if (p.count() != 15 && p.count() != 18)
        return refuse(outcome, Verdict::Length, kLengthMessage, kNoticeTitle);
    outcome.regionCode = text::leftGbkBytes(outcome.number, 6);

    // The digits the check character covers; a position without a digit counts 0.
    std::array<int, 17> digits{};
    std::size_t taken = 0;
    // `taken` runs on across calls, so the ranges must add up to exactly 17 digits: 1 to 17 in the
    // long form, or 6 + 2 + 9 in the short one.
    const auto take = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            digits[taken++] = qMax(0, p.digit(i));
    };
    if (p.count() == 18) {
        if (!readBirth(outcome, p, 7, 4))
            return refuse(outcome, Verdict::Date, kDateMessage, kNoticeTitle);
        outcome.male = oddSequence(p, 15);
        take(1, 17);
        // The comparison is exact, so the letter must be a capital X.
        if (p.text(18, 1) != QString(checkCharacterOfDigits(digits)))
            return refuse(outcome, Verdict::CheckCharacter, kCheckMessage, kErrorTitle);
        outcome.number18 = outcome.number;
    } else {
        if (!readBirth(outcome, p, 7, 2))
            return refuse(outcome, Verdict::Date, kDateMessage, kNoticeTitle);
        outcome.male = oddSequence(p, 13);
        take(1, 6);
        // The short form has a two-digit year, so 1 and 9 go in between the region and the year,
        // as the 18-character form has them.
        digits[taken++] = 1;
        digits[taken++] = 9;
        take(7, 15);
        // A 15-digit number has no check character to compare; the computed one is appended
        // instead, giving 6 + 2 + 9 + 1 characters.
        outcome.number18 = p.text(1, 6) + QStringLiteral("19") + p.text(7, 9) + checkCharacterOfDigits(digits);
    }
    outcome.verdict = Verdict::Ok;
    return outcome;
}

std::optional<Outcome> refusalOnSave(const QString &documentType, const QString &number)
{
    Outcome outcome = check(documentType, number);
    if (!outcome.refused())
        return std::nullopt;
    return outcome;
}

} // namespace id_number
