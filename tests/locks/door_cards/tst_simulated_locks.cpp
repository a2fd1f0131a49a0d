/*
 * Puts the simulated card reader, lock server and card encoder through successful writes, refusals
 * and injected failures, and checks what the held card, the last error and the recorded calls show
 * afterwards. The devices are shared objects reached by reference, so every test builds a Fixture
 * that resets them on entry and exit. Failures are injected ahead of the call they should hit, and
 * a device must be opened or configured before it accepts a write.
 */
#include "locks/door_cards/card_images.h"
#include "locks/door_cards/lock_drivers.h"
#include "locks/door_cards/lock_settings.h"
#include "locks/door_cards/simulated_locks.h"
#include "test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace door_cards;
using simulated::Failure;

// The simulated drivers of the three lock kinds: a card written reads back its room and validity
// from the card file, injected failures leave the card as it was, handles survive double
// releases, and a card of another system refuses the write.
namespace {

// The code and password that count as the tests' own; a card carrying a different one plays the
// card of another system.
constexpr auto kOurCode = "A1B2C3";
constexpr auto kOurPassword = "B7E2C9";

// A text that does not match the format gives an invalid QDateTime, not an error, so the literals
// passed in must have seconds.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Card number 127 and the two-day validity are fixed here, and icCardRoundTrip() expects exactly
// these values back; callers vary only system code and room.
QByteArray guestBytes(const QString &code, const QString &room)
{
    return imageBytes(guestImage(code, room, 127, at("2009-06-20 18:51:00"), at("2009-06-22 18:51:00")));
}

// `settings` is declared first, so it is built before the constructor's reset and destroyed after
// the destructor's: both resets run with the temporary settings in force.
struct Fixture {
    TemporarySettings settings;
    simulated::SimulatedIcCardReader &reader = simulated::icCardReader();
    simulated::SimulatedLockServer &server = simulated::lockServer();
    simulated::SimulatedCardEncoder &encoder = simulated::cardEncoder();

    Fixture() { simulated::resetAll(); }
    ~Fixture() { simulated::resetAll(); }
};

} // namespace

class SimulatedLocksTest : public QObject {
    Q_OBJECT

private slots:
    void tableGivesTheSimulatedDriversByDefault()
    {
        Fixture f;
        const DriverSet *set = chosenDrivers();
        QVERIFY(set);
        // Compares addresses: the driver set must hand out the very objects the tests inspect, not
        // equal copies. The casts give both sides the same pointer type.
        QCOMPARE(&set->icCardReader(), static_cast<IcCardReader *>(&f.reader));
        QCOMPARE(&set->lockServer(), static_cast<LockServer *>(&f.server));
        QCOMPARE(&set->cardEncoder(), static_cast<CardEncoder *>(&f.encoder));
    }

