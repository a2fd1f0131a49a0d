#include "locks/door_cards/card_stays_data.h"

namespace door_cards {

std::optional<CardStay> readCardStay(Transaction &t, const QString &guest, const QString &room)
{
    const std::optional<Row> row =
        t.selectOne(QStringLiteral("SELECT 入住时间, 记价方式, 预住天数 FROM 客房客人入住表 "
                                   "WHERE 房间名称 = ? AND 客人编号 = ?"),
                    {room, guest});
    if (!row || t.sqlcode != 0)
        return std::nullopt;
    CardStay stay{row->dateTime(QStringLiteral("入住时间")), row->text(QStringLiteral("记价方式")),
                  int(row->integer(QStringLiteral("预住天数")))};
    if (!stay.checkIn.isValid())
        return std::nullopt;
    return stay;
}

std::optional<QStringList> readRoomNames(Transaction &t)
{
    return t.selectTexts(QStringLiteral("SELECT 房间名称 FROM 客房信息表"));
}

} // namespace door_cards
