#pragma once

#include <QString>
#include <QStringList>

// The one text a door-card window is opened with and returns, so that the window never reads its
// opener's controls: "guest|room1;room2". The guest number comes before the bar, the rooms after
// it, separated by semicolons; a text without a bar is a guest number alone ("guest"), a room
// without a guest is "|room". Spaces around each part are dropped and empty rooms left out; room
// names never hold "|" or ";". A card window returns the same form naming its guest and the rooms
// it left without a card (none: every card was written).
namespace door_cards {

struct CardWindowParm {
    QString guest;     // 客人编号; may be empty
    QStringList rooms;  // 房间名称, in the order given
};

QString toParmText(const CardWindowParm &parm);
CardWindowParm fromParmText(const QString &text);

} // namespace door_cards
