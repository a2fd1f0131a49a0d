#pragma once

#include "hotel/cash_journal.h"
#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Completing a check-in (完成 of w_trans_stay and w_trans_stay_e), without widgets: the guest's
// basket becomes his stays in one operation, and the window gets back what it shows and does
// after the commit (door cards, police files, the voucher and closing are the window's).
namespace check_in {

enum class Language { Chinese, English };

// What the window holds when 完成 is pressed.
struct Request {
    QString guest;      // st_22: the guest number (blanks around it are dropped)
    QString shownName;  // st_23: the name as shown, for the summary only
    Money deposit;      // em_3: the deposit taken for the whole check-in (not below 0)
    QString shownDeposit;  // em_3 as it shows, for the summary only
    cash_journal::PaidBy paidBy = cash_journal::PaidBy::Cash;  // cbx_1 ticked: by bank card
    // cbx_bm: the stays are 保密 or 普通; none for a window that does not ask (sfbm left null).
    std::optional<bool> confidential = false;
    Language language = Language::Chinese;
};

// One room checked in.
struct CheckedInRoom {
    QString room;
    int days = 1;        // 预住天数
    QString pricing;     // 记价方式: "1" by the day, "0" by the hour
    int beds = 1;        // 床位使用数
    Money price;         // 预定价格
    Money deposit;       // 预付款: the room's share
};

// What a committed check-in leaves for the window.
struct CheckedIn {
    QString guest;       // the guest number
    QString name;        // 姓名 of the account
    QString shownName;   // st_23 as given, trimmed
    QString shownDeposit;  // em_3 as given, trimmed
    QDateTime at;        // 入住时间 of every stay
    QList<CheckedInRoom> rooms;  // in the basket's order
    Money deposit;       // the deposit booked
    Money balance;       // the account's 预付款 after the check-in
    QStringList roomNames() const;
};

struct Outcome {
    enum class Kind {
        Done,         // committed: `checkedIn` holds the result; nothing to show but the summary
        NoGuest,      // no guest number: nothing happened, nothing to show
        EmptyBasket,  // no room in the basket: the message, nothing written
        Refused,      // a room cannot take the guest: the message, nothing written
        Failed,       // a statement or the commit failed: the message, nothing written
    };
    Kind kind = Kind::NoGuest;
    QString title;  // the message box to show (empty for Done and NoGuest)
    QString text;
    // The window empties the guest's basket (全部取消) after showing the message: a room had too
    // few free beds, or the guest stays or stayed in it. Every other outcome keeps the basket.
    bool emptyBasket = false;
    QString room;  // Refused: the room that cannot take the guest
    std::optional<CheckedIn> checkedIn;
};

inline const QString kNoRoomTitle = QStringLiteral("提示");
inline const QString kNoRoom = QStringLiteral("此操作未订任何房间！");
inline const QString kNoRoomTitleEnglish = QStringLiteral("information");
inline const QString kNoRoomEnglish = QStringLiteral("no room!");
inline const QString kWriteFailedTitle = QStringLiteral("出错");
inline const QString kBasketReadFailed = QStringLiteral("读取入住房间出错!");
// Cash goes into the shift of the operator on duty at this terminal: nobody else takes it. The
// reason under the shift's failure text.
inline const QString kCashNotOnDuty = QStringLiteral("只有本机当班的前台操作员才能收取现金押金!");

// The action of 完成, in one operation, with the server's time taken once: it reads the guest's
// basket and name, puts the guest into every room of it (stays::placeStays, the deposit shared
// by the rooms' prices), credits the deposit to the guest's account (which gives the balance),
// books it (cash_journal: jd_yjb, then jd_yhjz by card or the shift's cash movement), removes
// the basket rows and commits. A cash deposit fails where it would enter the shift unless the
// operator is on duty at this terminal (session::onDuty()). Shows nothing: the outcome says
// what to show.
Outcome completeCheckIn(const Request &request);

// The message after the commit, with the deposit as em_3 shows it and the balance as plain
// decimal text. An operator while another is on duty at this terminal
// (session::anotherOnDuty()) is told the count of rooms only; any other is asked whether to
// print the voucher (Yes preselected).
struct Summary {
    QString title;
    QString text;
    bool asksForVoucher = false;
};
Summary summary(const CheckedIn &checkedIn, Language language, bool anotherOnDuty);

// An amount as the summary shows it: "800" for whole yuan, "100.50" otherwise.
QString plainAmount(Money amount);

} // namespace check_in
