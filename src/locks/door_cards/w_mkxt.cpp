#include "locks/door_cards/w_mkxt.h"

#include "locks/door_cards/card_images.h"
#include "locks/door_cards/lock_drivers.h"
#include "locks/door_cards/lock_server_cards.h"
#include "locks/door_cards/names.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>

using namespace door_cards;

namespace {

const QString kCardTimeMask = QStringLiteral("yyyy-mm-dd hh:mm");

bool askYes(const QString &text)
{
    return msg::messageBox(QStringLiteral("询问"), text, msg::Icon::Question, msg::Buttons::YesNo, 1) == 1;
}

void tell(const QString &text)
{
    msg::messageBox(QStringLiteral("提示"), text);
}

void showFailure(const LockServerResult &result)
{
    msg::messageBox(QStringLiteral("错误"), result.wrongCard ? QStringLiteral("卡不对,请更换!") : result.errorText,
                    msg::Icon::StopSign);
}

} // namespace

w_mkxt::w_mkxt() : w_mkxt(QString::fromLatin1(names::w_mkxt)) {}

w_mkxt::w_mkxt(const QString &windowName) : ResponseWindow(windowName)
{
    build();
}

void w_mkxt::build()
{
    setWindowTitle(QStringLiteral("门卡接口测试"));
    resize(units::toPixelsX(1600), units::toPixelsY(560));
    st_1 = ui::label(this, "st_1", QStringLiteral("房间号："), units::rect(60, 48, 320, 72));
    sle_1 = ui::make<QLineEdit>(this, "sle_1", units::rect(400, 40, 500, 88));
    st_2 = ui::label(this, "st_2", QStringLiteral("入住日期："), units::rect(60, 152, 320, 72));
    em_1 = ui::make<nvo_color_editmask>(this, "em_1", units::rect(400, 144, 800, 88));
    em_1->setMask(nvo_color_editmask::MaskType::DateTime, kCardTimeMask);
    st_3 = ui::label(this, "st_3", QStringLiteral("离开日期："), units::rect(60, 256, 320, 72));
    em_2 = ui::make<nvo_color_editmask>(this, "em_2", units::rect(400, 248, 800, 88));
    em_2->setMask(nvo_color_editmask::MaskType::DateTime, kCardTimeMask);

    const auto button = [this](const char *name, const QString &text, int x) {
        auto *made = ui::make<QPushButton>(this, name, units::rect(x, 400, 340, 104));
        made->setText(text);
        return made;
    };
    cb_1 = button("cb_1", QStringLiteral("开房发卡"), 60);
    cb_4 = button("cb_4", QStringLiteral("续房写卡"), 440);
    cb_2 = button("cb_2", QStringLiteral("退房销卡"), 820);
    cb_3 = button("cb_3", QStringLiteral("退出"), 1200);
    connect(cb_1, &QPushButton::clicked, this, &w_mkxt::writeCard);
    connect(cb_4, &QPushButton::clicked, this, &w_mkxt::renewCard);
    connect(cb_2, &QPushButton::clicked, this, &w_mkxt::cancelCard);
    connect(cb_3, &QPushButton::clicked, this, [this] { closeLeaving(m_roomsLeft); });
}

void w_mkxt::onOpen()
{
    const QString now = cardTime(pcNow(), CardTime::Library);
    em_1->setText(now);
    em_2->setText(now);
    m_login = serverLogin();
    m_parm = fromParmText(message().stringParm);
    QMetaObject::invokeMethod(this, &w_mkxt::ue_1, Qt::QueuedConnection);
}

void w_mkxt::ue_1()
{
    const std::optional<QList<BasketCard>> cards = basketCards(db::sqlca(), m_parm.guest, m_parm.rooms);
    if (!cards) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("取客人入住信息出错!"), msg::Icon::StopSign);
        m_roomsLeft = m_parm.rooms;
        return;
    }
    // A room named by the opener without a row in the basket gets no card here.
    for (const QString &room : m_parm.rooms) {
        if (std::none_of(cards->begin(), cards->end(), [&](const BasketCard &card) { return card.room == room; }))
            m_roomsLeft << room;
    }
    if (cards->isEmpty())
        return;
    LockServer *server = lockServer();
    if (!server) {
        for (const BasketCard &card : *cards)
            m_roomsLeft << card.room;
        return;
    }
    m_roomsLeft << writeBasketCards(*server, m_login, *cards, f_getdate());
}

LockServer *w_mkxt::lockServer()
{
    QString failure;
    if (const DriverSet *set = chosenDrivers(&failure))
        return &set->lockServer();
    msg::messageBox(QStringLiteral("错误"), failure, msg::Icon::StopSign);
    return nullptr;
}

void w_mkxt::closeLeaving(const QStringList &roomsLeft)
{
    closeWithReturn(toParmText({m_parm.guest, roomsLeft}));
}

QString w_mkxt::typedRoom()
{
    const QString room = sle_1->text().trimmed();
    if (room.isEmpty())
        tell(QStringLiteral("请输入房间号!"));
    return room;
}

void w_mkxt::writeCard()
{
    const QString room = typedRoom();
    if (room.isEmpty() || !askYes(QStringLiteral("是否开始写卡?")))
        return;
    LockServer *server = lockServer();
    if (!server)
        return;
    const LockServerResult result =
        encodeGuestCard(*server, m_login, room, em_1->text().trimmed(), em_2->text().trimmed());
    if (!result.done)
        return showFailure(result);
    m_roomsLeft.removeAll(room);
    tell(QStringLiteral("写卡成功!"));
}

void w_mkxt::renewCard()
{
    const QString room = typedRoom();
    if (room.isEmpty() || !askYes(QStringLiteral("是否开始写卡?")))
        return;
    LockServer *server = lockServer();
    if (!server)
        return;
    const LockServerResult result = renewGuestCard(*server, m_login, room, em_2->text().trimmed());
    if (!result.done)
        return showFailure(result);
    tell(QStringLiteral("写卡成功!"));
}

void w_mkxt::cancelCard()
{
    if (!askYes(QStringLiteral("是否开始销卡?")))
        return;
    LockServer *server = lockServer();
    if (!server)
        return;
    const LockServerResult result = cancelHeldCard(*server, m_login);
    if (!result.done)
        return showFailure(result);
    tell(QStringLiteral("销卡成功!"));
}
