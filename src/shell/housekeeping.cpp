/*
 * Marks the occupied rooms as not cleaned when the configured time is near. run() tests the time,
 * then updates and commits through one Operation, and reports how it ended.
 */
#include "shell/housekeeping.h"

#include "hotel/room_state.h"
#include "hotel/settings_rows.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace housekeeping {

namespace {
const QString kFailed = QStringLiteral("更改房态出错!");
} // namespace

bool due(const QTime &now, const QTime &at)
{
    constexpr int kDay = 24 * 60 * 60;
    // Wraps past midnight: from 23:59:00 to 00:00:30 secsTo() gives -86310, which becomes 90 and
    // is due. Equal times give 0, which is not.
    const int ahead = ((now.secsTo(at) % kDay) + kDay) % kDay;
    return ahead > 0 && ahead <= 120;
}

// Does not commit; the caller does.
bool markOccupiedRoomsNotCleaned(Operation &op)
{
    return op.execute(QStringLiteral("UPDATE 客房信息表 SET 清洁 = '否' WHERE 当前状态 = ?"), {int(room_state::Occupied)},
                      kFailed);
}

Outcome run(Transaction &t, const QDateTime &now)
{
    if (!due(now.time(), settings_rows::housekeepingTime(t)))
        return Outcome::NotDue;
    // Batch work: the failure is collected and worded here, in one box.
    CollectingReporter failures;
    Operation op(t, QStringLiteral("错误"), &failures);
    if (markOccupiedRoomsNotCleaned(op) && op.commit(kFailed))
        return Outcome::Done;
    // A busy database ends the run without a message box.
    if (op.failureKind() == Transaction::Failure::Busy)
        return Outcome::Skipped;
    msg::messageBox(QStringLiteral("错误"), kFailed, msg::Icon::Information, msg::Buttons::OK);
    return Outcome::Failed;
}

} // namespace housekeeping
