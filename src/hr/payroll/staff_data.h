#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class Operation;
class Transaction;
namespace dw {
class Definition;
}

// The staff records as the staff window reads and writes them (u_rsygxx): one row per employee,
// selected by its number bh; the department and post are stored as their names. The photo is
// the photo service's (photos::kStaff).
namespace staff {

struct Employee {
    QString number;       // bh
    QString name;         // xm
    QString sex;          // xb: "男", "女" or empty
    QDate birth;          // csrq, at 00:00; none stored when not a valid date
    QString idNumber;     // sfz
    QString education;    // xl
    QString department;   // bm
    QString post;         // zw
    QDate hired;          // rzsj, at 00:00; none stored when not a valid date
    QString homeAddress;  // jtzz
    QString homePhone;    // jtdh
    QString phone;        // lxdh
    QString remarks;      // bz
};

// What the columns hold, in GBK bytes: the form's fields take no more.
constexpr int kNumberBytes = 10;
constexpr int kNameBytes = 16;
constexpr int kIdNumberBytes = 26;
constexpr int kHomeAddressBytes = 36;
constexpr int kPhoneBytes = 20;
constexpr int kRemarksBytes = 56;

inline const QStringList kSexes{QStringLiteral("男"), QStringLiteral("女")};
inline const QStringList kEducations{QStringLiteral("小学"), QStringLiteral("初中"), QStringLiteral("中专"), QStringLiteral("大专"),
                                     QStringLiteral("本科"), QStringLiteral("硕士"), QStringLiteral("博士")};

inline const QString kGone = QStringLiteral("该员工已被删除，修改未保存！");

// The employee as typed, made what the save writes: texts trimmed of spaces except the sex,
// the department and the post (stored as their lists show them).
Employee asSaved(Employee typed);

// The first field a save needs that is empty, checked in this order.
enum class Missing { None, Number, Name, Department, Post };
Missing firstMissing(const Employee &employee);
// The message of a missing field ("请输入编号!", ...), shown under "提示".
QString missingText(Missing missing);

// Inserts the employee; a number another row holds is refused by the database.
bool insert(Operation &op, const Employee &employee);
// Writes every column but the number to the employee of that number, which must still be there.
bool update(Operation &op, const Employee &employee);
// Deletes the employee of that number; the payroll rows stay.
bool remove(Operation &op, const QString &number);

// The department names (u_rsbm.bmmc) and post names (u_rszw.zw) as the form's lists keep them:
// sorted as the code page orders text. A failed read gives what was read before it (nothing).
QStringList departmentNames(Transaction &t);
QStringList postNames(Transaction &t);

// d_rsygxx: every employee, in the database's order.
const dw::Definition &d_rsygxx();

} // namespace staff
