#include "locks/door_cards/w_mkxt_tf.h"

#include "locks/door_cards/lock_server_cards.h"
#include "locks/door_cards/names.h"
#include "platform/transaction.h"

using namespace door_cards;

w_mkxt_tf::w_mkxt_tf() : w_mkxt(QString::fromLatin1(names::w_mkxt_tf))
{
    setAttribute(Qt::WA_DontShowOnScreen);
}

void w_mkxt_tf::ue_1()
{
    if (!m_parm.guest.isEmpty() && !m_parm.rooms.isEmpty()) {
        LockServer *server = lockServer();
        return closeLeaving(server ? writeStayCards(*server, m_login, db::sqlca(), m_parm.guest, m_parm.rooms)
                                   : m_parm.rooms);
    }
    const QString room = (m_parm.rooms.isEmpty() ? m_parm.guest : m_parm.rooms.first()).trimmed();  // i_fjh
    if (room.isEmpty())
        return closeLeaving({});
    LockServer *server = lockServer();
    const bool cancelled = server && cancelCardAsking(*server, m_login, room);
    closeLeaving(cancelled ? QStringList() : QStringList{room});
}
