#pragma once

#include <QtGlobal>

// The print tool's usage log (`tbl_log`): a row made when the tool opens and stamped with the
// PC's time when it closes, each its own short operation on the main database. Nothing here
// shows a message: a log that cannot be written is left as it is.
namespace usage_log {

// The new row's key (`iLog_id`); 0 when none was made.
qint64 opened();
void closed(qint64 logId);

} // namespace usage_log
