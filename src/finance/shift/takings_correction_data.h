#pragma once

#include "hotel/transfers.h"
#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Operation;
class Transaction;

// The takings correction of the operator on duty (修改营业款数据), widget-free: the figures of
// this PC's terminal (u_zbyb of session g_zd), the figures before and after the typed amount, the
// texts, and the posting: a kind-3 journal row and the chosen column moved by old − new, one
// step of the caller's operation.
namespace takings_correction {

using transfers::Figure;

// The finance operators' right (财务管理).
constexpr int kRight = 12;

inline const QString kTitle = QStringLiteral("修改营业款数据");
inline const QString kNoticeTitle = QStringLiteral("提示");
inline const QString kNegativeAmount = QStringLiteral("营业款不能为负！");
inline const QString kNegativeResult = QStringLiteral("修改后的在手营业款不能小于零！");
inline const QString kFinanceRefused = QStringLiteral("财务账号密码错误或密码位数小于4位，请重试或更改密码！");
inline const QString kConfirmTitle = QStringLiteral("确定修改款数目");
inline const QString kSuccessQuestion = QStringLiteral("修改款项操作成功！是否打印下放单？");

// The six figures of the terminal's account, as the window holds them.
struct Figures {
    Money s4;   // jyf: deposits carried over
    Money s5;   // jyy: takings carried over (接手营业款)
    Money s6;   // qyf: deposits of this shift
    Money s7;   // qyy: takings of this shift (期内营业款)
    Money s10;  // sjyy: takings handed up (期内上缴款)
    Money s14;  // xfyy: takings handed down (期内下放款)

    Money of(Figure figure) const;
    // ((s5 + s7) + s14) − s10
    Money takingsInHand() const { return s5 + s7 + s14 - s10; }
    // (s4 + s6) + takings in hand
    Money totalInHand() const { return s4 + s6 + takingsInHand(); }
};

// The terminal's row read afresh; no row or a failed read gives zeros.
Figures read(Transaction &t, const QString &terminal);

// The label of a figure's choice ("接手营业款" ...).
QString label(Figure figure);

// What is in hand after the figure goes from `oldAmount` to `newAmount`: changed = old − new
// taken from the in-hand figures, or added for the handed-up figure (money handed up has left
// the drawer).
struct After {
    Money takings;
    Money total;
};
After after(const Figures &figures, Figure figure, Money oldAmount, Money newAmount);

// The system's note at the head of 说明: "【系统消息：将" + label + "从￥" + old + "修改为￥" + new
// + "】", the amounts as the window shows them.
QString note(Figure figure, const QString &oldText, const QString &newText);

// The question asked before the posting.
QString confirmation(const QString &onDuty, const QString &finance, const QDateTime &at, const QString &oldText,
                     const QString &newText, Money amount);

struct Posting {
    QString finance;    // 接班人员
    QDateTime at;       // f_getdate(), taken once
    Figure figure = Figure::CarriedTakings;
    Money oldAmount;    // what the window showed as 原金额
    Money newAmount;    // 修改为
    QString oldText;    // the amounts as shown, for the note; empty: their plain text
    QString newText;
    QString remark;     // as typed (stored trimmed)

    Money amount() const { return oldAmount - newAmount; }
};

// The posting as a step: the kind-3 row of 交缴接表 (营业款 old − new, 说明 the note and the
// remark) and the figure's column of this terminal's account less old − new. The new row's 交缴编号, from the insert.
std::optional<qint64> post(Operation &op, const Posting &posting);

} // namespace takings_correction
