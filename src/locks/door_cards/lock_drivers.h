#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// The three kinds of door-lock devices the door-card windows drive, one interface each with the
// calls the windows make, and the compiled-in drivers of this installation. Which kind a hotel
// has is the lock setting lx (lock_kinds.h). Drivers are never loaded by a name read at run time.
namespace door_cards {

// --- kind A: IC-card reader writing the 24-byte image to a 4442 memory card ---
inline constexpr int kReaderPort = 1;
inline constexpr qint32 kReaderBaud = 9600;
inline constexpr int kBeepTime = 10;

class IcCardReader {
public:
    virtual ~IcCardReader() = default;
    // Opens the reader: a handle above 0, else a failure. An earlier handle may still be open.
    virtual qint32 open(int port, qint32 baud) = 0;
    // Writes the image (imageBytes of a guest or cancel image): below 0 not written.
    virtual int writeCard(qint32 handle, const QByteArray &image) = 0;
    virtual void beep(qint32 handle, int time) = 0;
    // Releases the reader. Takes any handle: 0, negative, never opened or already released.
    virtual void release(qint32 handle) = 0;
};

// --- kind B: lock server library (configure, then encode / read / cancel the card on it) ---
// Fixed texts every encode passes as the ID card number and the memo.
inline const QString kEncodeIdCard = QStringLiteral("438527831");
inline const QString kEncodeMemo = QStringLiteral("test");

// The library's status codes; a failure's text comes with it from lastError().
namespace lock_status {
inline constexpr int success = 0;
inline constexpr int card_already_issued = 1;
inline constexpr int db_not_exist = 2;
inline constexpr int room_not_exist = 3;
inline constexpr int datetime_error = 4;
inline constexpr int server_not_exist = 5;
inline constexpr int user_not_exist = 6;
inline constexpr int ado_not_exist = 7;
inline constexpr int record_not_found = 8;
inline constexpr int lock_com_error = 9;
inline constexpr int auth_not_set = 10;
inline constexpr int auth_error = 11;
inline constexpr int locktype_error = 12;
inline constexpr int db_connection_error = 13;
inline constexpr int no_reader = 14;
inline constexpr int unknown_error = 15;
} // namespace lock_status
// A text for each code 0-15 ("未知错误" for any other).
QString lockStatusText(int code);

struct LockError {
    int code = lock_status::success;
    QString text;
};

// What a card on the lock server's encoder holds.
struct EncodedCard {
    QString room;
    QString start;  // "yyyy-mm-dd hh:mm"
    QString end;    // "yyyy-mm-dd hh:mm"
    QString cardNumber;
};

class LockServer {
public:
    virtual ~LockServer() = default;
    // Each returns true when done; after false, lastError() tells the code and text.
    virtual bool configure(const QString &host, const QString &user, const QString &password) = 0;
    virtual bool renewGuest(const QString &room) = 0;
    // Times as "yyyy-mm-dd hh:mm" (cardTime(.., CardTime::Library)).
    virtual bool encode(const QString &room, const QString &start, const QString &end, const QString &idCard,
                        const QString &memo) = 0;
    virtual bool readCard(EncodedCard &card) = 0;
    virtual bool cancel(bool forced) = 0;
    virtual LockError lastError() const = 0;
};

// --- kind C: card encoder (read the 192-character card, write it back as a guest card) ---
inline constexpr int kEncoderPort = 0;

class CardEncoder {
public:
    virtual ~CardEncoder() = default;
    // Each returns 0 when done, another number when not.
    virtual int open(int port) = 0;
    // Fills `card` with the card's kEncoderCardLength characters.
    virtual int readCard(QString &card) = 0;
    // Writes `card` as a guest card, authorised by the system password (setting syspass).
    virtual int writeGuestCard(const QString &systemPassword, const QString &card) = 0;
    virtual int close() = 0;
};

// --- the driver table ---

struct DriverSet {
    const char *name;
    IcCardReader &(*icCardReader)();
    LockServer &(*lockServer)();
    CardEncoder &(*cardEncoder)();
};

// The compiled-in sets: the first is the one used, the simulated drivers.
const QVector<DriverSet> &driverTable();

// The drivers of this installation; nullptr when [MK] lx names no lock kind (lockKind()), with
// `failure` (when given) holding the message naming the key.
const DriverSet *chosenDrivers(QString *failure = nullptr);

} // namespace door_cards
