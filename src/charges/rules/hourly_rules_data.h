#pragma once

#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QString>
#include <QStringList>
#include <optional>

class Operation;
class Transaction;

// The hourly-room billing rules, without widgets: the part-hour rule with the base hours
// (jd_zdxsgz, one row, numbers kept as text) and the fee of each room type (jd_zdjbfgz). The
// set-up window w_zdfjfgz writes them; check-in, check-out and the other hourly charges read
// them through readPartHourRule() and readHourlyFee().
namespace hourly_rules {

// What a part hour counts as (xs1, xs2), in the order the window offers them.
inline const QString kNoHour = QStringLiteral("0小时");
inline const QString kHalfHour = QStringLiteral("半小时");
inline const QString kOneHour = QStringLiteral("1小时");
QStringList partHourChoices();

// --- readers for the charges ---

// The part-hour rule: a part of an hour longer than fz1 minutes counts as xs1, one not longer
// than fz1 but longer than fz2 minutes counts as xs2; the base fee covers jbfxs hours.
struct PartHourRule {
    int fz1 = 0;
    QString xs1;  // kNoHour, kHalfHour, kOneHour, or whatever else was stored (trimmed)
    int fz2 = 0;
    QString xs2;
    int jbfxs = 0;
};
// The rule of the table's (first) row. A number that is empty, null or not a whole number
// reads as 0; a table without a row gives all zeros and no choices. None only when the read
// failed (t.sqlerrtext says why).
std::optional<PartHourRule> readPartHourRule(Transaction &t);

// A room type's hourly fee, whole yuan as stored (a null reads as 0).
struct HourlyFee {
    Money jbf;  // base fee, for the first jbfxs hours
    Money bj;   // each hour beyond
};
// The fee of the room type, names compared without surrounding blanks. None when the type has
// no fee (t.sqlcode 100) or the read failed (t.sqlcode -1).
std::optional<HourlyFee> readHourlyFee(Transaction &t, const QString &roomType);

// --- the set-up window ---

// The part-hour row as the window shows and writes it: texts, unchecked.
struct PartHourTexts {
    QString fz1;
    QString xs1;
    QString fz2;
    QString xs2;
    QString jbfxs;
};
// The table's (first) row as stored (nulls as empty texts); none when there is no row or the
// read failed.
std::optional<PartHourTexts> readPartHourTexts(Transaction &t);

inline const QString kSaved = QStringLiteral("保存成功!");
// Step: writes the part-hour row (inserted when the table is empty, else set in every row); a
// failure shows the database's text alone.
bool writePartHour(Operation &op, const PartHourTexts &texts);
// Action of the part-hour 保存: the row alone, committed; a failure shows the database's text
// under "error".
bool savePartHour(const PartHourTexts &texts);

// Input limits of the fee list: room type name in GBK bytes, and digits of a fee (the column
// holds 32-bit whole numbers).
constexpr int kTypeNameBytes = 50;
constexpr int kFeeDigits = 9;
// The fee list d_zdfjbf (u_id hidden, 规格, 基本费, 超出每小时补价), saved by u_id; the 规格
// cell offers `roomTypes`.
dw::Definition d_zdfjbf(const QStringList &roomTypes);

// The refusal of a room type named on two rows of the fee list (names trimmed, empty ones
// left out): "规格【X】的钟点房费已存在！" for the first such type, or empty.
QString duplicateTypeMessage(const QStringList &roomTypes);

} // namespace hourly_rules
