#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Operation;

// Room fees posted during a stay, under the billing rules other than 1 (g_gff 2 and 3): one
// journal row per posting in jd_gffb, and the guest's running total for the room in jd_gffzb
// (zff the sum, gfcs the number of postings; one row per guest and room), which check-out reads
// as the room fee posted so far. The night audit posts the night's fee; an extension at a new
// price and a room change post the fee run up at the old price or room.
//
// A step: it writes through the Operation, fails it with the given text and the database's
// text, and never commits nor shows anything.
namespace room_fee_postings {

// jd_gffb.bz of the postings that are not a night's.
inline const QString kNewPriceNote = QStringLiteral("异价续房原房费");
inline const QString kRoomChangeNote = QStringLiteral("换房原房费");

inline const QString kFailText = QStringLiteral("写入房费记录出错!");

struct Posting {
    QString guest;     // krbh
    QString room;      // fjh
    QString roomType;  // gg
    Money fee;         // ff, posted as it is (0 included)
    QDateTime at;      // gfrq and rzrq; invalid: the server clock's now
    QString note;      // bz; empty (stored as null) for a night's posting
};

// Writes the jd_gffb row, dated by the posting's business time in both gfrq and rzrq (the period
// reports select by rzrq), and adds the fee and one posting to the guest's jd_gffzb row for the
// room, made with gfcs 1 when there is none (one upsert on the unique key of krbh and fjh, so two
// PCs posting at once never make two). The new row's u_id, taken from the insert itself; none when it failed.
std::optional<qint64> post(Operation &op, const Posting &posting, const QString &failText = kFailText);

// A night's fee of a stay, as the night audit posts it (no note).
struct Night {
    QString guest;     // krbh
    QString room;      // fjh
    QString roomType;  // gg
    Money fee;         // ff
};

// Holds off every other posting of nights until the operation's transaction ends: the
// transaction begins at once (on the embedded database it then holds the write lock) and on the
// server takes a lock of its own, the same on every PC. False when it failed (the operation has
// failed then, unless the server gave no row).
bool holdNights(Operation &op, const QString &failText = kFailText);

// Posts the nights at `at` as post() does each, set-based: a night is posted only while its stay
// (the guest's row of 客房客人入住表 for the room) is still in house and, when `oncePerDay`, has
// no night's fee on the day of `at` yet (one listed twice is then posted once). Every other
// posting of nights is held off first (holdNights), so that the day's check sees what another PC
// posted before; the checks are in the statement that posts: on the server it locks the stays it
// posts, so that a check-out of one waits for the posting or has been committed before it; the
// guests' totals are added to in the same statement (two on the embedded database). The u_id of
// each night posted, none for one skipped, in the order given (the journal rows in that order);
// none when a statement failed.
std::optional<QList<std::optional<qint64>>> postNights(Operation &op, const QList<Night> &nights, const QDateTime &at,
                                                       bool oncePerDay, const QString &failText = kFailText);

// What cancel() took back: the journal row as it stood when deleted.
struct Cancelled {
    QString guest;  // krbh
    QString room;   // fjh
    Money fee;      // ff
};

// The inverse of post(): deletes the jd_gffb row `id` and takes its fee and one posting off the
// jd_gffzb total of the guest and room the row names when deleted (relative, to the cent). A row
// already gone takes nothing off: the result is then no value, and no failure (op.failed()
// tells the two apart).
std::optional<Cancelled> cancel(Operation &op, qint64 id, const QString &failText = kFailText);

// A stay that moves to another room takes what was posted for it along: the guest's jd_gffb rows
// of `fromRoom` name `toRoom`, and the guest's jd_gffzb total of `fromRoom` is added into the
// total of `toRoom` (zff and gfcs) or, when there is none, becomes it (Operation::addOrInsert, so
// a total another PC makes meanwhile is added to). Nothing posted is no failure.
bool moveToRoom(Operation &op, const QString &guest, const QString &fromRoom, const QString &toRoom,
                const QString &failText = kFailText);

// A stay that goes onto another guest account takes what was posted for it along: `fromGuest`'s
// jd_gffb rows of `room` posted after `postedAfter` (invalid: all of them; the earlier ones
// belong to a stay already settled) name `toGuest`, and their sum and number are taken off
// `fromGuest`'s jd_gffzb total of the room (gone when nothing is left in it) and added into
// `toGuest`'s or, when there is none, make it (Operation::addOrInsert). Nothing posted is no
// failure.
bool moveToGuest(Operation &op, const QString &fromGuest, const QString &toGuest, const QString &room,
                 const QDateTime &postedAfter, const QString &failText = kFailText);

} // namespace room_fee_postings
