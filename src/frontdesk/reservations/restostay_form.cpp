/*
 * Supplies the window that turns reservations into stays with its deposit rules, its texts and its
 * guest reads, all without touching a widget. The deposit functions leave parsing and formatting
 * to entry_fields, and the two reads return plain structs that stay usable when the database gives
 * nothing.
 */
#include "frontdesk/reservations/restostay_form.h"

#include "frontdesk/check_in/entry_fields_data.h"
#include "platform/row.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace restostay_form {

QString proposedDeposit(const QList<Money> &reservedAmounts, bool onDuty)
{
    Money total;
    for (const Money &amount : reservedAmounts)
        total += amount;
    return entry_fields::depositText(total, onDuty);
}

std::optional<Money> depositOf(const QString &text)
{
    const std::optional<Money> amount = entry_fields::amountOf(text);
    // Zero passes, so an empty field counts as no deposit, while -5 is refused just like text that
    // is no amount.
    if (!amount || amount->isNegative())
        return std::nullopt;
    return amount;
}

QString conversionQuestion(const QString &guest, const QString &room)
{
    return QStringLiteral("确认客人:") + guest + QStringLiteral("房间:") + room + QStringLiteral("预定转入住吗?");
}

str_print_bill_parm voucherParm(const reservations::Converted &converted)
{
    str_print_bill_parm parm;
    parm.nameid = converted.guestName;
    parm.userid = converted.guest;
    parm.dwid = QString::fromLatin1(kVoucherLayout);
    parm.deposit = converted.deposit;
    return parm;
}

QList<ReservedGuest> readReservedGuests(Transaction &t)
{
    // DISTINCT folds a guest's several reservations into one row, and the left join keeps a number
    // without an account, whose name and sex then arrive as null.
    const QList<Row> rows = t.select(QStringLiteral("SELECT k.krbh, g.姓名, g.性别 FROM (SELECT DISTINCT krbh FROM u_kfydb) k "
                                                    "LEFT JOIN 客人信息表 g ON g.客人编号 = k.krbh ORDER BY k.krbh"));
    QList<ReservedGuest> guests;
    if (t.sqlcode < 0)
        return guests;
    for (const Row &row : rows) {
        ReservedGuest guest;
        guest.number = row.text(QStringLiteral("krbh"));
        // A reservation whose number is blank has no guest to show and is left out of the tree.
        if (text::trimSpaces(guest.number).isEmpty())
            continue;
        guest.name = row.isNull(QStringLiteral("姓名")) ? guest.number : row.text(QStringLiteral("姓名"));
        guest.male = !row.isNull(QStringLiteral("性别")) && row.integer(QStringLiteral("性别")) == 1;
        guests << guest;
    }
    return guests;
}

reserve_lookups::GuestPanel readGuestPanel(Transaction &t, const QString &number)
{
    reserve_lookups::GuestPanel panel;
    // Set before the read, so every early return below still carries the number.
    panel.number = text::trimSpaces(number);
    if (panel.number.isEmpty())
        return panel;
    const auto row = t.selectOne(QStringLiteral("SELECT 姓名, 证件类型, 证件号码, 客人类型, 付费方式, 签单部门, 具体签单人 "
                                                "FROM 客人信息表 WHERE 客人编号 = ? AND 离开 <> 1"),
                                 {panel.number});
    // Any sqlcode but 0 ends here, so no row found and a failed read look the same to the caller.
    if (t.sqlcode != 0 || !row)
        return panel;
    panel.name = text::trimSpaces(row->text(QStringLiteral("姓名")));
    panel.account.documentType = text::trimSpaces(row->text(QStringLiteral("证件类型")));
    panel.account.documentNumber = text::trimSpaces(row->text(QStringLiteral("证件号码")));
    panel.account.stayType = text::trimSpaces(row->text(QStringLiteral("客人类型")));
    panel.account.payment = int(row->integer(QStringLiteral("付费方式")));
    panel.account.signUnit = text::trimSpaces(row->text(QStringLiteral("签单部门")));
    panel.account.signer = text::trimSpaces(row->text(QStringLiteral("具体签单人")));
    return panel;
}

} // namespace restostay_form
