/*
 * Carries out a cash top-up and supplies the figures its dialog shows. The dialog reads the card
 * and the policy ratio, checks the typed amount with paidAmount and previews the result with
 * credited, the same function post uses, so preview and posting agree. post then writes the
 * store's bill, changes the card through its journal, adds the top-up record and commits, in that
 * order, because the later steps need the bill number and the card's new figures. A step that
 * fails ends the post with an Outcome whose saved is false.
 */
#include "members/onecard/top_up_data.h"

#include "hotel/card_bills.h"
#include "hotel/card_journal.h"
#include "hotel/card_saves.h"
#include "hotel/member_save.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QRegularExpression>

namespace top_up {

namespace {

// The ratio field and its column hold 10 characters.
constexpr int kRatioCharacters = 10;

// A ratio in effect, exactly as written: above 0; nothing when the conversion is off.
std::optional<Decimal> ratioInEffect(const QString &ratio)
{
    // Text that doesn't parse and a ratio of zero end alike, as no conversion, so a blank policy
    // field is not an error.
    const std::optional<Decimal> parsed = Decimal::parse(ratio, kRatioCharacters, kRatioCharacters);
    if (!parsed || parsed->isZero())
        return std::nullopt;
    return parsed;
}

// A sum as plain number text without trailing zeros: 170, 170.5, 170.25.
QString plainNumber(Money value)
{
    QString text = value.toPlain();
    // Zeros are cut only behind a decimal point; otherwise 100 would shrink to 1. With one, 170.50
    // becomes 170.5, and 170.00 becomes "170." and then 170.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// The values follow the column order of the INSERT. For 100 paid at ratio 1.2 on a card holding
// 50, the row reads: before 50, paid 100, ratio "1.2", credited 120, after 170.
bool writeRecord(Operation &members, const Request &request, const QString &bill, Money before, Money credit,
                 Money after, const QDateTime &at, const Session &session)
{
    // A count card's ratio stays empty; a stored-value card's is the one applied, "0" when none.
    QVariant ratio(QMetaType::fromType<QString>());
    if (request.kind == Kind::StoredValue)
        ratio = ratioInEffect(request.ratio) ? request.ratio.trimmed() : QStringLiteral("0");
    return members.execute(
        QStringLiteral("INSERT INTO xy_hygl_hycz (dh, hykbh, ckrxm, czkye, ccczje, zdxjbl, zdxjje, ccczhje, rq, czy, mdmc) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {bill, request.card, request.holder, before.toSql(), request.amount.toSql(), ratio, credit.toSql(), after.toSql(), at,
         session.login_name, session.g_mdmc.isNull() ? QStringLiteral("") : session.g_mdmc},
        failText(request.kind));
}

} // namespace

std::optional<Card> load(Transaction &members, const QString &card)
{
    const auto row = members.selectOne(QStringLiteral("SELECT hyxm, czje, cs FROM xy_hygl WHERE hybh = ?"), {card});
    // A failed read and an unknown card look the same to the caller.
    if (members.sqlcode != 0 || !row)
        return std::nullopt;
    return Card{row->text(QStringLiteral("hyxm")), row->money(QStringLiteral("czje")), row->integer(QStringLiteral("cs"))};
}

QString policyRatio(Transaction &members)
{
    const auto row = members.selectOne(QStringLiteral("SELECT zdvl FROM xy_hysz_hyzc"));
    // A failed read also gives an empty ratio, which credited takes as conversion off.
    return members.sqlcode == 0 && row ? row->text(QStringLiteral("zdvl")) : QString();
}

std::optional<Money> credited(Money amount, const QString &ratio)
{
    const std::optional<Decimal> factor = ratioInEffect(ratio);
    // 100 at "1.2" gives 120; at "" or "0" it stays 100.
    return factor ? amount.times(*factor) : amount;
}

std::optional<Money> paidAmount(const QString &typed)
{
    // The pattern sets the digit limits: 12345.67 passes, 123456 and 1.234 don't. It also lets
    // through empty text, "." and 0.00, which the check for a value above zero turns away.
    static const QRegularExpression amount(QStringLiteral("^\\d{0,5}(\\.\\d{0,2})?$"));
    const QString trimmed = text::trimSpaces(typed);
    if (!amount.match(trimmed).hasMatch())
        return std::nullopt;
    const std::optional<Money> paid = Money::parse(trimmed);
    if (!paid || *paid <= Money())
        return std::nullopt;
    return paid;
}

QString amountRefusal(Kind kind)
{
    return QStringLiteral("此次%1金额必须是大于0的数字,最多5位整数和2位小数!")
        .arg(kind == Kind::StoredValue ? QStringLiteral("充值") : QStringLiteral("充次"));
}

QString failText(Kind kind)
{
    return kind == Kind::StoredValue ? QStringLiteral("会员储值发生错误,错误原因") : QStringLiteral("会员充次发生错误,错误原因");
}

QString successText(Kind kind, const QString &card, const Outcome &outcome)
{
    return kind == Kind::StoredValue
        ? QStringLiteral("充值成功!会员[%1]当前卡内总余额为:%2").arg(card, plainNumber(outcome.value))
        : QStringLiteral("充次成功!会员[%1]当前总次数为:%2").arg(card).arg(outcome.uses);
}

Outcome post(const Request &request, FailureReporter *reporter)
{
    const QString fail = failText(request.kind);
    // Taken once, so that bill, journal entry and top-up record carry the same time.
    const QDateTime at = f_getdate();
    const Session &session = session::current();
    MemberSave save(db::sqlca(), db::sqlhy(), QStringLiteral("错误"), reporter);
    const bool storedValue = request.kind == Kind::StoredValue;
    // A count card has no conversion, so its record shows the amount paid as the credited amount
    // too.
    const std::optional<Money> credit = storedValue ? credited(request.amount, request.ratio) : request.amount;
    // Settled before the first write: a credit too large for its column stops the top-up here.
    if (!credit) {
        save.store().fail(Money::beyondColumnText());
        return {};
    }
    // The bill is for the cash paid, not the converted credit.
    const std::optional<QString> bill = card_bills::write(
        save.store(),
        {request.card, storedValue ? card_bills::Item::StoredValue : card_bills::Item::Uses, request.amount, at,
         session.login_name, session.login_name},
        fail);
    if (!bill)
        return {};
    const card_journal::Entry entry{request.card, *bill, at, session.login_name, session.g_mdmc};
    // The journal returns the card's figures after the change. The balance before is worked back
    // from them, for instance 170 - 120 = 50, rather than taken from what the dialog showed at
    // open.
    const std::optional<card_journal::Figures> after = storedValue
        ? card_journal::credit(save.members(), entry, *credit, fail)
        : card_journal::addUses(save.members(), entry, request.uses, fail);
    if (!after)
        return {};
    // A count card's stored value does not change: before and after are what it holds.
    const Money before = storedValue ? after->value - *credit : after->value;
    if (!writeRecord(save.members(), request, *bill, before, *credit, after->value, at, session))
        return {};
    const QString what = storedValue ? QStringLiteral("充值") : QStringLiteral("充次");
    // Commit comes last, once the bill, the journal change and the record have succeeded.
    if (!card_saves::commit(save, {request.card, what, {*bill}, request.amount, at}, fail))
        return {};
    return {true, after->value, after->uses};
}

} // namespace top_up
