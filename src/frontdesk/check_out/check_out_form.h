#pragma once

#include "frontdesk/check_out/check_out_edition.h"
#include "frontdesk/check_out/check_out_loading_data.h"
#include "frontdesk/check_out/check_out_request.h"
#include "hotel/room_charge.h"
#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the check-out window (w_trans_leave "客人退房" and w_trans_leave_e "Check out") holds and
// decides, without widgets: the guest shown, the rooms that stay and those that leave, the days
// and amount kept for each leaving room, the room shown with its charge, the edit rules, the
// member and one-card discounts, what 确定/退房 hands to the confirmation and where the guest
// goes after a check-out. It reads the database itself (check_out_loading_data.h, the server
// clock, this PC's settings); what it has to tell the operator it queues as messages, which the
// window shows after each call.
namespace check_out_form {

struct Prompt {
    QString title;
    QString text;
    bool operator==(const Prompt &) const = default;
};

inline const QString kErrorTitle = QStringLiteral("错误");
inline const QString kNoticeTitle = QStringLiteral("提示");
inline const QString kGuestUnreadable = QStringLiteral("读取客人资料出现错误：");
inline const QString kRoomsUnreadable = QStringLiteral("读取客人房间资料出错，请与系统管理员联系！");
inline const QString kRoomUnreadable = QStringLiteral("该房间资料出现如下错误！");
// "房间[301]请先客房中心确认退房后再退房!"
QString notReleasedText(const QString &room);
inline const QString kAmountNegative = QStringLiteral("该房应收不能小于0，请重新输入！");

// The guest panel (st_17 .. st_28), texts as shown.
struct GuestPanel {
    QString name;         // st_18
    QString sex;          // st_19: 女 for 0, 男 otherwise
    QString nativePlace;  // st_20
    QString ethnicGroup;  // st_21
    QString idType;       // st_22
    QString idNumber;     // st_23
    QString companions;   // st_24
    QString payment;      // st_25
    QString registered;   // st_17, "yyyy-MM-dd HH:mm:ss"
    QString deposit;      // st_26, to the cent
    QString guestType;    // st_27
    QString signer;       // st_28
    bool signerShown = false;  // st_28 and its caption st_16: sign-bill guests only
    bool operator==(const GuestPanel &) const = default;
};
GuestPanel guestPanel(const check_out_data::GuestAccount &account);
// st_25: 现金付费, 签单付费, 支票付费, 银行卡付费, 未知方式.
QString paymentText(std::optional<int> payment);

// The room panel (st_39 .. st_52, mle_1, em_1 .. em_3), texts as shown.
struct RoomPanel {
    QString room;          // st_39
    QString type;          // st_40
    QString floor;         // st_41
    QString unitPrice;     // st_42: empty without planned days
    QString discount;      // st_43: "85%"
    QString planned;       // st_44: the planned days (hours), "1" when there are none
    QString plannedPrice;  // st_45
    QString stayed;        // st_46
    QString checkIn;       // st_47
    QString charge;        // st_49
    QString remark;        // mle_1
    QString daysStayed;    // em_1
    QString daysCharged;   // em_2
    QString amount;        // em_3
    bool operator==(const RoomPanel &) const = default;
};

// The room the panel shows and what its charge came to.
struct ShownRoom {
    check_out_data::RoomData data;
    room_charge::Result result;
    bool leaving = false;  // shown from the leaving list
};

// A leaving room as kept for the confirmation: its days and amount due, and the amount before a
// discount (the computed charge, or the amount the operator typed).
struct KeptRoom {
    QString room;
    QString type;
    room_charge::Count days;
    Money amount;
    Money undiscounted;
    bool operator==(const KeptRoom &) const = default;
};

// The days (hours, months) charged that an amount edit keeps from em_2: a whole number or one
// and a half as typed, any other number its whole part, text that is no number 0.
room_charge::Count daysCharged(const QString &text);

// Where the guest goes after the check-out of his last room: the settlement pair and the
// settlement window's i_zbh (the merged bill, empty for none).
struct Settlement {
    QString number;
    QString name;
    QString mergedBill;
    bool operator==(const Settlement &) const = default;
};

class Form {
public:
    // mayChangePrices: the operator's room-price right (g_xgfj 1).
    explicit Form(Language language, bool mayChangePrices);

    const Edition &edition() const { return m_edition; }

    // --- the guest (cb_6, cb_3) ---
    // Loads the handed-over guest when both number and name are given, else the guest shown
    // before once more: the panel, the rooms (all staying), the first room shown. The card boxes
    // start afresh, the one-card box ticked for a guest registered with a discount card.
    void loadGuest(const QString &number, const QString &name);
    // The guest finder is about to choose another guest: the guest is forgotten (the window
    // keeps showing him until one is chosen, but nothing can be confirmed for him).
    void forgetGuest();
    const QString &guest() const { return m_guest; }          // user_id
    const QString &guestName() const { return m_guestName; }  // user_name
    const std::optional<GuestPanel> &guestPanel() const { return m_guestPanel; }
    bool confirmShown() const { return m_confirmShown; }  // cb_4

