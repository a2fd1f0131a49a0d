#pragma once

#include "frontdesk/settlement/bill_data.h"
#include "frontdesk/settlement/settlement_data.h"
#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Transaction;

// The interim settlement (中途结帐) of a guest who keeps some rooms: the checked-out rooms with
// unsettled stays are settled now, one line per room, and paid by the guest's payment kind; the
// run-away write-off of such a guest; and the list of checked-out, unsettled stays the settlement
// window is given a guest from. Reads are bound to the guest; each posting is one operation that
// runs every statement and decides at the end.
namespace interim {

inline const QString kNoteTitle = QStringLiteral("提示");
inline const QString kErrorTitle = QStringLiteral("错误");
inline const QString kConfirmTitle = QStringLiteral("确认");
inline const QString kReadFailed = QStringLiteral("读取客人资料出现错误！");
inline const QString kRunAwayWarningTitle = QStringLiteral("警告");
inline const QString kRunAwayWarning = QStringLiteral("该操作必须确认该客人已经逃账，且该操作不可恢复！");

// One line of the window's lists (d_pay2): a checked-out room of the guest with what it still
// owes: its unsettled stays' room charges, and its open other charges less the parts paid
// already at an interim settlement of other charges.
struct Line {
    QString room;                         // fjmc
    QList<settlement::RoomLine> stays;    // the room's unsettled stays, in the order written
    Money roomCharge;                     // ff: their 应付价格
    Money telephone;                      // dhf
    Money dining;                         // cyf
    Money sundry;                         // zf
    Money total() const { return roomCharge + telephone + dining + sundry; }
};

// One line per room with an unsettled stay, rooms in the order of their first stay; the other
// charges of a room go on its line only (rooms without a stay get none).
// The same room, stays, charges and amounts.
bool sameLine(const Line &a, const Line &b);

QList<Line> linesOf(const QList<bill_data::Stay> &stays, const QList<settlement::OtherCharges> &others);

Money totalOf(const QList<Line> &lines);

// What the window loads for a guest (cb_4).
struct Bill {
    bill_data::Guest guest;
    QList<bill_data::RoomInHouse> roomsInHouse;  // dw_1
    QList<bill_data::Stay> stays;                // dw_2
    QList<settlement::OtherCharges> others;      // dw_3
    QList<Line> lines;                           // dw_4
};
// The guest's bill; none with `failure` (the database's text, empty when the guest is no
// in-house account of that number and name).
struct BillRead {
    std::optional<Bill> bill;
    QString failure;
};
BillRead readBill(Transaction &t, const QString &guest, const QString &name);

// 付费方式 of the registration as a payment kind, and the text the window shows for a kind.
settlement::PaymentKind kindOf(std::optional<int> payment);
QString kindText(settlement::PaymentKind kind);

// The rooms settled now (dw_5) and how they are paid.
struct Posting {
    QString guest;
    QString name;
    settlement::PaymentKind kind = settlement::PaymentKind::Cash;
    std::optional<settlement::SignBill> signBill;  // SignBill: the registration's unit and signer
    QList<Line> lines;
};

// "客人[…]… 此次合计实际结账：…元，…" (the question before posting).
QString confirmationText(const Posting &posting);

struct Outcome {
    enum class Kind {
        Nothing,   // nothing to post: nothing written, nothing to show
        Refused,   // a check refused before writing: show title/text
        Declined,  // the operator answered No
        Failed,    // statements failed, all rolled back: show title/text
        Settled,   // committed: show title/text (a Yes/No question for the voucher when askToPrint)
    };
    Kind kind = Kind::Nothing;
    QString title;
    QString text;
    Money amount;           // Settled: the amount settled (the voucher's)
    bool askToPrint = false;
    QString notice;         // Settled: what failed after the commit (the VIP points), to show after it
};

// Posts the interim settlement of posting.lines: their stays settled at their charges, their
// rooms' open other charges settled, the guest's 实付款 raised, and the money of the kind
// (cash-like kinds as takings with one journal row for all rooms, the bank card in cents per
// room, a sign bill with its number taken from its insert). Lines that no longer match the
// database fail it. After the commit the VIP points of a guest with a 身份证 go to the member
// connection.
Outcome post(const Posting &posting);

// The run-away write-off of the guest: refused while he keeps a room and without a checked-out,
// unsettled stay; after `confirm` (the question of runAwayQuestion) the account is closed and
// blacklisted with the real unsettled total in its reason and the deposit added to what he has
// paid, every open other charge is settled, the deposit is kept as takings and shared in cents
// over the unsettled stays.
Outcome writeOff(const QString &guest, const QString &name, const std::function<bool(const QString &, const QString &)> &confirm);

// --- the checked-out, unsettled guests (w_xzytwj) ---

struct UnsettledStay {
    QString room;       // 房间名称
    QString guest;      // 客人编号
    QString name;       // 姓名
    QDateTime checkOut; // 退房时间
    Money due;          // 应付价格
};
// Stays with 已结账 0 that a check-out closed (czflag neither 换房 nor 异价续房, and not null).
QList<UnsettledStay> readUnsettledStays(Transaction &t);

// Whom the settlement window gets for a picked stay: the guest himself, or for a member of a
// merged bill its head (the group number with the head's name) and the group as i_zbh.
struct Pick {
    QString guest;
    QString name;
    QString mergedBill;  // empty: not in a merged bill
    bool operator==(const Pick &) const = default;
};
Pick pickOf(Transaction &t, const QString &guest, const QString &name);

} // namespace interim
