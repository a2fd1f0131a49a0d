#pragma once

#include "frontdesk/settlement/bill_data.h"
#include "frontdesk/settlement/settlement_request.h"
#include "hotel/charge_posting.h"
#include "platform/money.h"

#include <QList>
#include <QString>
#include <optional>

// The guest's bill as the settlement window (w_trans_pay "客人结帐" and its English copy
// w_trans_pay_e) shows and edits it, without widgets: the guest panel, the rooms still in house
// (dw_1), the unsettled stays with their room charges (dw_2), the other charges per room (dw_3),
// the four sums, the total and the amount to collect, the corrections an entitled operator
// makes, the payment choices and what the posting gets. Both editions behave alike; only the
// request's language differs. What it has to tell the operator it queues as messages, which the
// window shows after each call.
namespace bill {

using settlement::Language;
using settlement::PaymentKind;

struct Prompt {
    QString title;
    QString text;
    bool operator==(const Prompt &) const = default;
};

inline const QString kErrorTitle = QStringLiteral("错误");
inline const QString kNoticeTitle = QStringLiteral("提示");
inline const QString kWarningTitle = QStringLiteral("警告");
inline const QString kGuestUnreadable = QStringLiteral("读取客人资料出现错误！");
// What follows kGuestUnreadable when the database had nothing to say: no such guest not settled.
inline const QString kNoUnsettledGuest = QStringLiteral("没有该客人未结账的资料!");
inline const QString kBillUnreadable = QStringLiteral("读取客人账单出现错误！");
inline const QString kChooseGuest = QStringLiteral("请选择所要结账的客人");  // t_1 without a guest
inline const QString kDaysHeader = QStringLiteral("入住天数");    // ts_t
inline const QString kMonthsHeader = QStringLiteral("入住月数");  // ts_t of a monthly guest
inline const QString kBankCardRefused = QStringLiteral("签单客人或逃帐客人或一卡通结帐客人不能选择此结帐方式!");
inline const QString kStoredValueRefused = QStringLiteral("签单客人或逃帐客人或银行卡结帐客人不能选择此结帐方式!");
inline const QString kJointRefused =
    QStringLiteral("签单客人或逃帐客人或银行卡结帐客人或一卡通结帐客人不能选择此结帐方式!");
inline const QString kRunAwayWarning = QStringLiteral("该操作必须确认该客人已经逃账，且该操作不可恢复！");

// st_23: "金额合计￥427.84元".
QString totalLine(Money total);
// t_1 of dw_1: "该客人还有2间房未退".
QString roomsNote(int rooms);

// The payment kind the guest registered with (付费方式) and its text (st_16): 1 现金, 2 签单,
// 3 支票, 4 银行卡, anything else or none 现金(未知).
PaymentKind registeredKind(std::optional<int> payment);
QString registeredText(std::optional<int> payment);

// The boxes that bind a bill to one way of settling.
struct Ticks {
    bool signBill = false;     // cbx_1 签单: set by the load for a sign-bill guest only
    bool runAway = false;      // cbx_2 客人逃账
    bool bankCard = false;     // cbx_3 银行卡
    bool storedValue = false;  // cbx_4 一卡通储值卡号
    bool operator==(const Ticks &) const = default;
};
// What the operator may choose besides the registered kind.
enum class Choice { BankCard, StoredValue, Joint };
// Why `choice` cannot be made while `ticks` stand; empty when it can. Bank card and stored value
// exclude each other; sign bill and run away exclude both and the joint payment; either card
// excludes the joint payment.
QString refusalOf(Choice choice, const Ticks &ticks);

// The amount to collect now (em_1): the bill's total (settlement::totalOf) less the deposit,
// negative when money goes back to the guest; a sign-bill guest pays nothing now and gets his
// whole deposit back. The window shows it; the joint split divides the bill's total instead
// (the deposit goes back on its own), as the posting checks.
Money amountToCollect(const settlement::Request &request);

// The guest panel (st_11 .. st_19), texts as shown.
struct GuestPanel {
    QString number;           // st_11
    QString name;             // st_12
    QString sex;              // st_13: 男 for 1, else 女
    QString registered;       // st_14, "yyyy-MM-dd HH:mm:ss"
    QString guestType;        // st_15
    QString payment;          // st_16 as registered
    QString deposit;          // st_17, to the cent
    bool signBillShown = false;  // st_9, st_10, st_18, st_19: sign-bill guests only
    QString signUnit;         // st_18
    QString signer;           // st_19
    bool operator==(const GuestPanel &) const = default;
};

class Bill {
public:
    // mayCorrectCharges: the operator's room-price right (g_xgfj 1).
    Bill(Language language, bool mayCorrectCharges);

    // --- loading (cb_4) ---
    // Loads the bill of the guest handed over (userid_leavetopay, username_leavetopay) on sqlca,
    // his card's kind on sqlhy; `group` is the window's merged bill (i_zbh). Whatever an earlier
    // load left goes first: lists, corrections, ticks, the card and the audit lock. Without a
    // number or a name the bill stays empty and asks for a guest; a guest who cannot be read (not
    // in the accounts, already settled, another name) or whose bill cannot be read is an error
    // message and the bill cannot be posted.
    void load(const QString &number, const QString &name, const QString &group = QString());

    // A guest's bill is shown and may be posted (cb_2 enabled).
    bool loaded() const { return m_loaded; }
    const QString &guest() const { return m_guest; }          // userid
    const QString &guestName() const { return m_guestName; }  // username
    const std::optional<GuestPanel> &panel() const { return m_panel; }

