/*
 * Reads the stored data that gather() collects for a voucher: hotel contact, guest account,
 * settled charges and notice lines. Failures never reach the caller as errors: the two single-row
 * reads give none, the sums keep their defaults and the notices come back as texts.
 */
#include "frontdesk/vouchers/voucher_data.h"

#include "platform/inifile.h"
#include "platform/transaction.h"

namespace vouchers {
namespace {

// Keeps null apart from blank. A blank value comes back as an empty text, which footerLines()
// still prints; a null one makes it leave the line out.
std::optional<QString> trimmedOrNone(const Row &row, const QString &column)
{
    if (row.isNull(column))
        return std::nullopt;
    return row.text(column).trimmed();
}

// Keeps null apart from zero: the reprint writes a stored 0 but skips a null part.
std::optional<Money> moneyOrNone(const Row &row, const QString &column)
{
    if (row.isNull(column))
        return std::nullopt;
    return row.money(column);
}

} // namespace

std::optional<Contact> readContact(Transaction &t)
{
    const std::optional<Row> row =
        t.selectOne(QStringLiteral("SELECT 电话号码, 传真号码, 详细地址, 邮政编码, 公司主页, 电子信箱 FROM 酒店信息表 WHERE 酒店编号 = 1"));
    if (!row || t.sqlcode != 0)
        return std::nullopt;
    Contact c;
    c.phone = trimmedOrNone(*row, QStringLiteral("电话号码"));
    c.fax = trimmedOrNone(*row, QStringLiteral("传真号码"));
    c.address = trimmedOrNone(*row, QStringLiteral("详细地址"));
    c.postcode = trimmedOrNone(*row, QStringLiteral("邮政编码"));
    c.webPage = trimmedOrNone(*row, QStringLiteral("公司主页"));
    c.email = trimmedOrNone(*row, QStringLiteral("电子信箱"));
    return c;
}

std::optional<GuestFacts> readGuest(Transaction &t, const QString &guest)
{
    const std::optional<Row> row = t.selectOne(
        QStringLiteral("SELECT 客人类型, 签单部门, 预付款, xj, qd, yhk FROM 客人信息表 WHERE 客人编号 = ?"), {guest});
    if (!row || t.sqlcode != 0)
        return std::nullopt;
    GuestFacts g;
    g.type = row->text(QStringLiteral("客人类型"));
    g.signUnit = row->text(QStringLiteral("签单部门"));
    g.deposit = row->money(QStringLiteral("预付款"));
    g.cash = moneyOrNone(*row, QStringLiteral("xj"));
    g.signBill = moneyOrNone(*row, QStringLiteral("qd"));
    g.bankCard = moneyOrNone(*row, QStringLiteral("yhk"));
    return g;
}

SettledCharges readSettledCharges(Transaction &t, const QString &guest)
{
    SettledCharges s;
    const std::optional<Row> room = t.selectOne(
        QStringLiteral("SELECT SUM(应付价格) AS room FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 已结账 = 1"), {guest});
    // An aggregate without GROUP BY gives one row even when nothing matches, its sum then being
    // null.
    if (room)
        s.room = room->money(QStringLiteral("room"));
    // COALESCE matters: a null part would make the whole difference null, and SUM skips nulls,
    // losing the charge. A 电话费 of 30 counts 30 with yjdhf null and 18 with yjdhf 12.
    const std::optional<Row> others = t.selectOne(
        QStringLiteral("SELECT SUM(电话费 - COALESCE(yjdhf, 0)) AS telephone, SUM(餐饮费 - COALESCE(yjcyf, 0)) AS dining,"
                       " SUM(杂费 - COALESCE(yjzf, 0)) AS sundry FROM 附加费用表 WHERE 客人编号 = ? AND 结账 = 1"),
        {guest});
    if (others) {
        s.telephone = others->money(QStringLiteral("telephone"));
        s.dining = others->money(QStringLiteral("dining"));
        s.sundry = others->money(QStringLiteral("sundry"));
    }
    return s;
}

QStringList noticeLines()
{
    QStringList lines;
    const QString file = QStringLiteral("vestral.ini");
    const QString section = QStringLiteral("inform");
    // The list has five entries whatever the file holds, infor1 at index 0.
    for (int i = 1; i <= 5; ++i)
        lines << ini::profileString(file, section, QStringLiteral("infor%1").arg(i));
    return lines;
}

} // namespace vouchers
