#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Operation;
class Transaction;

// Write-offs booked to front-desk terminals (冲帐费用表): a signed amount that the terminal's next
// hand-over carries into its takings. A hand-over counts the lines whose czsj lies in its shift,
// so a line is timed when it is saved (the server's clock at the save, bound in the insert), and
// a saved line whose terminal has handed over since (czsj not after its u_zbyb.jbsj) was counted
// and stays as it is: its change or deletion is refused by the statement itself.
namespace write_offs {

inline const QString kSaveFailed = QStringLiteral("保存数据不成功!");
// A saved line of a terminal that has handed over since; %1 the terminal.
inline const QString kHandedOver = QStringLiteral("终端【%1】已交班，此冲帐已计入交班金额，不能再修改或删除！");
// A new line saved in the very second its terminal handed over (the hand-over counts up to that
// second); %1 the terminal.
inline const QString kHandingOver = QStringLiteral("终端【%1】正在交班，请稍后再保存！");
// A saved line that another PC deleted meanwhile.
inline const QString kGone = QStringLiteral("冲帐记录已被删除，请重新打开窗口。");

// The values of a line as typed; an empty text or amount is stored as null.
struct Line {
    QString terminal;             // zdh
    QString content;              // cznr
    std::optional<Money> amount;  // je, signed
    QString enteredBy;            // czr: written with a new line only (login_name when it was added)
};

struct Change {
    qint64 id = 0;  // u_id
    Line line;
};

// What one save writes: the deleted saved lines, the changed saved lines and the new lines, in
// that order.
struct Changes {
    QList<qint64> deleted;
    QList<Change> changed;
    QList<Line> added;
};

// The new lines' keys in the order given, and the time they carry (czsj).
struct Saved {
    QList<qint64> ids;
    QDateTime at;
};

// The save, as a step: fails the operation (and gives none) when a statement fails, or when a
// changed or deleted line belongs to a terminal that has handed over since it was saved (the
// line's own terminal, and for a change also the terminal it is moved to), or a new line's
// terminal handed over at `at` or later.
// A deleted line that is already gone counts as deleted. `at` is the save's business time
// (f_getdate()), the czsj of every new line.
std::optional<Saved> save(Operation &op, const Changes &changes, const QDateTime &at);

// The terminals a line may be booked to: zdh of every u_zbyb row, in the order read; none when the
// read failed.
std::optional<QStringList> terminals(Transaction &t);

// Why a saved line may no longer be changed or deleted (kHandedOver with its terminal), or an
// empty text when it may; what the window says before it removes a line.
QString lockedReason(Transaction &t, qint64 id);

} // namespace write_offs
