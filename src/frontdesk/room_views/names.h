#pragma once

// Window names of the room-status views.
namespace names {
inline constexpr char w_search_ftcx[] = "w_search_ftcx";  // 实时房态表
inline constexpr char w_wlft[] = "w_wlft";                // 未来房态图
} // namespace names
