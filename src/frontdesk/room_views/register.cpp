/*
 * Ties the names of the four room-view windows to factories, each of which builds a new window
 * when called. The chart type chooser, whose answer the chart window reads, goes through the
 * response registration; the other three use the plain one.
 */
#include "frontdesk/room_views/names.h"
#include "frontdesk/room_views/w_search_room_graph.h"
#include "frontdesk/room_views/w_search_room_graph_type.h"
#include "frontdesk/room_views/w_wlft.h"
#include "frontdesk/room_views/w_search_ftcx.h"
#include "platform/windows.h"

namespace frontdesk_room_views {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_wlft), [] { return new w_wlft; });
    windows::registerWindow(QString::fromLatin1(names::w_search_ftcx), [] { return new w_search_ftcx; });
    windows::registerWindow(QString::fromLatin1(names::w_search_room_graph), [] { return new w_search_room_graph; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_search_room_graph_type),
                                    [] { return new w_search_room_graph_type; });
}

} // namespace frontdesk_room_views
