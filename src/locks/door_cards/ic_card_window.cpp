#include "locks/door_cards/ic_card_window.h"

#include "locks/door_cards/card_images.h"
#include "locks/door_cards/lock_settings.h"
#include "platform/messagebox.h"

namespace door_cards {

namespace ic_card_texts {
QString askWrite(const QString &room)
{
    return QStringLiteral("是否开始写【%1】房卡?").arg(room);
}
QString askCancel(const QString &room)
{
    return QStringLiteral("是否开始对【%1】销房卡?").arg(room);
}
QString sameLockBytes(const QString &room, const QString &other)
{
    return QStringLiteral("房间【%1】与【%2】的门锁编码相同，门卡会同时打开两个房间，不能写卡!").arg(room, other);
}
} // namespace ic_card_texts

using namespace ic_card_texts;

IcCardWindow::IcCardWindow(const QString &windowName, QWidget *parent) : ResponseWindow(windowName, parent)
{
    setWindowTitle(QStringLiteral("门卡接口测试"));
    // The clerk sees only the message boxes of the work.
    setAttribute(Qt::WA_DontShowOnScreen);
}

void IcCardWindow::onOpen()
{
    m_parm = fromParmText(message().stringParm);
    QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
}

void IcCardWindow::onClose()
{
    if (m_reader)
        m_reader->release(icdev);
}

IcCardReader *IcCardWindow::reader()
{
    if (m_reader)
        return m_reader;
    QString failure;
    if (const DriverSet *drivers = chosenDrivers(&failure))
        m_reader = &drivers->icCardReader();
    else
        msg::messageBox(kError, failure);
    return m_reader;
}

QString IcCardWindow::systemCode()
{
    const CodeSetting code = door_cards::systemCode();
    if (!code.ok())
        msg::messageBox(kError, code.failure);
    return code.value;
}

std::optional<CardStay> IcCardWindow::guestCardStay(const QString &guest, const QString &room)
{
    const std::optional<CardStay> stay = readCardStay(db::sqlca(), guest, room);
    if (!stay) {
        msg::messageBox(kError, kStayMissing);
        return std::nullopt;
    }
    if (!m_roomNames)
        m_roomNames = readRoomNames(db::sqlca());
    if (!m_roomNames) {
        msg::messageBox(kError, kRoomsMissing);
        return std::nullopt;
    }
    if (const QString other = collidingRoom(room, *m_roomNames); !other.isEmpty()) {
        msg::messageBox(kError, sameLockBytes(room, other));
        return std::nullopt;
    }
    return stay;
}

bool IcCardWindow::askToStart(const QString &question)
{
    return msg::messageBox(kAsk, question, msg::Icon::Question, msg::Buttons::YesNo, 1) == 1;
}

bool IcCardWindow::writeCard(const std::function<QString()> &image, const QString &writeRetry)
{
    const auto retry = [](const QString &question) {
        return msg::messageBox(kAsk, question, msg::Icon::Question, msg::Buttons::YesNo, 2) == 1;
    };
    for (;;) {
        icdev = m_reader->open(kReaderPort, kReaderBaud);
        if (icdev <= 0) {
            if (!retry(kRetry))
                return false;
            continue;
        }
        if (m_reader->writeCard(icdev, imageBytes(image())) >= 0) {
            m_reader->beep(icdev, kBeepTime);
            return true;
        }
        if (!retry(writeRetry))
            return false;
    }
}

void IcCardWindow::releaseReader()
{
    m_reader->release(icdev);
}

void IcCardWindow::finish()
{
    giveUp({});
}

void IcCardWindow::giveUp(const QStringList &roomsLeft)
{
    closeWithReturn(toParmText({m_parm.guest, roomsLeft}));
}

} // namespace door_cards
