#pragma once

#include "frontdesk/registration/group_members_data.h"
#include "hotel/id_number.h"
#include "hotel/room_prices.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Operation;
class Transaction;

// What every registration form shares, without widgets: the lists its reset offers, the unit
// short codes, the member card lookup, the checks before a save, the insert of the guest account
// (客人信息表, 离开 3, under the day's next guest number) with its group members, and the VIP step
// after it.
namespace registration {

// --- the lists of a reset -------------------------------------------------------------------

inline const QString kNoSalesperson = QStringLiteral("无");
inline const QString &kContractGuestType = room_prices::kContractStayType;
inline const QString &kIdCard = id_number::kIdCard;

// The code lists read in the order a reset reads them; a failed read ends the reset there.
enum class CodeList { DocumentTypes, Occupations, EthnicGroups, Purposes, SignBillUnits };
QString tagOf(CodeList list);  // zjlx, zy, mz, lcsy, qdbm
// "数据读取错误(zy)\n请重试或与系统管理员联系"
QString readFailureText(CodeList list);

// Every list is nothing when its read did not run (a code list read before it failed). The
// salesperson, contract-unit, guest-type and nationality reads never fail: a failed read gives
// what was read so far.
struct Lists {
    std::optional<QStringList> documentTypes;  // zjlx, trimmed
    std::optional<QStringList> salespersons;   // "无", then 业务员姓名 as stored
    std::optional<QStringList> contractUnits;  // xydwmc in the order of jc
    std::optional<QStringList> occupations;    // zy, trimmed
    std::optional<QStringList> ethnicGroups;   // mz, trimmed
    std::optional<QStringList> purposes;       // lcsy, trimmed
    std::optional<QStringList> guestTypes;     // the price types in use, then "协议入住"
    std::optional<QStringList> signBillUnits;  // 部门名称 in the order of 简称, trimmed
    std::optional<QStringList> nationalities;  // gb of jd_gbb
    QString homeCountry;                       // gb of jd_bgb; empty when none
    std::optional<CodeList> failed;            // the code list whose read failed
};
// Reads the lists in the order of the reset: document types, salespersons, contract units,
// occupations, ethnic groups, purposes, guest types, sign-bill units, nationalities with the
// home country.
Lists readLists(Transaction &t);

// gb of every row of jd_gbb in the database's order (none when the read fails), and the home
// country, gb of jd_bgb (empty when there is none).
QStringList nationalities(Transaction &t);
QString homeCountry(Transaction &t);
// mc of every travel agency (u_lxs) in the order of jc; none when the read fails.
QStringList travelAgencies(Transaction &t);

// --- what the fields look up ----------------------------------------------------------------

// A member card as the one-card accounts (xy_hygl) and the VIP profiles (u_vipkh) know it,
// read through the member connection; a read that fails counts as not found.
struct CardAccount {
    QString name;     // hyxm
    bool male = false;  // hyxb exactly "男"
    QDate birth;      // csrq
    QString points;   // dqjf as text
};
struct CardProfile {
    QString name;       // khmc
    bool male = false;  // xb exactly "男"
    QDate birth;        // csrq
    QString idNumber;   // sfz
    QString ethnicGroup;  // mc
    QString nativePlace;  // jg
};
struct Card {
    std::optional<CardAccount> account;
    std::optional<CardProfile> profile;
};
Card lookUpCard(Transaction &member, const QString &cardNumber);

// --- the save -------------------------------------------------------------------------------

// The guest as the form holds it, every text trimmed (the contract unit and nationality as
// shown). Payment kind: 1 cash, 2 sign bill, 3 cheque, 4 bank card.
struct Guest {
    // Written by the form that has them: the member card (yktkh) by the member registration,
    // the Latin names and the visa's end (ex, em, qzyxq) by the walk-in registration.
    std::optional<QString> memberCard;
    struct Foreign {
        QString familyName;      // ex
        QString givenName;       // em
        QString visaValidUntil;  // qzyxq, as typed
    };
    std::optional<Foreign> foreign;
    QString name;
    bool male = true;
    int companions = 1;
    QString documentType;
    QString documentNumber;
    QString occupation;
    QString ethnicGroup;
    QString nativePlace;
    QDate birth;        // an invalid date is stored as kUnknownBirth
    QString remark;     // 从何处
    QString telephone;  // 到何处
    QString purpose;
    QString address;
    QString guestType;
    int payment = 1;
    QString signBillUnit;  // written with payment kind 2 only
    QString signer;        // written with payment kind 2 only
    QString salesperson;   // the name; "无" for none
    QString contractUnit;  // empty unless the contract-unit list is enabled
    QString category;      // 散客 / 团体
    QString nationality;
    QString travelAgency;  // lxs
    // The members registered with the guest (u_krxxtt), stored under its number.
    QVector<group_members::Member> members;
};

inline const QDate kUnknownBirth{1900, 1, 1};

inline const QString kRequiredText = QStringLiteral("姓名/证件类型/证件号码/客人类型皆不能为空！");
inline const QString kRequiredSignBillText = QStringLiteral("姓名/证件类型/证件号码/客人类型/签单部门皆不能为空！");
inline const QString kBlacklistReadFailed = QStringLiteral("数据库读取错误1！");

// Why a save does not go on, with the message box that says so; a refusal without a text shows
// no box.
struct Refusal {
    QString title;
    QString text;
    bool stopIcon = false;
    bool shown() const { return !text.isEmpty(); }
};

// The required fields of a form: the name, the document type, the guest type and with sign bill
// the unit. A Chinese form also requires the document number and names the fields in its box; an
// English form ends the save without a box.
enum class RequiredFields { Chinese, English };
std::optional<Refusal> missingFields(const Guest &guest, RequiredFields form = RequiredFields::Chinese);
// A resident ID number given that fails the check is not stored.
std::optional<Refusal> invalidIdNumber(const Guest &guest);
// A blacklisted guest (same name, or same document type and number) is refused with the reason;
// two blacklisted matches, or a failed read, refuse with kBlacklistReadFailed.
std::optional<Refusal> blacklisted(Transaction &t, const Guest &guest);
// The checks above in order; the first refusal.
std::optional<Refusal> refusalBeforeSave(Transaction &t, const Guest &guest, RequiredFields form);

// Guests in house (离开 0) with the same name or the same document type and number.
int inHouseNamesakes(Transaction &t, const Guest &guest);
// The question asked when there are some; Yes goes on.
QString namesakeQuestion(const QString &name);

// 业务员编号 of the salesperson: "无" for "无", empty when 业务员表 holds the name not exactly once.
QString salespersonNumber(Transaction &t, const QString &salespersonName);

// The guest's row in 客人信息表 as registered (离开 3, 黑名单 0, yd_flag "0", the money columns 0,
// 登记时间 the server's time, 登记处理服务员 the operator), under the day's next guest number.
// Returns the number, or nothing when the operation failed (reported with the database's text).
std::optional<QString> insertGuest(Operation &op, const Guest &guest);
QString insertFailedText(const QString &name);

// The action of 确定: one transaction that inserts the guest and its members and commits. Nothing
// when it failed (the failure has been reported; nothing is stored, no member either).
std::optional<QString> registerGuest(const Guest &guest);

// --- the VIP step, after the guest is committed ----------------------------------------------

struct VipProfile {
    QString telephone, messenger, email, homeAddress, hobbies, usualSpending, usualRoom;
};
struct VipOutcome {
    enum Kind { Nothing, Known, Created, Failed } kind = Nothing;
    VipProfile profile;  // Known: the profile (null values empty)
    QString number;      // Created: the new VIP number
};
// A known VIP (same name and document number) gives its profile; otherwise, when `createVips`
// (the per-PC setting vip) and the document is a resident ID card, a new VIP customer is
// inserted and committed through the member connection. A failure is reported and leaves the
// guest registered.
VipOutcome vipStep(Transaction &member, const Guest &guest, bool createVips);
QString vipInsertFailedText(const QString &name);
QString vipProfileTitle(const QString &name);
QString vipProfileText(const VipProfile &profile);

} // namespace registration
