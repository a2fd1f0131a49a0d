#include "locks/door_cards/w_mkxt_tf.h"

#include "locks/door_cards/lock_server_cards.h"
#include "locks/door_cards/names.h"

using namespace door_cards;

w_mkxt_tf::w_mkxt_tf() : w_mkxt(QString::fromLatin1(names::w_mkxt_tf))
{
    setAttribute(Qt::WA_DontShowOnScreen);
}

void w_mkxt_tf::ue_1()
{
    const QString room = (m_parm.rooms.isEmpty() ? m_parm.guest : m_parm.rooms.first()).trimmed();  // i_fjh
    if (room.isEmpty())
        return closeLeaving({});
    LockServer *server = lockServer();
    const bool cancelled = server && cancelCardAsking(*server, m_login, room);
    closeLeaving(cancelled ? QStringList() : QStringList{room});
}
