/*
 * Works out what correcting one takings figure does to the money in hand, words it for the
 * operator and books it. The account is read into a set of figures, and the result is computed
 * from those without touching the database. The posting composes its note from the same label the
 * window uses and hands one correction to the transfers step, inside the operation its caller
 * supplies.
 */
#include "finance/shift/takings_correction_data.h"

#include "hotel/shift_account.h"
#include "platform/operation.h"
#include "platform/text.h"

namespace takings_correction {

Money Figures::of(Figure figure) const
{
    switch (figure) {
    case Figure::CarriedTakings:
        return s5;
    case Figure::PeriodTakings:
        return s7;
    case Figure::HandedUp:
        return s10;
    case Figure::HandedDown:
        return s14;
    }
    return {};
}

Figures read(Transaction &t, const QString &terminal)
{
    const shift_account::Figures account = shift_account::read(t, terminal);
    // The values fill s4, s5, s6, s7, s10 and s14 by position, so this order must follow the
    // struct; a swapped pair would still compile.
    return {account.carriedDeposits, account.carriedTakings, account.periodDeposits,
            account.periodTakings,   account.upTakings,      account.downTakings};
}

QString label(Figure figure)
{
    switch (figure) {
    case Figure::CarriedTakings:
        return QStringLiteral("接手营业款");
    case Figure::PeriodTakings:
        return QStringLiteral("期内营业款");
    case Figure::HandedUp:
        return QStringLiteral("期内上缴款");
    case Figure::HandedDown:
        return QStringLiteral("期内下放款");
    }
    return {};
}

After after(const Figures &figures, Figure figure, Money oldAmount, Money newAmount)
{
    const Money changed = oldAmount - newAmount;
    // Correcting 100 to 80 gives changed = 20: a carried, period or handed-down figure leaves 20
    // less in hand, a handed-up one 20 more. Both results shift alike because the total contains
    // the takings.
    const Money moved = figure == Figure::HandedUp ? changed : -changed;
    return {figures.takingsInHand() + moved, figures.totalInHand() + moved};
}

QString note(Figure figure, const QString &oldText, const QString &newText)
{
    return QStringLiteral("【系统消息：将") + label(figure) + QStringLiteral("从￥") + oldText + QStringLiteral("修改为￥")
           + newText + QStringLiteral("】");
}

QString confirmation(const QString &onDuty, const QString &finance, const QDateTime &at, const QString &oldText,
                     const QString &newText, Money amount)
{
    return QStringLiteral("当班操作员：") + onDuty + QStringLiteral("，财务账号") + QStringLiteral("：") + finance
           + QStringLiteral("，修改时间：") + at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("\n修改前金额数据")
           + QStringLiteral("：￥") + oldText + QStringLiteral("元，修改后金额数据为：￥") + newText
           + QStringLiteral("元\n修改具体金额为￥") + amount.toShortText() + QStringLiteral("元\n以上修改数据如")
           + QStringLiteral("果正确请按\"是\"完成交接，如果不正确请按\"否\"取消交接！");
}

std::optional<qint64> post(Operation &op, const Posting &p)
{
    // An empty text falls back to the amount's own short form, so the note still names both
    // amounts.
    const QString oldText = p.oldText.isEmpty() ? p.oldAmount.toShortText() : text::trimSpaces(p.oldText);
    const QString newText = p.newText.isEmpty() ? p.newAmount.toShortText() : text::trimSpaces(p.newText);
    transfers::Correction correction;
    correction.finance = p.finance;
    correction.at = p.at;
    correction.figure = p.figure;
    // Signed: 100 to 80 posts 20, 80 to 100 posts -20.
    correction.amount = p.amount();
    correction.note = note(p.figure, oldText, newText);
    correction.remark = p.remark;
    return transfers::correct(op, correction);
}

} // namespace takings_correction
