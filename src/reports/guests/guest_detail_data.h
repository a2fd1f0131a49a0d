#pragma once

#include <QString>
#include <optional>

class Operation;
class Transaction;

// One guest's whole record of 客人信息表 as the detail window shows it, and the save of his seven
// personal columns (姓名, 性别, 民族, 证件类型, 籍贯, 证件号码, 住址) while he has not left.
namespace guest_detail {

// The registration right: only an operator holding it changes a guest's personal data.
inline constexpr int kReceptionRight = 17;

inline const QString kTitle = QStringLiteral("提示");
inline const QString kEmptyNumber = QStringLiteral("数据出现非法错误！");
inline const QString kReadFailed = QStringLiteral("数据读取出现错误！");
inline const QString kSaved = QStringLiteral("保存成功!");
inline const QString kNoRight = QStringLiteral("您没有“预定接待(17)”权限，不能修改客人资料！");
inline const QString kNotSaved = QStringLiteral("保存不成功！");
inline const QString kLeftOrGone = QStringLiteral("保存不成功！该客人已离开或其资料已不存在，没有修改任何资料。");

// The record as its fields show it: texts trimmed where the window trims them, dates as
// "yyyy-mm-dd hh:mm:ss", amounts to the cent without trailing zeros (empty when null).
struct Shown {
    QString name;          // sle_2
    QString sex;           // sle_3: "男" for 1, else "女"
    QString unit;          // sle_21 协议单位, as stored
    QString guestType;     // sle_4 客人类型
    QString nation;        // sle_5 民族
    QString registered;    // sle_6 登记时间
    QString payment;       // sle_7: "现金支付", "签单支付", "支票支付", "银行卡支付"
    QString clerk;         // sle_8 登记处理服务员
    QString idType;        // sle_9
    QString nativePlace;   // sle_10 籍贯
    QString idNumber;      // sle_11
    QString address;       // sle_12
    QString deposit;       // sle_13 预付款
    bool signBill = false; // 付费方式 2: sle_14 and sle_15 shown
    QString signUnit;      // sle_14 签单部门
    QString signer;        // sle_15 具体签单人
    bool left = false;     // 离开 1: sle_16, sle_17, sle_19 shown and the save disabled
    QString leftAt;        // sle_16
    QString leftClerk;     // sle_17
    QString paid;          // sle_19 实付款
    bool blacklisted = false;  // 黑名单 1: sle_18 shown
    QString reason;        // sle_18 理由
    QString remark;        // sle_bz 从何处, as stored
    QString phone;         // sle_dh 到何处, as stored
};

// The guest's record; none when the read failed or found no row.
std::optional<Shown> read(Transaction &t, const QString &number);

// The seven columns as typed (not trimmed).
struct Personal {
    QString name;
    QString sex;  // exactly "男" stores 1, anything else 0
    QString nation;
    QString idType;
    QString nativePlace;
    QString idNumber;
    QString address;
};

// Writes the seven columns of the guest who has not left (离开 <> 1), after the right is checked
// again. A failed update is told by the database's text alone; a guest who left meanwhile (or is
// not there) changes no row: a failure saying so.
bool save(Operation &op, const QString &number, const Personal &personal);

} // namespace guest_detail
