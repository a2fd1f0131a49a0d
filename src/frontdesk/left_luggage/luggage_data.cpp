/*
 * Reads and changes the rows of 物品寄存表. The changing functions pass their statement as a lambda to
 * runOperation, which commits only when the lambda returns true and turns a failure into an
 * Outcome; readKept queries the transaction directly. The flag 已取回 links them: store writes 0,
 * collect turns 0 into 1, and purgeCollected deletes the rows at 1.
 */
#include "frontdesk/left_luggage/luggage_data.h"

#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace luggage {

namespace {

const QString kNumber = QStringLiteral("寄存编号");

// Runs `work` in one operation and commits; the outcome carries the failure the operation
// reported, with `failText` for a refused commit.
template <typename Work>
Outcome runOperation(Transaction &t, const QString &failText, Work work)
{
    CollectingReporter reporter;  // the window shows the outcome
    Operation op(t, QStringLiteral("错误"), &reporter);
    Outcome outcome;
    // A failed step skips the commit. The number returned is 0 even if the lambda had already
    // stored one, so a refused commit never reports a deposit number.
    if (!work(op, outcome) || !op.commit(failText))
        return {false, op.failureText(), 0};
    outcome.done = true;
    return outcome;
}

} // namespace

Outcome store(Transaction &t, const Deposit &deposit)
{
    return runOperation(t, kStoreFailed, [&](Operation &op, Outcome &outcome) {
        const auto row = op.selectOne(QStringLiteral("INSERT INTO 物品寄存表 (寄存者姓名, 房间号, 寄存物品, 寄存时间, 已取回) "
                                                     "VALUES (?, ?, ?, ?, 0) RETURNING 寄存编号"),
                                      {deposit.name, deposit.room, deposit.articles, f_getdate()}, kStoreFailed);
        if (op.failed())
            return false;
        // An insert that returns no row counts as failed too, as there would be no number to hand
        // back.
        if (!row)
            return op.fail(kStoreFailed);
        outcome.number = row->integer(kNumber);
        return true;
    });
}

KeptDeposit readKept(Transaction &t, qint64 number, const QString &name)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 已取回, 寄存时间 FROM 物品寄存表 WHERE 寄存编号 = ? AND 寄存者姓名 = ?"),
                                 {number, name});
    // Filled only when sqlcode is -1; for a missing or collected deposit it stays empty and the
    // message ends with the line break.
    const QString databaseText = t.sqlcode == -1 ? t.failureReason() : QString();
    if (!row || row->integer(QStringLiteral("已取回")) == 1)
        return {std::nullopt, kMaybeCollected + QLatin1Char('\n') + databaseText};
    return {row->dateTime(QStringLiteral("寄存时间")), {}};
}

Outcome collect(Transaction &t, qint64 number, const QString &name)
{
    return runOperation(t, kCollectFailed, [&](Operation &op, Outcome &) {
        // The update itself tests 已取回 = 0, so a deposit collected since readKept matches no row
        // and keeps its first 取回时间.
        return op.executeChanging(QStringLiteral("UPDATE 物品寄存表 SET 已取回 = 1, 取回时间 = ? "
                                                 "WHERE 寄存编号 = ? AND 寄存者姓名 = ? AND 已取回 = 0"),
                                  {f_getdate(), number, name}, kCollectFailed, kCollectFailed);
    });
}

Outcome remove(Transaction &t, qint64 number, const QString &name)
{
    return runOperation(t, kRemoveFailed, [&](Operation &op, Outcome &) {
        return op.executeChanging(QStringLiteral("DELETE FROM 物品寄存表 WHERE 寄存编号 = ? AND 寄存者姓名 = ?"),
                                  {number, name}, kRemoveFailed, kRemoveFailed);
    });
}

Outcome purgeCollected(Transaction &t)
{
    return runOperation(t, kPurgeFailed, [&](Operation &op, Outcome &) {
        return op.executeChanging(QStringLiteral("DELETE FROM 物品寄存表 WHERE 已取回 = 1"), {}, kPurgeFailed,
                                  kPurgeFailed);
    });
}

} // namespace luggage
