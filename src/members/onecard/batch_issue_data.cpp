/*
 * Checks a range of card numbers and issues it card by card inside one MemberSave. check() has to
 * pass first, because counting and stepping take the range's order as given. issue() writes the
 * first number as typed, derives the later ones with following() and commits once after the last,
 * so an early return leaves the save uncommitted.
 */
#include "members/onecard/batch_issue_data.h"

#include "hotel/member_save.h"
#include "platform/clock.h"
#include "platform/text.h"

#include <limits>

namespace batch_issue {

namespace {

QString first(const Batch &batch)
{
    return text::trimSpaces(batch.start);
}

QString last(const Batch &batch)
{
    return text::trimSpaces(batch.end);
}

} // namespace

Check check(const Batch &batch)
{
    if (first(batch).isEmpty())
        return Check::Start;
    if (last(batch).isEmpty())
        return Check::End;
    if (batch.shared.kind.isEmpty())
        return Check::Kind;
    if (batch.shared.level.isEmpty())
        return Check::Level;
    // Compared by value, so 0099 to 0102 is in order; two texts that are no numbers both count as
    // 0 and pass as a range of one card.
    if (valueOf(first(batch)) > valueOf(last(batch)))
        return Check::Order;
    return Check::None;
}

QString checkText(Check check)
{
    switch (check) {
    case Check::None: return {};
    case Check::Start: return QStringLiteral("请输入会员起始卡号.");
    case Check::End: return QStringLiteral("请输入会员结束卡号.");
    case Check::Kind: return QStringLiteral("请选择会员卡类型.");
    case Check::Level: return QStringLiteral("请选择会员卡等级.");
    case Check::Order: return QStringLiteral("起始卡号不能大于结束卡号.");
    }
    return {};
}

qint64 valueOf(const QString &number)
{
    bool ok = false;
    // A number beyond 64 bits fails the conversion too and so becomes 0.
    const qint64 value = text::trimSpaces(number).toLongLong(&ok);
    return ok ? value : 0;
}

QString following(const QString &number, const QString &end)
{
    // From 0098 with the end 0102, 98 becomes 99 and is padded to 0099; padding never shortens a
    // longer number.
    const qint64 next = valueOf(number) + 1;
    const QString digits = QString::number(next);
    // A negative number keeps its sign in front.
    return next < 0 ? digits : digits.rightJustified(text::trimSpaces(end).size(), QLatin1Char('0'));
}

qint64 cardCount(const Batch &batch)
{
    const qint64 from = valueOf(first(batch));
    const qint64 to = valueOf(last(batch));
    if (from > to)
        return 1;
    // The span of any two 64-bit values fits unsigned; only the whole range is beyond a count.
    const quint64 span = quint64(to) - quint64(from);
    // 0098 to 0102 gives a span of 4, hence 5 cards; the cap keeps the + 1 from overflowing.
    return span >= quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(span) + 1;
}

QString largeRangeQuestion(qint64 count)
{
    return QStringLiteral("将批量发出%1张会员卡，是否继续?").arg(count);
}

Outcome issue(const Batch &batch, FailureReporter *reporter)
{
    const QDateTime at = f_getdate();
    MemberSave save(db::sqlca(), db::sqlhy(), QStringLiteral("错误"), reporter);
    Outcome outcome;
    outcome.first = first(batch);
    card_issue::CardFacts card = batch.shared;
    card.name.clear();
    card.sex.clear();
    card.phone.clear();
    card.birth = {};
    const QString end = last(batch);
    const qint64 count = cardCount(batch);
    card.number = outcome.first;
    for (;;) {
        if (!card_issue::write(save, card, at, outcome.bills))
            return {};
        // Counted after the write and left before stepping, so no number past the end is derived.
        if (++outcome.cards == count)
            break;
        card.number = following(card.number, end);
    }
    const QString cards = outcome.cards == 1 ? outcome.first : QStringLiteral("%1至%2").arg(outcome.first, card.number);
    // The total is the shared amount times the cards written: 3 cards at 100 make 300.
    if (!card_issue::commit(save, cards, card.amount * outcome.cards, outcome.bills))
        return {};
    outcome.saved = true;
    return outcome;
}

} // namespace batch_issue
