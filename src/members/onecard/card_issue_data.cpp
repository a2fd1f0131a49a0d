/*
 * Checks a new card's facts and writes the card as an account row, a bill where the type takes
 * money, and an opening journal row, all inside one running MemberSave. issue() runs write() and
 * then commit() for a single card, while a caller with several cards can call write() for each and
 * commit() once with the collected bill numbers. issue() does not call check(), so the caller has
 * to do that before it.
 */
#include "members/onecard/card_issue_data.h"

#include "hotel/card_bills.h"
#include "hotel/card_journal.h"
#include "hotel/card_saves.h"
#include "hotel/member_save.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace card_issue {

namespace {

const QDate kNoBirth(1900, 1, 1);

// Typed text is kept as typed; nothing typed is the empty text, never null.
QVariant typed(const QString &value)
{
    return value.isNull() ? QString(QLatin1String("")) : value;
}

// The bound values follow the question marks, not the column list: level comes straight after
// phone because czje between them is a literal 0. A column added to the statement needs its mark
// and its value at the same position.
bool insertAccount(Operation &members, const CardFacts &facts)
{
    // Points typed for a money card are dropped here: a count card with points 50 is stored with
    // 0.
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
    // The comparison is exact, and two empty texts pass. Discount and count cards get through even
    // when the two texts differ.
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
    // Asking failed() first keeps a loop over several cards from writing further accounts into a
    // save that has already failed.
    if (save.failed() || !insertAccount(save.members(), facts))
        return false;
    const Session &session = session::current();
    // Stays null for a discount card, so its journal row is opened without a bill number.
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
    // Value and uses exclude each other. A count card with amount 300 and 10 uses gets a bill of
    // 300, then value 0 and uses 10 in the journal; a stored-value card with amount 500 gets value
    // 500 and uses 0.
    const Money value = facts.kind == kStoredValueCard ? facts.amount : Money();
    const qint64 uses = facts.kind == kCountCard ? facts.uses : 0;
    return card_journal::open(save.members(), {facts.number, bill, at, session.login_name, session.g_mdmc}, value, uses,
                              kSaveFailed)
        .has_value();
}

bool commit(MemberSave &save, const QString &cards, Money amount, const QStringList &bills)
{
    return card_saves::commit(save, {cards, QStringLiteral("发出"), bills, amount}, kSaveFailed);
}

Outcome issue(const CardFacts &facts, FailureReporter *reporter)
{
    // Read once, so that the bill and the journal row carry the same time.
    const QDateTime at = f_getdate();
    MemberSave save(db::sqlca(), db::sqlhy(), QStringLiteral("错误"), reporter);
    Outcome outcome;
    // The empty Outcome also drops bill numbers that write() had already appended, so a failed
    // issue reports none.
    if (!write(save, facts, at, outcome.bills))
        return {};
    if (!commit(save, facts.number, facts.amount, outcome.bills))
        return {};
    outcome.saved = true;
    return outcome;
}

} // namespace card_issue
