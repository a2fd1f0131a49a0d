#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Transaction;

// Cancelling a check-in (取消入住), without widgets: one operation on the main transaction that
// takes one stay back. The room's row is held first, then the stay's and the guest's account
// row; a stay whose guest still has open charges
// for the room (附加费用表 结账 0) is refused; the stay row and its wake-up calls are deleted and
// the room becomes vacant (0), or partly occupied (5) while another stay is left in it. When the
// guest still holds more, the stay's share of the deposit goes to his first other stay (else to
// his latest unsettled stay history row), so that his shares add up to his deposit. When the
// guest then holds nothing else (no stay row, no unsettled history row), his account goes back
// to registered (离开 0 -> 3), his whole deposit is paid back the way it came (cash out of this
// terminal's shift, card back to jd_yhjz) with its "退返押金" row in jd_yjb, and the
// cancellation is logged in 取消入住表. Every statement is tested; the commit is tested.
// Nothing is shown here: the outcome says what the window shows, after the commit.
namespace check_in_cancel {

inline const QString kRefusedTitle = QStringLiteral("提示");
inline const QString kFailTitle = QStringLiteral("错误");
inline const QString kNoTerminal = QStringLiteral("请先注册本机终端,再进行操作!");
inline const QString kNotOnDuty = QStringLiteral("只有本前台的当班服务员才能退回押金！");
inline const QString kOpenCharges = QStringLiteral("客人在房间%1还有未结的费用,请先结清再取消入住!");
inline const QString kFeesPosted = QStringLiteral("客人在房间%1已计过房费,不能取消入住,请办理退房结帐!");
inline const QString kStayGone = QStringLiteral("房间%1没有该客人的入住记录(可能已在其他电脑取消入住或退房)!");
inline const QString kDepositChanged = QStringLiteral("客人的押金已在其他电脑改动,请重新操作!");

struct Request {
    QString guest;   // 客人编号 of the chosen stay
    QString room;    // 房间名称 of the chosen stay
    QString reason;  // as typed; stored trimmed
    QDateTime at;    // business time; invalid: the server clock's now
};

// The deposit paid back when the guest's last stay was cancelled.
struct Refund {
    QString guest;
    QString accountName;  // 姓名 of 客人信息表
    QString room;
    Money amount;
};

struct Outcome {
    enum class Kind {
        Cancelled,  // committed
        Refused,    // nothing written: show `text` under `title`
        Failed,     // nothing written: show `text` under `title` with the stop sign
    };
    Kind kind = Kind::Failed;
    QString title;
    QString text;
    bool lastStay = false;         // the guest held nothing else: account closed, cancellation logged
    std::optional<Refund> refund;  // a deposit above 0 was paid back
    bool cancelled() const { return kind == Kind::Cancelled; }
};

// The reason as stored: leading and trailing blanks removed.
QString reasonOf(const QString &typed);

// The action. Refused with nothing written: an empty terminal name (g_zd), open charges of the
// guest for the room, room fees posted for the stay (jd_gffb), and a deposit to pay back when
// the operator is not on duty here (session::onDuty).
Outcome cancel(Transaction &t, const Request &request);

} // namespace check_in_cancel
