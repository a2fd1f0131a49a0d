#include "locks/door_cards/encoder_cards.h"

#include "hotel/room_state.h"
#include "locks/door_cards/card_images.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"

namespace door_cards {
namespace {

void tell(const QString &text, const QString &title = QStringLiteral("提示"))
{
    msg::messageBox(title, text);
}

// One round at the encoder: asks the question, opens the encoder and reads the card on it.
// Declined: the encoder is closed. Retry: the failure was told, ask again.
enum class Round { Declined, Retry, Read };
Round readCardOnEncoder(CardEncoder &encoder, const QString &question, QString &card)
{
    if (msg::messageBox(QStringLiteral("询问"), question, msg::Icon::Question, msg::Buttons::YesNo, 1) != 1) {
        encoder.close();
        return Round::Declined;
    }
    if (encoder.open(kEncoderPort) != 0) {
        tell(QStringLiteral("初始化失败"));
        return Round::Retry;
    }
    card = QString(kEncoderCardLength, QLatin1Char('a'));
    if (encoder.readCard(card) != 0) {
        tell(QStringLiteral("读卡失败"));
        return Round::Retry;
    }
    return Round::Read;
}

} // namespace

std::optional<EncoderStay> occupiedStay(Transaction &t, const QString &guest, const QString &room)
{
    const std::optional<Row> row = t.selectOne(
        QStringLiteral("SELECT s.入住时间, s.预住天数, s.记价方式 FROM 客房客人入住表 s "
                       "JOIN 客房信息表 r ON r.房间名称 = s.房间名称 "
                       "WHERE s.客人编号 = ? AND s.房间名称 = ? AND %1")
            .arg(room_state::heldByStaySql(QStringLiteral("r.当前状态"))),
        {guest, room});
    if (!row || row->isNull(QStringLiteral("入住时间")) || !row->dateTime(QStringLiteral("入住时间")).isValid())
        return std::nullopt;
    return EncoderStay{row->dateTime(QStringLiteral("入住时间")), int(row->integer(QStringLiteral("预住天数"))),
                       row->text(QStringLiteral("记价方式"))};
}

QStringList writeEncoderCards(CardEncoder &encoder, Transaction &t, const QString &systemPassword,
                              const QString &guest)
{
    QStringList written;
    for (;;) {
        QString card;
        const Round round = readCardOnEncoder(encoder, QStringLiteral("是否开始写房卡?"), card);
        if (round == Round::Declined)
            return written;
        if (round == Round::Retry)
            continue;
        const QString room = encoderRoom(card);
        tell(room, QStringLiteral("房间号"));
        const std::optional<EncoderStay> stay = occupiedStay(t, guest, room);
        const std::optional<QString> guestCard =
            stay ? withEncoderValidity(card, stay->checkIn, stayEnd(stay->checkIn, stay->pricing, stay->planned))
                 : std::nullopt;
        if (!guestCard) {
            tell(QStringLiteral("房间%1未开房或该客人未住该房,不能做此操作!").arg(room));
            continue;
        }
        if (encoder.writeGuestCard(systemPassword, *guestCard) != 0) {
            tell(QStringLiteral("写卡失败"));
            continue;
        }
        encoder.close();
        tell(QStringLiteral("写房卡%1成功!").arg(room));
        written << room;
    }
}

bool cancelEncoderCard(CardEncoder &encoder, const QString &systemPassword, const QString &room,
                       const QDateTime &now)
{
    for (;;) {
        QString card;
        const Round round = readCardOnEncoder(encoder, QStringLiteral("是否开始对【%1】销房卡?").arg(room), card);
        if (round == Round::Declined)
            return false;
        if (round == Round::Retry)
            continue;
        const QString held = encoderRoom(card);
        tell(held, QStringLiteral("房间号"));
        if (held != room) {
            tell(QStringLiteral("卡不对,请更换!"));
            continue;
        }
        const std::optional<QString> ended = withEncoderValidity(card, now, now);
        if (!ended || encoder.writeGuestCard(systemPassword, *ended) != 0) {
            tell(QStringLiteral("写卡失败"));
            continue;
        }
        encoder.close();
        tell(QStringLiteral("销卡成功!"));
        return true;
    }
}

} // namespace door_cards
