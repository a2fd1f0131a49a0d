/*
 * Runs one encoder-card job in a window that never appears on screen, though its message boxes do.
 * The request arrives as parameter text; ue_1() either writes the guest's cards or cancels one,
 * and each path ends in closeLeaving(), which returns the guest and the rooms still left.
 */
#include "locks/door_cards/w_mk.h"

#include "locks/door_cards/encoder_cards.h"
#include "locks/door_cards/lock_drivers.h"
#include "locks/door_cards/lock_settings.h"
#include "locks/door_cards/names.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"

#include <QMetaObject>

using namespace door_cards;

w_mk::w_mk() : ResponseWindow(QString::fromLatin1(names::w_mk))
{
    setWindowTitle(QStringLiteral("门卡接口"));
    setAttribute(Qt::WA_DontShowOnScreen);
}

void w_mk::onOpen()
{
    m_parm = fromParmText(message().stringParm);
    // Queued so that the job, which closes the window, starts after onOpen() has returned.
    QMetaObject::invokeMethod(this, &w_mk::ue_1, Qt::QueuedConnection);
}

void w_mk::ue_1()
{
    const QString &guest = m_parm.guest;
    if (guest.isEmpty() && m_parm.rooms.isEmpty())
        return closeLeaving({});
    QString failure;
    const DriverSet *set = chosenDrivers(&failure);
    const CodeSetting password = systemPassword();
    // The password's message is used only when a driver was found, so a driver failure is reported
    // first.
    if (set && !password.ok())
        failure = password.failure;
    if (!set || !password.ok()) {
        msg::messageBox(QStringLiteral("错误"), failure, msg::Icon::StopSign);
        return closeLeaving({});
    }
    if (guest.isEmpty()) {
        // first() is valid because a request with neither guest nor rooms has already returned.
        const QString &room = m_parm.rooms.first();
        const bool cancelled = cancelEncoderCard(set->cardEncoder(), password.value, room, f_getdate());
        return closeLeaving(cancelled ? QStringList{room} : QStringList());
    }
    closeLeaving(writeEncoderCards(set->cardEncoder(), db::sqlca(), password.value, guest));
}

void w_mk::closeLeaving(const QStringList &written)
{
    QStringList left;
    for (const QString &room : m_parm.rooms) {
        // Keeps the order: 101, 102, 103 with 102 written leaves 101, 103.
        if (!written.contains(room))
            left << room;
    }
    closeWithReturn(toParmText({m_parm.guest, left}));
}
