#include "frontdesk/account_changes/account_moves.h"

#include "hotel/cash_journal.h"
#include "hotel/charge_moves.h"
#include "hotel/room_fee_postings.h"
#include "hotel/session.h"
#include "hotel/stay_history.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/text.h"

#include <algorithm>

namespace account_moves {

namespace {

using Kind = Result::Kind;

Result refused(const QString &text)
{
    Result r;
    r.kind = Kind::Refused;
    r.text = text;
    return r;
}

Result failed(const Operation &op)
{
    Result r;
    r.kind = Kind::Failed;
    r.text = op.failureText();
    return r;
}

QVariant textOrEmpty(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// A condition on the source's rows of a table, with its bound values.
struct Where {
    QString sql;
    QVariantList binds;
};

// The stay rows that move; none for a room of a guest who has left.
std::optional<Where> movedStays(const Move &m)
{
    switch (m.scope) {
    case Scope::WholeAccount: return Where{QStringLiteral("客人编号 = ?"), {m.from}};
    case Scope::InHouseRoom: return Where{QStringLiteral("客人编号 = ? AND 房间名称 = ?"), {m.from, m.room}};
    case Scope::CheckedOutRoom: break;
    }
    return std::nullopt;
}

// The unsettled history rows that move. A stay in house takes along its 换房 rows, which name
// the room it goes on in.
Where movedHistory(const Move &m)
{
    switch (m.scope) {
    case Scope::WholeAccount: return {QStringLiteral("客人编号 = ? AND 已结账 = 0"), {m.from}};
    case Scope::InHouseRoom:
        return {QStringLiteral("客人编号 = ? AND 已结账 = 0 AND (房间名称 = ? OR (czflag = ? AND hffj = ?))"),
                {m.from, m.room, stay_history::kRoomChange, m.room}};
    case Scope::CheckedOutRoom: break;
    }
    return {QStringLiteral("客人编号 = ? AND 已结账 = 0 AND 房间名称 = ?"), {m.from, m.room}};
}

std::optional<qint64> count(Operation &op, const QString &table, const Where &where)
{
    const auto row = op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(table, where.sql), where.binds,
                                  kReadFailed);
    if (op.failed() || !row)
        return std::nullopt;
    return row->integer(QStringLiteral("n"));
}

std::optional<QStringList> rooms(Operation &op, const QString &table, const Where &where)
{
    const QList<Row> rows = op.select(
        QStringLiteral("SELECT DISTINCT 房间名称 FROM %1 WHERE %2 ORDER BY 房间名称").arg(table, where.sql), where.binds,
        kReadFailed);
    if (op.failed())
        return std::nullopt;
    QStringList names;
    for (const Row &row : rows)
        names << row.text(QStringLiteral("房间名称"));
    return names;
}

QStringList joined(QStringList a, const QStringList &b)
{
    for (const QString &room : b) {
        if (!a.contains(room))
            a << room;
    }
    return a;
}

// The share of the deposit the rows of the room carry: the history rows moved, and in house the
// stay row too (a guest back in a room he checked out of takes both along).
std::optional<Money> roomShare(Operation &op, const Move &m, const Where &history)
{
    const auto row = op.selectOne(QStringLiteral("SELECT SUM(预付款) AS share FROM 客房客人入住历史表 WHERE ") + history.sql,
                                  history.binds, kReadFailed);
    if (op.failed())
        return std::nullopt;
    Money share = row ? row->money(QStringLiteral("share")) : Money();
    if (m.scope == Scope::InHouseRoom) {
        const auto stay = op.selectOne(QStringLiteral("SELECT 预付款 AS share FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"),
                                       {m.from, m.room}, kReadFailed);
        if (op.failed())
            return std::nullopt;
        share += stay ? stay->money(QStringLiteral("share")) : Money();
    }
    return share;
}

// When the guest's last settled stay in the room left (invalid: none); the room fees posted up to
// then belong to that stay's bill.
std::optional<QDateTime> lastSettledStayEnd(Operation &op, const QString &guest, const QString &room)
{
    const auto row = op.selectOne(QStringLiteral("SELECT MAX(退房时间) AS ended FROM 客房客人入住历史表 "
                                                 "WHERE 客人编号 = ? AND 房间名称 = ? AND 已结账 = 1"),
                                  {guest, room}, kReadFailed);
    if (op.failed())
        return std::nullopt;
    return row && !row->isNull(QStringLiteral("ended")) ? row->dateTime(QStringLiteral("ended")) : QDateTime();
}

cash_journal::FailTexts journalTexts()
{
    cash_journal::FailTexts texts;
    texts.depositJournal = kJournalWriteFailed;
    return texts;
}

// The card part of `amount` moving out of a deposit of `whole`. The guest's card deposits are
// counted the way his deposit goes back (cash_journal::splitDepositBack: his "押金" rows, never
// above the deposit). Of a part of the deposit the cash moves first and the card only for what
// the cash does not cover: the card stays with the guest who paid by it as far as it can, and
// neither account holds more card deposit than deposit afterwards. A whole deposit takes all of
// both.
std::optional<Money> cardPart(Operation &op, const QString &guest, Money whole, Money amount, const QDateTime &at)
{
    if (amount <= Money())
        return Money();
    const std::optional<cash_journal::DepositBack> held =
        cash_journal::splitDepositBack(op, {guest, QString(), {}}, whole, at, journalTexts());
    if (!held)
        return std::nullopt;
    return std::max(amount - held->cash, Money());
}

// The stay row moved by a split carries what moved of the deposit (`amount`), the history rows
// moved with it none; the rest of their shares, `rest` (below 0 when more than they held moved),
// stays with the source on his other stay rows: added to the first, or taken from them in order,
// none below 0; what they cannot take goes the same way to the shares on his unsettled stay
// history rows that stay with him, then to those on the rooms he paid at interim settlements, so
// that his shares still add up to his deposit. The stay rows were held before the read.
bool keepShares(Operation &op, const Move &m, const Where &history, Money amount, Money rest)
{
    if (rest.isZero())
        return true;
    // What moves sits on the stay row alone; the history rows that go along carry none of it.
    if (!op.executeChanging(QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = round(?, 2) WHERE 客人编号 = ? AND 房间名称 = ?"),
                            {amount.toSql(), m.to, m.room}, kStayWriteFailed, kStayWriteFailed)
        || !op.execute(QStringLiteral("UPDATE 客房客人入住历史表 SET 预付款 = 0 WHERE ") + history.sql, history.binds,
                       kHistoryWriteFailed))
        return false;
    struct Holders {
        QString select;  // key, 预付款 of the source's rows that stay with him, in order
        QVariantList binds;
        QString update;  // adds ? to the row of the key
        QString failText;
    };
    const QList<Holders> holders{
        {QStringLiteral("SELECT 序号 AS k, 预付款 FROM 客房客人入住表 WHERE 客人编号 = ? ORDER BY 序号"), {m.from},
         QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = round(COALESCE(预付款, 0) + ?, 2) WHERE 序号 = ?"), kStayWriteFailed},
        {QStringLiteral("SELECT 历史编号 AS k, 预付款 FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 已结账 = 0 "
                        "AND 房间名称 <> ? AND NOT (COALESCE(czflag, '') = ? AND COALESCE(hffj, '') = ?) ORDER BY 历史编号"),
         {m.from, m.room, stay_history::kRoomChange, m.room},
         QStringLiteral("UPDATE 客房客人入住历史表 SET 预付款 = round(COALESCE(预付款, 0) + ?, 2) WHERE 历史编号 = ?"),
         kHistoryWriteFailed},
        {QStringLiteral("SELECT 历史编号 AS k, 预付款 FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 已结账 = 1 ORDER BY 历史编号"),
         {m.from},
         QStringLiteral("UPDATE 客房客人入住历史表 SET 预付款 = round(COALESCE(预付款, 0) + ?, 2) WHERE 历史编号 = ?"),
         kHistoryWriteFailed},
    };
    Money left = rest;
    for (const Holders &h : holders) {
        const QList<Row> rows = op.select(h.select, h.binds, kReadFailed);
        if (op.failed())
            return false;
        for (const Row &row : rows) {
            if (left.isZero())
                return true;
            const Money held = std::max(row.money(QStringLiteral("预付款")), Money());
            const Money change = left > Money() ? left : std::max(left, -held);
            if (change.isZero())
                continue;
            if (!op.executeChanging(h.update, {change.toSql(), row.value(QStringLiteral("k"))}, h.failText, h.failText))
                return false;
            left -= change;
        }
    }
    return true;
}

// The shares still on the source's rooms paid at interim settlements, once nothing of his is
// left open: they leave with his whole deposit, onto the target's first stay row, else his
// latest stay history row (unsettled first), when `toTarget`; a split has put all that moved on
// its stay row already.
bool moveSettledShares(Operation &op, const Move &m, bool toTarget)
{
    const auto row = op.selectOne(QStringLiteral("SELECT SUM(预付款) AS share FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 已结账 = 1"),
                                  {m.from}, kReadFailed);
    if (op.failed())
        return false;
    const Money share = row ? row->money(QStringLiteral("share")) : Money();
    if (share.isZero())
        return true;
    if (!op.execute(QStringLiteral("UPDATE 客房客人入住历史表 SET 预付款 = 0 WHERE 客人编号 = ? AND 已结账 = 1"), {m.from},
                    kHistoryWriteFailed))
        return false;
    if (!toTarget)
        return true;
    if (!op.execute(QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = round(COALESCE(预付款, 0) + ?, 2) "
                                   "WHERE 序号 = (SELECT MIN(o.序号) FROM 客房客人入住表 o WHERE o.客人编号 = ?)"),
                    {share.toSql(), m.to}, kStayWriteFailed))
        return false;
    if (op.transaction().sqlnrows > 0)
        return true;
    return op.executeChanging(QStringLiteral("UPDATE 客房客人入住历史表 SET 预付款 = round(COALESCE(预付款, 0) + ?, 2) "
                                             "WHERE 历史编号 = (SELECT h.历史编号 FROM 客房客人入住历史表 h WHERE h.客人编号 = ? "
                                             "ORDER BY h.已结账, h.历史编号 DESC LIMIT 1)"),
                              {share.toSql(), m.to}, kHistoryWriteFailed, kHistoryWriteFailed);
}

} // namespace

QString nothingOpenText(const QString &room)
{
    return QStringLiteral("房间%1已没有该客人未结的帐!").arg(room);
}

QString targetStaysText(const QString &room)
{
    return QStringLiteral("目标客人已住房间%1,不能转帐!").arg(room);
}

Result move(Operation &op, const Move &m)
{
    const QDateTime at = m.at.isValid() ? m.at : f_getdate();
    const std::optional<Where> stays = movedStays(m);
    const Where history = movedHistory(m);
    const Where allStays{QStringLiteral("客人编号 = ?"), {m.from}};
    // A split keeps the rest of the moved share on the source's other stay rows.
    const bool keepsShares = stays && m.deposit == DepositRule::Amount && m.scope == Scope::InHouseRoom;

    // Held before they are read: the stay rows moved (for a split all of the source's), then both
    // accounts by guest number.
    const Where *held = keepsShares ? &allStays : stays ? &*stays : nullptr;
    if (held
        && !op.execute(QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = 预付款 WHERE ") + held->sql, held->binds,
                       kStayWriteFailed))
        return failed(op);
    QStringList accounts{m.from, m.to};
    std::sort(accounts.begin(), accounts.end());
    for (const QString &guest : accounts) {
        if (!op.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 离开 WHERE 客人编号 = ?"), {guest}, kAccountWriteFailed))
            return failed(op);
    }

    const QString accountSql = QStringLiteral("SELECT 姓名, 预付款, 离开 FROM 客人信息表 WHERE 客人编号 = ?");
    const auto source = op.selectOne(accountSql, {m.from}, kReadFailed);
    if (op.failed())
        return failed(op);
    const auto target = op.selectOne(accountSql, {m.to}, kReadFailed);
    if (op.failed())
        return failed(op);
    if (!source && !m.sourceAccountOptional)
        return refused(kNoSource);
    if (!target)
        return refused(m.noTargetText);
    if (source && source->integer(QStringLiteral("离开")) == kSettledAndLeft)
        return refused(m.sourceLeftText);
    if (target->integer(QStringLiteral("离开")) == kSettledAndLeft)
        return refused(m.targetLeftText);
    const QString fromName = source ? text::trimSpaces(source->text(QStringLiteral("姓名"))) : QString();
    const QString toName = text::trimSpaces(target->text(QStringLiteral("姓名")));

    const Where allHistory{QStringLiteral("客人编号 = ? AND 已结账 = 0"), {m.from}};
    const std::optional<QStringList> stayRooms = stays ? rooms(op, QStringLiteral("客房客人入住表"), *stays) : QStringList();
    const std::optional<QStringList> historyRooms = rooms(op, QStringLiteral("客房客人入住历史表"), history);
    const std::optional<qint64> staysHeld = count(op, QStringLiteral("客房客人入住表"), allStays);
    const std::optional<qint64> staysMoved = stays ? count(op, QStringLiteral("客房客人入住表"), *stays) : qint64(0);
    const std::optional<qint64> historyHeld = count(op, QStringLiteral("客房客人入住历史表"), allHistory);
    const std::optional<qint64> historyMoved = count(op, QStringLiteral("客房客人入住历史表"), history);
    if (!stayRooms || !historyRooms || !staysHeld || !staysMoved || !historyHeld || !historyMoved)
        return failed(op);
    if ((m.scope == Scope::InHouseRoom && stayRooms->isEmpty())
        || (m.scope == Scope::CheckedOutRoom && historyRooms->isEmpty()))
        return refused(nothingOpenText(m.room));
    for (const QString &room : *stayRooms) {
        const auto clash = count(op, QStringLiteral("客房客人入住表"),
                                 {QStringLiteral("客人编号 = ? AND 房间名称 = ?"), {m.to, room}});
        // The room fees posted are totalled per account and room (jd_gffzb), and check-out charges
        // that total: fees the target keeps from an earlier stay in the room would be charged
        // again at the moved stay's check-out.
        const auto posted = count(op, QStringLiteral("jd_gffzb"),
                                  {QStringLiteral("krbh = ? AND fjh = ? AND (COALESCE(gfcs, 0) <> 0 OR COALESCE(zff, 0) <> 0)"),
                                   {m.to, room}});
        if (!clash || !posted)
            return failed(op);
        if (*clash > 0 || *posted > 0)
            return refused(m.clashText.arg(room));
    }

    // The deposit that goes along.
    const bool emptied = *staysHeld == *staysMoved && *historyHeld == *historyMoved;
    const Money whole = source ? std::max(source->money(QStringLiteral("预付款")), Money()) : Money();
    Money amount;
    switch (m.deposit) {
    case DepositRule::RoomShareOrWhole:
        if (emptied) {
            amount = whole;
        } else {
            const std::optional<Money> share = roomShare(op, m, history);
            if (!share)
                return failed(op);
            // Never more than the account holds.
            amount = std::clamp(*share, Money(), whole);
        }
        break;
    case DepositRule::Whole: amount = whole; break;
    case DepositRule::Amount:
        if (m.amount.isNegative() || m.amount > whole)
            return refused(kMoreThanDeposit);
        if (emptied && m.amount != whole)
            return refused(kWholeDepositNeeded);
        amount = m.amount;
        break;
    }
    const std::optional<Money> card = cardPart(op, m.from, whole, amount, at);
    if (!card)
        return failed(op);
    Money rest;
    if (keepsShares) {
        const std::optional<Money> share = roomShare(op, m, history);
        if (!share)
            return failed(op);
        rest = *share - amount;
    }

    QStringList movedRooms = joined(*stayRooms, *historyRooms);
    if (m.scope != Scope::WholeAccount)
        movedRooms = QStringList{m.room};
    QStringList chargeRooms = movedRooms;
    if (m.scope == Scope::WholeAccount) {
        const std::optional<QStringList> open =
            rooms(op, QStringLiteral("附加费用表"), {QStringLiteral("客人编号 = ? AND 结账 = 0"), {m.from}});
        if (!open)
            return failed(op);
        chargeRooms = joined(chargeRooms, *open);
    }

    // The rows change owner.
    for (const QString &room : *stayRooms) {
        const std::optional<QDateTime> settledUpTo = lastSettledStayEnd(op, m.from, room);
        if (!settledUpTo || !room_fee_postings::moveToGuest(op, m.from, m.to, room, *settledUpTo)
            || !op.execute(QStringLiteral("UPDATE u_krhx SET krbh = ?, xm = ? WHERE krbh = ? AND fjh = ?"),
                           {m.to, textOrEmpty(toName), m.from, room}, kWakeUpWriteFailed))
            return failed(op);
    }
    if (stays
        && !op.execute(QStringLiteral("UPDATE 客房客人入住表 SET 客人编号 = ?, 姓名 = ? WHERE ") + stays->sql,
                       QVariantList{m.to, textOrEmpty(toName)} + stays->binds, kStayWriteFailed))
        return failed(op);
    if (keepsShares && !keepShares(op, m, history, amount, rest))
        return failed(op);
    if (!op.execute(QStringLiteral("UPDATE 客房客人入住历史表 SET 客人编号 = ?, 姓名 = ? WHERE ") + history.sql,
                    QVariantList{m.to, textOrEmpty(toName)} + history.binds, kHistoryWriteFailed))
        return failed(op);
    for (const QString &room : chargeRooms) {
        charge_moves::Move charges{{m.from, room}, {m.to, room}, toName};
        charges.openOnly = true;
        if (!charge_moves::move(op, charges))
            return failed(op);
    }
    if (emptied && !moveSettledShares(op, m, !keepsShares))
        return failed(op);

    // The deposit, guarded on the source, its traces, and its card part with them.
    if (amount > Money()) {
        if (!op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET 预付款 = round(预付款 - ?, 2) WHERE 客人编号 = ? AND 预付款 >= ?"),
                                {amount.toSql(), m.from, amount.toSql()}, kAccountWriteFailed, kDepositShort)
            || !op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET 预付款 = round(COALESCE(预付款, 0) + ?, 2) WHERE 客人编号 = ?"),
                                   {amount.toSql(), m.to}, kAccountWriteFailed, m.noTargetText)
            || !cash_journal::moveDeposit(op, {m.from, fromName, movedRooms}, {m.to, toName, movedRooms}, amount, *card,
                                          m.note, at, journalTexts()))
            return failed(op);
    }

    // The states: a source left with nothing (its deposit now 0), and a target that comes in.
    if (emptied && source
        && !op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET 离开 = ? WHERE 客人编号 = ? AND 预付款 = 0"),
                               {m.emptiedState, m.from}, kAccountWriteFailed, kDepositShort))
        return failed(op);
    if (m.targetInHouse
        && !op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET 离开 = ? WHERE 客人编号 = ? AND 离开 <> ?"),
                               {kInHouse, m.to, kSettledAndLeft}, kAccountWriteFailed, m.targetLeftText))
        return failed(op);

    Result done;
    done.kind = Kind::Done;
    done.moved = amount;
    done.rooms = movedRooms;
    done.emptied = emptied;
    return done;
}

} // namespace account_moves
