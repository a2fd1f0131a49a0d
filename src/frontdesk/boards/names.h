#pragma once

// Window names of the room boards.
namespace names {
inline constexpr char w_search_room_info[] = "w_search_room_info";
inline constexpr char w_search_room_info_e[] = "w_search_room_info_e";  // its English copy
inline constexpr char w_room_info[] = "w_room_info";                    // the room information board
inline constexpr char w_room_info_e[] = "w_room_info_e";
} // namespace names
