#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

class FailureReporter;
class Operation;
class Transaction;

// The second tab "客房规格" of the options window: how many price types the hotel uses (row 2
// of 系统设置表, 整型值) and the price name (字串值30) and stay-type name (字串值200) of each
// price type k in row k + 2. The load shows what it read and remembers it; the save writes the
// count when its text changed and the names of the price types in use that changed, in one
// operation, and remembers what it wrote once that is committed.
namespace price_types {

inline constexpr int kTypes = 8;
// Input limits, what the columns hold, in characters.
inline constexpr int kPriceNameCharacters = 50;
inline constexpr int kStayNameCharacters = 200;

struct Names {
    QString price;  // 字串值30
    QString stay;   // 字串值200
    bool operator==(const Names &) const = default;
};

// The window's variables of the tab: the count (typenum) and the names of price types 1 to 8
// (type1..type8, size1..size8) as last read or written.
struct Remembered {
    int typenum = 0;
    std::array<Names, kTypes> names{};
    bool operator==(const Remembered &) const = default;
};

// What the tab shows: the count field em_3 and the eight entries.
struct Tab {
    struct Entry {
        bool shown = false;  // its four controls are visible
        Names names;         // the two fields' texts
    };
    QString count;
    std::array<Entry, kTypes> entries{};
};

using Tell = std::function<void(const QString &text)>;
inline const QString kReadFailed = QStringLiteral("客房规格的价格数/价格名读入出错！");
inline const QString kSaveFailed = QStringLiteral("客房规格的价格数/价格名保存出错!");
inline const QString kErrorTitle = QStringLiteral("错误");
inline const QString kRefusalTitle = QStringLiteral("提示");
inline const QString kCountRefused = QStringLiteral("价格数不能小于1，也不能大于8");

// Reads rows 2 to 10. A row that cannot be read keeps its variables as a new window has them
// and is told with kReadFailed: once for rows 2 to 7, once for each of rows 8 to 10.
Remembered load(Transaction &t, const Tell &tell);

// The tab after the load: the count as read; the entries of the price types in use shown with
// their names trimmed, the others hidden and empty.
Tab shownAfterLoad(const Remembered &remembered);

// The count typed into em_3 when it is one of 1 to 8; nothing for any other text (empty too).
// An accepted count n shows the entries of price types 1 to n and hides the others.
std::optional<int> acceptedCount(const QString &text);

struct SaveResult {
    QString refusal;     // why the entries were refused (under kRefusalTitle); nothing written
    bool saved = false;  // committed: the window's `flat`
};

// The save of the tab. Refuses a shown entry with an empty name and a stay-type name used twice
// among the price types in use; otherwise writes what changed in one operation (a failure goes
// to `reporter`, a message box by default) and, once committed, remembers what it wrote.
SaveResult save(const Tab &tab, Remembered &remembered, Transaction &t, FailureReporter *reporter = nullptr);

// Steps: row 2 整型值, and the two names of price type `type` (1 to 8). A missing row fails.
bool storeCount(Operation &op, int count);
bool storeNames(Operation &op, int type, const Names &names);

} // namespace price_types
