/*
 * Builds the right-click menu of one room: the constructor adds four items, each opening a window
 * by name with the room as its parameter, and enables three of them by the room's state. popMenu
 * either runs the menu at the given point or hands it to the handler stored through setPopHandler,
 * which is shared by all menus.
 */
#include "members/meeting_rooms/m_pophys.h"

#include "members/meeting_rooms/names.h"
#include "members/meeting_rooms/room_state_data.h"
#include "platform/windows.h"

namespace {
m_pophys::PopHandler &popHandler()
{
    static m_pophys::PopHandler handler;
    return handler;
}
} // namespace

m_pophys::m_pophys(const QString &room, const QString &state, QWidget *parent) : QMenu(parent), m_room(room)
{
    setObjectName(QStringLiteral("m_pophys"));
    m_会议室预定 = addItem("m_会议室预定", QStringLiteral("会议室预定"), names::w_hysyd);
    m_预定转租用 = addItem("m_预定转租用", QStringLiteral("预定转租用"), names::w_hysyzz);
    m_会议室租用 = addItem("m_会议室租用", QStringLiteral("会议室租用"), names::w_hyszy);
    m_会议室结算 = addItem("m_会议室结算", QStringLiteral("会议室结算"), names::w_hysjs);
    // Any state other than these two, such as "停用", leaves booking as the one enabled item.
    m_会议室结算->setEnabled(state == room_state::kTaken);
    m_预定转租用->setEnabled(state == room_state::kFree);
    m_会议室租用->setEnabled(state == room_state::kFree);
}

QAction *m_pophys::addItem(const char *name, const QString &caption, const char *window)
{
    QAction *item = addAction(caption);
    item->setObjectName(QString::fromUtf8(name));
    // The lambda outlives this call, so it captures its own copy of the window's name.
    const QString windowName = QString::fromLatin1(window);
    connect(item, &QAction::triggered, this, [this, windowName] {
        if (!m_room.isEmpty())
            windows::openByNameWithParm(windowName, m_room);
    });
    return item;
}

void m_pophys::popMenu(const QPoint &globalPosition)
{
    if (popHandler()) {
        popHandler()(*this);
        return;
    }
    exec(globalPosition);
}

void m_pophys::setPopHandler(PopHandler handler)
{
    popHandler() = std::move(handler);
}
