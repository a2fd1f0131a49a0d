#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class Operation;
class Transaction;

// The current stays (客房客人入住表) as the windows that put guests into rooms write them: the
// check-in, a reservation turned into a stay and the group check-in. A stay is written together
// with its room's state, and the guest's account takes the deposit; all of it as steps in the
// caller's operation (they never commit nor show anything themselves).
namespace stays {

// What a failed step reports (the database's text follows on the next line where there is one).
inline const QString kRoomWriteFailed = QStringLiteral("写入 \"room information\" 出错!");
inline const QString kGuestWriteFailed = QStringLiteral("写入 \"user information\" 出错!");
// Refusals: the room cannot take the stay.
inline const QString kBedsTitle = QStringLiteral("提示:");
QString bedsExceededText(const QString &room);  // "所选床位数超过了101房能提供的床位数!"
inline const QString kSameRoomTitle = QStringLiteral("操作错误:");
inline const QString kSameRoomAgain = QStringLiteral("同一客人只能入住同一房间一次!");
inline const QString kRoomTakenTitle = QStringLiteral("提示");
// The room is no longer vacant or partly let: another PC filled it, or it was taken out of use.
QString roomTakenText(const QString &room);

// sfbm of a stay.
inline const QString kConfidential = QStringLiteral("保密");
inline const QString kOrdinary = QStringLiteral("普通");

// Holds the room's row for the caller's operation while the room can take a guest: the update
// changes nothing, but another PC claiming the same room waits until this operation ends and then
// sees what it wrote. A room that is not vacant or partly let (or not there) fails the operation
// with `takenText`; a failed statement with `failText` and the database's text.
enum class Claim { Held, Taken, Failed };
Claim claimRoom(Operation &op, const QString &room, const QString &failText, const QString &takenText);

// Holds the rows of several rooms at once, as claimRoom holds one (a statement for up to 100
// rooms, in the order given: callers give them by name, so that two PCs lock rooms alike): those
// that can take a guest (Holding::Lettable), or every one there whatever its state
// (Holding::AnyState).
// The names of the rooms held; none when a statement failed (the operation has failed with
// `failText` and the database's text). Refusing nothing itself: a room not held is the caller's.
enum class Holding { Lettable, AnyState };
std::optional<QSet<QString>> holdRooms(Operation &op, const QStringList &rooms, Holding holding, const QString &failText);

struct NewStay {
    QString room;                      // 房间名称 (blanks around it are dropped)
    QString guest;                     // 客人编号
    QString guestName;                 // 姓名
    int beds = 1;                      // 床位使用数
    int days = 1;                      // 预住天数 (hours when priced by the hour)
    int discount = 100;                // 折扣: percent paid
    Money price;                       // 预定价格: the whole planned stay, to the cent
    QString pricing = QStringLiteral("1");  // 记价方式: "1" by the day, "0" by the hour
    QString note;                      // 入住说明
    Money deposit;                     // 预付款: this room's share of the guest's deposit
    std::optional<bool> confidential;  // sfbm 保密 / 普通; none leaves it null (windows that do not ask)
    QDateTime checkIn;                 // 入住时间: the operation's server time, the same for every room
};

enum class Placement {
    Placed,
    RoomTaken,      // the room is not vacant or partly let (roomTakenText)
    BedsExceeded,   // fewer free beds than the stay takes (bedsExceededText)
    SameRoomAgain,  // the guest stays (or has stayed, see SameRoom) in the room (kSameRoomAgain)
    Failed,         // a statement failed (kRoomWriteFailed with the database's text)
};

// Puts a guest into a room: claims the room while it is vacant or partly let (the claim holds
// the room's row until the operation ends, so that two PCs filling the same room count each
// other's beds), counts the beds already let, refuses a guest who stays or stayed in the room
// before (current stays, and stay history unless CurrentOnly), inserts the stay (入住处理服务员 the logged-in
// operator) and sets the room occupied when its beds are all let, else partly occupied (a room
// without a bed count stays partly occupied). Every outcome but Placed has failed the operation
// with the text named above.
// Which earlier stays of the guest in the room refuse him: a current one or an ended one too
// (stay history), or only a current one (a reservation taken up).
enum class SameRoom { CurrentOrEnded, CurrentOnly };
Placement placeStay(Operation &op, const NewStay &stay, SameRoom sameRoom = SameRoom::CurrentOrEnded);

// Puts one guest into several rooms (the stays all of stays.first().guest), with the outcome
// placeStay gives them one after the other: the rooms claimed, their beds and the guest's
// earlier stays read, the stays inserted and the rooms' states set, each in a statement for up
// to 100 rooms. The first stay that placeStay would refuse (counting the beds of the stays before
// it) fails the operation with its text, and nothing is written for it or after it.
struct Placing {
    Placement placement = Placement::Placed;
    qsizetype at = -1;  // not Placed: the stay refused, or the first one of the statement that failed
};
Placing placeStays(Operation &op, const QList<NewStay> &stays, SameRoom sameRoom = SameRoom::CurrentOrEnded);

// Beds of the room let to current stays; 0 when none. None when the read failed.
std::optional<int> bedsInUse(Transaction &t, const QString &room);

// The guest's account takes a deposit (deposit_top_up::creditAccount): 预付款 and csyfk grow by
// it and the guest is in house (离开 0). A departed guest (离开 1) or an unknown number changes
// no row and fails with kGuestWriteFailed. The account's 预付款 after it; none when it failed.
std::optional<Money> creditGuest(Operation &op, const QString &guest, Money deposit);

// The guest's deposit balance (预付款) while not departed; none when the read failed or found no
// row (the operation has failed with `failText`).
std::optional<Money> guestBalance(Operation &op, const QString &guest, const QString &failText);

// A deposit over the rooms in proportion to their booked prices, in cents: each room but the
// last gets deposit × price ÷ total (rounded half up), the last what remains, so the shares add
// up to the deposit (with a total of 0 the last room holds it all). One share per price.
QList<Money> depositShares(Money deposit, const QList<Money> &prices);

} // namespace stays
