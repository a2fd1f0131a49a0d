#pragma once

#include <QList>
#include <QString>

class Transaction;

// What the meeting-room board reads: every room with its state, and one room's state afresh.
namespace board_data {

struct Room {
    QString name;
    QString state;
};

// Every room in the order the rows arrive; a failing read gives the rooms read so far, or none.
QList<Room> rooms(Transaction &t);

// The room's current state; empty when there is no such room or the read fails.
QString stateOf(Transaction &t, const QString &room);

// The board's picture for a state, 1 to 4: 空闲 1, 预定 2, 占用 3, anything else 4.
int pictureOf(const QString &state);

} // namespace board_data
