#pragma once

// Window names of the room set-up.
namespace names {
inline constexpr char w_room_add[] = "w_room_add";
inline constexpr char w_room_del[] = "w_room_del";
inline constexpr char w_room_chg[] = "w_room_chg";
} // namespace names
