#pragma once

#include "platform/money.h"

#include <QList>
#include <QString>
#include <optional>

// What the settlement window hands to the settlement: the guest, how he pays, the bill's lines
// as they stand on screen (with the operator's corrections) and the sums. The settlement reads
// nothing of the window.
namespace settlement {

enum class Language { Chinese, English };

// How the guest pays; the window's labels never decide it.
enum class PaymentKind {
    Cash,
    Cheque,        // 支票
    UnknownCash,   // 现金(未知): a registration payment kind the system does not know
    SignBill,      // 签单: the credit unit pays later
    BankCard,      // 银行卡
    StoredValue,   // 储值卡: a one-card stored-value card
    Joint,         // 联合: cash, sign bill and bank card parts
};

// A stay of the guest not yet settled (客房客人入住历史表, 已结账 = 0), with the room charge due as
// the operator left it.
struct RoomLine {
    qint64 historyId = 0;  // 历史编号
    QString room;          // 房间名称
    Money due;             // 应付价格
};

// The guest's other charges of one room still owed (the open rows of 附加费用表 net of the
// parts paid at an interim settlement), as the operator left them.
struct OtherCharges {
    QString room;
    Money telephone;
    Money dining;
    Money sundry;
};

struct SignBill {
    QString unit;    // 签单部门 / 部门名称
    QString signer;  // 具体签单人 / 签单人
};

// The parts of a joint payment; they add up to the bill total (totalOf): the deposit goes back
// on its own.
struct JointParts {
    Money cash;
    Money signBill;
    Money bankCard;
    SignBill signer;  // for the sign-bill part
};

struct Request {
    Language language = Language::Chinese;
    QString guest;      // 客人编号
    QString guestName;  // 姓名
    PaymentKind kind = PaymentKind::Cash;
    std::optional<SignBill> signBill;      // SignBill
    std::optional<JointParts> joint;       // Joint
    QString storedValueCard;               // StoredValue: the card number (xy_hygl.hybh)
    bool runAway = false;                  // the guest left without paying (逃账)
    QList<RoomLine> rooms;                 // every unsettled stay of the guest
    QList<OtherCharges> others;            // every room with open other charges
    // The same lines as they were loaded, before any correction: the posting refuses a bill the
    // database no longer holds as loaded (a charge posted meanwhile is never taken for a correction).
    QList<RoomLine> roomsAsLoaded;
    QList<OtherCharges> othersAsLoaded;
    Money deposit;                         // the guest's deposit (预付款), leaving the shift
    bool mayCorrectCharges = false;        // the operator's price-change right at posting
    QString mergedBill;                    // i_zbh: the merged bill (u_bzb.zbh) settled member by member; empty: none
};

// The bill's total: room charges and other charges.
inline Money totalOf(const Request &request)
{
    Money sum;
    for (const RoomLine &r : request.rooms)
        sum += r.due;
    for (const OtherCharges &o : request.others)
        sum += o.telephone + o.dining + o.sundry;
    return sum;
}

} // namespace settlement
