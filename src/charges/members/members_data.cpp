/*
 * Reads and writes the rows of u_hyb: the definition behind the editable list, the insert of a new
 * member and the spend booked at check-out. Functions that take an Operation are steps: they run
 * in the caller's transaction and leave the commit to it, so that several can succeed or fail
 * together. addMember is such a caller, running cardTaken, insertMember and the commit in that
 * order. A step reports failure as false or an empty optional, and the caller must then stop
 * without committing.
 */
#include "charges/members/members_data.h"

#include "charges/members/star_levels_data.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace members {
namespace {

const QString kSpendFailed = QStringLiteral("会员累计消费更新出错！");

// The member of a (non-empty) card, blanks around either ignored.
const QString kByCard = QStringLiteral(" WHERE TRIM(kh) = TRIM(?) AND TRIM(kh) <> ''");

// An empty box is stored as empty text, not as null.
QString stored(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

const dw::Definition &d_hyb()
{
    using dw::Column;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. u_id is selected though hidden, because it is the key a changed row is written
    // back by; that is why the card number itself can be edited.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_hyb"))
            .select(QStringLiteral("SELECT u_id, kh, xm, xb, dh, dz, ljxf, hyjb FROM u_hyb ORDER BY u_id"))
            .column(Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
            .column(Column(QStringLiteral("kh")).heading(QStringLiteral("卡号")).width(100).editable(kCardBytes))
            .column(Column(QStringLiteral("xm")).heading(QStringLiteral("姓名")).width(100).editable(kNameBytes))
            .column(Column(QStringLiteral("xb")).heading(QStringLiteral("性别")).width(45).editable(kSexBytes))
            .column(Column(QStringLiteral("dh")).heading(QStringLiteral("电话")).width(100).editable(kPhoneBytes))
            .column(Column(QStringLiteral("dz")).heading(QStringLiteral("地址")).width(180).editable(kAddressBytes))
            .column(Column(QStringLiteral("ljxf"), dw::Type::Decimal)
                        .heading(QStringLiteral("累计消费"))
                        .display(QStringLiteral("0.00"))
                        .width(85)
                        .editable())
            .column(Column(QStringLiteral("hyjb")).heading(QStringLiteral("会员级别")).width(80).editable(kLevelBytes))
            .updateTable(QStringLiteral("u_hyb"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
    return d;
}

QString repeatedCard(const QStringList &cards)
{
    const auto repeat = text::firstRepeated(cards);
    return repeat ? repeat->name : QString();
}

NewMember typed(const QString &card, const QString &name, const QString &sex, const QString &phone,
                const QString &address, const QString &spend, const QString &level)
{
    // The values are matched to NewMember's fields by position. Swapping two texts would still
    // compile and would store them in the wrong columns.
    return {text::trimSpaces(card),    text::trimSpaces(name),
            text::trimSpaces(sex),     text::trimSpaces(phone),
            text::trimSpaces(address), Money::parseOrZero(text::trimSpaces(spend)),
            text::trimSpaces(level)};
}

std::optional<int> cardDiscount(Transaction &transaction, const QString &card)
{
    // Member and level are tied only by the level's name, so both sides are trimmed. A member at
    // 二星 gets 90 when the 二星 row has a zk of 90; a level without a row drops out of the join and
    // looks the same as an unknown card.
    const std::optional<Row> row = transaction.selectOne(
        QStringLiteral("SELECT x.zk FROM u_hyb h JOIN u_xjb x ON TRIM(x.xjmc) = TRIM(h.hyjb)"
                       " WHERE TRIM(h.kh) = TRIM(?) AND TRIM(h.kh) <> ''"),
        {card});
    // A null rate gives none, whereas a stored 0 is returned as 0; callers have to tell the two
    // apart.
    if (!row || row->isNull(QStringLiteral("zk")))
        return std::nullopt;
    return int(row->integer(QStringLiteral("zk")));
}

std::optional<bool> cardTaken(Operation &op, const QString &card)
{
    // Any number of members may have no card, so a blank one never counts as taken and needs no
    // query.
    if (text::trimSpaces(card).isEmpty())
        return false;
    const std::optional<Row> row =
        op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM u_hyb") + kByCard, {card}, kAddFailed);
    // Tested before the row is looked at: a failed read has no usable count and would otherwise
    // pass for a free card.
    if (op.failed())
        return std::nullopt;
    return row && row->integer(QStringLiteral("n")) > 0;
}

// The card is not checked here, so cardTaken has to come first in the same operation.
bool insertMember(Operation &op, const NewMember &member)
{
    return op.execute(QStringLiteral("INSERT INTO u_hyb (kh, xm, xb, dh, dz, ljxf, hyjb) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {stored(member.card), stored(member.name), stored(member.sex), stored(member.phone),
                       stored(member.address), QVariant::fromValue(member.spend), stored(member.level)},
                      kAddFailed);
}

bool addSpend(Operation &op, const QString &card, Money amount)
{
    // A blank card is success, not failure, so a check-out without a member can go on.
    if (text::trimSpaces(card).isEmpty())
        return true;
    // The total as written comes back with the update; the row is this operation's until it ends.
    const QList<Row> members = op.select(QStringLiteral("UPDATE u_hyb SET ljxf = ROUND(ljxf + ?, 2)") + kByCard
                                             + QStringLiteral(" RETURNING ljxf"),
                                         {QVariant::fromValue(amount), card}, kSpendFailed);
    // A failed update and a card of no member both leave the list empty, but only the second may
    // let the caller commit, so failure is tested first.
    if (op.failed())
        return false;
    if (members.isEmpty())
        return true;
    // Read in the same operation as the update: if this fails, the caller abandons the added spend
    // as well.
    const std::optional<star_levels::Levels> levels = star_levels::readLevels(op, kSpendFailed);
    if (!levels)
        return false;
    // With bands of 0 to 1000 for 一星 and 1000 to 2000 for 二星, a total of 980.50 plus 30 comes back
    // as 1010.50 and gives 二星.
    const std::optional<QString> level = star_levels::levelOfSpend(*levels, members.first().money(QStringLiteral("ljxf")));
    if (!level)
        return true;
    // The level follows the total alone, so this also replaces a level that was typed by hand in
    // the list.
    return op.execute(QStringLiteral("UPDATE u_hyb SET hyjb = ?") + kByCard, {*level, card}, kSpendFailed);
}

AddResult addMember(const NewMember &member)
{
    Operation op(db::sqlca(), QStringLiteral("错误："));
    const std::optional<bool> taken = cardTaken(op, member.card);
    if (!taken)
        return AddResult::Failed;
    if (*taken)
        return AddResult::CardTaken;
    // The commit is tried only after a successful insert; every earlier return leaves the
    // operation uncommitted.
    if (!insertMember(op, member) || !op.commit(kAddFailed))
        return AddResult::Failed;
    return AddResult::Added;
}

} // namespace members
