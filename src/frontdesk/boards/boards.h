#pragma once

#include "frontdesk/boards/names.h"

#include <QString>

namespace boards {
// Refreshes the named board when it is open, as a click on its refresh button `cb_3` does (what
// the front-desk windows do when they close). False when the board is not open.
bool refreshBoard(const QString &windowName = QString::fromLatin1(names::w_search_room_info));
} // namespace boards
