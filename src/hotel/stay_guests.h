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

} // namespace stay_guests