    // --- the lists ---
    const QStringList &staying() const { return m_staying; }  // lb_1
    const QStringList &leaving() const { return m_leaving; }  // lb_2
    int stayingSelected() const { return m_stayingSelected; }  // -1: none
    int leavingSelected() const { return m_leavingSelected; }
    bool mayMoveRight() const { return m_right; }  // ">" and ">>"
    bool mayMoveLeft() const { return m_left; }    // "<" and "<<"
    const QList<KeptRoom> &kept() const { return m_kept; }  // lv_1, in the order chosen
    std::optional<KeptRoom> keptRoom(const QString &room) const;

    void selectStaying(int index);
    void selectLeaving(int index);
    void moveRight();     // ">": the selected staying room
    void moveAllRight();  // ">>": every staying room, up to one housekeeping has not released
    void moveLeft();      // "<": the selected leaving room; its kept values are dropped
    void moveAllLeft();   // "<<"

    // --- the room shown (cb_7) ---
    void computeShownRoom();
    const QString &shownRoomName() const { return m_roomName; }  // room_name
    bool shownLeaving() const { return m_shownLeaving; }  // chosen in the leaving list
    const std::optional<ShownRoom> &shown() const { return m_shown; }
    const RoomPanel &roomPanel() const { return m_panel; }
    // The pricing mode of the last room whose stay was read (st_52 and the mode captions); none
    // before, when the design texts stay.
    std::optional<room_charge::Mode> mode() const { return m_mode; }

    // em_2 and em_3 may be changed: the operator holds the room-price right and no room that
    // passed the night audit was moved to the leaving list since the window opened.
    bool mayEdit() const;
    // What the operator typed into em_2 (kept until the next amount edit stores it).
    void typeDays(const QString &text);
    // em_3 changed: shown, and kept for the room shown when it is leaving, with the days of
    // em_2 (daysCharged). True when kept; false for a staying room, without the right, or for an
    // amount below 0 (a message, the typed text left as it is).
    bool editAmount(const QString &text);

    // --- the discounts ---
    bool memberTicked() const { return m_memberTicked; }  // cbx_2
    bool memberCardEnabled() const { return m_memberEnabled; }  // sle_1
    const QString &memberCard() const { return m_memberCard; }
    bool oneCardTicked() const { return m_oneCardTicked; }  // cbx_3
    bool oneCardEnabled() const { return m_oneCardEnabled; }  // sle_2
    const QString &oneCard() const { return m_oneCard; }
    void tickMember(bool ticked);
    void tickOneCard(bool ticked);  // ticking unticks the member box
    void typeMemberCard(const QString &card);
    void typeOneCard(const QString &card);
    // Enter in sle_1 / sle_2: the card's rate applied to the room shown's amount before any
    // discount, kept for it when it is leaving. Nothing happens for a card without a rate.
    void applyMemberDiscount();
    void applyOneCardDiscount();

    // --- confirming and leaving ---
    // What 确定/退房 hands to the confirmation; none (and nothing happens) without a guest, a
    // leaving room or a room shown. Each staying room is chosen in turn, as by a click, with the
    // notices of its computation: the panel ends on the last one. A blank staying room ends the
    // list there (the request is then not complete).
    std::optional<check_out::Request> request();
    void markCommitted() { m_committed = true; }  // cbx_1
    bool committed() const { return m_committed; }
    // The close query: the settlement the guest goes on to, or none (nothing committed, the
    // setting off, no guest name, rooms left).
    std::optional<Settlement> settlementOnClose(bool leaveToPay) const;

    // A room's stay could not be read: the window closes once the handler has returned.
    bool closeRequested() const { return m_closeRequested; }

    // The messages queued since the last call, in order.
    QList<Prompt> takeMessages();

private:
    void say(const QString &title, const QString &text);
    void clearPanel();
    // Computes and shows the room; false (nothing shown, the window to close) when its stay
    // cannot be read.
    bool showRoom(const QString &room, bool leaving);
    // Reads and computes one room, its notices queued; none with the database's text in
    // `failure` when its stay cannot be read.
    std::optional<ShownRoom> compute(const QString &room, QString &failure);
    void fillPanel(const ShownRoom &shown);
    bool appendLeaving(const QString &room);
    KeptRoom computedKept() const;
    void keep(const KeptRoom &room);
    void applyDiscount(const check_out_data::Rate &rate);
    bool shownIsKept() const;
    bool released(const QString &room);
    // em_2 and em_3 are locked for good once an audited room is moved to the leaving list.
    void lockIfAudited(const QString &room);
    void clearCards();

    const Edition &m_edition;
    bool m_mayChangePrices = false;

    QString m_guest;
    QString m_guestName;
    std::optional<GuestPanel> m_guestPanel;
    bool m_confirmShown = true;

    QStringList m_staying;
    QStringList m_leaving;
    int m_stayingSelected = -1;
    int m_leavingSelected = -1;
    bool m_right = false;
    bool m_left = false;
    QList<KeptRoom> m_kept;

    QString m_roomName;
    std::optional<ShownRoom> m_shown;
    RoomPanel m_panel;
    std::optional<room_charge::Mode> m_mode;
    bool m_shownLeaving = false;
    bool m_auditLocked = false;

    bool m_memberTicked = false;
    bool m_memberEnabled = false;
    QString m_memberCard;
    bool m_oneCardTicked = false;
    bool m_oneCardEnabled = false;
    QString m_oneCard;

    bool m_committed = false;
    bool m_closeRequested = false;
    QList<Prompt> m_messages;
};

} // namespace check_out_form
