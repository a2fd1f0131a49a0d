#include "frontdesk/check_in/check_in_lookups.h"

#include "charges/rules/hourly_rules_data.h"
#include "hotel/settings_rows.h"
#include "platform/transaction.h"

namespace check_in_lookups {

std::optional<check_in_form::GuestAccount> readGuest(Transaction &t, const QString &number, const QString &name)
{
    const auto row =
        t.selectOne(QStringLiteral("SELECT 证件类型, 证件号码, 客人类型, 付费方式, 签单部门, 具体签单人 "
                                   "FROM 客人信息表 WHERE 客人编号 = ? AND 姓名 = ? AND (离开 IS NULL OR 离开 <> 1)"),
                    {number, name});
    if (t.sqlcode != 0 || !row)
        return std::nullopt;
    check_in_form::GuestAccount account;
    account.documentType = row->text(QStringLiteral("证件类型")).trimmed();
    account.documentNumber = row->text(QStringLiteral("证件号码")).trimmed();
    account.stayType = row->text(QStringLiteral("客人类型")).trimmed();
    account.payment = int(row->integer(QStringLiteral("付费方式")));
    account.signUnit = row->text(QStringLiteral("签单部门")).trimmed();
    account.signer = row->text(QStringLiteral("具体签单人")).trimmed();
    return account;
}

std::optional<QString> priceName(Transaction &t, const QString &stayType)
{
    const auto type = settings_rows::stayType(t, stayType);
    if (!type)
        return std::nullopt;
    return type->priceName.trimmed();
}

HourlyRoom readHourlyRoom(Transaction &t, const QString &room)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 规格名称, zdfjf FROM 客房信息表 WHERE 房间名称 = ?"), {room});
    if (t.sqlcode != 0 || !row)
        return {};
    HourlyRoom hourly;
    hourly.type = row->text(QStringLiteral("规格名称")).trimmed();
    if (!row->isNull(QStringLiteral("zdfjf")))
        hourly.rule = row->text(QStringLiteral("zdfjf")).trimmed();
    return hourly;
}

Money baseFee(Transaction &t, const QString &roomType)
{
    const auto fee = hourly_rules::readHourlyFee(t, roomType);
    return fee ? fee->jbf : Money();
}

} // namespace check_in_lookups
