/*
 * Decides what a chosen guest hands to the window that opened the finder, and carries it out in
 * separate steps. planHandover reads but writes nothing, so a failed read leaves the earlier
 * hand-over untouched; writeHandover then stores the pairs, and raiseReceiver sets off the
 * opener's button. The pairs must be written before the button is raised, because its handling
 * loads the guest from them.
 */
#include "frontdesk/guest_finder/guest_finder_data.h"

#include "hotel/handover.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "platform/windows.h"


namespace guest_finder {

namespace {

// The windows that open the finder, by selector, and the button that loads the handed-over guest.
struct Opener {
    int stayor;
    const char *chinese;
    const char *english;
    const char *button;
    bool posted;
};
// receiverOf takes the first row whose stayor matches, so a selector belongs here once; the order
// of the rows is free.
constexpr Opener kOpeners[] = {
    {1, "w_trans_stay", "w_trans_stay_e", "cb_9", false},
    {2, "w_trans_leave", "w_trans_leave_e", "cb_6", false},
    {3, "w_trans_pay", "w_trans_pay_e", "cb_4", true},
    {4, "w_trans_continue", "w_trans_continue_e", "cb_5", false},
    {5, "w_trans_reserve", "w_trans_reserve_e", "cb_9", false},
    {6, "w_trans_pay2", "w_trans_pay2", "cb_4", false},
    {7, "w_trans_continue2", "w_trans_continue2_e", "cb_5", false},
    {8, "w_trans_stay_tt", "w_trans_stay_tt", "cb_9", false},
    {9, "w_trans_continue_yjf", "w_trans_continue_yjf_e", "cb_5", false},
};

const char kMergedBillProperty[] = "i_zbh";

// The settlement pair of a guest and the merged bill it settles in (empty for none).
struct Settlement {
    GuestPair pair;
    QString mergedBill;
};
// If guest 1005 has a u_bzb row with zbh 1001, the result is the pair of 1001 and that guest's
// name, with 1001 as the bill. Without a row the chosen pair comes back with an empty bill.
std::optional<Settlement> settlementOf(Operation &op, const GuestPair &chosen)
{
    const QList<Row> bills = op.select(QStringLiteral("SELECT zbh FROM u_bzb WHERE krbh = ? ORDER BY zbh"),
                                       {chosen.number}, kMergedBillUnreadable);
    // Tested before the list is checked for being empty, so that a failed read cannot pass for a
    // guest without a merged bill.
    if (op.failed())
        return std::nullopt;
    if (bills.isEmpty())
        return Settlement{chosen, QString()};
    const QString bill = bills.first().text(QStringLiteral("zbh"));
    const std::optional<Row> guest = op.selectOne(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ?"), {bill},
                                                  kMergedBillUnreadable);
    if (op.failed())
        return std::nullopt;
    return Settlement{{bill, guest ? guest->text(QStringLiteral("姓名")) : QString()}, bill};
}

} // namespace

std::optional<Receiver> receiverOf(int stayor, Language language)
{
    for (const Opener &opener : kOpeners) {
        if (opener.stayor == stayor)
            return Receiver{QString::fromLatin1(language == Language::English ? opener.english : opener.chinese),
                            QString::fromLatin1(opener.button), opener.posted};
    }
    return std::nullopt;
}

PlanOutcome planHandover(Transaction &t, int stayor, Language language, const Choice &choice)
{
    HandoverPlan plan;
    plan.registration = {choice.number, choice.name};
    // Stays empty for an unknown selector, which still gets a plan with the registration pair.
    plan.receiver = receiverOf(stayor, language);
    switch (stayor) {
    case 3: {
        CollectingReporter reporter;
        Operation op(t, QStringLiteral("错误"), &reporter);
        const std::optional<Settlement> settlement = settlementOf(op, plan.registration);
        if (!settlement)
            return {std::nullopt, op.failureText()};
        plan.settlement = settlement->pair;
        plan.mergedBill = settlement->mergedBill;
        break;
    }
    case 6:
        plan.settlement = plan.registration;
        break;
    case 4:
    case 7:
    case 9:
        plan.extendStay = plan.registration;
        break;
    // Openers such as 1, 2, 5 and 8 need only the registration pair set above.
    default:
        break;
    }
    return {plan, QString()};
}

void writeHandover(const HandoverPlan &plan)
{
    handover::handToRegistration(plan.registration.number, plan.registration.name);
    if (plan.settlement)
        handover::handToSettlement(plan.settlement->number, plan.settlement->name);
    if (plan.extendStay)
        handover::handToExtendStay(plan.extendStay->number, plan.extendStay->name);
    // For selector 3 mergedBill is set even when its text is empty, so a guest without a merged
    // bill clears the number an earlier guest left in the window. If that window is not open, only
    // the pairs are written.
    if (plan.mergedBill && plan.receiver) {
        if (QWidget *window = windows::find(plan.receiver->window))
            window->setProperty(kMergedBillProperty, *plan.mergedBill);
    }
}

void raiseReceiver(const Receiver &receiver)
{
    windows::raiseClicked(receiver.window, receiver.button,
                          receiver.posted ? windows::Raise::Queued : windows::Raise::AtOnce);
}

} // namespace guest_finder
