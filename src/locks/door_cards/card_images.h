#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// What goes onto a door card, without any device: the 24-byte image of the IC-card locks, the
// stay end every lock kind writes, the time forms the lock kinds take, the per-PC card counter's
// rule and the room and validity fields of the encoder's 192-character card.
namespace door_cards {

// --- IC-card image (24 bytes, written as 48 upper-case hexadecimal digits) ---

inline constexpr int kCardImageBytes = 24;

// Exactly `len` upper-case hex digits of `val`, zero-padded on the left; a value needing more
// digits keeps its `len` lowest ones. `val` <= 0 gives `len` zeros; `len` <= 0 the empty text.
QString inttohex(qint64 val, int len);

// Six hex digits (a lock system code, an encoder password): the text trimmed and upper-cased, or
// nothing when it is not exactly six hexadecimal digits.
std::optional<QString> sixHexDigits(const QString &text);

// The three lock bytes of a room, counted in GBK bytes of its name: the first byte as a decimal
// digit (0 when it is none), the second likewise, and the rest from the third byte on as a decimal
// number, of which only the low byte is kept (0 when empty or not a number). 305 -> 03 00 05,
// 1208 -> 01 02 08, A12 -> 00 01 02, 5 -> 05 00 00, a Chinese first character -> 00 00 <rest>.
QByteArray roomLockBytes(const QString &room);

// The guest image as 48 hex digits: 01, the system code (six hex digits), the room's lock bytes,
// the card number (its two lowest hex digits), 00, start and end as "yymmddhhmm" (each decimal
// pair one byte), 0000, 2359, 00. Empty when the code is not six hex digits or a time is invalid.
QString guestImage(const QString &systemCode, const QString &room, int cardNumber, const QDateTime &start,
                   const QDateTime &end);

// The cancel image: 48 zeros (24 zero bytes).
QString cancelImage();

// The bytes written to the card: each pair of hex digits one byte (48 digits -> 24 bytes).
QByteArray imageBytes(const QString &hexImage);

// --- stay end and time forms ---

// How a stay priced by the day ends: at the time of day it is counted from, or at noon.
enum class DayStayEnds { AtSameTime, AtNoon };

// The end of a stay counted from `from` (the check-in time, or the time of the card run).
// `pricing` is the stay's 记价方式: "1" counts `planned` (预住天数) in days, the end then being that
// many days later at `from`'s time of day (or at 12:00). Anything else, empty included, counts
// hours: `planned` hours later, but never past 23:59:59 of the day after `from`'s date.
// The callers: cards renewed from a stay (IC card, encoder) count from 入住时间 at the same time;
// the IC-card check-in run counts from the run's time and ends day stays at noon; the lock-server
// run counts from the run's time at the same time.
QDateTime stayEnd(const QDateTime &from, const QString &pricing, int planned,
                  DayStayEnds dayEnds = DayStayEnds::AtSameTime);

enum class CardTime {
    Compact,  // "yymmddhhmm": the IC-card image
    Library,  // "yyyy-mm-dd hh:mm": the lock-server library
    Encoder,  // "hhddmmyy": the encoder card's validity
};
// The time in the form; seconds are dropped. Empty for an invalid time.
QString cardTime(const QDateTime &time, CardTime form);

// --- per-PC card counter (value `cardno`) ---

struct CardNumberStep {
    int number = 0;  // the number the card carries
    QString stored;  // what the counter holds afterwards
};
// One step of the counter from what it holds (nothing: the value is missing). Missing -> 127 and
// "128"; otherwise the stored decimal number (0 when it is not one) and that number plus 1, or
// "1" past 255.
CardNumberStep nextCardNumber(const std::optional<QString> &stored);

// --- encoder card (192 characters, read from the card and written back) ---

inline constexpr int kEncoderCardLength = 192;

// The room the card carries: characters 137-138 then 135-136 (1-based), with one leading "0"
// removed (1208 -> 812, 1010 -> 1010, 0500 -> 005). Empty when the buffer is too short.
QString encoderRoom(const QString &card);

// The card with characters 153-160 replaced by the start and 161-168 by the end, both
// "hhddmmyy"; every other character as it was. Nothing when the card is too short or a time
// is invalid.
std::optional<QString> withEncoderValidity(const QString &card, const QDateTime &start, const QDateTime &end);

// --- rooms the locks cannot tell apart ---

// The first room of `rooms`, other than `room` itself, whose three lock bytes are those of `room`
// (1208, 128 and 12264 all give 01 02 08); empty when there is none. A guest card for `room` is
// refused while such a room exists, since its card would open both doors.
QString collidingRoom(const QString &room, const QStringList &rooms);

} // namespace door_cards
