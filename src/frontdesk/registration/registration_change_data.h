#pragma once

#include "frontdesk/registration/registration_data.h"

#include <QDate>
#include <QString>
#include <optional>

class Transaction;

// Correcting the registration of a guest who has not settled and left (客人信息表 with 离开 <> 1):
// the guest as the change window loads it, and the change save, which writes the form back into
// the loaded guest's account and carries the name into its stays and stay history.
namespace registration_change {

inline const QString kNotFoundText = QStringLiteral("无此客人信息资料或该客人已结帐离开，请重输!");

// The account as loaded, texts as stored (null as empty).
struct Loaded {
    QString number;          // 客人编号 as stored
    QString name;            // 姓名
    QString contractUnit;    // 协议单位
    bool male = false;       // 性别 1; anything else, null too, is female
    QDate birth;             // 出生日期; invalid when null
    QString ethnicGroup;     // 民族
    QString nativePlace;     // 籍贯
    QString occupation;      // 职业
    QString from;            // 从何处
    QString to;              // 到何处
    QString purpose;         // 来此事由
    QString companions;      // 随行人数 as text
    QString guestType;       // 客人类型
    QString documentType;    // 证件类型
    QString documentNumber;  // 证件号码
    QString address;         // 住址
    int payment = 0;         // 付费方式; 0 when null
    QString signBillUnit;    // 签单部门
    QString signer;          // 具体签单人
    QString salesperson;     // 业务员编号
    QString category;        // 客人类别
};

// The guest of exactly that number who has not left; nothing when there is none or the read
// failed.
std::optional<Loaded> load(Transaction &t, const QString &number);

// 业务员姓名 of the salesperson of that number; nothing when none has it.
std::optional<QString> salespersonName(Transaction &t, const QString &number);

// What the save stores as 协议单位: a contract guest (协议入住) keeps the unit it was loaded
// with, any other guest has none.
QString contractUnitToStore(const QString &guestType, const QString &loadedUnit);

// The change save of the loaded guest (`loaded`, its number as loaded, not what the number field
// shows by then), in one transaction: the account's registration columns from `guest` (姓名,
// 协议单位, 性别, 出生日期 at 00:00, 民族, 籍贯, 职业, 从何处, 到何处, 来此事由, 随行人数, 登记处理服务员 the
// operator, 客人类型, 证件类型, 证件号码, 住址, 付费方式, 签单部门 and 具体签单人 with a sign bill only,
// 业务员编号, 客人类别) while it has not left, then the name into its rows of 客房客人入住表 and
// 客房客人入住历史表. A guest who left meanwhile (or is gone) changes no row: a failure. Every
// failure rolls back and is reported with saveFailedText. False when nothing was stored.
bool saveChange(const Loaded &loaded, const registration::Guest &guest);
QString saveFailedText(const QString &name);

} // namespace registration_change
