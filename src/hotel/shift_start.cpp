/*
 * Hands a terminal's row to a new operator by trying an UPDATE first and inserting only when it
 * found no row. An existing row keeps its sums, since the UPDATE sets just zby and jbsj.
 */
#include "hotel/shift_start.h"

#include "platform/operation.h"

namespace shift_start {

bool begin(Operation &op, const QString &terminal, const QString &onDuty, const QDateTime &start, const QString &failText)
{
    if (!op.execute(QStringLiteral("UPDATE u_zbyb SET zby = ?, jbsj = ? WHERE zdh = ?"), {onDuty, start, terminal}, failText))
        return false;
    // Code 100 means that no row matched; any other code after a successful execute means the row
    // was there.
    if (op.transaction().sqlcode != 100)
        return true;
    return op.execute(QStringLiteral("INSERT INTO u_zbyb (zdh, zby, jbsj, jyf, jyy, qyf, qyy, sjyy, xfyy) "
                                     "VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0)"),
                      {terminal, onDuty, start}, failText);
}

} // namespace shift_start
