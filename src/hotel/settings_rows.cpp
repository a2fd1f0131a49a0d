/*
 * Reads single rows of 系统设置表 by their fixed 编号 and turns them into typed values. The stay types
 * offered depend on the count in row 2, while the lookup by name searches the whole range of type
 * rows. The two single settings fall back to a default when their row gives nothing usable.
 */
#include "hotel/settings_rows.h"

#include "platform/transaction.h"

namespace settings_rows {

std::optional<int> typesInUse(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 整型值 FROM 系统设置表 WHERE 编号 = 2"));
    if (t.sqlcode != 0 || !row || row->isNull(QStringLiteral("整型值")))
        return std::nullopt;
    return int(row->integer(QStringLiteral("整型值")));
}

QStringList stayTypes(Transaction &t)
{
    const auto inUse = typesInUse(t);
    if (!inUse)
        return {};
    // A count of 4 reads rows 3 to 6; a count of 9 would end at row 11 and is cut to 10. A count
    // of 0 ends at row 2, before the first row, and selects nothing.
    const int last = std::min(kFirstTypeRow + *inUse - 1, kLastTypeRow);
    const QList<Row> rows = t.select(QStringLiteral("SELECT 字串值200 FROM 系统设置表 WHERE 编号 >= ? AND 编号 <= ? ORDER BY 编号"),
                                     {kFirstTypeRow, last});
    // Only a negative code is a failure here; a result without rows passes on and gives an empty
    // list.
    if (t.sqlcode < 0)
        return {};
    QStringList names;
    for (const Row &row : rows) {
        const QString name = row.text(QStringLiteral("字串值200"));
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// Does not consult row 2, so a stay type beyond the count in use, no longer offered by stayTypes,
// is still found with its price column.
std::optional<StayType> stayType(Transaction &t, const QString &name)
{
    const auto row = t.selectOne(
        QStringLiteral("SELECT 编号, 字串值30, 字串值200 FROM 系统设置表 WHERE TRIM(字串值200) = ? AND 编号 >= ? AND 编号 <= ?"),
        {name.trimmed(), kFirstTypeRow, kLastTypeRow});
    if (t.sqlcode != 0 || !row)
        return std::nullopt;
    StayType type;
    type.row = int(row->integer(QStringLiteral("编号")));
    type.name = row->text(QStringLiteral("字串值200"));
    type.priceName = row->text(QStringLiteral("字串值30"));
    type.priceColumn = priceColumn(type.row);
    return type;
}

QString priceColumn(int row)
{
    static const char *columns[] = {"价格一", "价格二", "价格三", "价格四", "价格五", "价格六", "价格七", "价格八"};
    if (row < kFirstTypeRow || row > kLastTypeRow)
        return {};
    // The range check above keeps the index within 0..7: row 5 gives index 2, 价格三.
    return QString::fromUtf8(columns[row - kFirstTypeRow]);
}

bool checkOutNeedsConfirmation(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 备注 FROM 系统设置表 WHERE 编号 = 1"));
    // Compared untrimmed, so "1 " or "01" leaves the confirmation off.
    return t.sqlcode == 0 && row && row->text(QStringLiteral("备注")) == QLatin1String("1");
}

QTime housekeepingTime(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 时间值 FROM 系统设置表 WHERE 编号 = 6"));
    if (!row || t.sqlcode != 0 || row->isNull(QStringLiteral("时间值")))
        return kDefaultHousekeepingTime;
    const QDateTime value = row->dateTime(QStringLiteral("时间值"));
    // The date part is dropped. A stored midnight is a valid time and is kept; only a missing or
    // invalid value gives the default.
    return value.isValid() ? value.time() : kDefaultHousekeepingTime;
}

} // namespace settings_rows
