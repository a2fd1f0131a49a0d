/*
 * Reads cash point and guest data through the caller's Transaction and writes the bill total as
 * text; the functions share no state of their own.
 */
#include "frontdesk/charge_entry/cashier_data.h"

#include "charges/cash_points/cash_points_data.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace cashier {

charge_entry::CashPoint readCashPoint(Transaction &t, const QString &name)
{
    charge_entry::CashPoint point;
    point.name = text::trimSpaces(name);
    if (const auto row = cash_points::readCashPoint(t, name)) {
        // The stored spelling replaces the trimmed name set above, which remains only when no row
        // was found.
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
    // This test must come before first(), which may not be called on an empty list. Later rows of
    // a shared room are ignored.
    if (t.sqlcode != 0 || rows.isEmpty())
        return std::nullopt;
    return Guest{rows.first().text(QStringLiteral("客人编号")), rows.first().text(QStringLiteral("姓名"))};
}

QString readInHouseName(Transaction &t, const QString &guest)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ? AND 离开 = 0"), {guest});
    return row && t.sqlcode == 0 ? row->text(QStringLiteral("姓名")) : QString();
}

QString totalText(Money total)
{
    return QStringLiteral("合计￥") + total.toShortText() + QStringLiteral("元");
}

} // namespace cashier
