#include "settings/database/initialise_action.h"

namespace initialise_action {

// The system initialisation takes this place; until it does, the button does nothing.
void run(SheetWindow &, const backup_files::Progress &)
{
}

} // namespace initialise_action
