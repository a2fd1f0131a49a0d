#include "finance/credit/guest_charges_data.h"

#include "platform/text.h"
#include "platform/transaction.h"

#include <cmath>

namespace guest_charges {

const dw::Definition &dw_trans_deppay2_more()
{
    using dw::Column;
    using dw::Type;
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

Read<StayDetail> readStay(Transaction &transaction, const QString &guest, const QString &room, qint64 historyId)
{
    const std::optional<Row> row = transaction.selectOne(
        QStringLiteral("SELECT 历史编号, 预住天数, 折扣, 预定价格, 入住时间, 退房时间, 应付价格, 实住天数, 开房处理服务员, "
                       "退房处理服务员, 说明 FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 房间名称 = ? AND 历史编号 = ?"),
        {guest, room, historyId});
    if (!row)
        return {std::nullopt, transaction.sqlcode == 100 ? QString() : transaction.sqlerrtext};
    StayDetail stay;
    stay.historyId = row->integer(QStringLiteral("历史编号"));
    stay.plannedDays = row->integer(QStringLiteral("预住天数"));
    stay.discount = row->integer(QStringLiteral("折扣"));
    stay.agreedPrice = row->money(QStringLiteral("预定价格"));
    stay.checkIn = row->dateTime(QStringLiteral("入住时间"));
    stay.checkOut = row->dateTime(QStringLiteral("退房时间"));
    stay.due = row->money(QStringLiteral("应付价格"));
    stay.daysStayed = row->value(QStringLiteral("实住天数")).toDouble();
    stay.checkInClerk = text::trimSpaces(row->text(QStringLiteral("开房处理服务员")));
    stay.checkOutClerk = text::trimSpaces(row->text(QStringLiteral("退房处理服务员")));
    stay.note = text::trimSpaces(row->text(QStringLiteral("说明")));
    return {stay, {}};
}

Read<Money> settledCharges(Transaction &transaction, const QString &guest, const QString &room)
{
    const QList<Row> rows = transaction.select(
        QStringLiteral("SELECT 电话费, 餐饮费, 杂费 FROM 附加费用表 WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 1"),
        {guest, room});
    if (transaction.sqlcode == -1)
        return {std::nullopt, transaction.sqlerrtext};
    Money total;
    for (const Row &row : rows)
        total += row.money(QStringLiteral("电话费")) + row.money(QStringLiteral("餐饮费")) + row.money(QStringLiteral("杂费"));
    return {total, {}};
}

QString amountText(Money amount)
{
    return amount.toShortText();
}

QString wholeDaysText(double days)
{
    return QString::number(qint64(std::trunc(days)));
}

} // namespace guest_charges
