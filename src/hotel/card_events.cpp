/*
 * Builds the one shared CardEvents object on the first call.
 */
#include "hotel/card_events.h"

CardEvents &CardEvents::instance()
{
    static CardEvents events;
    return events;
}
