#pragma once

#include <QString>

class Transaction;

// What the room-change windows show of a guest: 客人信息表 of a guest not departed (离开 not 1).
namespace replace_reads {

struct GuestShown {
    QString name;            // 姓名, trimmed
    QString documentType;    // 证件类型, trimmed
    QString documentNumber;  // 证件号码, trimmed
    QString stayType;        // 客人类型, trimmed
    int payment = 0;         // 付费方式
    QString signUnit;        // 签单部门, trimmed
    QString signer;          // 具体签单人, trimmed
};

// All empty when there is no such guest (or he has left, or the read failed). `inHouseOnly`
// asks for a guest in house (离开 0) instead of one not departed.
GuestShown readGuest(Transaction &t, const QString &guest, bool inHouseOnly = false);

} // namespace replace_reads
