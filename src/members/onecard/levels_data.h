#pragma once

#include "platform/money.h"

#include <QString>
#include <optional>

class FailureReporter;
class Transaction;

// The one-card policy (xy_hysz_hyzc, one row) and the member levels (xy_hysz), both in the
// member database: what the set-up window shows and the writes of it and its level dialogs,
// each one operation on sqlhy.
namespace levels {

// --- the policy ---

// The stored texts; none for a null column. Both are empty when the table holds no row, or
// more than one, or cannot be read.
struct StoredPolicy {
    std::optional<QString> points = QString();  // jfjf: yuan per point, "0" off
    std::optional<QString> ratio = QString();   // zdvl: top-up ratio, "0" off
};
StoredPolicy readPolicy(Transaction &members);

// How a policy line opens: its switch, whether its field takes input, and the field's text.
struct Line {
    bool checked = false;
    bool enabled = true;
    QString text;
};
// Null or "0": off. A whole number above 0: on, shown. Anything else: on, empty.
Line pointsLine(const std::optional<QString> &stored);
// Null or "0": off. A text after "0" (as text): on, shown. Anything else: off, yet enabled.
Line ratioLine(const std::optional<QString> &stored);

inline const QString kPolicyFailText = QStringLiteral("设置会员消费发生错误,错误原因:");

// Replaces the policy row with one of these texts, stored as they are. False after the
// failure was reported; the previous row then stands.
bool savePolicy(const QString &points, const QString &ratio, FailureReporter *reporter = nullptr);

// --- the levels ---

struct Level {
    QString number;  // hydjbh
    QString name;    // hydj
    int points = 0;  // csjf
    Money rate;      // dzbl
};

// The level of that number; none when there is none or it cannot be read.
std::optional<Level> load(Transaction &members, const QString &number);

// The checks of the dialogs, in their order, and the level they let through.
enum class Check { None, Name, Points, Rate, NumberTaken, NameTaken };
QString checkText(Check check);
// The typed fields read as the dialogs read them: points a whole number (not a number: 0),
// the rate a decimal (not a number: 0).
struct Typed {
    QString number;
    QString name;
    QString points;
    QString rate;
};
Check check(const Typed &typed, Level &level);
// Whether another level than `except` (a number; none: every level) has that number or name.
Check clash(Transaction &members, const Level &level, const std::optional<QString> &except);

inline const QString kAddFailText = QStringLiteral("新增会员等级失败,错误原因");
inline const QString kChangeFailText = QStringLiteral("修改会员等级失败,错误原因");
QString goneText(const QString &number);

// Adds the level. False after the failure was reported.
bool add(const Level &level, FailureReporter *reporter = nullptr);
// Writes the level over the one loaded (found by its number) and, when its name changed, gives
// the accounts of the old name the new one, in the same operation. False after the failure was
// reported; nothing is then written.
bool change(const Level &loaded, const Level &typed, FailureReporter *reporter = nullptr);

inline const QString kDeleteFailText = QStringLiteral("删除预定记录更新失败!");
enum class Removal { Removed, InUse, Failed };
// Deletes the level of that number unless an account holds its name, also one that took it from
// another PC while the delete ran (InUse). A level another PC deleted meanwhile counts as removed.
Removal remove(const QString &number, FailureReporter *reporter = nullptr);

} // namespace levels
