/*
 * Holds the one RoomEvents object that announcers and listeners share.
 */
#include "members/meeting_rooms/room_events.h"

namespace meeting_rooms {

RoomEvents &RoomEvents::instance()
{
    static RoomEvents events;
    return events;
}

} // namespace meeting_rooms
