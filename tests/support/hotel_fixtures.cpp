/*
 * Inserts right levels and operators through the caller's transaction, one INSERT per call; a
 * failure is logged with the database's error text and returned as false, so the caller has to
 * look at the result.
 */
#include "hotel_fixtures.h"

#include "platform/text.h"

#include <QStringList>

namespace fixtures {

bool addLevel(Transaction &t, const QString &level, const QList<int> &flagsSet)
{
    QStringList columns{QStringLiteral("等级名称")};
    QStringList marks{QStringLiteral("?")};
    QVariantList binds{level};
    // Columns, marks and binds grow in step, since values match columns by position only. flagsSet
    // {2, 5} binds 1 for 权限位2 and 权限位5 and 0 for the rest; a number outside 1 to 18 is ignored.
    for (int k = 1; k <= 18; ++k) {
        columns << QStringLiteral("权限位%1").arg(k);
        marks << QStringLiteral("?");
        binds << (flagsSet.contains(k) ? 1 : 0);
    }
    const bool ok = t.execute(QStringLiteral("INSERT INTO 权限等级表 (%1) VALUES (%2)")
                                  .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                              binds);
    if (!ok)
        qWarning("addLevel: %s", qPrintable(t.sqlerrtext));
    return ok;
}

bool addOperator(Transaction &t, const QString &name, const QString &password, const QString &level, int barred,
                 int locked)
{
    const bool ok = t.execute(QStringLiteral("INSERT INTO 操作员工表 (姓名, 密码, 禁止登录, 锁定, 等级名称) VALUES (?, ?, ?, ?, ?)"),
                              {name, text::passwordDigest(password), barred, locked, level});
    if (!ok)
        qWarning("addOperator: %s", qPrintable(t.sqlerrtext));
    return ok;
}

} // namespace fixtures
