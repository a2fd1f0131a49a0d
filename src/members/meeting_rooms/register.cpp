/*
 * Ties each meeting-room window name to a function that creates that window, so that code such as
 * the room menu can open a window knowing just its name. Callers and this list share the constants
 * in names.h, which keeps both sides matching.
 */
#include "members/meeting_rooms/names.h"
#include "members/meeting_rooms/w_hysgl.h"
#include "members/meeting_rooms/w_hysjs.h"
#include "members/meeting_rooms/w_hyssz.h"
#include "members/meeting_rooms/w_hysyd.h"
#include "members/meeting_rooms/w_hysyzz.h"
#include "members/meeting_rooms/w_hyszy.h"
#include "members/meeting_rooms/w_search_hyscx.h"
#include "platform/windows.h"

namespace members_meeting_rooms {

void registerWindows()
{
    // Nothing is created here: a window's constructor runs when its function is called, and each
    // call makes a new object.
    windows::registerWindow(QString::fromLatin1(names::w_hysgl), [] { return new w_hysgl; });
    windows::registerWindow(QString::fromLatin1(names::w_hysyd), [] { return new w_hysyd; });
    windows::registerWindow(QString::fromLatin1(names::w_hysyzz), [] { return new w_hysyzz; });
    windows::registerWindow(QString::fromLatin1(names::w_hyszy), [] { return new w_hyszy; });
    windows::registerWindow(QString::fromLatin1(names::w_hyssz), [] { return new w_hyssz; });
    windows::registerWindow(QString::fromLatin1(names::w_hysjs), [] { return new w_hysjs; });
    windows::registerWindow(QString::fromLatin1(names::w_search_hyscx), [] { return new w_search_hyscx; });
}

} // namespace members_meeting_rooms
