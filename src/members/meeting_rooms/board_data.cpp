#include "members/meeting_rooms/board_data.h"

#include "members/meeting_rooms/room_state_data.h"
#include "platform/transaction.h"

namespace board_data {

QList<Room> rooms(Transaction &t)
{
    QList<Room> found;
    for (const Row &row : t.select(QStringLiteral("SELECT hysmc, state FROM jd_hysb")))
        found.append({row.text(QStringLiteral("hysmc")), row.text(QStringLiteral("state"))});
    return found;
}

QString stateOf(Transaction &t, const QString &room)
{
    const auto row = t.selectOne(QStringLiteral("SELECT state FROM jd_hysb WHERE hysmc = ?"), {room});
    return row ? row->text(QStringLiteral("state")) : QString();
}

int pictureOf(const QString &state)
{
    if (state == room_state::kFree)
        return 1;
    if (state == room_state::kTaken)
        return 3;
    if (state == QStringLiteral("预定"))
        return 2;
    return 4;
}

} // namespace board_data
