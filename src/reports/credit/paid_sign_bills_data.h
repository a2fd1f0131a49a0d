#pragma once

#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class Transaction;
namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The sign bills their unit has paid (签单结账表 已结账 = 1) with the signing guest's name, and
// the conditions that narrow them, read by the database.
namespace paid_sign_bills {

// The list: one row per paid bill (payno, name, depname, money, depper, payper, the paid and
// signed times, userid).
const dw::Definition &dw_search_deppay1();
// The same rows grouped by unit, each unit with its subtotal, and the total at the end.
const dw::Definition &dw_search_deppay2();

// Whole days: from the earlier day's 00:00:00 up to the end of the later day.
struct DaySpan {
    QDate first;
    QDate last;
};

struct Conditions {
    std::optional<DaySpan> signedOn;  // 签单日期
    std::optional<DaySpan> paidOn;    // 结账日期
    QString unit;                     // the stored unit equals it, trimmed of blanks; blank: any unit
    QString name;                     // the guest's name; blank: any guest
    bool nameContains = true;         // the stored name contains it, trimmed of blanks (its % and _
                                      // wildcards), or equals it
};

// The list's select narrowed by the conditions, and the values of its arguments (to retrieve
// either list with); typed text is bound as a value, and a name searched for is no pattern.
struct Query {
    QString sql;
    QVariantList values;
};
Query queryOf(const Conditions &conditions);

// The sum of `money` over the shown rows, and its text in the total box ("￥" and the plain sum).
Money total(const dw::DataStore &rows);
QString totalText(Money amount);

// The unit names of 签单部门表 as the database returns them, blanks around each removed; none
// when the read failed.
std::optional<QStringList> unitNames(Transaction &t);

} // namespace paid_sign_bills
