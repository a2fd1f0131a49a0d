#pragma once

#include <QList>
#include <QString>

class Transaction;

// The stays the guest trees of the front-desk windows list: one entry per stay row, its room,
// its guest number and whether the guest is a man (客人信息表.性别 "1"), as the trees show them
// (label the room, data the guest number, the man's or the woman's picture).
namespace stay_guests {

enum class List {
    InHouse,        // 客房客人入住表: every occupancy row
    LeftUnsettled,  // 客房客人入住历史表 rows not settled (已结账 = 0)
};

struct Entry {
    QString room;
    QString guest;
    bool male = false;  // 性别 "1"; anything else, or no guest row, shows the woman
};

// Every stay of the list, by room (two guests of one room by guest number). A failed read gives
// the rows read before it (none).
QList<Entry> read(Transaction &t, List list);

// What a tree shows when its read failed: the tree stays empty and the operator is told why.
inline const QString kReadFailedTitle = QStringLiteral("错误");
inline const QString kReadFailed = QStringLiteral("读取客人列表出错！");
// True, after telling the operator (kReadFailed and the reason under it), when the last read
// of `t` failed.
bool toldReadFailure(const Transaction &t);

// A guest account of the trees that list accounts, not stays (label the name).
struct Account {
    QString guest;
    QString name;
    bool male = false;  // 性别 1
};

// Every guest account in the house or gone and not settled (客人信息表.离开 = 0), once each,
// by guest number. A failed read gives the accounts read before it (none).
QList<Account> openAccounts(Transaction &t);

// Every guest number with a 客房客人入住历史表 row not settled (已结账 = 0), once each, in the
// database's order; name and sex from 客人信息表 (an empty name when it has no row there). A
// failed read gives the accounts read before it (none).
QList<Account> unsettledAccounts(Transaction &t);

} // namespace stay_guests
