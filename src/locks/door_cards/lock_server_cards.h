#pragma once

#include "locks/door_cards/lock_drivers.h"
#include "locks/door_cards/lock_settings.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// Guest cards on the lock server (kind B): the call sequences and the dialogues of the lock
// server's windows. Nothing here writes to the database. Questions are titled "询问", results
// "提示", the library's failures "错误".
namespace door_cards {

// How a call sequence ended: done, or the first call that returned false, with the library's
// text of it (which may be empty). No further call is made after a failure.
struct LockServerResult {
    bool done = false;
    QString errorText;
    bool wrongCard = false;  // a renewal found the card of another room; nothing was written
};

// configure, renewGuest(room), encode(room, start, end, ...). Times "yyyy-mm-dd hh:mm".
LockServerResult encodeGuestCard(LockServer &server, const ServerLogin &login, const QString &room,
                                 const QString &start, const QString &end);
// configure, readCard; a card of another room stops there (wrongCard); then renewGuest(room) and
// encode(room, the start read from the card, end).
LockServerResult renewGuestCard(LockServer &server, const ServerLogin &login, const QString &room,
                                const QString &end);
// configure, cancel(false): whatever card lies on the encoder.
LockServerResult cancelHeldCard(LockServer &server, const ServerLogin &login);

// A room of the check-in basket (入住临时表) waiting for its card.
struct BasketCard {
    QString room;
    int planned = 0;  // 预住天数
    QString pricing;  // 记价方式
};
// The basket rows of `guest` with a room, limited to `rooms` when it names any; none when the
// read fails. A blank guest has no rows.
std::optional<QList<BasketCard>> basketCards(Transaction &t, const QString &guest, const QStringList &rooms);

// The basket run: for each room, "是否开始写【room】房卡?" then its card from `now` to the stay's
// end counted from `now`; No or a failure ("错误" with the library's text) ends the run.
// Returns the rooms left without a card, in order.
QStringList writeBasketCards(LockServer &server, const ServerLogin &login, const QList<BasketCard> &cards,
                             const QDateTime &now);

// The front desk's run: for each room, the guest's stay there (none: "取客人入住信息出错!", the room
// left), "是否开始写【room】房卡?", then its card from 入住时间 to the stay's end as now stored; No or
// a failure ("错误" with the library's text) ends the run. Returns the rooms left without a card.
QStringList writeStayCards(LockServer &server, const ServerLogin &login, Transaction &t, const QString &guest,
                           const QStringList &rooms);

// The cancel dialogue: "是否开始对【room】销房卡?", then the cancel, asking after each failure
// "错误[text],是否继续刷卡?" (No preselected). True when the card was cancelled ("销卡成功!").
bool cancelCardAsking(LockServer &server, const ServerLogin &login, const QString &room);

} // namespace door_cards
