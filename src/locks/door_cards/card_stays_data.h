#pragma once

#include "platform/transaction.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// What the IC-card windows read before they write a guest card: the stay of a guest in a room
// and the names of every room (to refuse a room whose lock bytes another room shares).
namespace door_cards {

// The stay row of 客房客人入住表 for one guest in one room.
struct CardStay {
    QDateTime checkIn;  // 入住时间
    QString pricing;    // 记价方式: "1" by the day, anything else by the hour
    int planned = 0;    // 预住天数: days or hours
};

// The guest's stay in the room; nothing when there is no such row, it has no 入住时间 or the
// read failed.
std::optional<CardStay> readCardStay(Transaction &t, const QString &guest, const QString &room);

// Every room of 客房信息表; nothing when the read failed.
std::optional<QStringList> readRoomNames(Transaction &t);

} // namespace door_cards
