#pragma once

#include "hotel/room_charge.h"
#include "platform/money.h"

#include <QList>
#include <QString>
#include <optional>

// What the check-out window hands to its confirmation dialog and the dialog to the commit: the
// guest, the rooms leaving now with the days and amount each one records, the rooms that stay
// (as the window computed them for the dialog's second list) and the member / one-card state.
// The dialog and the commit read nothing else of the check-out window.
namespace check_out {

enum class Language { Chinese, English };

// A room leaving now: what its history row records.
struct LeavingRoom {
    QString room;               // 房间名称
    QString type;               // 规格名称
    room_charge::Count days{};  // 实住天数: days (hours, months) charged
    Money amount{};             // 应付价格: the room's amount due
};

// A room the guest keeps, as the dialog lists it.
struct StayingRoom {
    QString room;
    QString type;
    QString planned;  // 预住 as shown (days or hours)
    QString stayed;   // 实住 as shown
};

struct Request {
    Language language = Language::Chinese;
    QString guest;      // 客人编号 of the guest checking out
    QString guestName;  // 姓名
    QList<LeavingRoom> leaving;  // in the order the operator chose them
    QList<StayingRoom> staying;
    // False when the staying rooms stopped at a blank one: the dialog then shows no headings
    // and no summary.
    bool complete = true;
    // 会员退房 ticked: the member card typed; 一卡通 ticked: the discount card typed.
    std::optional<QString> memberCard;
    std::optional<QString> oneCard;

    // What the check-out books to the guest's account and to a member or discount card.
    Money total() const
    {
        Money sum;
        for (const LeavingRoom &r : leaving)
            sum += r.amount;
        return sum;
    }
};

// How the confirmation dialog closed: after the commit, after a commit that failed and was
// rolled back, or without a commit (取消, the close box).
enum class Confirmed { Committed, Failed, Closed };

} // namespace check_out
