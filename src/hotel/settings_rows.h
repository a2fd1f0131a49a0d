#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

class Operation;
class Transaction;

// The hotel-wide rows of 系统设置表 that the front desk reads: the price and stay types
// (row 2 the number in use, rows 3..10 price type k = row − 2 with its stay type), the
// check-out confirmation switch (row 1) and the daily housekeeping time (row 6).
namespace settings_rows {

inline constexpr int kFirstTypeRow = 3;
inline constexpr int kLastTypeRow = 10;
// Used while row 6 has no time or cannot be read.
inline const QTime kDefaultHousekeepingTime{6, 0};

// The number of price types in use (row 2), or nothing when it cannot be read.
std::optional<int> typesInUse(Transaction &t);

// The stay types offered, in row order: rows 3 .. n + 2 for the n of row 2, rows with a null or
// empty name skipped. Empty when the rows cannot be read (t.sqlcode tells).
QStringList stayTypes(Transaction &t);

struct StayType {
    int row = 0;            // 编号, 3..10
    QString name;           // 字串值200
    QString priceName;      // 字串值30
    QString priceColumn;    // the room type's price column: 价格一 .. 价格八
};
// The row of a stay type, found by its name; blanks around either name do not count.
std::optional<StayType> stayType(Transaction &t, const QString &name);

// The price column of 客房规格表 that belongs to settings row `row` (3 → 价格一 … 10 → 价格八);
// empty for any other row.
QString priceColumn(int row);

// Check-out waits for the housekeeping centre: row 1 备注 exactly "1". Off when the row is
// missing or unreadable.
bool checkOutNeedsConfirmation(Transaction &t);

// The daily housekeeping time: the time of day of row 6 时间值.
QTime housekeepingTime(Transaction &t);

} // namespace settings_rows
