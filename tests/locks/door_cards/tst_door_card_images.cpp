/*
 * Checks the functions that turn a room, a card number and a stay into the text and bytes of a
 * door card, against expected values written out by hand. A slot with a `_data` partner runs once
 * for each row the partner adds, and QFETCH takes each column by name and type, so the two must
 * change together. The helpers above the class build dates and encoder cards and show lock bytes
 * as hex. The tests share no state and do not depend on their order.
 */
#include "locks/door_cards/card_images.h"

#include <QTest>

using namespace door_cards;

// What goes onto a door card: hex digits, the room's lock bytes, the 24-byte images, the stay end
// of every variant, the time forms, the card counter's rule, the encoder card's fields and the
// rooms the locks cannot tell apart.
namespace {

// Text that does not match the pattern gives an invalid QDateTime, so a mistyped row shows up as a
// wrong result and not as an error here.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString lockBytesHex(const QString &room)
{
    return QString::fromLatin1(roomLockBytes(room).toHex().toUpper());
}

// A 192-character card whose characters all differ from their neighbours, with `roomChars` at
// 1-based characters 135-138.
QString encoderCard(const QString &roomChars)
{
    QString card;
    // The alphabet repeats only every 26 characters, so a field read from or written to a nearby
    // wrong position gives different text and fails the comparison.
    for (int i = 0; i < kEncoderCardLength; ++i)
        card += QLatin1Char("abcdefghijklmnopqrstuvwxyz"[i % 26]);
    // Character 135 is index 134. The replacement has to be four characters long, or everything
    // behind it shifts and the card loses its fixed length.
    card.replace(134, 4, roomChars);
    return card;
}

} // namespace

class DoorCardImagesTest : public QObject {
    Q_OBJECT

private slots:
    void inttohexKeepsLowDigits_data()
    {
        QTest::addColumn<qint64>("val");
        QTest::addColumn<int>("len");
        QTest::addColumn<QString>("expected");
        QTest::newRow("127") << qint64(127) << 2 << "7F";
        QTest::newRow("5 padded") << qint64(5) << 2 << "05";
        QTest::newRow("255") << qint64(255) << 2 << "FF";
        // 300 is 0x12C, and with two digits only 2C is left: digits that do not fit drop off at
        // the front without an error.
        QTest::newRow("300 keeps two lowest") << qint64(300) << 2 << "2C";
        QTest::newRow("0") << qint64(0) << 2 << "00";
        // A negative value gives zeros of the asked length, not the two's complement digits FB.
        QTest::newRow("negative") << qint64(-5) << 2 << "00";
        QTest::newRow("length 0") << qint64(127) << 0 << "";
        QTest::newRow("negative length") << qint64(127) << -3 << "";
        QTest::newRow("wider") << qint64(48879) << 6 << "00BEEF";
    }
    void inttohexKeepsLowDigits()
    {
        QFETCH(qint64, val);
        QFETCH(int, len);
        QFETCH(QString, expected);
        QCOMPARE(inttohex(val, len), expected);
    }

