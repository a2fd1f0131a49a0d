#pragma once

#include <initializer_list>

// Windows that the frame's menu, the outlook bar, the room pop-up or another window name but that
// no subsystem builds yet. Their items stay disabled and silent until a subsystem registers them.
// A subsystem that builds one moves its name from here to its own names.h.
#define HOTEL_PENDING_WINDOWS(X)

namespace names {
#define HOTEL_PENDING_NAME(window) inline constexpr char window[] = #window;
HOTEL_PENDING_WINDOWS(HOTEL_PENDING_NAME)
#undef HOTEL_PENDING_NAME
} // namespace names

namespace pending_windows {
#define HOTEL_PENDING_ENTRY(window) names::window,
// Every name above.
// (A list, not an array: it may be empty.)
inline constexpr std::initializer_list<const char *> kAll = {HOTEL_PENDING_WINDOWS(HOTEL_PENDING_ENTRY)};
#undef HOTEL_PENDING_ENTRY
} // namespace pending_windows
