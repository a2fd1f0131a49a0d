/*
 * Ties the room-change window names to factories, with one class serving both the Chinese and the
 * English name of a window.
 */
#include "frontdesk/room_change/names.h"
#include "frontdesk/room_change/w_trans_replace.h"
#include "frontdesk/room_change/w_trans_replace22.h"
#include "frontdesk/room_change/w_trans_zfzrf.h"
#include "platform/windows.h"

namespace frontdesk_room_change {

void registerWindows()
{
    // The name pointer is captured by value, so each factory keeps its own name after the loop has
    // moved on or ended.
    for (const char *name : {names::w_trans_replace, names::w_trans_replace_e})
        windows::registerWindow(QString::fromLatin1(name), [name] { return new w_trans_replace(name); });
    for (const char *name : {names::w_trans_replace22, names::w_trans_replace22_e})
        windows::registerResponseWindow(QString::fromLatin1(name), [name] { return new w_trans_replace22(name); });
    windows::registerWindow(QString::fromLatin1(names::w_trans_zfzrf), [] { return new w_trans_zfzrf; });
}

} // namespace frontdesk_room_change
