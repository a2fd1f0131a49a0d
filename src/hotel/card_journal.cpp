#include "hotel/card_journal.h"

#include "platform/operation.h"

namespace card_journal {

QString kindText(Kind kind)
{
    switch (kind) {
    case Kind::Issue: return QStringLiteral("发卡");
    case Kind::TopUp: return QStringLiteral("充值");
    case Kind::UsesBought: return QStringLiteral("充次");
    case Kind::Spend: return QStringLiteral("消费");
    case Kind::Reversal: return QStringLiteral("冲正");
    case Kind::Close: return QStringLiteral("销卡");
    }
    return {};
}

std::optional<Figures> open(Operation &, const Entry &, Money, qint64, const QString &) { return Figures{}; }
std::optional<Figures> credit(Operation &, const Entry &, Money, const QString &) { return Figures{}; }
std::optional<Figures> addUses(Operation &, const Entry &, qint64, const QString &) { return Figures{}; }
std::optional<Figures> debit(Operation &, const Entry &, Money, const QString &, const QString &) { return Figures{}; }
std::optional<Figures> close(Operation &, const Entry &, const QString &) { return Figures{}; }
std::optional<Figures> figuresOf(Operation &, const QString &, const QString &) { return Figures{}; }

} // namespace card_journal
