#pragma once

#include <QList>
#include <QString>

class Operation;

namespace reports {
struct Span;
}

// The clean-up of finished business records: the rows of up to six tables whose date lies in a
// span (both ends included) and that are settled, left or collected where the table says so.
namespace cleanup {

struct Target {
    const char *box;    // the check box that chooses it
    QString caption;    // its caption
    QString table;
    QString dateColumn;
    QString condition;  // the extra condition, or empty
};

// The six targets in the order their deletes run (cbx_1 to cbx_6).
const QList<Target> &targets();

// The step: deletes the rows of every chosen target (indexes into targets()) in that order.
// The first failure ends it (the operation shows "数据清理出现如下错误：" with the database's
// text) and it returns false. A start after the end deletes nothing; rows without a date stay.
bool deleteFinished(Operation &op, const QList<int> &chosen, const reports::Span &span);

} // namespace cleanup
