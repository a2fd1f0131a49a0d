#pragma once

#include "settings/database/backup_files.h"

#include <functional>

class SheetWindow;

// The maintenance window's "开始初始化": asked, the right "后台维护" checked again, a safety
// backup taken, then the system initialisation (initialisation::run), confirmed a second time.
// `progress` writes the window's message panel, `hideProgress` hides it before the outcome is
// told; a cancelled initialisation closes `window`, a completed one ends the program.
namespace initialise_action {

void run(SheetWindow &window, const backup_files::Progress &progress, const std::function<void()> &hideProgress);

} // namespace initialise_action