    void icCardRoundTrip()
    {
        Fixture f;
        const qint32 handle = f.reader.open(kReaderPort, kReaderBaud);
        QVERIFY(handle > 0);
        // A write returns 0 on success and a negative number on failure; the refusal tests below
        // check for the negative.
        QCOMPARE(f.reader.writeCard(handle, guestBytes(QString::fromLatin1(kOurCode), QStringLiteral("1208"))), 0);
        f.reader.beep(handle, kBeepTime);
        f.reader.release(handle);

        const simulated::HeldCard card = f.reader.heldCard();
        QVERIFY(!card.blank);
        // The held card keeps the room as upper-case hex of its lock bytes, not as the room name:
        // room 305, for instance, is held as 030005.
        QCOMPARE(card.room, QString::fromLatin1(roomLockBytes(QStringLiteral("1208")).toHex().toUpper()));
        QCOMPARE(card.cardNumber, 127);
        // The format is year, month, day, hour and minute with two digits each: 2009-06-20
        // 18:51:00 becomes 09 06 20 18 51, and the seconds are dropped.
        QCOMPARE(card.start, QStringLiteral("0906201851"));
        QCOMPARE(card.end, QStringLiteral("0906221851"));
        // Calls are logged in order with their arguments. Reading heldCard() above leaves no
        // entry, so inspecting the card does not disturb the log.
        QCOMPARE(f.reader.calls(), (QStringList{"open(1,9600)", QStringLiteral("write(%1)").arg(handle),
                                                QStringLiteral("beep(%1,10)").arg(handle),
                                                QStringLiteral("release(%1)").arg(handle)}));

        // The card lies in the card folder, which only its owner may enter.
        QVERIFY(QFileInfo(f.reader.cardFile()).absolutePath() == cardFolder());
        // The masked bits must all be clear: reading by the group, and reading or entering by
        // others.
        QCOMPARE(QFileInfo(cardFolder()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
                 QFile::Permissions());

        // Cancelling blanks it.
        const qint32 again = f.reader.open(kReaderPort, kReaderBaud);
        // Cancelling is an ordinary write of the cancel image, so it needs an open handle; the
        // first was released, hence the new one. The image stays on the card as its data although
        // the card counts as blank.
        QCOMPARE(f.reader.writeCard(again, imageBytes(cancelImage())), 0);
        QVERIFY(f.reader.heldCard().blank);
        QCOMPARE(f.reader.heldCard().data, cancelImage());
    }

    void readerToleratesAnyRelease()
    {
        Fixture f;
        // Neither 0 nor -1 is a handle that open() gives out on success, and releasing them must
        // not disturb the opens that follow.
        f.reader.release(0);
        f.reader.release(-1);
        const qint32 first = f.reader.open(kReaderPort, kReaderBaud);
        const qint32 second = f.reader.open(kReaderPort, kReaderBaud);
        QVERIFY(first > 0 && second > 0 && first != second);
        QCOMPARE(f.reader.openHandles(), (QList<qint32>{first, second}));
        f.reader.release(first);
        // The repeated release must not touch the second handle, which stays listed and can still
        // write at the end of this test.
        f.reader.release(first);
        QCOMPARE(f.reader.openHandles(), QList<qint32>{second});
        // A released handle writes nothing.
        QVERIFY(f.reader.writeCard(first, guestBytes(QString::fromLatin1(kOurCode), QStringLiteral("305"))) < 0);
        QVERIFY(f.reader.heldCard().blank);
        QCOMPARE(f.reader.writeCard(second, guestBytes(QString::fromLatin1(kOurCode), QStringLiteral("305"))), 0);
    }

    void icCardFailuresLeaveTheCard_data()
    {
        // The failure travels as an int and is cast back in the test.
        QTest::addColumn<int>("failure");
        QTest::newRow("reader missing") << int(Failure::DeviceMissing);
        QTest::newRow("card absent") << int(Failure::CardAbsent);
        QTest::newRow("write error") << int(Failure::WriteError);
    }
    void icCardFailuresLeaveTheCard()
    {
        QFETCH(int, failure);
        Fixture f;
        const QByteArray ours = guestBytes(QString::fromLatin1(kOurCode), QStringLiteral("305"));
        // The count of 2 makes two attempts in a row fail; the third must then succeed without any
        // reset.
        f.reader.failNext(Failure(failure), 2);
        // An attempt fails if either step does, since a failure may show at the opening or only at
        // the write. Each attempt opens a handle of its own.
        const auto attempt = [&] {
            const qint32 handle = f.reader.open(kReaderPort, kReaderBaud);
            return handle > 0 && f.reader.writeCard(handle, ours) >= 0;
        };
        QVERIFY(!attempt());
        QVERIFY(!attempt());
        QVERIFY(f.reader.heldCard().blank);
        QVERIFY(attempt());
        QCOMPARE(f.reader.heldCard().room, QStringLiteral("030005"));
    }

    void icCardOfAnotherSystemRefusesTheWrite()
    {
        Fixture f;
        const QString theirs = guestImage(QStringLiteral("111111"), QStringLiteral("101"), 9, at("2020-01-01 12:00:00"),
                                          at("2020-01-02 12:00:00"));
        // The card is placed under the same foreign code that its image carries. The refused write
        // must leave that image unchanged.
        f.reader.placeCard(theirs, QStringLiteral("111111"));
        const qint32 handle = f.reader.open(kReaderPort, kReaderBaud);
        QVERIFY(f.reader.writeCard(handle, guestBytes(QString::fromLatin1(kOurCode), QStringLiteral("305"))) < 0);
        QCOMPARE(f.reader.heldCard().data, theirs);

        // A card of ours stays ours after a cancel, and takes our next guest card.
        f.reader.placeBlankCard();
        QCOMPARE(f.reader.writeCard(handle, guestBytes(QString::fromLatin1(kOurCode), QStringLiteral("305"))), 0);
        // The cancel blanks the card but does not free it from our code: the foreign write that
        // follows is refused, while ours for room 306 goes through and is held as 030006.
        QCOMPARE(f.reader.writeCard(handle, imageBytes(cancelImage())), 0);
        QVERIFY(f.reader.writeCard(handle, guestBytes(QStringLiteral("111111"), QStringLiteral("101"))) < 0);
        QCOMPARE(f.reader.writeCard(handle, guestBytes(QString::fromLatin1(kOurCode), QStringLiteral("306"))), 0);
        QCOMPARE(f.reader.heldCard().room, QStringLiteral("030006"));
    }

    void lockServerRoundTrip()
    {
        Fixture f;
        const QString start = QStringLiteral("2009-06-20 18:51");
        const QString end = QStringLiteral("2009-06-22 18:51");
        // The server must be configured first; without it encode() fails with auth_not_set, as the
        // refusal rows show.
        QVERIFY(f.server.configure(QStringLiteral("locks"), QStringLiteral("qt"), QString()));
        QVERIFY(f.server.renewGuest(QStringLiteral("305")));
        QVERIFY(f.server.encode(QStringLiteral("305"), start, end, kEncodeIdCard, kEncodeMemo));
        QCOMPARE(f.server.lastError().code, lock_status::success);

        EncodedCard card;
        QVERIFY(f.server.readCard(card));
        QCOMPARE(card.room, QStringLiteral("305"));
        QCOMPARE(card.start, start);
        QCOMPARE(card.end, end);

        QVERIFY(f.server.cancel(false));
        QVERIFY(f.server.heldCard().blank);
        // Reading a cancelled card is a failure with its own code, not a success with empty
        // fields.
        QVERIFY(!f.server.readCard(card));
        QCOMPARE(f.server.lastError().code, lock_status::record_not_found);
        // The failed second readCard is logged like the first, so the list shows calls made, not
        // calls that succeeded. For configure it shows only the first two arguments.
        QCOMPARE(f.server.calls(),
                 (QStringList{"configure(locks,qt)", "renewGuest(305)",
                              "encode(305,2009-06-20 18:51,2009-06-22 18:51,438527831,test)", "readCard",
                              "cancel(false)", "readCard"}));
    }

    void lockServerRefusals_data()
    {
        QTest::addColumn<bool>("configureFirst");
        QTest::addColumn<int>("failure");  // -1: none injected
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("code");
        QTest::newRow("not configured") << false << -1 << "2009-06-22 18:51" << lock_status::auth_not_set;
        // The server wants date and time as in "2009-06-22 18:51". A bare date is refused, and so
        // is the compact form the card reader uses.
        QTest::newRow("date without time") << true << -1 << "2009-06-22" << lock_status::datetime_error;
        QTest::newRow("compact date") << true << -1 << "0906221851" << lock_status::datetime_error;
        QTest::newRow("card absent") << true << int(Failure::CardAbsent) << "2009-06-22 18:51" << lock_status::no_reader;
        QTest::newRow("write error") << true << int(Failure::WriteError) << "2009-06-22 18:51" << lock_status::lock_com_error;
    }
    void lockServerRefusals()
    {
        QFETCH(bool, configureFirst);
        QFETCH(int, failure);
        QFETCH(QString, end);
        QFETCH(int, code);
        Fixture f;
        if (configureFirst)
            QVERIFY(f.server.configure(QStringLiteral("locks"), QStringLiteral("qt"), QString()));
        // Injected after configure(), so that the failure meets encode() and is not used up by the
        // setup. A value of -1 leaves the device working.
        if (failure >= 0)
            f.server.failNext(Failure(failure));
        QVERIFY(!f.server.encode(QStringLiteral("305"), QStringLiteral("2009-06-20 18:51"), end, kEncodeIdCard, kEncodeMemo));
        QCOMPARE(f.server.lastError().code, code);
        // The text must be the one the status table gives for the code, and not empty, so an
        // operator message can be built from it.
        QCOMPARE(f.server.lastError().text, lockStatusText(code));
        QVERIFY(!f.server.lastError().text.isEmpty());
        QVERIFY(f.server.heldCard().blank);
    }

    void lockServerLogin()
    {
        Fixture f;
        f.server.requireLogin(QStringLiteral("locks"), QStringLiteral("qt"), QString());
        QVERIFY(f.server.configure(QStringLiteral("locks"), QStringLiteral("qt"), QString()));
        // The same server and user with a different third argument fail as a login error, while an
        // unknown server name further down gives server_not_exist.
        QVERIFY(!f.server.configure(QStringLiteral("locks"), QStringLiteral("qt"), QStringLiteral("x")));
        QCOMPARE(f.server.lastError().code, lock_status::auth_error);
        // A failed configure leaves the library unconfigured.
        QVERIFY(!f.server.cancel(false));
        QCOMPARE(f.server.lastError().code, lock_status::auth_not_set);
        QVERIFY(!f.server.configure(QStringLiteral("elsewhere"), QStringLiteral("qt"), QString()));
        QCOMPARE(f.server.lastError().code, lock_status::server_not_exist);

        // A missing device gives the same code as a wrong server name, even with a login that was
        // accepted before, so the code alone does not tell the two apart.
        f.server.failNext(Failure::DeviceMissing);
        QVERIFY(!f.server.configure(QStringLiteral("locks"), QStringLiteral("qt"), QString()));
        QCOMPARE(f.server.lastError().code, lock_status::server_not_exist);
    }

    void lockServerCardOfAnotherSystem()
    {
        Fixture f;
        f.server.placeCard(QStringLiteral("101"), QStringLiteral("2020-01-01 12:00"), QStringLiteral("2020-01-02 12:00"),
                           QStringLiteral("other-hotel"));
        QVERIFY(f.server.configure(QStringLiteral("locks"), QStringLiteral("qt"), QString()));
        // Configuring succeeds with a foreign card in place; the mismatch only shows when the card
        // is to be written. Cancelling is refused too, and room 101 stays on the card.
        QVERIFY(!f.server.encode(QStringLiteral("305"), QStringLiteral("2009-06-20 18:51"), QStringLiteral("2009-06-22 18:51"),
                                 kEncodeIdCard, kEncodeMemo));
        QCOMPARE(f.server.lastError().code, lock_status::auth_error);
        QVERIFY(!f.server.cancel(false));
        QCOMPARE(f.server.heldCard().room, QStringLiteral("101"));
        QVERIFY(!f.server.heldCard().blank);
    }

    void encoderRoundTrip()
    {
        Fixture f;
        f.encoder.placeCard(QStringLiteral("812"));
        QCOMPARE(f.encoder.open(kEncoderPort), 0);
        // The buffer is handed over at full card length, and the read replaces its content without
        // changing that length.
        QString card(kEncoderCardLength, QLatin1Char('a'));
        QCOMPARE(f.encoder.readCard(card), 0);
        QCOMPARE(card.size(), kEncoderCardLength);
        QCOMPARE(encoderRoom(card), QStringLiteral("812"));

        // Sets a new validity in the card text just read, and the room stays 812. The result is
        // optional, so it is checked before it is dereferenced.
        const std::optional<QString> written =
            withEncoderValidity(card, at("2026-12-16 14:05:00"), at("2026-12-19 14:05:00"));
        QVERIFY(written);
        QCOMPARE(f.encoder.writeGuestCard(QString::fromLatin1(kOurPassword), *written), 0);
        QCOMPARE(f.encoder.close(), 0);

        const simulated::HeldCard held = f.encoder.heldCard();
        QVERIFY(!held.blank);
        QCOMPARE(held.room, QStringLiteral("812"));
        // The order here is hour, day, month, year: 2026-12-16 14:05 becomes 14 16 12 26. Minutes
        // are not kept.
        QCOMPARE(held.start, QStringLiteral("14161226"));
        QCOMPARE(held.end, QStringLiteral("14191226"));
        QCOMPARE(held.data, *written);
        QCOMPARE(f.encoder.calls(), (QStringList{"open(0)", "read", "writeGuest", "close"}));
        // The password itself is nowhere in the card file.
        QFile file(f.encoder.cardFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(kOurPassword));
    }

    void encoderRefusals_data()
    {
        // `readFails` splits the rows: a missing encoder, an unopened one or an absent card
        // already stops the read, while a write error or a foreign password lets it pass and stops
        // the write.
        QTest::addColumn<int>("failure");  // -1: none injected
        QTest::addColumn<bool>("openFirst");
        QTest::addColumn<QString>("cardPassword");
        QTest::addColumn<bool>("readFails");
        QTest::newRow("encoder missing") << int(Failure::DeviceMissing) << true << "" << true;
        QTest::newRow("not opened") << -1 << false << "" << true;
        QTest::newRow("card absent") << int(Failure::CardAbsent) << true << "" << true;
        QTest::newRow("write error") << int(Failure::WriteError) << true << "" << false;
        QTest::newRow("card of another system") << -1 << true << "111111" << false;
    }
    void encoderRefusals()
    {
        QFETCH(int, failure);
        QFETCH(bool, openFirst);
        QFETCH(QString, cardPassword);
        QFETCH(bool, readFails);
        Fixture f;
        f.encoder.placeCard(QStringLiteral("1010"), cardPassword);
        const QString before = f.encoder.heldCard().data;
        if (failure >= 0)
            f.encoder.failNext(Failure(failure));
        // With `openFirst` false the && skips open() altogether, so the read below meets an
        // encoder that was never opened.
        const bool opened = openFirst && f.encoder.open(kEncoderPort) == 0;
        QString card(kEncoderCardLength, QLatin1Char('a'));
        const int read = f.encoder.readCard(card);
        QCOMPARE(read != 0, readFails);
        if (!readFails) {
            QVERIFY(opened);
            // Reached only after a successful read, so the card text is complete and the optional
            // can be dereferenced directly.
            const QString written = *withEncoderValidity(card, at("2026-12-16 14:05:00"), at("2026-12-19 14:05:00"));
            QVERIFY(f.encoder.writeGuestCard(QString::fromLatin1(kOurPassword), written) != 0);
        }
        QCOMPARE(f.encoder.heldCard().data, before);
        // A placed encoder card counts as blank until a guest card is written, even with a room
        // and a password on it.
        QVERIFY(f.encoder.heldCard().blank);
    }

    void encoderReopensAfterAFailedRead()
    {
        Fixture f;
        f.encoder.placeCard(QStringLiteral("305"), QString::fromLatin1(kOurPassword));
        // Without a count the failure hits once: the first read fails, and the read after the
        // second open succeeds. There is no close() in between, so open() must accept being called
        // again.
        f.encoder.failNext(Failure::CardAbsent);
        QString card;
        QCOMPARE(f.encoder.open(kEncoderPort), 0);
        QVERIFY(f.encoder.readCard(card) != 0);
        QCOMPARE(f.encoder.open(kEncoderPort), 0);
        QCOMPARE(f.encoder.readCard(card), 0);
        QCOMPARE(f.encoder.writeGuestCard(QString::fromLatin1(kOurPassword), card), 0);
        // A card once written under a password refuses another one.
        QVERIFY(f.encoder.writeGuestCard(QStringLiteral("000000"), card) != 0);
        // A card text cut to 100 characters is refused even under the right password.
        QVERIFY(f.encoder.writeGuestCard(QString::fromLatin1(kOurPassword), card.left(100)) != 0);
    }
};

// No window is shown here, so the main without a GUI application is enough.
QTEST_GUILESS_MAIN(SimulatedLocksTest)
#include "tst_simulated_locks.moc"
