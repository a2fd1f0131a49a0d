#pragma once

#include "locks/door_cards/lock_drivers.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>

// Simulated drivers of the three lock kinds, used where no lock hardware exists. Each keeps the
// card lying on its reader as a file in the card folder (cardFolder(), created owner-only when
// first written): no file is a new, blank card. Each records its calls, tells what the card
// holds, and takes injected failures. A card belongs to the system that first wrote a guest card
// on it (kind A: the system code in the image; B: the lock server's host; C: the system
// password); a guest card written under another system is refused and the card stays as it was.
namespace door_cards::simulated {

enum class Failure {
    DeviceMissing,  // A open, B configure, C open fail
    CardAbsent,     // no card on the reader: every card call fails
    WriteError,     // the write (A write, B encode / cancel, C write) fails
};

// What the card on a reader holds.
struct HeldCard {
    bool blank = true;   // no guest card on it (new, or cancelled)
    QString room;        // A: the three lock bytes as six hex digits; B, C: the room
    QString start;       // A "yymmddhhmm", B "yyyy-mm-dd hh:mm", C "hhddmmyy"
    QString end;
    int cardNumber = 0;  // A: the image's card number; B: the lock server's running number
    QString data;        // A: the image as 48 hex digits; C: the 192 characters; B: empty
    QDateTime validFrom, validUntil;  // the validity the card carries (to the minute, C to the hour)
    // Whether the card opens its room's door at `time`: a guest card within its validity.
    bool opens(const QDateTime &time) const { return !blank && validFrom <= time && time < validUntil; }
};

// What the three simulated devices share: call records, injected failures, the card file.
class SimulatedDevice {
public:
    virtual ~SimulatedDevice() = default;
    // The calls since the last reset, e.g. "open(1,9600)", "write(2)", "release(0)". Passwords
    // are never recorded.
    const QStringList &calls() const { return m_calls; }
    // The next `times` chances of the failure happen (-1: until cleared).
    void failNext(Failure failure, int times = 1);
    // Clears calls, failures and what the device holds in memory (handles, configuration); the
    // card file stays.
    virtual void reset();
    // Removes the card file: a new, blank card lies on the reader.
    void placeBlankCard();
    QString cardFile() const;

protected:
    explicit SimulatedDevice(QString fileName) : m_fileName(std::move(fileName)) {}
    void record(const QString &call) { m_calls << call; }
    bool happens(Failure failure);

private:
    QString m_fileName;
    QStringList m_calls;
    QHash<int, int> m_failures;
};

class SimulatedIcCardReader final : public IcCardReader, public SimulatedDevice {
public:
    SimulatedIcCardReader();
    qint32 open(int port, qint32 baud) override;
    int writeCard(qint32 handle, const QByteArray &image) override;
    void beep(qint32 handle, int time) override;
    void release(qint32 handle) override;
    void reset() override;

    QList<qint32> openHandles() const;
    HeldCard heldCard() const;
    // Puts a card written by another installation (its image, its system code) on the reader.
    void placeCard(const QString &hexImage, const QString &systemCode);

private:
    QSet<qint32> m_open;
    qint32 m_lastHandle = 0;
};

class SimulatedLockServer final : public LockServer, public SimulatedDevice {
public:
    SimulatedLockServer();
    bool configure(const QString &host, const QString &user, const QString &password) override;
    bool renewGuest(const QString &room) override;
    bool encode(const QString &room, const QString &start, const QString &end, const QString &idCard,
                const QString &memo) override;
    bool readCard(EncodedCard &card) override;
    bool cancel(bool forced) override;
    LockError lastError() const override { return m_error; }
    void reset() override;

    // Only this login is accepted from now on (until reset); by default any login is.
    void requireLogin(const QString &host, const QString &user, const QString &password);
    HeldCard heldCard() const;
    // Puts a guest card issued by the lock server on `host` on the encoder.
    void placeCard(const QString &room, const QString &start, const QString &end, const QString &host);

private:
    bool fail(int code);
    bool succeed();
    bool cardCallPossible();

    LockError m_error;
    bool m_configured = false;
    QString m_host;
    bool m_loginRequired = false;
    QString m_requiredHost, m_requiredUser, m_requiredPassword;
    int m_lastCardNumber = 0;
};

class SimulatedCardEncoder final : public CardEncoder, public SimulatedDevice {
public:
    SimulatedCardEncoder();
    int open(int port) override;
    int readCard(QString &card) override;
    int writeGuestCard(const QString &systemPassword, const QString &card) override;
    int close() override;
    void reset() override;

    bool isOpen() const { return m_open; }
    HeldCard heldCard() const;
    // Puts a card programmed for `room` (three or four characters) on the encoder: the room at
    // characters 135-138, "0" everywhere else. A non-empty `systemPassword` makes it a card of
    // that system.
    void placeCard(const QString &room, const QString &systemPassword = {});
    // Puts exactly these characters on the encoder.
    void placeCardData(const QString &card, const QString &systemPassword = {});

private:
    bool m_open = false;
};

// The instances the driver table hands out.
SimulatedIcCardReader &icCardReader();
SimulatedLockServer &lockServer();
SimulatedCardEncoder &cardEncoder();
// Resets all three.
void resetAll();

} // namespace door_cards::simulated
