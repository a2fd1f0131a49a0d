#include "charges/rules/posting_rule_data.h"

#include "platform/one_row_table.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace posting_rule {

Rule readRule(Transaction &t)
{
    // The table is meant to hold one row; two PCs saving an empty table at once may leave two.
    const QList<Row> rows = t.select(QStringLiteral("SELECT gffgz, yssj FROM jd_jfgz"));
    if (rows.isEmpty())
        return {};
    const Row &row = rows.first();
    Rule rule;
    if (!row.isNull(QStringLiteral("gffgz")))
        rule.mode = int(row.integer(QStringLiteral("gffgz")));
    rule.yssj = row.dateTime(QStringLiteral("yssj"));
    return rule;
}

int readMode(Transaction &t)
{
    return readRule(t).mode;
}

QDateTime nightAuditTime(int mode, const QTime &typed)
{
    const QDateTime now = f_getdate();
    if (mode != AtNightAudit)
        return now;
    const QTime time = typed.isValid() ? QTime(typed.hour(), typed.minute()) : QTime(0, 0);
    return QDateTime(now.date(), time);
}

bool writeRule(Operation &op, int mode, const QDateTime &yssj)
{
    return one_row::write(op, QStringLiteral("jd_jfgz"),
                          {{QStringLiteral("gffgz"), mode}, {QStringLiteral("yssj"), yssj}}, QString());
}

bool saveRule(int mode, const QTime &typed)
{
    const QDateTime yssj = nightAuditTime(mode, typed);
    Operation op(db::sqlca());
    if (!writeRule(op, mode, yssj) || !op.commit(QString()))
        return false;
    tavrinel().g_gff = mode;
    return true;
}

} // namespace posting_rule
