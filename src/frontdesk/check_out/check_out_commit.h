#pragma once

#include "frontdesk/check_out/check_out_request.h"
#include "hotel/stay_history.h"
#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Operation;

// Committing a check-out (确定 of the confirmation dialog), without widgets. In one operation on
// sqlca: the leaving rooms are locked and their stays read (a stay that is gone, e.g. checked
// out on another PC meanwhile, fails the whole check-out with every such room listed); the
// member's spend and star level are booked; the one-card discount card's spend, use count and
// points are booked on sqlhy; then each room's stay moves into the stay history with its undo
// copy, the stay and the guest's wake-up calls for the room are deleted and the room waits for
// cleaning (or stays partly let when another stay remains). Both connections are committed,
// each tested; only then are the door cards cancelled and the police check-out records written.
// Nothing is shown here: the outcome says what the dialog shows.
namespace check_out {

inline const QString kFailedTitle = QStringLiteral("错误");
inline const QString kFailedTitleEnglish = QStringLiteral("Error");
inline const QString kFailed = QStringLiteral("退房操作出现错误！");
inline const QString kCardFailed = QStringLiteral("退房发生错误,错误原因");
inline const QString kLuggageTitle = QStringLiteral("提示：");
inline const QString kLuggage = QStringLiteral("该客人有寄存物品未取!");
inline const QString kLuggageTitleEnglish = QStringLiteral("Information：");
inline const QString kLuggageEnglish = QStringLiteral("The guest has goods not to take!");
inline const QString kNoteTitle = QStringLiteral("提示");
// czd of the one-card journal rows the front desk writes.
inline const QString kFrontDeskPlace = QStringLiteral("客房中心");
// hyklx of the one-card cards that earn points at check-out.
inline const QString kDiscountCard = QStringLiteral("折扣卡");

// A message box to show after the commit.
struct Notice {
    QString title;
    QString text;
    bool error = false;  // shown with the stop sign
};

struct Outcome {
    enum class Kind {
        Committed,    // the check-out is done: show `notices`, close the dialog
        Failed,       // nothing was written: show the message, close the dialog
        CardRefused,  // the one-card booking failed, nothing was written: show it, keep the dialog open
        NoRooms,      // no room to check out: nothing happened, nothing to show
    };
    Kind kind = Kind::NoRooms;
    QString title;  // the message of Failed and CardRefused
    QString text;
    QList<Notice> notices;    // after a commit: luggage and check-in notes, then late failures
    QStringList policeFiles;  // the check-out records written
};

// The action. The member spend and the one-card booking take the confirmation's total.
Outcome commit(const Request &request);

// The failure message of a check-out: "退房操作出现错误！", a line break, then each text on a
// line of its own, and the number of failures.
QString failureMessage(const QStringList &texts);

// --- steps (on the running operation; they never commit nor show anything) ---

// A stay about to leave, as read under the room's lock.
struct LeavingStay {
    stay_history::StayCopy copy;
    std::optional<QString> auditMark;  // ys_flag; none: null
    qint64 luggage = 0;                 // articles left in the room under the stay's name, not collected
};

// Locks the rooms' rows (客房信息表), in name order, so that the state each room gets is
// worked out after any other PC's change of it has been committed.
bool lockRooms(Operation &op, const QStringList &rooms);

// The guest's stay in each room, in the order given, with its luggage, in one read. A room without one is listed in `missing`
// ("房间 101 ..." texts); none when a read failed (the operation has failed).
struct LeavingStays {
    QList<LeavingStay> stays;  // of the rooms found, in order
    QStringList missing;
};
std::optional<LeavingStays> readLeavingStays(Operation &op, const QString &guest, const QStringList &rooms);

// Moves one stay out: the undo copy, the history row (type, days and amount as the check-out
// gives them, 退房时间 `checkOut`), the stay deleted (exactly that row: gone meanwhile fails),
// the guest's wake-up calls for the room deleted, and the room to be cleaned when no stay is
// left in it, else partly let.
bool moveStay(Operation &op, const LeavingRoom &room, const LeavingStay &stay, const QDateTime &checkOut);
// The same for the guest's stays in several rooms (stays[i] in rooms[i], leaving at
// checkOuts[i]), each step one statement for all of them.
bool moveStays(Operation &op, const QList<LeavingRoom> &rooms, const QList<LeavingStay> &stays,
               const QList<QDateTime> &checkOuts);

// Books a check-out of `amount` on the one-card card `card` (blanks ignored), on the member
// connection's operation: only a discount card (折扣卡) earns; its points, spend and use count
// (an empty count counts as 0) grow and one journal row (xy_hyxf) records it, with the
// operator and `at`. Any other card, or no card of that number, books nothing. False when a
// statement failed (the operation has failed with the database's reason alone).
bool bookOneCard(Operation &op, const QString &card, Money amount, const QDateTime &at);

} // namespace check_out
