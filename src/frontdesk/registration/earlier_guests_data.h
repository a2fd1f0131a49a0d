#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

class Dialect;
class Transaction;
namespace dw {
class Definition;
}

// The guests who stayed before (客人信息表 rows with 离开 1), as the registration forms offer
// them for a returning guest, and the personal data a chosen one fills into a form.
namespace earlier_guests {

// The departed guests with their sign bill where there is one (签单结账表 by 签单编号): the
// list's 21 columns (the sign bill's number as 签单结账表_签单编号, 房间名称 as fjmc), narrowed
// by `condition` (SQL on the columns of 客人信息表 g, arguments marked :name) when one is given.
QString departedGuestsSelect(const QString &condition = {});

// dw_dj: the departed guests whose name matches :pattern (namePattern of the typed name),
// showing 姓名, 性别 (男 / 女) and 证件号码; dw_dj_e the same with English headings. Retrieved
// with the select and arguments of nameQuery.
const dw::Definition &dw_dj();
const dw::Definition &dw_dj_e();

// How dw_dj / dw_dj_e list the departed guests for the name typed so far on a server: exactly
// the rows of `姓名 LIKE namePattern(typed)` as that server's LIKE reads it, narrowed through
// the name index where the server needs a range for that (see Dialect::likePrefixRange).
struct NameQuery {
    QString select;
    QVariantList arguments;
};
NameQuery nameQuery(const Dialect &dialect, const QString &typed);
// Every departed guest, as the lists hold them when the operator comes into the name field.
NameQuery everyDepartedGuest();

// dw_search_user_his, the lookup's list: the departed guests registered between :first and
// :last (both included) whose name matches :pattern, unless :pattern is empty; shows 姓名, 性别,
// 出生日期, 民族, 证件类型 and 证件号码. Retrieved with the select and arguments of searchQuery.
const dw::Definition &dw_search_user_his();
// The arguments of a search: the first day at 00:00:00, the last day at 23:59:59, and the name
// part with blanks at both ends removed inside "%…%" (a "%" or "_" in it keeps its pattern
// meaning), empty for a blank name part.
QVariantList searchArguments(const QDate &firstDay, const QDate &lastDay, const QString &namePart);

// How dw_search_user_his searches on a server: the rows of its select, in the order of the
// registration-time index (登记时间, then 姓名). On the embedded database, over more than a month
// (the last day 31 days or more after the first), name letters with three characters in a row
// that are no "%" or "_" narrow the guests through the name's trigram index first (:letters,
// trigramQuery of the pattern). The arguments are searchArguments' and :letters.
struct SearchQuery {
    QString select;
    QVariantList arguments;
};
SearchQuery searchQuery(const Dialect &dialect, const QDate &firstDay, const QDate &lastDay, const QString &nameLetters);

// The trigram index's query holding every name a LIKE pattern (no escape character) matches:
// each run of three or more characters that are no "%" or "_" as a phrase in double quotes (a
// quote in it doubled), all of them. Empty when the pattern has no such run.
QString trigramQuery(const QString &pattern);

// The LIKE pattern of the name typed so far: the text exactly as typed followed by "%"; a "%"
// or "_" typed keeps its pattern meaning.
QString namePattern(const QString &typed);

// The row highlighted after an arrow key in a list under a name field of `rows` rows whose row
// `current` is highlighted (0: none): Down moves one row down and Up one row up, neither past
// the ends.
int rowAfterArrow(int current, int rows, bool down);

// What a chosen guest fills into a registration form.
struct PersonalData {
    QString name;          // 姓名
    bool male = false;     // 性别 1; anything else, null too, is female
    QDate birth;           // 出生日期; invalid when null
    QString ethnicGroup;   // 民族
    QString nativePlace;   // 籍贯
    QString occupation;    // 职业
    QString remark;        // 从何处
    QString documentType;  // 证件类型
    QString documentNumber;  // 证件号码
    QString address;       // 住址
};
// The guest of that number; nothing when the row cannot be read (gone, or the read failed).
std::optional<PersonalData> personalData(Transaction &t, const QString &guestNumber);

} // namespace earlier_guests
