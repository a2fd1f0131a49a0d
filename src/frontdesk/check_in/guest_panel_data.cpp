/*
 * Reads a guest's account for display and turns the payment kind into its caption. Both guest
 * reads share one SELECT and accountOf, and differ in their condition and in how they report a
 * failure. The payment helpers need no database.
 */
#include "frontdesk/check_in/guest_panel_data.h"

#include "hotel/settings_rows.h"
#include "platform/transaction.h"

namespace guest_panel {

namespace {

const QString kPaymentTexts[] = {QStringLiteral("现金"), QStringLiteral("签单"), QStringLiteral("支票"),
                                 QStringLiteral("银行卡")};

const QString kAccountSelect =
    QStringLiteral("SELECT 姓名, 证件类型, 证件号码, 客人类型, 付费方式, 签单部门, 具体签单人 FROM 客人信息表");

GuestAccount accountOf(const Row &row)
{
    GuestAccount account;
    account.documentType = row.text(QStringLiteral("证件类型")).trimmed();
    account.documentNumber = row.text(QStringLiteral("证件号码")).trimmed();
    account.stayType = row.text(QStringLiteral("客人类型")).trimmed();
    // The text of a NULL column cannot be relied on to differ from an empty one, so the flag keeps
    // the two apart.
    account.stayTypeNull = row.isNull(QStringLiteral("客人类型"));
    account.payment = int(row.integer(QStringLiteral("付费方式")));
    account.signUnit = row.text(QStringLiteral("签单部门")).trimmed();
    account.signer = row.text(QStringLiteral("具体签单人")).trimmed();
    return account;
}

} // namespace

std::optional<GuestAccount> readGuest(Transaction &t, const QString &number, const QString &name)
{
    const auto row = t.selectOne(kAccountSelect + QStringLiteral(" WHERE 客人编号 = ? AND 姓名 = ? AND (离开 IS NULL OR 离开 <> 1)"),
                                 {number, name});
    // A failed read and a missing guest both end as none here; a caller that must tell them apart
    // uses readGuestByNumber.
    if (t.sqlcode != 0 || !row)
        return std::nullopt;
    return accountOf(*row);
}

NumberRead readGuestByNumber(Transaction &t, const QString &number, Departure departure)
{
    const QString stage = departure == Departure::InHouse ? QStringLiteral("离开 = 0") : QStringLiteral("(离开 IS NULL OR 离开 <> 1)");
    const auto row = t.selectOne(kAccountSelect + QStringLiteral(" WHERE 客人编号 = ? AND ") + stage, {number});
    NumberRead read;
    // Only -1 counts as a failure. Without a row the result stays at its defaults: no account and
    // failed false.
    if (t.sqlcode == -1) {
        read.failed = true;
        read.databaseText = t.failureReason();
        return read;
    }
    if (!row)
        return read;
    read.name = row->text(QStringLiteral("姓名")).trimmed();
    read.account = accountOf(*row);
    return read;
}

std::optional<QString> priceName(Transaction &t, const QString &stayType)
{
    const auto type = settings_rows::stayType(t, stayType);
    if (!type)
        return std::nullopt;
    return type->priceName.trimmed();
}

QString paymentText(int payment)
{
    // The range check guards the array index: kind 2 reads element 1, while 0 or 5 gives empty
    // text.
    return payment >= 1 && payment <= 4 ? kPaymentTexts[payment - 1] : QString();
}

bool showsSignBill(int payment)
{
    return payment == 2;
}

} // namespace guest_panel
