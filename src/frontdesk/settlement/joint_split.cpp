#include "frontdesk/settlement/joint_split.h"

#include "frontdesk/settlement/bill.h"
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

// A part as typed: empty is 0; more than two decimals is no amount (it would post other than
// what was typed).
std::optional<Money> partOf(const QString &typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return Money();
    const qsizetype point = trimmed.indexOf(QLatin1Char('.'));
    if (point >= 0 && trimmed.size() - point - 1 > 2)
        return std::nullopt;
    return Money::parse(trimmed);
}

} // namespace

Split splitOf(const Typed &typed, Money total)
{
    const std::optional<Money> cash = partOf(typed.cash);
    const std::optional<Money> signBill = partOf(typed.signBill);
    const std::optional<Money> bankCard = partOf(typed.bankCard);
    if (!cash || !signBill || !bankCard)
        return {std::nullopt, bill::kChargeNotANumber};
    settlement::JointParts parts{*cash, *signBill, *bankCard,
                                 settlement::SignBill{text::trimSpaces(typed.unit), text::trimSpaces(typed.signer)}};
    const QString refusal = settlement::jointRefusal(parts, total);
    if (!refusal.isEmpty())
        return {std::nullopt, refusal};
    return {parts, QString()};
}

} // namespace joint_split
