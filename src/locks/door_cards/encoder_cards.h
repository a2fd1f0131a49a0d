#pragma once

#include "locks/door_cards/lock_drivers.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// Guest cards on the card encoder (kind C): the operator lays a card programmed for its room on
// the encoder; the card's room must be one the guest occupies, and the card gets the stay's
// validity. Nothing here writes to the database.
namespace door_cards {

// The open stay of a guest in a room, while the room is held by a stay.
struct EncoderStay {
    QDateTime checkIn;  // 入住时间
    int planned = 0;    // 预住天数
    QString pricing;    // 记价方式
};
// The stay row of `guest` in `room` whose room is occupied or partly occupied; none when there is
// no such row, its check-in time is missing, or the read fails.
std::optional<EncoderStay> occupiedStay(Transaction &t, const QString &guest, const QString &room);

// The card dialogue, as long as the operator answers Yes to "是否开始写房卡?": open the encoder,
// read the card, show its room, check the guest's stay there, write the validity (start 入住时间,
// end by stayEnd at the same time of day) with the system password, close the encoder. Every
// failure is reported ("提示") and leads back to the question; No closes the encoder and ends.
// Returns the rooms written, in order.
QStringList writeEncoderCards(CardEncoder &encoder, Transaction &t, const QString &systemPassword,
                              const QString &guest);

// The cancel dialogue, as long as the operator answers Yes to "是否开始对【room】销房卡?": open the
// encoder, read the card, show its room; a card of another room is refused ("卡不对,请更换!").
// The card is written back with a validity that ends where it starts, at `now`, so it opens no
// door any more; every failure is reported ("提示") and leads back to the question. True when the
// card was cancelled ("销卡成功!"); No closes the encoder and ends.
bool cancelEncoderCard(CardEncoder &encoder, const QString &systemPassword, const QString &room,
                       const QDateTime &now);

} // namespace door_cards