    // The merged bill: u_bzb lists the guest (i_bz); the list w_bzlb shows before the bill when
    // the guest heads the group the window was given, with its lines.
    bool inMergedBill() const { return m_inMergedBill; }
    bool groupListShown() const { return m_groupListShown; }
    const QList<bill_data::GroupRoom> &groupList() const { return m_groupList; }

    const QList<bill_data::RoomInHouse> &roomsInHouse() const { return m_roomsInHouse; }  // dw_1
    QString roomsNote() const;  // t_1
    const QList<bill_data::Stay> &stays() const { return m_stays; }  // dw_2, as corrected
    // ts_t: a monthly guest (客人类型 with 包月) counts months.
    bool monthly() const { return m_monthly; }
    QString daysHeader() const { return m_monthly ? kMonthsHeader : kDaysHeader; }
    const QList<settlement::OtherCharges> &otherCharges() const { return m_others; }  // dw_3, as corrected

    // --- corrections (dw_2, dw_3) ---
    // One of the guest's unsettled stays has passed the night audit.
    bool auditLocked() const { return m_auditLocked; }
    // dw_2 and dw_3 take input: the operator holds the right and nothing is audited.
    bool chargesEditable() const { return m_mayCorrect && !m_auditLocked; }
    // A room charge (paymoney) or an other charge typed over; text that is no amount counts as 0.
    // Refused with a message (the posting's: settlement::kNoRightToCorrect, kAuditedBill,
    // kNegativeCharge, which it checks again), the amount left as it was, without the right, on
    // an audited bill, for an amount below 0 and for one beyond what the column holds. An
    // accepted correction unticks run away, like every recomputation, without the box's click:
    // em_1 and cbx_1 stay greyed until the box is clicked again.
    bool correctRoomCharge(qint64 historyId, const QString &typed);
    bool correctOtherCharge(const QString &room, charge_posting::Kind kind, const QString &typed);

    // --- the sums ---
    Money roomCharges() const;  // sle_3
    Money dining() const;       // sle_1
    Money telephone() const;    // sle_2
    Money sundry() const;       // sle_4
    Money total() const;        // totalpaymoney
    QString totalLine() const { return bill::totalLine(total()); }  // st_23
    Money amountToCollect() const;  // em_1
    bool amountRed() const { return !m_ticks.signBill && amountToCollect().isNegative(); }
    // em_1 and cbx_1 are greyed by ticking run away, until it is clicked off again; em_1 also for
    // a sign-bill guest.
    bool amountEnabled() const { return !m_runAwayGreyed && !m_ticks.signBill; }
    bool signBillEnabled() const { return !m_runAwayGreyed; }

    // --- the payment choices (cbx_2, cbx_3, cbx_4, sle_5, cb_5) ---
    const Ticks &ticks() const { return m_ticks; }
    // Ticking a box the rule refuses is a message and leaves it unticked; unticking is always
    // allowed. Both return whether the box took the new state.
    bool tickBankCard(bool ticked);
    bool tickStoredValue(bool ticked);
    // sle_5 takes input while the stored-value box is ticked by hand; the load fills it with the
    // guest's own stored-value card and leaves it greyed.
    bool cardFieldEnabled() const { return m_cardFieldEnabled; }
    const QString &storedValueCard() const { return m_card; }
    void typeStoredValueCard(const QString &card);
    // cb_5: the joint split may open; false with the refusal queued.
    bool mayPayJointly();
    // Ticking warns that the guest must truly have run away; the posting asks again.
    void tickRunAway(bool ticked);
    QString paymentText() const;  // st_16: the registered kind, 银行卡 while that box is ticked
    // How the bill is paid: sign bill for a sign-bill guest, else the bank card or stored-value
    // box when ticked, else the registered kind.
    PaymentKind paymentKind() const;

    // --- to the posting ---
    // What 确认 hands to the posting: the guest, the kind the boxes give, the lines and the
    // deposit as shown. None without a loaded bill.
    std::optional<settlement::Request> toRequest() const;
    // What the joint split hands to the posting with the parts the operator typed. None without
    // a loaded bill or while a box refuses the joint payment.
    std::optional<settlement::Request> toRequest(const settlement::JointParts &parts) const;

    // The messages queued since the last call, in order.
    QList<Prompt> takeMessages();

private:
    void clear();
    void say(const QString &title, const QString &text);
    // The typed amount of a correction, or none with the refusal said.
    std::optional<Money> acceptedCorrection(const QString &typed);
    void clearRunAway();
    settlement::Request request(PaymentKind kind) const;

    Language m_language;
    bool m_mayCorrect = false;

    bool m_loaded = false;
    QString m_guest;
    QString m_guestName;
    std::optional<GuestPanel> m_panel;
    std::optional<int> m_registered;  // 付费方式
    settlement::SignBill m_signBill;
    Money m_deposit;

    bool m_inMergedBill = false;
    bool m_groupListShown = false;
    QList<bill_data::GroupRoom> m_groupList;

    QList<bill_data::RoomInHouse> m_roomsInHouse;
    QList<bill_data::Stay> m_stays;
    QList<settlement::OtherCharges> m_others;
    QList<bill_data::Stay> m_loadedStays;  // as read, before corrections
    QList<settlement::OtherCharges> m_loadedOthers;
    QString m_group;  // i_zbh
    bool m_monthly = false;
    bool m_auditLocked = false;

    Ticks m_ticks;
    bool m_runAwayGreyed = false;  // em_1 and cbx_1, since run away was last clicked on
    bool m_cardFieldEnabled = false;
    QString m_card;

    QList<Prompt> m_messages;
};

} // namespace bill
