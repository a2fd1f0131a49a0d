#include "locks/door_cards/names.h"

namespace locks_door_cards {

void registerWindows()
{
}

} // namespace locks_door_cards
