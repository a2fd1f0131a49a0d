#pragma once

#include "frontdesk/check_in_cancel/check_in_cancel_data.h"

#include <QString>

// What 取消入住(&B) of w_trans_qxstay decides before and after the action, without widgets.
namespace cancel_form {

inline const QString kQuestionTitle = QStringLiteral("提示");
inline const QString kQuestion = QStringLiteral("确认要进行取消入住操作？");
inline const QString kRefundTitle = QStringLiteral("提示：");
inline const QString kDoneTitle = QStringLiteral("提示");
inline const QString kDone = QStringLiteral("取消入住操作成功!");
inline const QString kReasonTitle = QStringLiteral("提示");
inline const QString kReasonTooLong = QStringLiteral("取消原因不能超过%1个字!");
// Characters 取消入住表.reason holds.
inline constexpr int kReasonLimit = 66;

// The first step of the button: nothing (no stay listed), a refusal, or the question.
struct Start {
    enum class Step { Nothing, Refuse, Ask };
    Step step = Step::Nothing;
    QString title;
    QString text;
};
Start start(bool stayListed, const QString &typedReason);

// The five lines shown after a deposit was paid back.
QString refundText(const check_in_cancel::Refund &refund);

} // namespace cancel_form
