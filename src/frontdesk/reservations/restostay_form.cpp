#include "frontdesk/reservations/restostay_form.h"

#include "platform/row.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace restostay_form {

namespace {

QString depositText(Money amount)
{
    return amount.toShortText();
}

} // namespace

QString proposedDeposit(const QList<Money> &reservedAmounts, bool onDuty)
{
    Money total;
    for (const Money &amount : reservedAmounts)
        total += amount;
    return onDuty ? depositText(total) : QStringLiteral("0");
}

QString proposedDeposit(Money reservedAmount, bool onDuty)
{
    return onDuty ? depositText(reservedAmount) : QStringLiteral("0");
}

std::optional<Money> depositOf(const QString &text)
{
    const QString plain = text.trimmed().remove(QLatin1Char(','));
    if (plain.isEmpty())
        return Money();
    const std::optional<Money> amount = Money::parse(plain);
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
    const QList<Row> rows = t.select(QStringLiteral("SELECT k.krbh, g.姓名, g.性别 FROM (SELECT DISTINCT krbh FROM u_kfydb) k "
                                                    "LEFT JOIN 客人信息表 g ON g.客人编号 = k.krbh ORDER BY k.krbh"));
    QList<ReservedGuest> guests;
    if (t.sqlcode < 0)
        return guests;
    for (const Row &row : rows) {
        ReservedGuest guest;
        guest.number = row.text(QStringLiteral("krbh"));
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
    panel.number = text::trimSpaces(number);
    if (panel.number.isEmpty())
        return panel;
    const auto row = t.selectOne(QStringLiteral("SELECT 姓名, 证件类型, 证件号码, 客人类型, 付费方式, 签单部门, 具体签单人 "
                                                "FROM 客人信息表 WHERE 客人编号 = ? AND 离开 <> 1"),
                                 {panel.number});
    if (t.sqlcode != 0 || !row)
        return panel;
    panel.name = text::trimSpaces(row->text(QStringLiteral("姓名")));
    panel.documentType = text::trimSpaces(row->text(QStringLiteral("证件类型")));
    panel.documentNumber = text::trimSpaces(row->text(QStringLiteral("证件号码")));
    panel.stayType = text::trimSpaces(row->text(QStringLiteral("客人类型")));
    panel.payment = int(row->integer(QStringLiteral("付费方式")));
    panel.signUnit = text::trimSpaces(row->text(QStringLiteral("签单部门")));
    panel.signer = text::trimSpaces(row->text(QStringLiteral("具体签单人")));
    return panel;
}

} // namespace restostay_form
