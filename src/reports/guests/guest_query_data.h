#pragma once

#include "platform/dw_definition.h"

#include <QDate>
#include <QString>
#include <optional>

class Operation;
class Transaction;

namespace dw {
class DataStore;
}

// The guest accounts of 客人信息表 under the conditions the guest query shows, each with the
// rooms and day prices of its stays ("305;207*;305*": the current stays, then the past ones
// marked "*"), and the two count lines. Reads only; the one write is the delete of a guest who
// is only registered.
namespace guest_query {

enum class Payment { All, Cash, SignBill, Other };  // 付费方式: any, 1, 2, neither 1 nor 2

// What the window's controls ask for; an empty or absent member sets no condition.
struct Conditions {
    QString guestType;              // 客人类型
    std::optional<int> state;       // 离开: 0 in house, 1 settled
    std::optional<int> sex;         // 性别: 1, 0
    Payment payment = Payment::All;
    std::optional<QDate> registeredFrom;  // 登记时间 from that day's start to the end of
    std::optional<QDate> registeredTo;    // this day, both set or neither
    std::optional<int> blacklist;   // 黑名单: 1, 0
    QString signUnit;               // 签单部门
};

// The name search: every guest of that name whatever the conditions say.
struct Name {
    QString name;   // trimmed, not empty
    bool contains;  // anywhere in the name; otherwise the whole name
};

const dw::Definition &dw_search_user();

// Replaces the store's rows by the guests that meet the conditions (or bear the name), with
// their room and price texts. The rows listed, or -1 when the read failed (the store is then
// empty and t.sqlerrtext tells why).
int query(Transaction &t, const Conditions &conditions, dw::DataStore &store);
int query(Transaction &t, const Name &name, dw::DataStore &store);

// The room and price texts of one guest's stays, current ones first, in the order given.
struct Stay {
    QString room;
    QVariant amount;  // 预定价格 of a current stay, 应付价格 of a past one
    QVariant days;    // 预住天数, 实住天数
    bool past = false;
};
struct StayTexts {
    QString rooms;
    QString prices;  // empty as a whole when an amount of a stay with days is null
};
StayTexts stayTexts(const QList<Stay> &stays);

// The guests in house (离开 0) and all who have stayed (离开 0 or 1); none when the read failed.
struct Counts {
    qint64 inHouse = 0;
    qint64 everStayed = 0;
};
std::optional<Counts> counts(Transaction &t);
QString inHouseLine(qint64 guests);
QString everStayedLine(const QDate &firstUse, qint64 guests);

inline constexpr int kRegistrationRight = 17;  // 预定接待
inline const QString kOnlyRegistered = QStringLiteral("只能删除状态为登记的客人资料!");
inline const QString kNoRight = QStringLiteral("您没有“预定接待(17)”权限，不能删除客人资料！");
inline const QString kDeleteFailed = QStringLiteral("删除客人资料出错!");

enum class Removed { Done, NotRegistered, Failed };
// Deletes the guest's account when it is registered only (离开 3 or empty) and the operator
// holds the registration right; the step writes nothing else and does not commit.
Removed removeRegistered(Operation &op, const QString &guest);

} // namespace guest_query
