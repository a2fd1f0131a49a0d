#pragma once

// Window names of the check-in. w_trans_stay (客房入住) and its English copy w_trans_stay_e
// stay on the list of windows still to come (hotel/pending_windows.h) until they are registered.
#include "hotel/pending_windows.h"

namespace names {
inline constexpr char w_xzxfjh[] = "w_xzxfjh";  // the rooms of a guest's companions
} // namespace names
