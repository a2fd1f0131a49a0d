/*
 * Stands in for the three kinds of lock hardware, keeping the card on each reader as a JSON object
 * in a file. A guest-card write records the call, checks the device state and the injected
 * failures, loads the card, compares its issuer with the caller's system and only then saves, so a
 * refused write leaves the file alone. Handles, login and running numbers live in memory and go
 * with reset(), while the card stays. heldCard() decodes the same file into one form shared by all
 * kinds.
 */
#include "locks/door_cards/simulated_locks.h"

#include "locks/door_cards/card_images.h"
#include "locks/door_cards/lock_settings.h"
#include "platform/file_replace.h"
#include "platform/paths.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace door_cards::simulated {
namespace {

const QString kIssuer = QStringLiteral("issuer");
const QString kImage = QStringLiteral("image");
const QString kData = QStringLiteral("data");
const QString kRoom = QStringLiteral("room");
const QString kStart = QStringLiteral("start");
const QString kEnd = QStringLiteral("end");
const QString kNumber = QStringLiteral("cardNumber");
const QString kBlank = QStringLiteral("blank");

// A missing, unopenable or malformed file gives an empty object, which the callers treat as a new
// card; no error reaches them.
QJsonObject loadCard(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Creates the card folder owner-only when missing; false when it cannot be made.
bool prepareFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    // Anything else that already has this name is refused. exists() follows links, so isSymLink()
    // is needed to notice a link whose target is gone. mkpath makes the parents only, leaving the
    // last folder to mkdir, which sets its permissions on creation.
    if (info.exists() || info.isSymLink() || !QDir().mkpath(info.absolutePath()))
        return false;
    return QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool saveCard(const QString &path, const QJsonObject &card)
{
    // The steps stop at the first failure and depend on their order: the file needs its folder,
    // and the restriction needs the file.
    return prepareFolder(QFileInfo(path).absolutePath())
           && files::replaceWithBytes(path, QJsonDocument(card).toJson(QJsonDocument::Compact))
           && paths::restrictToOwner(path);
}

// Cards remember the encoder password they belong to only as a digest.
QString passwordIssuer(const QString &password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString blankEncoderCard()
{
    // Full length rather than empty, because room and times are cut from fixed positions.
    return QString(kEncoderCardLength, QLatin1Char('0'));
}

// "yymmddhhmm" of the IC-card image.
QDateTime compactTime(const QString &text)
{
    // The image has two year digits, so the century is put in front: "2503011400" is parsed as
    // "202503011400", 1 March 2025 14:00. Text that does not parse gives an invalid time.
    return QDateTime::fromString(QStringLiteral("20") + text, QStringLiteral("yyyyMMddHHmm"));
}

// "hhddmmyy" of the encoder card.
QDateTime encoderTime(const QString &text)
{
    // The pairs are turned round before parsing: "12010325" becomes "2025030112", 1 March 2025 at
    // 12:00.
    return QDateTime::fromString(QStringLiteral("20%1%2%3%4").arg(text.mid(6, 2), text.mid(4, 2), text.mid(2, 2), text.left(2)),
                                 QStringLiteral("yyyyMMddHH"));
}

QDateTime libraryTime(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
}

bool isLibraryTime(const QString &text)
{
    // Impossible dates fail as well as wrong formats: "2025-02-30 10:00" is not valid.
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm")).isValid();
}

} // namespace

// --- shared ---

void SimulatedDevice::failNext(Failure failure, int times)
{
    // Replaces the earlier count instead of adding to it: 2 followed by 1 leaves one failure, and
    // 0 switches it off.
    m_failures[int(failure)] = times;
}

bool SimulatedDevice::happens(Failure failure)
{
    const auto found = m_failures.find(int(failure));
    if (found == m_failures.end() || found.value() == 0)
        return false;
    // A negative count is not reduced, so it lasts until replaced or reset. Each check that fires
    // uses up one chance; a call that returns before its check leaves the failure armed for a
    // later one.
    if (found.value() > 0)
        --found.value();
    return true;
}

void SimulatedDevice::reset()
{
    m_calls.clear();
    m_failures.clear();
}

void SimulatedDevice::placeBlankCard()
{
    // The result can be ignored when no file exists, since that already is the blank card.
    QFile::remove(cardFile());
}

QString SimulatedDevice::cardFile() const
{
    return QDir(cardFolder()).filePath(m_fileName);
}

// --- kind A ---

SimulatedIcCardReader::SimulatedIcCardReader() : SimulatedDevice(QStringLiteral("ic_card.json")) {}

qint32 SimulatedIcCardReader::open(int port, qint32 baud)
{
    record(QStringLiteral("open(%1,%2)").arg(port).arg(baud));
    if (happens(Failure::DeviceMissing))
        return -1;
    // Handles count up from 1, and a released one is not handed out again until reset() restarts
    // the count.
    m_open.insert(++m_lastHandle);
    return m_lastHandle;
}

// Returns 0 or a negative code for the first check that fails: handle, card, write error, length,
// issuer. A failed save reports -3, the same as an injected write error.
int SimulatedIcCardReader::writeCard(qint32 handle, const QByteArray &image)
{
    record(QStringLiteral("write(%1)").arg(handle));
    if (!m_open.contains(handle))
        return -1;
    if (happens(Failure::CardAbsent))
        return -2;
    if (happens(Failure::WriteError))
        return -3;
    if (image.size() != kCardImageBytes)
        return -4;
    QJsonObject card = loadCard(cardFile());
    // The length check above makes these bytes readable. Bytes 1 to 3 are the system code: A1 B2
    // C3 becomes "A1B2C3". Upper case matters because issuers are compared as text, and
    // placeCard() stores them the same way.
    const bool guest = image.at(0) == 0x01;
    const QString code = QString::fromLatin1(image.mid(1, 3).toHex().toUpper());
    const QString issuer = card.value(kIssuer).toString();
    if (guest && !issuer.isEmpty() && issuer != code)
        return -5;
    // The first guest image binds the card to its code. An image with another first byte skips
    // both issuer steps and keeps the stored issuer, so a bound card stays bound.
    if (guest && issuer.isEmpty())
        card[kIssuer] = code;
    card[kImage] = QString::fromLatin1(image.toHex().toUpper());
    return saveCard(cardFile(), card) ? 0 : -3;
}

void SimulatedIcCardReader::beep(qint32 handle, int time)
{
    record(QStringLiteral("beep(%1,%2)").arg(handle).arg(time));
}

void SimulatedIcCardReader::release(qint32 handle)
{
    record(QStringLiteral("release(%1)").arg(handle));
    m_open.remove(handle);
}

void SimulatedIcCardReader::reset()
{
    SimulatedDevice::reset();
    m_open.clear();
    m_lastHandle = 0;
}

QList<qint32> SimulatedIcCardReader::openHandles() const
{
    QList<qint32> handles = m_open.values();
    // QSet has no fixed order; sorting gives callers a repeatable list.
    std::sort(handles.begin(), handles.end());
    return handles;
}

HeldCard SimulatedIcCardReader::heldCard() const
{
    const QString image = loadCard(cardFile()).value(kImage).toString();
    HeldCard held;
    held.data = image;
    held.blank = image.isEmpty() || image == cancelImage();
    if (image.size() == kCardImageBytes * 2 && !held.blank) {
        // Two hex digits stand for one byte, so digit 8 is the start of byte 4. The card number is
        // converted from hex ("1F" is 31), while the times are taken as they stand, their digits
        // already being the decimal date.
        held.room = image.mid(8, 6);
        held.cardNumber = image.mid(14, 2).toInt(nullptr, 16);
        held.start = image.mid(18, 10);
        held.end = image.mid(28, 10);
        held.validFrom = compactTime(held.start);
        held.validUntil = compactTime(held.end);
    }
    return held;
}

void SimulatedIcCardReader::placeCard(const QString &hexImage, const QString &systemCode)
{
    // Goes round writeCard(): no call is recorded, no injected failure is used up, and the
    // previous card is replaced whole, issuer included.
    saveCard(cardFile(), {{kImage, hexImage.toUpper()}, {kIssuer, systemCode.toUpper()}});
}

// --- kind B ---

SimulatedLockServer::SimulatedLockServer() : SimulatedDevice(QStringLiteral("lock_server_card.json")) {}

// Returns false so that a caller can set the error and leave in one statement; succeed() is its
// counterpart and overwrites an earlier error.
bool SimulatedLockServer::fail(int code)
{
    m_error = {code, lockStatusText(code)};
    return false;
}

bool SimulatedLockServer::succeed()
{
    m_error = {lock_status::success, lockStatusText(lock_status::success)};
    return true;
}

bool SimulatedLockServer::cardCallPossible()
{
    // Checked first, so a call without a configured login does not use up an injected CardAbsent.
    if (!m_configured)
        return fail(lock_status::auth_not_set);
    if (happens(Failure::CardAbsent))
        return fail(lock_status::no_reader);
    return true;
}

bool SimulatedLockServer::configure(const QString &host, const QString &user, const QString &password)
{
    record(QStringLiteral("configure(%1,%2)").arg(host, user));
    // Cleared before any check, so a failed login also ends an earlier good one and card calls are
    // refused until configure() succeeds again.
    m_configured = false;
    if (happens(Failure::DeviceMissing))
        return fail(lock_status::server_not_exist);
    if (m_loginRequired) {
        if (host != m_requiredHost)
            return fail(lock_status::server_not_exist);
        if (user != m_requiredUser)
            return fail(lock_status::user_not_exist);
        if (password != m_requiredPassword)
            return fail(lock_status::auth_error);
    }
    m_configured = true;
    // The host doubles as the issuer that encode() and cancel() compare with the card.
    m_host = host;
    return succeed();
}

bool SimulatedLockServer::renewGuest(const QString &room)
{
    record(QStringLiteral("renewGuest(%1)").arg(room));
    if (!cardCallPossible())
        return false;
    // Only the room's presence is checked; neither the card nor the running number changes here.
    if (room.isEmpty())
        return fail(lock_status::room_not_exist);
    return succeed();
}

bool SimulatedLockServer::encode(const QString &room, const QString &start, const QString &end, const QString &idCard,
                                 const QString &memo)
{
    record(QStringLiteral("encode(%1,%2,%3,%4,%5)").arg(room, start, end, idCard, memo));
    if (!cardCallPossible())
        return false;
    if (room.isEmpty())
        return fail(lock_status::room_not_exist);
    if (!isLibraryTime(start) || !isLibraryTime(end))
        return fail(lock_status::datetime_error);
    // Comes after the argument checks, so a bad room or time leaves the injected failure armed.
    if (happens(Failure::WriteError))
        return fail(lock_status::lock_com_error);
    QJsonObject card = loadCard(cardFile());
    const QString issuer = card.value(kIssuer).toString();
    // A cancelled card keeps its issuer, so another host is refused on it too; only a card without
    // an issuer takes whichever host writes first.
    if (!issuer.isEmpty() && issuer != m_host)
        return fail(lock_status::auth_error);
    card[kIssuer] = m_host;
    card[kRoom] = room;
    card[kStart] = start;
    card[kEnd] = end;
    // Advanced before the save, so a failed save still uses up a number.
    card[kNumber] = ++m_lastCardNumber;
    card[kBlank] = false;
    return saveCard(cardFile(), card) ? succeed() : fail(lock_status::lock_com_error);
}

bool SimulatedLockServer::readCard(EncodedCard &card)
{
    record(QStringLiteral("readCard"));
    if (!cardCallPossible())
        return false;
    const HeldCard held = heldCard();
    if (held.blank)
        return fail(lock_status::record_not_found);
    // Assigned on success only; after a failure the caller's card is unchanged. The issuer is not
    // compared, so a card of another host can be read.
    card = {held.room, held.start, held.end, QString::number(held.cardNumber)};
    return succeed();
}

bool SimulatedLockServer::cancel(bool forced)
{
    record(QStringLiteral("cancel(%1)").arg(forced ? QStringLiteral("true") : QStringLiteral("false")));
    if (!cardCallPossible())
        return false;
    if (happens(Failure::WriteError))
        return fail(lock_status::lock_com_error);
    QJsonObject card = loadCard(cardFile());
    // Nothing to cancel counts as success, without a write and before the issuer is looked at, so
    // cancelling twice succeeds twice.
    if (card.isEmpty() || card.value(kBlank).toBool())
        return succeed();
    const QString issuer = card.value(kIssuer).toString();
    if (!forced && !issuer.isEmpty() && issuer != m_host)
        return fail(lock_status::auth_error);
    // Only the flag changes. Room and times stay in the file, but heldCard() no longer reports
    // them.
    card[kBlank] = true;
    return saveCard(cardFile(), card) ? succeed() : fail(lock_status::lock_com_error);
}

void SimulatedLockServer::reset()
{
    SimulatedDevice::reset();
    m_error = {};
    m_configured = false;
    m_host.clear();
    m_loginRequired = false;
    m_requiredHost.clear();
    m_requiredUser.clear();
    m_requiredPassword.clear();
    m_lastCardNumber = 0;
}

void SimulatedLockServer::requireLogin(const QString &host, const QString &user, const QString &password)
{
    // Takes effect at the next configure(); a login already accepted is not checked again.
    m_loginRequired = true;
    m_requiredHost = host;
    m_requiredUser = user;
    m_requiredPassword = password;
}

HeldCard SimulatedLockServer::heldCard() const
{
    const QJsonObject card = loadCard(cardFile());
    HeldCard held;
    held.blank = card.isEmpty() || card.value(kBlank).toBool();
    if (!held.blank) {
        held.room = card.value(kRoom).toString();
        held.start = card.value(kStart).toString();
        held.end = card.value(kEnd).toString();
        held.cardNumber = card.value(kNumber).toInt();
        held.validFrom = libraryTime(held.start);
        held.validUntil = libraryTime(held.end);
    }
    return held;
}

void SimulatedLockServer::placeCard(const QString &room, const QString &start, const QString &end,
                                    const QString &host)
{
    // The card number is fixed at 1 and the server's running number is left alone.
    saveCard(cardFile(), {{kIssuer, host}, {kRoom, room}, {kStart, start}, {kEnd, end}, {kNumber, 1}, {kBlank, false}});
}

// --- kind C ---

SimulatedCardEncoder::SimulatedCardEncoder() : SimulatedDevice(QStringLiteral("encoder_card.json")) {}

int SimulatedCardEncoder::open(int port)
{
    record(QStringLiteral("open(%1)").arg(port));
    if (happens(Failure::DeviceMissing))
        return 1;
    m_open = true;
    return 0;
}

int SimulatedCardEncoder::readCard(QString &card)
{
    record(QStringLiteral("read"));
    if (!m_open)
        return 2;
    if (happens(Failure::CardAbsent))
        return 3;
    const QString data = loadCard(cardFile()).value(kData).toString();
    // A card without data reads as all "0" and still returns 0, so a new card is not an error.
    card = data.isEmpty() ? blankEncoderCard() : data;
    return 0;
}

int SimulatedCardEncoder::writeGuestCard(const QString &systemPassword, const QString &card)
{
    record(QStringLiteral("writeGuest"));
    if (!m_open)
        return 2;
    if (happens(Failure::CardAbsent))
        return 3;
    if (happens(Failure::WriteError))
        return 4;
    if (card.size() != kEncoderCardLength)
        return 5;
    QJsonObject stored = loadCard(cardFile());
    const QString issuer = stored.value(kIssuer).toString();
    // The card holds only a digest, so the given password is hashed again for the comparison. A
    // card without an issuer accepts any password.
    if (!issuer.isEmpty() && issuer != passwordIssuer(systemPassword))
        return 6;
    stored[kIssuer] = passwordIssuer(systemPassword);
    stored[kData] = card;
    stored[kBlank] = false;
    return saveCard(cardFile(), stored) ? 0 : 4;
}

int SimulatedCardEncoder::close()
{
    record(QStringLiteral("close"));
    m_open = false;
    return 0;
}

void SimulatedCardEncoder::reset()
{
    SimulatedDevice::reset();
    m_open = false;
}

HeldCard SimulatedCardEncoder::heldCard() const
{
    const QJsonObject stored = loadCard(cardFile());
    HeldCard held;
    held.data = stored.value(kData).toString();
    if (held.data.isEmpty())
        held.data = blankEncoderCard();
    // Only an explicit false, as writeGuestCard() stores it, marks a guest card; a missing flag
    // counts as blank.
    held.blank = !stored.value(kBlank).isBool() || stored.value(kBlank).toBool();
    // Filled in for blank cards too, so a card merely programmed for a room shows that room. On an
    // all-"0" card month and day are 00, which makes both times invalid.
    held.room = encoderRoom(held.data);
    held.start = held.data.mid(152, 8);
    held.end = held.data.mid(160, 8);
    held.validFrom = encoderTime(held.start);
    held.validUntil = encoderTime(held.end);
    return held;
}

void SimulatedCardEncoder::placeCard(const QString &room, const QString &systemPassword)
{
    // Brings the room to four characters: "305" becomes "0305", "12" becomes "0012" and "12345" is
    // cut to "1234".
    const QString four = room.size() == 3 ? QStringLiteral("0") + room : room.left(4).rightJustified(4, QLatin1Char('0'));
    QString card = blankEncoderCard();
    // The two halves are stored swapped: room "1203" lies on the card as "0312".
    card.replace(134, 2, four.mid(2, 2));
    card.replace(136, 2, four.left(2));
    placeCardData(card, systemPassword);
}

void SimulatedCardEncoder::placeCardData(const QString &card, const QString &systemPassword)
{
    // Marked blank because the card carries a room but no guest. The object is built anew, so an
    // earlier issuer is gone unless a password is given.
    QJsonObject stored{{kData, card}, {kBlank, true}};
    if (!systemPassword.isEmpty())
        stored[kIssuer] = passwordIssuer(systemPassword);
    saveCard(cardFile(), stored);
}

// --- instances ---

SimulatedIcCardReader &icCardReader()
{
    // Built on first use and kept until the program ends, so the driver's user and whoever injects
    // failures share one state.
    static SimulatedIcCardReader reader;
    return reader;
}

SimulatedLockServer &lockServer()
{
    static SimulatedLockServer server;
    return server;
}

SimulatedCardEncoder &cardEncoder()
{
    static SimulatedCardEncoder encoder;
    return encoder;
}

void resetAll()
{
    icCardReader().reset();
    lockServer().reset();
    cardEncoder().reset();
}

} // namespace door_cards::simulated
