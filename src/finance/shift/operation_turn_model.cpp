#include "finance/shift/operation_turn_model.h"

#include "finance/shift/payoff_voucher_data.h"
#include "finance/shift/shift_operators.h"

#include "hotel/login_journal.h"
#include "hotel/shift_account.h"
#include "hotel/transfers.h"
#include "hotel/two_person_check.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/program.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace operation_turn {
namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

void tell(const QString &title, const QString &text, msg::Icon icon = msg::Icon::StopSign)
{
    msg::messageBox(title, text, icon);
}

// The rights value of the receiving level as the hand-over packs it: flag k (1 to 15) weighs
// 2 to the power k; flags 16 to 18 are not read, and a null flag counts 0.
qint64 packedHandOverRights(const session::Rights &rights)
{
    qint64 packed = 0;
    for (int k = 1; k <= 15; ++k)
        packed += qint64(rights.flags[std::size_t(k - 1)].value_or(0)) * (qint64(1) << k);
    return packed;
}

// The confirmation, joined as the amounts were shown.
QString confirmationText(const QString &handing, const QString &receiver, const QDateTime &at, Money deposits,
                         Money takingsWithCorrections, Money total)
{
    return QStringLiteral("交班操作员：") + handing + QStringLiteral("，接班操") + QStringLiteral("作员：") + receiver
        + QStringLiteral("，\n交接时间：") + at.toString(kTimeFormat) + QStringLiteral("\n") + QStringLiteral("移交预付款：")
        + deposits.toPlain() + QStringLiteral("元，移交营业款：") + takingsWithCorrections.toShortText()
        + QStringLiteral("元，\n合计移交总额：") + QStringLiteral("￥") + total.toPlain()
        + QStringLiteral("元。\n以上交接数据如果正确请接“是") + QStringLiteral("”完成交接，如果不正确请接“否”取消交接！");
}

} // namespace

Opening open(Transaction &t)
{
    const Session &s = session::current();
    Opening shown;
    shown.handing = s.login_front_name;
    // A hand-over needs two: the logged-in operator and the operator on duty are not offered.
    const auto offered = shift_operators::withRight(t, 1, {s.login_name, s.login_front_name});
    if (!offered) {
        shown.receiversFailed = true;
        return shown;
    }
    shown.receivers = *offered;

    const shift_account::Figures figures = shift_account::read(t, s.g_zd);
    const Money corrections = shift_account::corrections(t, s.g_zd, s.login_front_time, f_getdate(),
                                                         shift_account::Bounds::Inclusive);
    shown.deposits = figures.depositsInHand().toPlain();
    shown.takings = figures.takingsInHand().toPlain();
    shown.corrections = corrections.toShortText();
    // The total is the sum of the three texts as shown.
    shown.total = (Money::parseOrZero(shown.deposits) + Money::parseOrZero(shown.takings)
                   + Money::parseOrZero(shown.corrections))
                      .toPlain();
    return shown;
}

After commit(const Entry &entry)
{
    const QString receiver = text::trimSpaces(entry.receiver);
    if (receiver.isEmpty())
        return After::Nothing;
    const Session &s = session::current();
    Transaction &sqlca = db::sqlca();
    const QString handing = s.login_front_name;

    // Both stored passwords are read before either typed one is tested.
    const two_person_check::Result checked = two_person_check::check(
        sqlca, {handing, entry.handingPassword}, {receiver, entry.receivingPassword}, kReceivingRefused);
    if (!checked.passed()) {
        tell(kErrorTitle, checked.message);
        switch (checked.outcome) {
        case two_person_check::Outcome::OnDutyRefused:
            return After::RetryHanding;
        case two_person_check::Outcome::OtherRefused:
            return After::RetryReceiving;
        default:
            return After::Disable;
        }
    }
    const QString receivingDigest = checked.other.digest;
    const QString level = checked.other.level;

    // One time for the hand-over: the journal rows, the new shift's start and the new login.
    const QDateTime at = f_getdate();
    const Money deposits = Money::parseOrZero(entry.deposits);
    const Money takings = Money::parseOrZero(entry.takings);
    const Money total = Money::parseOrZero(entry.total);
    const Money shownCorrections = Money::parseOrZero(entry.corrections);
    if (msg::messageBox(kConfirmTitle, confirmationText(handing, receiver, at, deposits, takings + shownCorrections, total),
                        msg::Icon::Question, msg::Buttons::YesNo, 1)
        != 1)
        return After::Declined;

    CollectingReporter failures;
    Operation op(sqlca, kErrorTitle, &failures);
    const auto failed = [&failures] {
        tell(kErrorTitle, failures.texts().value(0, transfers::kHandOverFailed));
        return After::Closed;
    };
    // The corrections of the shift are read again and the account is carried by the hand-over's
    // own statement: what was posted since the window opened is carried too, while the journal
    // row keeps the amounts shown. The hand-over holds only while the terminal still has the
    // shift this session read, so its start is the session's.
    const auto corrections = shift_account::corrections(op, s.g_zd, s.login_front_time, at,
                                                        shift_account::Bounds::AfterStart, transfers::kHandOverFailed);
    if (!corrections)
        return failed();
    const auto turnId = transfers::handOver(op, {.receiver = receiver,
                                                 .at = at,
                                                 .shownDeposits = deposits,
                                                 .shownTakings = takings,
                                                 .shownWriteOffs = shownCorrections,
                                                 .remark = entry.remarks,
                                                 .shiftWriteOffs = *corrections});
    if (!turnId)
        return failed();
    const auto rights = session::readRights(op.transaction(), level);
    if (!rights) {
        const QString why = sqlca.sqlcode == -1 ? sqlca.sqlerrtext : QString();
        op.fail(kRightsFailed.arg(why));  // rolled back before the program ends
        tell(kRightsTitle, kRightsFailed.arg(why), msg::Icon::Information);
        program::end();
        return After::Ended;
    }
    if (!login_journal::write(op, login_journal::HandOver, receiver, s.login_power, at, transfers::kHandOverFailed) || !op.commit(transfers::kHandOverFailed))
        return failed();

    // The login passes to the receiving operator.
    session::logIn(receiver, level, receivingDigest, at);
    session::setFrontDesk(receiver, at);
    session::setPower(packedHandOverRights(*rights));

    // The voucher of the row just written, with the total as the window showed it.
    if (msg::messageBox(kDoneTitle, kDone.arg(receiver), msg::Icon::Question, msg::Buttons::YesNo, 1) == 1)
        payoff_voucher::print(*turnId, entry.total);
    tell(kLogInAgainTitle, kLogInAgain, msg::Icon::Information);
    program::end();
    return After::Ended;
}

} // namespace operation_turn
