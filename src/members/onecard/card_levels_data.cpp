/*
 * Reads the level names and a level's initial points with plain selects on the caller's
 * connection.
 */
#include "members/onecard/card_levels_data.h"

#include "platform/transaction.h"

namespace card_levels {

QStringList names(Transaction &members)
{
    QStringList levels = members.selectTexts(QStringLiteral("SELECT hydj FROM xy_hysz WHERE hydj IS NOT NULL ORDER BY hydjbh")).value_or(QStringList());
    // In Qt a null string equals an empty one, so this removes the empty names that the IS NOT
    // NULL condition lets through.
    levels.removeAll(QString());
    return levels;
}

std::optional<QString> initialPoints(Transaction &members, const QString &level)
{
    const QList<Row> rows =
        members.select(QStringLiteral("SELECT csjf FROM xy_hysz WHERE hydj = ? ORDER BY hydjbh"), {level});
    if (members.sqlcode != 0 || rows.isEmpty())
        return std::nullopt;
    return rows.first().text(QStringLiteral("csjf")).trimmed();
}

} // namespace card_levels
