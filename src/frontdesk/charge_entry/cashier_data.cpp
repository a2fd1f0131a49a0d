#include "frontdesk/charge_entry/cashier_data.h"

#include "charges/cash_points/cash_points_data.h"
#include "platform/dw_store.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace cashier {

charge_entry::CashPoint readCashPoint(Transaction &t, const QString &name)
{
    charge_entry::CashPoint point;
    point.name = text::trimSpaces(name);
    if (const auto row = cash_points::readCashPoint(t, name)) {
        point.name = row->syd;
        point.number = row->bh;
        point.priceColumn = row->jgxh;
        point.warehouse = row->ckck;
    }
    return point;
}

std::optional<Guest> readGuestOfRoom(Transaction &t, const QString &room)
{
    const QList<Row> rows = t.select(QStringLiteral("SELECT 客人编号, 姓名 FROM 客房客人入住表 WHERE 房间名称 = ? "
                                                    "ORDER BY 序号"),
                                     {room});
    if (t.sqlcode != 0 || rows.isEmpty())
        return std::nullopt;
    return Guest{rows.first().text(QStringLiteral("客人编号")), rows.first().text(QStringLiteral("姓名"))};
}

QString readInHouseName(Transaction &t, const QString &guest)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ? AND 离开 = 0"), {guest});
    return row && t.sqlcode == 0 ? row->text(QStringLiteral("姓名")) : QString();
}

const dw::Definition &d_xfsyb()
{
    using dw::Column;
    using dw::Type;
    // The shown columns first, in the order they stand; the carried ones after them.
    static const dw::Definition definition =
        dw::Definition(QStringLiteral("d_xfsyb"))
            .column(Column(QStringLiteral("xmmc")).heading(QStringLiteral("项目名称")).width(150))
            .column(Column(QStringLiteral("gg")).heading(QStringLiteral("规格")).width(100))
            .column(Column(QStringLiteral("dj"), Type::Decimal).heading(QStringLiteral("单价")).width(70))
            .column(Column(QStringLiteral("sl"), Type::Decimal).heading(QStringLiteral("数量")).width(60))
            .column(Column(QStringLiteral("je"), Type::Decimal).heading(QStringLiteral("金额")).width(80))
            .column(Column(QStringLiteral("zk"), Type::Long).heading(QStringLiteral("折扣")).width(50))
            .column(Column(QStringLiteral("u_id"), Type::Long).hidden())
            .column(Column(QStringLiteral("krbh")).hidden())
            .column(Column(QStringLiteral("krxm")).hidden())
            .column(Column(QStringLiteral("fjmc")).hidden())
            .column(Column(QStringLiteral("syy")).hidden())
            .column(Column(QStringLiteral("rq"), Type::DateTime).hidden())
            .column(Column(QStringLiteral("dh")).hidden())
            .column(Column(QStringLiteral("jzfs")).hidden())
            .column(Column(QStringLiteral("syd")).hidden())
            .column(Column(QStringLiteral("xfxmid"), Type::Long).hidden());
    return definition;
}

void showSettledLines(dw::DataStore &grid, const charge_entry::Bill &bill, const charge_entry::Outcome &outcome)
{
    const bool append = grid.rowCount() == 0;
    int before = 1;
    for (const charge_entry::Line &line : outcome.lines) {
        const int row = grid.insertRow(append ? 0 : before++);
        grid.setItem(row, QStringLiteral("krbh"), bill.guest);
        grid.setItem(row, QStringLiteral("krxm"), bill.guestName);
        grid.setItem(row, QStringLiteral("fjmc"), bill.room);
        grid.setItem(row, QStringLiteral("xmmc"), line.item);
        grid.setItem(row, QStringLiteral("gg"), line.spec);
        grid.setItem(row, QStringLiteral("dj"), QVariant::fromValue(line.unitPrice));
        grid.setItem(row, QStringLiteral("je"), QVariant::fromValue(line.amount));
        grid.setItem(row, QStringLiteral("zk"), qint64(line.discount));
        grid.setItem(row, QStringLiteral("syy"), line.operatorCode);
        grid.setItem(row, QStringLiteral("rq"), line.addedAt);
        grid.setItem(row, QStringLiteral("dh"), outcome.number);
        grid.setItem(row, QStringLiteral("jzfs"), charge_entry::paymentCode(bill.mode));
        grid.setItem(row, QStringLiteral("syd"), bill.cashPoint.name);
        grid.setItem(row, QStringLiteral("sl"), line.quantity.toSql());
        grid.setItem(row, QStringLiteral("xfxmid"), line.itemId);
    }
}

QString totalText(Money total)
{
    return QStringLiteral("合计￥") + total.toShortText() + QStringLiteral("元");
}

QString billNumberText(const QString &number)
{
    return QStringLiteral("单号：") + number;
}

} // namespace cashier
