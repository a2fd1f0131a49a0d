/*
 * Gathers the heading values afresh on each call from shared globals and session.
 */
#include "hotel/report_heading.h"

#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/globals.h"

namespace reports {

Heading currentHeading()
{
    return {tavrinel().hotel_name, tavrinel().hotel_area, session::current().login_name, pcNow()};
}

} // namespace reports
