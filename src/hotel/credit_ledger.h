#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>

class Operation;

// The credit ledger's lines (jd_gzmxb) as every writer books them, and the one lock they share
// with the month-end close: the ledger's month row (jd_gzqb), which the close moves on first. A
// writer holding it keeps a close from starting until it commits; a writer coming after a close
// sees the new month and books nothing into the month closed.
namespace credit_ledger {

// Why nothing is booked into `month`: it has been closed.
QString closedMonthText(const QString &month);

// Step: holds the current accounting month until the operation ends (begun here when it is
// not) and refuses with closedMonthText() when `month` ("yyyy-mm") is no longer open: the
// current month is a later one. With no current month stored nothing is refused. A read that
// fails shows `failText`.
bool holdMonth(Operation &op, const QString &month, const QString &failText);

struct Line {
    enum class Side { Debit, Credit };  // jfje: charged to the unit; dfje: paid by it
    QString unit;     // gzdw
    QDateTime at;     // rq
    QString summary;  // zy
    Side side = Side::Debit;
    Money amount;
};

// Step: books `line` in the month of its time, held as holdMonth() holds it; a line of a month
// closed meanwhile is refused (nothing written). A statement that fails shows `failText`.
bool write(Operation &op, const Line &line, const QString &failText);

} // namespace credit_ledger
