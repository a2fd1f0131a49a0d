#pragma once

#include <QDate>
#include <QString>
#include <optional>

class Operation;
class Transaction;
namespace dw {
class Definition;
}

// The VIP profiles as the profile window writes them (u_vipkh on the member transaction): a new
// profile under the day's next VIP number or a number the operator typed, a change of the
// profile's own columns, a delete. Points, spending, visits, member level and the photo are
// never written here.
namespace vip_profile {

// The columns the profile window writes.
struct Profile {
    QString number;           // vipbh
    QString name;             // khmc
    QString level;            // khdj
    QString category;         // lb: "个人" or "团体"
    QDate birth;              // csrq, at 00:00
    QString sex;              // xb
    QString ethnicGroup;      // mc
    QString nativePlace;      // jg
    QString idNumber;         // sfz
    QString phone;            // lxdh
    QString qq;               // qq
    QString email;            // email
    QString employer;         // dwmc
    QString employerAddress;  // dwdz
    QString homeAddress;      // jtzz
    QString hobbies;          // ah
    QString usualItems;       // xf
    QString usualRooms;       // zf
    QString card;             // hykh
};

inline const QString kIndividual = QStringLiteral("个人");
inline const QString kGroup = QStringLiteral("团体");
// The birth date stored when the form holds no valid date.
inline const QDate kNoBirthDate{1900, 1, 1};
inline const QString kNumberTaken = QStringLiteral("VIP编号不能重复!");
inline const QString kGone = QStringLiteral("该VIP客户已被删除，修改未保存！");
inline const QString kDeleteFailed = QStringLiteral("删除VIP客户出错!");

// The profile as typed, made what the save writes: texts trimmed of spaces except the sex and
// the ethnic group (stored as their lists show them), no valid birth date read as kNoBirthDate.
Profile asSaved(Profile typed);

// Whether a profile holds the number (trimmed); a failed count says no.
bool numberTaken(Transaction &t, const QString &number);

// Inserts the profile with no points: under the day's next free number when its number is
// empty or the one shown (`shownNumber`, drawn when new was pressed; another PC taking it
// meanwhile draws the next), else under the number typed, refused when a profile holds it.
// Returns the number written.
std::optional<QString> insert(Operation &op, const Profile &profile, const QString &shownNumber);

// Writes the profile's own columns to the profile numbered `key`, which must still be there.
bool update(Operation &op, const QString &key, const Profile &profile);

// Deletes the profile; one already gone counts as deleted.
bool remove(Operation &op, const QString &number);

// d_vipkh: every VIP profile, as the profile window lists them.
const dw::Definition &d_vipkh();

} // namespace vip_profile
