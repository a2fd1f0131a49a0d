/*
 * Reads the credit units for the joint payment and turns the typed boxes into parts the posting
 * can take. Both reads roll back once their result is copied, so they leave no transaction open on
 * the connection; splitOf needs no database.
 */
#include "frontdesk/settlement/joint_split.h"

#include "frontdesk/settlement/settlement_data.h"
#include "hotel/short_codes.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace joint_split {

QStringList readSignUnits(Transaction &t)
{
    const QList<Row> rows = t.select(QStringLiteral("SELECT 部门名称 FROM 签单部门表 ORDER BY 简称, 部门名称"));
    QStringList units;
    if (t.sqlcode != -1) {
        for (const Row &row : rows)
            units << text::trimSpaces(row.text(QStringLiteral("部门名称")));
    }
    t.rollback();
    return units;
}

std::optional<QString> unitByShortName(Transaction &t, const QString &key)
{
    const std::optional<QString> unit = short_codes::nameByCode(t, short_codes::List::CreditUnits, key);
    t.rollback();
    return unit;
}

namespace {

// A part as typed, to the cent: empty or text that is no amount is 0.
Money partOf(const QString &typed)
{
    return Money::parseOrZero(typed.trimmed());
}

} // namespace

Split splitOf(const Typed &typed, Money total)
{
    // With "60", "40" and an empty box the parts are 60.00, 40.00 and 0.00. They are checked after
    // conversion, so the amounts compared with `total` are exactly those handed back.
    settlement::JointParts parts{partOf(typed.cash), partOf(typed.signBill), partOf(typed.bankCard),
                                 settlement::SignBill{text::trimSpaces(typed.unit), text::trimSpaces(typed.signer)}};
    const QString refusal = settlement::jointRefusal(parts, total);
    if (!refusal.isEmpty())
        return {std::nullopt, refusal};
    return {parts, QString()};
}

} // namespace joint_split
