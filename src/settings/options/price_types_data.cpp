#include "settings/options/price_types_data.h"

#include "hotel/settings_rows.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <algorithm>

namespace price_types {
namespace {

constexpr int kCountRow = 2;
// Price types 1 to 5 are read together with the count; 6 to 8 one by one.
constexpr int kReadTogether = 5;

int rowOf(int type)
{
    return settings_rows::kFirstTypeRow + type - 1;
}

// The names of price type `type` into `names`; false (and `names` untouched) when the row
// cannot be read.
bool readNames(Transaction &t, int type, Names &names)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 字串值30, 字串值200 FROM 系统设置表 WHERE 编号 = ?"), {rowOf(type)});
    if (t.sqlcode != 0 || !row)
        return false;
    names.price = row->text(QStringLiteral("字串值30"));
    names.stay = row->text(QStringLiteral("字串值200"));
    return true;
}

// What a save writes: the count when its text changed, and the trimmed names of each price
// type in use whose fields differ from its remembered names.
struct Plan {
    std::optional<int> count;
    int inUse = 0;  // the count after the save
    std::array<std::optional<Names>, kTypes> names{};
};

Plan planned(const Tab &tab, const Remembered &remembered)
{
    Plan plan;
    plan.inUse = remembered.typenum;
    if (tab.count != QString::number(remembered.typenum)) {
        bool ok = false;
        const int typed = tab.count.trimmed().toInt(&ok);
        plan.count = ok && typed >= 1 ? typed : 1;
        plan.inUse = *plan.count;
    }
    for (int k = 0; k < kTypes && k < plan.inUse; ++k) {
        // The fields as they stand against the remembered names trimmed: a field that differs
        // only by surrounding blanks is written again, trimmed.
        const Names &field = tab.entries[k].names;
        const Names &was = remembered.names[k];
        if (field.price != was.price.trimmed() || field.stay != was.stay.trimmed())
            plan.names[k] = Names{field.price.trimmed(), field.stay.trimmed()};
    }
    return plan;
}

// A shown entry needs both names.
QString emptyEntry(const Tab &tab)
{
    for (int k = 0; k < kTypes; ++k) {
        const Tab::Entry &entry = tab.entries[k];
        if (entry.shown && (entry.names.price.trimmed().isEmpty() || entry.names.stay.trimmed().isEmpty()))
            return QStringLiteral("价格名%1与类型名%1皆不能为空！").arg(k + 1);
    }
    return {};
}

// The readers find a stay type's row by its name: among the price types in use after the save
// no two may share one.
QString sharedStayName(const Tab &tab, int inUse)
{
    QStringList stayNames;
    for (int k = 0; k < std::min(inUse, kTypes); ++k)
        stayNames << tab.entries[k].names.stay;
    if (const auto repeat = text::firstRepeated(stayNames, [](const QString &name) { return name.trimmed(); }))
        return QStringLiteral("入住类型名%1与入住类型名%2不能相同！").arg(repeat->first + 1).arg(repeat->repeated + 1);
    return {};
}

} // namespace

Remembered load(Transaction &t, const Tell &tell)
{
    Remembered remembered;
    bool failed = false;
    const auto count = t.selectOne(QStringLiteral("SELECT 整型值 FROM 系统设置表 WHERE 编号 = ?"), {kCountRow});
    if (t.sqlcode == 0 && count)
        remembered.typenum = count->isNull(QStringLiteral("整型值")) ? 0 : int(count->integer(QStringLiteral("整型值")));
    else
        failed = true;
    for (int type = 1; type <= kReadTogether; ++type) {
        if (!readNames(t, type, remembered.names[type - 1]))
            failed = true;
    }
    if (failed)
        tell(kReadFailed);
    for (int type = kReadTogether + 1; type <= kTypes; ++type) {
        if (!readNames(t, type, remembered.names[type - 1]))
            tell(kReadFailed);
    }
    return remembered;
}

Tab shownAfterLoad(const Remembered &remembered)
{
    Tab tab;
    tab.count = QString::number(remembered.typenum);
    for (int k = 0; k < kTypes && k < remembered.typenum; ++k) {
        tab.entries[k].shown = true;
        tab.entries[k].names = {remembered.names[k].price.trimmed(), remembered.names[k].stay.trimmed()};
    }
    return tab;
}

std::optional<int> acceptedCount(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > kTypes)
        return std::nullopt;
    return n;
}

bool storeCount(Operation &op, int count)
{
    return op.executeChanging(QStringLiteral("UPDATE 系统设置表 SET 整型值 = ? WHERE 编号 = ?"), {count, kCountRow},
                              kSaveFailed, kSaveFailed);
}

bool storeNames(Operation &op, int type, const Names &names)
{
    return op.executeChanging(QStringLiteral("UPDATE 系统设置表 SET 字串值30 = ?, 字串值200 = ? WHERE 编号 = ?"),
                              {names.price, names.stay, rowOf(type)}, kSaveFailed, kSaveFailed);
}

SaveResult save(const Tab &tab, Remembered &remembered, Transaction &t, FailureReporter *reporter)
{
    SaveResult result;
    const Plan plan = planned(tab, remembered);
    result.refusal = emptyEntry(tab);
    if (result.refusal.isEmpty())
        result.refusal = sharedStayName(tab, plan.inUse);
    if (!result.refusal.isEmpty())
        return result;

    Operation op(t, kErrorTitle, reporter);
    if (plan.count && !storeCount(op, *plan.count))
        return result;
    for (int k = 0; k < kTypes; ++k) {
        if (plan.names[k] && !storeNames(op, k + 1, *plan.names[k]))
            return result;
    }
    if (!op.commit(kSaveFailed))
        return result;

    // Remembered only now, so that after a failed run the next save still finds the change.
    if (plan.count)
        remembered.typenum = *plan.count;
    for (int k = 0; k < kTypes; ++k) {
        if (plan.names[k])
            remembered.names[k] = *plan.names[k];
    }
    result.saved = true;
    return result;
}

} // namespace price_types
