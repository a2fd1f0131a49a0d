#include "locks/door_cards/lock_server_cards.h"

#include "locks/door_cards/card_images.h"
#include "locks/door_cards/card_stays_data.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"

namespace door_cards {
namespace {

LockServerResult failed(const LockServer &server)
{
    return {false, server.lastError().text, false};
}

bool askYes(const QString &text, int defaultButton = 1)
{
    return msg::messageBox(QStringLiteral("询问"), text, msg::Icon::Question, msg::Buttons::YesNo, defaultButton) == 1;
}

} // namespace

LockServerResult encodeGuestCard(LockServer &server, const ServerLogin &login, const QString &room,
                                 const QString &start, const QString &end)
{
    if (!server.configure(login.host, login.user, login.password) || !server.renewGuest(room)
        || !server.encode(room, start, end, kEncodeIdCard, kEncodeMemo))
        return failed(server);
    return {true, {}, false};
}

LockServerResult renewGuestCard(LockServer &server, const ServerLogin &login, const QString &room,
                                const QString &end)
{
    EncodedCard card;
    if (!server.configure(login.host, login.user, login.password) || !server.readCard(card))
        return failed(server);
    if (card.room != room)
        return {false, {}, true};
    if (!server.renewGuest(room) || !server.encode(room, card.start, end, kEncodeIdCard, kEncodeMemo))
        return failed(server);
    return {true, {}, false};
}

LockServerResult cancelHeldCard(LockServer &server, const ServerLogin &login)
{
    if (!server.configure(login.host, login.user, login.password) || !server.cancel(false))
        return failed(server);
    return {true, {}, false};
}

std::optional<QList<BasketCard>> basketCards(Transaction &t, const QString &guest, const QStringList &rooms)
{
    QList<BasketCard> cards;
    if (guest.trimmed().isEmpty())
        return cards;
    const QList<Row> rows = t.select(QStringLiteral("SELECT 房间名称, 预住天数, 记价方式 FROM 入住临时表 "
                                                    "WHERE krbh = ? AND 房间名称 IS NOT NULL AND 房间名称 <> '' AND yd = '0' "
                                                    "ORDER BY 房间名称"),
                                     {guest.trimmed()});
    if (t.sqlcode == -1)
        return std::nullopt;
    for (const Row &row : rows) {
        const QString room = row.text(QStringLiteral("房间名称")).trimmed();
        if (rooms.isEmpty() || rooms.contains(room))
            cards << BasketCard{room, int(row.integer(QStringLiteral("预住天数"))), row.text(QStringLiteral("记价方式"))};
    }
    return cards;
}

QStringList writeBasketCards(LockServer &server, const ServerLogin &login, const QList<BasketCard> &cards,
                             const QDateTime &now)
{
    const QString start = cardTime(now, CardTime::Library);
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const BasketCard &card = cards.at(i);
        const QString end = cardTime(stayEnd(now, card.pricing, card.planned), CardTime::Library);
        bool written = false;
        if (askYes(QStringLiteral("是否开始写【%1】房卡?").arg(card.room))) {
            const LockServerResult result = encodeGuestCard(server, login, card.room, start, end);
            if (result.done)
                msg::messageBox(QStringLiteral("提示"), QStringLiteral("写卡成功!"));
            else
                msg::messageBox(QStringLiteral("错误"), result.errorText, msg::Icon::StopSign);
            written = result.done;
        }
        if (!written) {
            QStringList left;
            for (qsizetype j = i; j < cards.size(); ++j)
                left << cards.at(j).room;
            return left;
        }
    }
    return {};
}

QStringList writeStayCards(LockServer &server, const ServerLogin &login, Transaction &t, const QString &guest,
                           const QStringList &rooms)
{
    QStringList left;
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        const QString &room = rooms.at(i);
        const std::optional<CardStay> stay = readCardStay(t, guest, room);
        if (!stay) {
            msg::messageBox(QStringLiteral("错误"), QStringLiteral("取客人入住信息出错!"), msg::Icon::StopSign);
            left << room;
            continue;
        }
        bool written = false;
        if (askYes(QStringLiteral("是否开始写【%1】房卡?").arg(room))) {
            const QString start = cardTime(stay->checkIn, CardTime::Library);
            const QString end = cardTime(stayEnd(stay->checkIn, stay->pricing, stay->planned), CardTime::Library);
            const LockServerResult result = encodeGuestCard(server, login, room, start, end);
            if (result.done)
                msg::messageBox(QStringLiteral("提示"), QStringLiteral("写卡成功!"));
            else
                msg::messageBox(QStringLiteral("错误"), result.errorText, msg::Icon::StopSign);
            written = result.done;
        }
        if (!written)
            return left + rooms.mid(i);
    }
    return left;
}

bool cancelCardAsking(LockServer &server, const ServerLogin &login, const QString &room)
{
    if (!askYes(QStringLiteral("是否开始对【%1】销房卡?").arg(room)))
        return false;
    for (;;) {
        const LockServerResult result = cancelHeldCard(server, login);
        if (result.done) {
            msg::messageBox(QStringLiteral("提示"), QStringLiteral("销卡成功!"));
            return true;
        }
        if (!askYes(QStringLiteral("错误[%1],是否继续刷卡?").arg(result.errorText), 2))
            return false;
    }
}

} // namespace door_cards
