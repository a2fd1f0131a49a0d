/*
 * Reads what the deposit windows show and books a posting as one operation. Each read runs its
 * statement and then judges sqlcode, where 0 is success and 100 means no row; the code belongs to
 * the latest statement, so it is tested before another one runs. post() checks the request, lets
 * the take or refund booking write, commits, and turns the result into an outcome without showing
 * anything.
 */
#include "frontdesk/deposits/deposits_data.h"

#include "hotel/deposit_refund.h"
#include "hotel/deposit_top_up.h"
#include "hotel/session.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace deposits {

namespace {

// With code 100 there is no database error to quote, so the heading stands alone. The text is
// never empty, which is what makes Read::failed() true.
QString readFailure(Transaction &t)
{
    return t.sqlcode == 100 ? kReadFailText + QLatin1Char('\n') : t.failureReason(kReadFailText);
}

// Has three results: a value, a failure text, or neither when no row matches. A caller must
// therefore test value as well as failed() before using the deposit.
Read<Money> readDeposit(Transaction &t, const QString &sql, const QVariantList &binds)
{
    const auto row = t.selectOne(sql, binds);
    // Tested before the row, since a failed statement may also come back without one and would
    // pass for "no such stay".
    if (t.sqlcode != 0 && t.sqlcode != 100)
        return {std::nullopt, t.failureReason(kReadFailText)};
    if (!row)
        return {};
    return {row->money(QStringLiteral("预付款")), {}};
}

} // namespace

Read<QString> readGuestName(Transaction &t, const QString &guest)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ?"), {guest});
    // Unlike the deposit reads, a missing row is a failure here.
    if (t.sqlcode != 0 || !row)
        return {std::nullopt, readFailure(t)};
    return {row->text(QStringLiteral("姓名")), {}};
}

Read<Money> readStayDeposit(Transaction &t, const QString &guest, const QString &room)
{
    return readDeposit(t, QStringLiteral("SELECT 预付款 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"), {guest, room});
}

Read<Money> readAccountDeposit(Transaction &t, const QString &guest)
{
    // In SQL a null 离开 does not satisfy <> 1, so such an account also reads as no row.
    return readDeposit(t, QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ? AND 离开 <> 1"), {guest});
}

// Reports no failure: when a read fails or finds nothing, the type stays empty or the price stays
// at its default.
RoomLine readRoomLine(Transaction &t, const QString &room)
{
    RoomLine line;
    if (const auto row = t.selectOne(QStringLiteral("SELECT 规格名称 FROM 客房信息表 WHERE 房间名称 = ?"), {room}))
        line.type = row->text(QStringLiteral("规格名称"));
    const QList<Row> stays = t.select(QStringLiteral("SELECT 预定价格 FROM 客房客人入住表 WHERE 房间名称 = ?"), {room});
    // Two stays sharing a room may have different prices, so the price is filled in only when
    // there is exactly one.
    if (t.sqlcode == 0 && stays.size() == 1)
        line.bookedPrice = stays.first().money(QStringLiteral("预定价格"));
    return line;
}

Read<QList<StayDeposit>> readStayDeposits(Transaction &t, const QString &guest)
{
    const QList<Row> rows = t.select(
        QStringLiteral("SELECT 房间名称, 预付款 FROM 客房客人入住表 WHERE 客人编号 = ? ORDER BY 序号"), {guest});
    // Only a database error fails; a guest without stays gets an empty list as the value.
    if (t.sqlcode == -1)
        return {std::nullopt, t.failureReason(kReadFailText)};
    QList<StayDeposit> stays;
    for (const Row &row : rows)
        stays << StayDeposit{text::trimSpaces(row.text(QStringLiteral("房间名称"))), row.money(QStringLiteral("预付款"))};
    return {stays, {}};
}

Outcome post(Transaction &t, const Posting &p)
{
    // Both refusals come before the Operation is opened, so nothing has been written by then.
    if (!session::onDuty())
        return {Outcome::Kind::Refused, kRefusedTitle, deposit_top_up::kNotOnDuty};
    // A negative amount would turn the posting round: taking −50 would lower the deposit. Zero is
    // let through.
    if (p.amount < Money())
        return {Outcome::Kind::Refused, kRefusedTitle, QStringLiteral("金额不能小于零!")};
    // Declared before op, which is given its address, so it outlives op.
    CollectingReporter reporter;  // the window shows the outcome
    Operation op(t, kFailTitle, &reporter);
    bool written = false;
    if (p.direction == Direction::Take) {
        deposit_top_up::TopUp topUp{p.guest, p.name, p.room, p.amount, p.paidBy, p.at};
        topUp.note = cash_journal::kCheckInDepositNote;
        topUp.account = deposit_top_up::Account::Taken;
        deposit_top_up::FailTexts texts;
        texts.guest = QStringLiteral("写入 \"user information\" 出错!");
        written = deposit_top_up::book(op, topUp, texts);
    } else {
        // paidBy is not handed on: a refund has no card branch.
        written = deposit_refund::book(op, {p.guest, p.name, p.room, p.amount, p.at});
    }
    // The commit is tried only when the booking succeeded; a failed booking and a failed commit
    // then share the same path.
    if (!written || !op.commit()) {
        const QString text = op.failureText();
        // This refusal is recognised by its text alone. If the booking worded it differently or
        // added another line, it would come back as Failed instead of Refused.
        if (text == deposit_refund::kMoreThanHeld)
            return {Outcome::Kind::Refused, kRefusedTitle, text};
        return {Outcome::Kind::Failed, kFailTitle, text};
    }
    return {Outcome::Kind::Posted, {}, {}};
}

} // namespace deposits
