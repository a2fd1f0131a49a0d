#include "locks/door_cards/card_window_parm.h"

namespace door_cards {
namespace {
const QChar kGuestEnd = QLatin1Char('|');
const QChar kRoomSeparator = QLatin1Char(';');
} // namespace

QString toParmText(const CardWindowParm &parm)
{
    return parm.guest.trimmed() + kGuestEnd + parm.rooms.join(kRoomSeparator);
}

CardWindowParm fromParmText(const QString &text)
{
    CardWindowParm parm;
    const qsizetype bar = text.indexOf(kGuestEnd);
    parm.guest = text.left(bar).trimmed();
    if (bar < 0)
        return parm;
    for (const QString &room : text.mid(bar + 1).split(kRoomSeparator)) {
        if (!room.trimmed().isEmpty())
            parm.rooms << room.trimmed();
    }
    return parm;
}

} // namespace door_cards
