#pragma once

#include <QDate>
#include <QString>
#include <optional>

class Transaction;

// A VIP profile filled from a guest who stayed before: the guest's personal data, and the
// items consumed and rooms stayed in over every guest record of the same name and ID number.
namespace vip_lookup {

struct TakeOver {
    QString name;          // 姓名
    QString sex;           // "男" for 性别 "1", else "女"
    QDate birth;           // 出生日期; invalid when null
    QString ethnicGroup;   // 民族
    QString nativePlace;   // 籍贯
    QString idNumber;      // 证件号码
    QString homeAddress;   // 住址
    // The gathered lists ("item;item;…" cut at 35 GBK bytes); none for a guest without an ID
    // number, or when the list could not be read: the profile keeps what it shows.
    std::optional<QString> usualItems;
    std::optional<QString> usualRooms;
};

// The guest of that number on the store's database (sqlca); rooms carry `storePrefix` (the
// store's name in chain mode, else empty) in front. Nothing when the guest cannot be read.
std::optional<TakeOver> takeOver(Transaction &sqlca, const QString &guestNumber, const QString &storePrefix);

} // namespace vip_lookup
