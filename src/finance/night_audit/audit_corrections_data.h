#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Operation;
class Transaction;

// The night auditor's money corrections, without widgets: an in-house stay's prepayment (or its
// agreed price) and a settled stay's room charge. The window asks first, showing the account's
// new total from a read (accountTotal), and only then writes: the action runs one operation of
// guarded, relative statements and a tested commit, and comes back as an outcome the window
// shows. The steps write through the caller's operation and never commit nor show anything.
//
// A prepayment correction moves the stay's 预付款 (guarded on the value the auditor saw), the
// account's 预付款 total and this terminal's cash deposits (a movement of new − old through the
// cash journal) by the same difference, and writes it into the deposit journal jd_yjb ("夜审修改",
// the auditor). Only cash is the auditor's to correct: a prepayment lowered below the card
// deposits the guest holds (jd_yhjz 押金) is refused. A room-charge correction moves the picked history row's 应付价格, the settled
// account's 实付款 and this terminal's cash takings (a takings movement of new − old); it is
// refused for accounts not settled in cash (sign bill, bank card, stored value, combined) and
// for a run-away's stay written off.
namespace audit_corrections {

inline const QString kRefusedTitle = QStringLiteral("提示");
inline const QString kFailTitle = QStringLiteral("出错");
inline const QString kQuestionTitle = QStringLiteral("询问：");

inline const QString kNoTerminal = QStringLiteral("请先注册本机终端,再进行操作!");
inline const QString kNegativeAmount = QStringLiteral("金额不能小于零，请重新输入！");
inline const QString kNotAnAmount = QStringLiteral("金额输入有误，请重新输入！");

inline const QString kStayFail = QStringLiteral("写入客房客人入住表出错!");
inline const QString kAccountFail = QStringLiteral("写入客人信息表出错!");
inline const QString kSettledAccountFail = QStringLiteral("写入 \"user information\" 出错!");
inline const QString kHistoryFail = QStringLiteral("写入客房客人入住历史表出错!");
inline const QString kAccountReadFail = QStringLiteral("读取客人信息表出错!");

// jd_yjb.sm of a prepayment correction.
inline const QString kDepositJournalNote = QStringLiteral("夜审修改");

// An in-house stay's prepayment: `oldAmount` is the stay's stored 预付款 the auditor picked.
struct PrepaymentCorrection {
    QString guest;  // 客人编号
    QString room;   // 房间名称
    Money oldAmount;
    Money newAmount;
    QDateTime at;   // business time (f_getdate()); invalid: the server clock's now
};

// An in-house stay's agreed price (预定价格); `oldPrice` is the stored one picked.
struct AgreedPriceChange {
    QString guest;
    QString room;
    Money oldPrice;
    Money newPrice;
};

// A settled stay's room charge: the history row `historyId` of the guest and room, whose stored
// 应付价格 is `oldCharge`; `paidBy` the account's 付费方式 as picked.
struct RoomChargeCorrection {
    QString guest;
    QString room;
    qint64 historyId = 0;
    Money oldCharge;
    Money newCharge;
    std::optional<int> paidBy;
    QDateTime at;
    QString note;  // the stay's 说明 as picked (逃账: a run-away's, refused)
};

struct Outcome {
    enum class Kind { Done, Refused, Failed };
    Kind kind = Kind::Failed;
    QString title;
    QString text;
    bool done() const { return kind == Kind::Done; }
};

// --- what the question shows -------------------------------------------------------------------

enum class Total { Prepayment, Paid };

// The account's total as stored now: 预付款 of the in-house account (离开 0) or 实付款 of the
// settled one (离开 1), read outside any operation. None with `failText` set when the read failed
// or found no such account.
struct TotalRead {
    std::optional<Money> total;
    QString failText;
};
TotalRead accountTotal(Transaction &t, Total which, const QString &guest);

// "客人：<guest>预付费总额已达：￥<total>元确认此次修改吗?" and the room charge's "实付款总额已达".
QString prepaymentQuestion(const QString &guest, Money newTotal);
QString roomChargeQuestion(const QString &guest, Money newTotal);

// "该客人有银行卡押金￥<card>元，修改后预付费总额￥<total>元不能低于银行卡押金!…": a prepayment
// lowered below the card deposits the guest holds (jd_yhjz 押金); only cash is corrected here.
QString belowCardDepositsText(Money cardDeposits, Money newTotal);
// The refusal of a prepayment correction lowering the account's total (read as `total`, before
// the change) below the guest's card deposits, read now outside any operation; a failed read
// fails. None when it may run; a raise is never refused.
std::optional<Outcome> cardDepositRefusal(Transaction &t, const PrepaymentCorrection &c, Money total);

// --- steps ---------------------------------------------------------------------------------------

// The stay row (guarded on its stored 预付款), the account's total (relative, 离开 0), the guest's
// name read, the deposit movement new − old (期内发生明细表 and qyf of this terminal) and the
// jd_yjb row of the difference. Fails with belowCardDepositsText when the account's total, as
// changed, falls below the card deposits read in the same operation. A stay changed meanwhile
// (or gone) fails with kStayFail and why.
bool correctPrepayment(Operation &op, const PrepaymentCorrection &c);
// The stay's 预定价格, guarded on its stored value; nothing else.
bool changeAgreedPrice(Operation &op, const AgreedPriceChange &c);
// Refuses the payment kinds not settled in cash and the run-away's stays (the operation fails with
// audit_lists::chargeRefusal, by the picked kind and note, then by the stored 说明); then the
// history row by its 历史编号 (guarded on its stored 应付价格 and 说明), the account's 实付款
// (relative, 离开 1, settled in cash), the guest's name read and the takings movement new − old
// (期内发生明细表 and qyy of this terminal).
bool correctRoomCharge(Operation &op, const RoomChargeCorrection &c);

// --- actions -------------------------------------------------------------------------------------

// Why a correction may not run here and now: no terminal at this PC (kNoTerminal), no night-audit
// right (audit_lists::noRightText). Checked by each action before it writes; the window checks it first too.
std::optional<Outcome> refusal();
// Why a typed amount is refused (kNotAnAmount, beyond the column, kNegativeAmount); none for a
// good amount, which `amount` then holds.
std::optional<Outcome> amountRefusal(const QString &typed, Money *amount);

// One operation each: the refusals (a prepayment also by the account's total and card deposits
// as read now, a room charge also by the picked payment kind and note), the step, a tested
// commit. Nothing is shown.
Outcome prepayment(Transaction &t, const PrepaymentCorrection &c);
Outcome agreedPrice(Transaction &t, const AgreedPriceChange &c);
Outcome roomCharge(Transaction &t, const RoomChargeCorrection &c);

} // namespace audit_corrections
