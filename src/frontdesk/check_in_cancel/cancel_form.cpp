/*
 * Works out the cancel button's next step and the refund message as plain values; showing them and
 * running the cancellation are left to the caller.
 */
#include "frontdesk/check_in_cancel/cancel_form.h"

#include <QStringList>

namespace cancel_form {

Start start(bool stayListed, const QString &typedReason)
{
    if (!stayListed)
        return {};
    // Measured after trimming, as the reason is logged: 66 characters with blanks around them
    // pass, 67 are refused.
    if (check_in_cancel::reasonOf(typedReason).size() > kReasonLimit)
        return {Start::Step::Refuse, kReasonTitle, kReasonTooLong.arg(kReasonLimit)};
    return {Start::Step::Ask, kQuestionTitle, kQuestion};
}

QString refundText(const check_in_cancel::Refund &refund)
{
    return QStringList{QStringLiteral("客人编号：") + refund.guest, QStringLiteral("姓名：") + refund.accountName.trimmed(),
                       QStringLiteral("此次订房号:") + refund.room,
                       QStringLiteral("收取押金合计：￥") + refund.amount.toShortText() + QStringLiteral("元"),
                       QStringLiteral("由于取消入住全额退回.")}
        .join(QLatin1Char('\n'));
}

} // namespace cancel_form
