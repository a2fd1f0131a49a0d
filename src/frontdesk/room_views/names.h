#pragma once

// Window names of the room-status views.
namespace names {
inline constexpr char w_search_ftcx[] = "w_search_ftcx";                        // 实时房态表
inline constexpr char w_wlft[] = "w_wlft";                                      // 未来房态图
inline constexpr char w_search_room_graph[] = "w_search_room_graph";            // 客房信息图表
inline constexpr char w_search_room_graph_type[] = "w_search_room_graph_type";  // 选择图形类型
} // namespace names
