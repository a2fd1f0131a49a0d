#include "members/onecard/card_issue_data.h"

#include "hotel/card_bills.h"
#include "hotel/card_journal.h"
#include "hotel/member_save.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace card_issue {

namespace {

const QDate kNoBirth(1900, 1, 1);
// A message names up to this many bills one by one, more by the first and the last.
constexpr qsizetype kBillsNamed = 3;

// Typed text is kept as typed; nothing typed is the empty text, never null.
QVariant typed(const QString &value)
{
    return value.isNull() ? QString(QLatin1String("")) : value;
}

bool insertAccount(Operation &members, const CardFacts &facts)
{
    const qint64 points = takesMoney(facts.kind) ? 0 : facts.points;
    const QDateTime birth(facts.birth.isValid() ? facts.birth : kNoBirth, QTime(0, 0));
    return members.execute(
        QStringLiteral("INSERT INTO xy_hygl (hybh, hyxm, hyklx, hyxb, dqzt, csrq, dqjf, lxdh, czje, hydj, bz, xfje, "
                       "password, cs, sbbm, xfcs) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, ?, 0, ?, 0)"),
        {typed(facts.number), typed(facts.name), typed(facts.kind), typed(facts.sex), typed(facts.state), birth, points,
         typed(facts.phone), typed(facts.level), typed(facts.remark), storedPassword(facts.password), typed(facts.goods)},
        kSaveFailed);
}

} // namespace

QString storedPassword(const QString &password)
{
    return password.isEmpty() ? QString(QLatin1String("")) : text::passwordDigest(password);
}

Check check(const CardFacts &facts, const QString &confirmation)
{
    if (facts.number.isEmpty())
        return Check::Number;
    if (facts.kind.isEmpty())
        return Check::Kind;
    if (facts.level.isEmpty())
        return Check::Level;
    if (facts.kind == kStoredValueCard && confirmation != facts.password)
        return Check::Password;
    return Check::None;
}

QString checkText(Check check)
{
    switch (check) {
    case Check::None: return {};
    case Check::Number: return QStringLiteral("请输入会员编号.");
    case Check::Kind: return QStringLiteral("请选择会员卡类型.");
    case Check::Level: return QStringLiteral("请选择会员卡等级.");
    case Check::Password: return QStringLiteral("输入确认密码与会员密码输入不一致,请重新输入.");
    }
    return {};
}

bool write(MemberSave &save, const CardFacts &facts, const QDateTime &at, QStringList &bills)
{
    if (save.failed() || !insertAccount(save.members(), facts))
        return false;
    const Session &session = session::current();
    QString bill;
    if (takesMoney(facts.kind)) {
        const card_bills::Item item = facts.kind == kCountCard ? card_bills::Item::Uses : card_bills::Item::StoredValue;
        const std::optional<QString> number = card_bills::write(
            save.store(), {facts.number, item, facts.amount, at, session.login_name, session.login_name}, kSaveFailed);
        if (!number)
            return false;
        bill = *number;
        bills.append(bill);
    }
    const Money value = facts.kind == kStoredValueCard ? facts.amount : Money();
    const qint64 uses = facts.kind == kCountCard ? facts.uses : 0;
    return card_journal::open(save.members(), {facts.number, bill, at, session.login_name, session.g_mdmc}, value, uses,
                              kSaveFailed)
        .has_value();
}

bool commit(MemberSave &save, const QString &cards, Money amount, const QStringList &bills)
{
    if (bills.isEmpty())
        return save.commit(kSaveFailed, {}, QStringLiteral("会员卡%1未能发出。").arg(cards), {});
    const QString numbers = bills.size() <= kBillsNamed
        ? bills.join(QStringLiteral("、"))
        : QStringLiteral("%1…%2（共%3张）").arg(bills.first(), bills.last()).arg(bills.size());
    return save.commit(
        kSaveFailed, [&bills](Operation &store) { return card_bills::remove(store, bills, kSaveFailed); },
        QStringLiteral("会员卡%1未能发出，已撤销其收款帐单%2（金额%3）。").arg(cards, numbers, amount.toPlain()),
        QStringLiteral("会员卡%1未能发出，但其收款帐单%2（金额%3）未能撤销，请手工删除！").arg(cards, numbers, amount.toPlain()));
}

Outcome issue(const CardFacts &facts, FailureReporter *reporter)
{
    const QDateTime at = f_getdate();
    MemberSave save(db::sqlca(), db::sqlhy(), QStringLiteral("错误"), reporter);
    Outcome outcome;
    if (!write(save, facts, at, outcome.bills))
        return {};
    if (!commit(save, facts.number, facts.amount, outcome.bills))
        return {};
    outcome.saved = true;
    return outcome;
}

} // namespace card_issue
