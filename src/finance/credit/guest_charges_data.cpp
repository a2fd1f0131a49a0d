/*
 * Reads a guest's past stays in two ways: as a list definition retrieved by guest number, and as a
 * single stay with its extra charges summed beside it. readStay fetches that stay in one query and
 * copies the row into a StayDetail, trimming its texts. Two small functions then turn amounts and
 * days into the texts shown.
 */
#include "finance/credit/guest_charges_data.h"

#include "platform/text.h"
#include "platform/transaction.h"

#include <cmath>

namespace guest_charges {

const dw::Definition &dw_trans_deppay2_more()
{
    using dw::Column;
    using dw::Type;
    // The aliases in the SELECT are the names the columns below are bound by, so the two must
    // change together. They are quoted because a word such as "in" is reserved in SQL.
    static const dw::Definition d = dw::Definition(QStringLiteral("dw_trans_deppay2_more"))
        .select(QStringLiteral("SELECT 房间名称 AS \"name\", 入住时间 AS \"in\", 退房时间 AS \"out\", 实住天数 AS \"day\", "
                               "应付价格 AS \"money\", 客人编号, 历史编号 FROM 客房客人入住历史表 "
                               "WHERE 客人编号 = :guest ORDER BY 历史编号"),
                {QStringLiteral("guest")})
        .column(Column(QStringLiteral("name")).heading(QStringLiteral("房间编号")).display(QStringLiteral("[general]")).width(80))
        .column(Column(QStringLiteral("in"), Type::DateTime).heading(QStringLiteral("入住时间")).display(QStringLiteral("[shortdate] [time]")).width(130))
        .column(Column(QStringLiteral("out"), Type::DateTime).heading(QStringLiteral("退房时间")).width(130))
        .column(Column(QStringLiteral("day"), Type::Real).heading(QStringLiteral("入住天数")).display(QStringLiteral("[general]")).width(60))
        .column(Column(QStringLiteral("money"), Type::Decimal).heading(QStringLiteral("结账价格")).display(QStringLiteral("0.00")).width(80))
        .column(Column(QStringLiteral("客人编号")).hidden())
        .column(Column(QStringLiteral("历史编号"), Type::Long).hidden());
    return d;
}

namespace {

// A stay of the history by its key, with the guest's settled extra charges in its room beside it.
// The charge columns are never empty and hold whole cents (every write rounds them), so their sum
// is exact on every server.
const QString kStayWithCharges = QStringLiteral(
    "SELECT h.预住天数, h.折扣, h.预定价格, h.入住时间, h.退房时间, h.应付价格, h.实住天数, h.开房处理服务员, h.退房处理服务员, h.说明, "
    "(SELECT SUM(a.电话费 + a.餐饮费 + a.杂费) FROM 附加费用表 a WHERE a.客人编号 = h.客人编号 AND a.房间名称 = h.房间名称 "
    "AND a.结账 = 1) AS charges FROM 客房客人入住历史表 h WHERE h.客人编号 = ? AND h.房间名称 = ? AND h.历史编号 = ?");

} // namespace

// All three keys must match: a history number that belongs to another guest or another room finds
// nothing.
Read<StayDetail> readStay(Transaction &transaction, const QString &guest, const QString &room, qint64 historyId)
{
    const std::optional<Row> row = transaction.selectOne(kStayWithCharges, {guest, room, historyId});
    // An sqlcode of 100 means that no row was found, which is no error, so the failure stays
    // empty; otherwise it is the database's text. Both are read before another statement on this
    // transaction can replace them.
    if (!row)
        return {std::nullopt, transaction.sqlcode == 100 ? QString() : transaction.sqlerrtext};
    StayDetail stay;
    stay.historyId = historyId;
    stay.plannedDays = row->integer(QStringLiteral("预住天数"));
    stay.discount = row->integer(QStringLiteral("折扣"));
    stay.agreedPrice = row->money(QStringLiteral("预定价格"));
    stay.checkIn = row->dateTime(QStringLiteral("入住时间"));
    stay.checkOut = row->dateTime(QStringLiteral("退房时间"));
    stay.due = row->money(QStringLiteral("应付价格"));
    // Read as a double, since a stay can hold part of a day, such as 2.5; the planned days above
    // are whole.
    stay.daysStayed = row->value(QStringLiteral("实住天数")).toDouble();
    stay.checkInClerk = text::trimSpaces(row->text(QStringLiteral("开房处理服务员")));
    stay.checkOutClerk = text::trimSpaces(row->text(QStringLiteral("退房处理服务员")));
    stay.note = text::trimSpaces(row->text(QStringLiteral("说明")));
    // SUM over no rows is NULL in SQL, so a stay without settled charges arrives here as NULL and
    // counts as zero.
    stay.settledCharges = row->money(QStringLiteral("charges"));
    return {stay, {}};
}

QString amountText(Money amount)
{
    return amount.toShortText();
}

QString wholeDaysText(double days)
{
    // Cuts towards zero and does not round: 2.9 gives "2" and 0.5 gives "0".
    return QString::number(qint64(std::trunc(days)));
}

} // namespace guest_charges