    // The name is read as GBK bytes. The first two give one lock byte each, a digit its value and
    // anything else 0; what follows is read as one decimal number, of which the low byte is kept.
    // So 305 gives 03, 00 and 05.
    void roomLockBytesCountGbkBytes_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("305") << "305" << "030005";
        QTest::newRow("1208") << "1208" << "010208";
        QTest::newRow("8512 rest in hex") << "8512" << "08050C";
        // The rest is 300, or 0x12C, and only its low byte 2C fits.
        QTest::newRow("12300 low byte of rest") << "12300" << "01022C";
        QTest::newRow("letter first") << "A12" << "000102";
        QTest::newRow("one character") << "5" << "050000";
        QTest::newRow("two characters") << "12" << "010200";
        // The Chinese character takes two bytes in GBK and so uses up both leading bytes as 00 00.
        // The rest is 305, or 0x131, which leaves 31.
        QTest::newRow("Chinese first character") << QStringLiteral("客305") << "000031";
        QTest::newRow("rest not a number") << "12A" << "010200";
        // A rest with a sign counts as no number and gives 00, although a plain integer parser
        // would read -5.
        QTest::newRow("rest with sign") << "12-5" << "010200";
        QTest::newRow("empty") << "" << "000000";
        // A rest too large for 64 bits gives FF, unlike the rest of 12A, which is no number and
        // gives 00.
        QTest::newRow("rest past 64 bits") << "1299999999999999999999" << "0102FF";
    }
    void roomLockBytesCountGbkBytes()
    {
        QFETCH(QString, room);
        QFETCH(QString, bytes);
        QCOMPARE(lockBytesHex(room), bytes);
    }

    void guestImageLaysOutTheBytes()
    {
        const QString image =
            guestImage(QStringLiteral("a1b2c3"), QStringLiteral("305"), 127, at("2009-06-20 18:51:33"), at("2009-06-22 18:51:00"));
        // In order: 01, the code in upper case, the lock bytes, card number 127 as 7F, 00, start
        // and end as yyMMddHHmm, then 0000, 2359 and 00. That is 1+3+3+1+1+5+5+2+2+1 = 24 bytes.
        // The times keep their decimal digits as hex digits, and the 33 seconds are dropped.
        QCOMPARE(image, QStringLiteral("01" "A1B2C3" "030005" "7F" "00" "0906201851" "0906221851" "0000" "2359" "00"));
        const QByteArray bytes = imageBytes(image);
        QCOMPARE(bytes.size(), kCardImageBytes);
        QCOMPARE(bytes.mid(9, 5), QByteArray::fromHex("0906201851"));
    }

    void guestImageIsAlways48Digits_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("cardNumber");
        QTest::addColumn<QString>("roomAndNumber");
        QTest::newRow("1208") << "1208" << 128 << "01020880";
        QTest::newRow("A12") << "A12" << 1 << "00010201";
        QTest::newRow("5") << "5" << 255 << "050000FF";
        QTest::newRow("Chinese") << QStringLiteral("贵宾1") << 0 << "00000000";
        // The rest 345678901234 has the low byte F2 and card number 300 keeps only 2C, so neither
        // a long name nor a large number moves the fields behind it.
        QTest::newRow("long name, number past 255") << "12345678901234" << 300 << "0102F22C";
    }
    void guestImageIsAlways48Digits()
    {
        QFETCH(QString, room);
        QFETCH(int, cardNumber);
        QFETCH(QString, roomAndNumber);
        const QString image = guestImage(QStringLiteral("0A0B0C"), room, cardNumber, at("2026-01-02 03:04:05"),
                                         at("2026-01-03 00:00:00"));
        QCOMPARE(image.size(), 2 * kCardImageBytes);
        // The first byte and the three code bytes take digits 0-7, so the room starts at digit 8,
        // with six digits of room and two of card number.
        QCOMPARE(image.mid(8, 8), roomAndNumber);
        QCOMPARE(imageBytes(image).size(), kCardImageBytes);
    }

    // Fields are found by position alone, so a code that is not exactly six hex digits, or a start
    // without a time, gives an empty string instead of a shifted image. A caller has to check for
    // that before writing.
    void guestImageRefusesWhatWouldNotFit_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QDateTime>("start");
        QTest::newRow("no code") << "" << at("2026-01-02 03:04:05");
        QTest::newRow("five digits") << "A1B2C" << at("2026-01-02 03:04:05");
        QTest::newRow("seven digits") << "A1B2C3D" << at("2026-01-02 03:04:05");
        QTest::newRow("not hex") << "G1B2C3" << at("2026-01-02 03:04:05");
        QTest::newRow("invalid start") << "A1B2C3" << QDateTime();
    }
    void guestImageRefusesWhatWouldNotFit()
    {
        QFETCH(QString, code);
        QFETCH(QDateTime, start);
        QCOMPARE(guestImage(code, QStringLiteral("305"), 1, start, at("2026-01-03 00:00:00")), QString());
    }

    void cancelImageIsTwentyFourZeroBytes()
    {
        QCOMPARE(cancelImage(), QString(48, QLatin1Char('0')));
        QCOMPARE(imageBytes(cancelImage()), QByteArray(kCardImageBytes, '\0'));
    }

    // Pricing code 1 counts `planned` in days; the other codes here, the empty one included, count
    // hours. Hours end at the latest with the last second of the day after the start, and the noon
    // rule does not touch them.
    void stayEndOfEveryVariant_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QString>("pricing");
        QTest::addColumn<int>("planned");
        QTest::addColumn<bool>("atNoon");
        QTest::addColumn<QDateTime>("end");
        QTest::newRow("2 days at the same time") << at("2009-06-20 18:51:33") << "1" << 2 << false << at("2009-06-22 18:51:33");
        QTest::newRow("2 days at noon") << at("2009-06-20 18:51:33") << "1" << 2 << true << at("2009-06-22 12:00:00");
        QTest::newRow("0 days is the start") << at("2009-06-20 18:51:33") << "1" << 0 << false << at("2009-06-20 18:51:33");
        QTest::newRow("padded day code") << at("2009-06-20 18:51:00") << "1 " << 1 << false << at("2009-06-21 18:51:00");
        QTest::newRow("5 h same day") << at("2009-06-20 10:00:00") << "0" << 5 << false << at("2009-06-20 15:00:00");
        QTest::newRow("3 h from 22:00") << at("2009-06-20 22:00:00") << "2" << 3 << false << at("2009-06-21 01:00:00");
        QTest::newRow("3 h from 22:30:40") << at("2009-06-20 22:30:40") << "0" << 3 << false << at("2009-06-21 01:30:40");
        // 22:00 plus 30 hours would be 04:00 on the 22nd, so the limit at the end of the 21st
        // applies.
        QTest::newRow("30 h capped") << at("2009-06-20 22:00:00") << "0" << 30 << false << at("2009-06-21 23:59:59");
        QTest::newRow("40 h capped, noon rule ignored") << at("2009-06-20 10:00:00") << "0" << 40 << true << at("2009-06-21 23:59:59");
        // This row and the next lie on either side of midnight: one second decides whether the
        // stay ends on the day it began.
        QTest::newRow("3 h from 20:59:59 stays") << at("2009-06-20 20:59:59") << "0" << 3 << false << at("2009-06-20 23:59:59");
        QTest::newRow("3 h from 21:00 is midnight") << at("2009-06-20 21:00:00") << "0" << 3 << false << at("2009-06-21 00:00:00");
        QTest::newRow("empty code counts hours") << at("2009-06-30 23:00:00") << "" << 1 << false << at("2009-07-01 00:00:00");
        QTest::newRow("year end") << at("2009-12-31 18:00:00") << "1" << 1 << false << at("2010-01-01 18:00:00");
    }
    void stayEndOfEveryVariant()
    {
        QFETCH(QDateTime, from);
        QFETCH(QString, pricing);
        QFETCH(int, planned);
        QFETCH(bool, atNoon);
        QFETCH(QDateTime, end);
        QCOMPARE(stayEnd(from, pricing, planned, atNoon ? DayStayEnds::AtNoon : DayStayEnds::AtSameTime), end);
    }

    void cardTimeForms()
    {
        const QDateTime time = at("2026-12-16 04:05:59");
        QCOMPARE(cardTime(time, CardTime::Compact), QStringLiteral("2612160405"));
        QCOMPARE(cardTime(time, CardTime::Library), QStringLiteral("2026-12-16 04:05"));
        // Hour, day, month, year: this form has no minutes, so a time written with it loses up to
        // 59 of them.
        QCOMPARE(cardTime(time, CardTime::Encoder), QStringLiteral("04161226"));
        QCOMPARE(cardTime(QDateTime(), CardTime::Compact), QString());
    }

    void cardCounterSteps_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("next");
        // Nothing stored starts the count at 127, while an empty value is read as 0. That
        // difference is why nextCardNumber takes an optional.
        QTest::newRow("missing") << false << "" << 127 << "128";
        QTest::newRow("128") << true << "128" << 128 << "129";
        QTest::newRow("254 reaches 255") << true << "254" << 254 << "255";
        QTest::newRow("255 wraps") << true << "255" << 255 << "1";
        QTest::newRow("1") << true << "1" << 1 << "2";
        QTest::newRow("not a number") << true << "abc" << 0 << "1";
        QTest::newRow("empty") << true << "" << 0 << "1";
        // 300 is still handed out once as it stands, and the count then goes back to 1 as it does
        // after 255.
        QTest::newRow("edited past 255") << true << "300" << 300 << "1";
        QTest::newRow("spaces") << true << " 12 " << 12 << "13";
    }
    void cardCounterSteps()
    {
        QFETCH(bool, present);
        QFETCH(QString, stored);
        QFETCH(int, number);
        QFETCH(QString, next);
        const CardNumberStep step = nextCardNumber(present ? std::optional<QString>(stored) : std::nullopt);
        QCOMPARE(step.number, number);
        QCOMPARE(step.stored, next);
    }

    void encoderRoomFromTheCard_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("room");
        // The two halves of 1208 are swapped to 0812, and one leading zero is dropped. 0500
        // becomes 0005 and keeps two of its zeros, since only one goes.
        QTest::newRow("1208") << encoderCard(QStringLiteral("1208")) << "812";
        QTest::newRow("1010") << encoderCard(QStringLiteral("1010")) << "1010";
        QTest::newRow("0500 loses one zero") << encoderCard(QStringLiteral("0500")) << "005";
        QTest::newRow("too short") << encoderCard(QStringLiteral("1208")).left(137) << "";
    }
    void encoderRoomFromTheCard()
    {
        QFETCH(QString, card);
        QFETCH(QString, room);
        QCOMPARE(encoderRoom(card), room);
    }

    void encoderValidityTouchesOnlyItsCharacters()
    {
        const QString card = encoderCard(QStringLiteral("1208"));
        // The start goes to characters 153-160 and the end to 161-168, both in the encoder's hour,
        // day, month, year form.
        const std::optional<QString> written = withEncoderValidity(card, at("2026-12-16 14:05:00"), at("2026-12-19 14:05:00"));
        QVERIFY(written);
        QCOMPARE(written->size(), kEncoderCardLength);
        QCOMPARE(written->mid(152, 8), QStringLiteral("14161226"));
        QCOMPARE(written->mid(160, 8), QStringLiteral("14191226"));
        QCOMPARE(written->left(152), card.left(152));
        QCOMPARE(written->mid(168), card.mid(168));
        QCOMPARE(encoderRoom(*written), QStringLiteral("812"));

        // The end field needs character 168, so a card of 167 characters is one short and gives no
        // card at all, not a partly written one.
        QVERIFY(!withEncoderValidity(card.left(167), at("2026-12-16 14:05:00"), at("2026-12-19 14:05:00")));
        QVERIFY(!withEncoderValidity(card, QDateTime(), at("2026-12-19 14:05:00")));
    }

    void collidingRooms_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("rooms");
        QTest::addColumn<QString>("colliding");
        QTest::newRow("1208 and 128") << "1208" << QStringList{"1208", "305", "128"} << "128";
        // The rest of 12264 is 264, or 0x108, whose low byte 08 is also what 1208 gives, so both
        // rooms have the lock bytes 010208.
        QTest::newRow("1208 and 12264") << "1208" << QStringList{"12264", "1208"} << "12264";
        QTest::newRow("letters") << "A12" << QStringList{"A12", "B12"} << "B12";
        QTest::newRow("Chinese names") << QStringLiteral("客1") << QStringList{QStringLiteral("客1"), QStringLiteral("宾1")}
                                       << QStringLiteral("宾1");
        // 3050 differs from 305 because its rest is 50, or 0x32. The room's own entry in the list
        // is no collision.
        QTest::newRow("none") << "305" << QStringList{"305", "306", "3050"} << "";
        QTest::newRow("only itself") << "305" << QStringList{"305"} << "";
    }
    void collidingRooms()
    {
        QFETCH(QString, room);
        QFETCH(QStringList, rooms);
        QFETCH(QString, colliding);
        QCOMPARE(collidingRoom(room, rooms), colliding);
    }
};

QTEST_GUILESS_MAIN(DoorCardImagesTest)
#include "tst_door_card_images.moc"
