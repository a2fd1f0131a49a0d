#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

class Operation;
class Transaction;

// The room-fee posting rule (jd_jfgz, one row: the mode gffgz and the night-audit time yssj),
// without widgets, and the mode in force on this PC (tavrinel().g_gff). Start-up reads the
// mode with readMode(); the window w_jfgz reads the rule and saves it with saveRule().
namespace posting_rule {

// The posting modes (gffgz, g_gff).
enum Mode : int {
    AtCheckOut = 1,        // computed at check-out from the days stayed
    ByHandAfterAudit = 2,  // posted by hand after the night audit was reviewed
    AtNightAudit = 3,      // posted by the night audit, at the time of yssj
};

// The stored mode: a missing row, a null and a failed read give AtCheckOut; any other stored
// number is given as it is.
int readMode(Transaction &t);

// The rule as stored: `mode` as readMode() gives it, `yssj` invalid when there is none.
struct Rule {
    int mode = AtCheckOut;
    QDateTime yssj;
};
Rule readRule(Transaction &t);

// The night-audit time saved with `mode`: in AtNightAudit the server's date at `typed`
// (seconds 0; an invalid time counts as 00:00), in the other modes the server's now. The
// server's clock is f_getdate().
QDateTime nightAuditTime(int mode, const QTime &typed);

// Other PCs read the mode at start-up, so there it counts from their next start.
inline const QString kSaved = QStringLiteral("操作成功!\n本机立即生效，其他电脑在下次启动系统后生效。");
// Step: writes mode and time (inserted when the table is empty, else set in every row); a
// failure shows the database's text alone.
bool writeRule(Operation &op, int mode, const QDateTime &yssj);
// Action of 确定: writes the mode with its night-audit time and commits (a failure shows the
// database's text under "错误" and changes nothing); only after the commit the mode is in force
// on this PC.
bool saveRule(int mode, const QTime &typed);

} // namespace posting_rule
