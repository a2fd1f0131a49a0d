#pragma once

#include "settings/database/backup_files.h"

#include <functional>

class SheetWindow;

// The maintenance window's "开始初始化": the system initialisation runs here. `progress` writes
// the window's message panel; the initialisation closes `window` when it is cancelled.
namespace initialise_action {

void run(SheetWindow &window, const backup_files::Progress &progress);

} // namespace initialise_action
