#include "locks/door_cards/card_images.h"

#include "platform/text.h"

#include <QTime>

#include <algorithm>
#include <climits>

namespace door_cards {
namespace {

constexpr int kSecondsPerDay = 24 * 3600;

bool isDecimal(char c)
{
    return c >= '0' && c <= '9';
}

// A byte as one decimal digit, 0 when it is not a digit.
int digitValue(const QByteArray &bytes, int index)
{
    return index < bytes.size() && isDecimal(bytes.at(index)) ? bytes.at(index) - '0' : 0;
}

// The low byte of a decimal number written in `bytes`, 0 when empty or not all digits.
int lowByteOfNumber(const QByteArray &bytes)
{
    if (bytes.isEmpty() || !std::all_of(bytes.cbegin(), bytes.cend(), isDecimal))
        return 0;
    int low = 0;
    for (const char c : bytes)
        low = (low * 10 + (c - '0')) % 256;
    return low;
}

// The whole decimal number of a text (optional sign), or nothing.
std::optional<qint64> decimalNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Positions of the encoder card, 0-based.
constexpr int kRoomLow = 134;
constexpr int kRoomHigh = 136;
constexpr int kValidFrom = 152;
constexpr int kValidTo = 160;
constexpr int kValidityLength = 8;

} // namespace

QString inttohex(qint64 val, int len)
{
    if (len <= 0)
        return {};
    QString digits(len, QLatin1Char('0'));
    for (int i = len - 1; i >= 0 && val > 0; --i, val /= 16)
        digits[i] = QLatin1Char("0123456789ABCDEF"[val % 16]);
    return digits;
}

std::optional<QString> sixHexDigits(const QString &text)
{
    const QString code = text.trimmed().toUpper();
    if (code.size() != 6)
        return std::nullopt;
    for (const QChar c : code) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            return std::nullopt;
    }
    return code;
}

QByteArray roomLockBytes(const QString &room)
{
    const QByteArray name = text::toGbk(room);
    QByteArray bytes(3, '\0');
    bytes[0] = char(digitValue(name, 0));
    bytes[1] = char(digitValue(name, 1));
    bytes[2] = char(lowByteOfNumber(name.mid(2)));
    return bytes;
}

QString guestImage(const QString &systemCode, const QString &room, int cardNumber, const QDateTime &start,
                   const QDateTime &end)
{
    const std::optional<QString> code = sixHexDigits(systemCode);
    if (!code || !start.isValid() || !end.isValid())
        return {};
    const QByteArray lockBytes = roomLockBytes(room);
    QString image = QStringLiteral("01") + *code;
    for (const char byte : lockBytes)
        image += inttohex(static_cast<unsigned char>(byte), 2);
    image += inttohex(cardNumber, 2) + QStringLiteral("00");
    image += cardTime(start, CardTime::Compact) + cardTime(end, CardTime::Compact);
    image += QStringLiteral("0000") + QStringLiteral("2359") + QStringLiteral("00");
    return image;
}

QString cancelImage()
{
    return QString(kCardImageBytes * 2, QLatin1Char('0'));
}

QByteArray imageBytes(const QString &hexImage)
{
    return QByteArray::fromHex(hexImage.toLatin1());
}

QDateTime stayEnd(const QDateTime &from, const QString &pricing, int planned, DayStayEnds dayEnds)
{
    if (!from.isValid())
        return {};
    QDateTime end = from;
    if (pricing.trimmed() == QLatin1String("1")) {
        end.setDate(from.date().addDays(planned));
        if (dayEnds == DayStayEnds::AtNoon)
            end.setTime(QTime(12, 0));
        return end;
    }
    // By the hour: a time of day is added to but never passes 23:59:59 (nor goes below 00:00:00).
    const qint64 startOfDay = from.time().msecsSinceStartOfDay() / 1000;
    const qint64 hours = qint64(planned) * 3600;
    const qint64 leftToday = kSecondsPerDay - 1 - startOfDay;
    if (hours <= leftToday) {
        end.setTime(QTime(0, 0).addSecs(int(std::max<qint64>(0, startOfDay + hours))));
    } else {
        end.setDate(from.date().addDays(1));
        end.setTime(QTime(0, 0).addSecs(int(std::min<qint64>(hours - leftToday - 1, kSecondsPerDay - 1))));
    }
    return end;
}

QString cardTime(const QDateTime &time, CardTime form)
{
    if (!time.isValid())
        return {};
    switch (form) {
    case CardTime::Compact:
        return time.toString(QStringLiteral("yyMMddHHmm"));
    case CardTime::Library:
        return time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case CardTime::Encoder:
        return time.toString(QStringLiteral("HHddMMyy"));
    }
    return {};
}

CardNumberStep nextCardNumber(const std::optional<QString> &stored)
{
    if (!stored)
        return {127, QStringLiteral("128")};
    const qint64 read = decimalNumber(*stored).value_or(0);
    const int number = read > INT_MAX || read < INT_MIN ? 0 : int(read);
    const qint64 next = qint64(number) + 1;
    return {number, next > 255 ? QStringLiteral("1") : QString::number(next)};
}

QString encoderRoom(const QString &card)
{
    if (card.size() < kRoomHigh + 2)
        return {};
    QString room = card.mid(kRoomHigh, 2) + card.mid(kRoomLow, 2);
    if (room.startsWith(QLatin1Char('0')))
        room.remove(0, 1);
    return room;
}

std::optional<QString> withEncoderValidity(const QString &card, const QDateTime &start, const QDateTime &end)
{
    const QString from = cardTime(start, CardTime::Encoder);
    const QString to = cardTime(end, CardTime::Encoder);
    if (card.size() < kValidTo + kValidityLength || from.size() != kValidityLength || to.size() != kValidityLength)
        return std::nullopt;
    QString written = card;
    written.replace(kValidFrom, kValidityLength, from);
    written.replace(kValidTo, kValidityLength, to);
    return written;
}

QString collidingRoom(const QString &room, const QStringList &rooms)
{
    const QByteArray lockBytes = roomLockBytes(room);
    for (const QString &other : rooms) {
        if (other != room && roomLockBytes(other) == lockBytes)
            return other;
    }
    return {};
}

} // namespace door_cards
