#pragma once

// Window names of the meeting rooms.
namespace names {
inline constexpr char w_hysgl[] = "w_hysgl";                // 会议室管理 (the board)
inline constexpr char w_hyssz[] = "w_hyssz";                // 会议室设置
inline constexpr char w_hysyd[] = "w_hysyd";                // 会议室预定
inline constexpr char w_hysyzz[] = "w_hysyzz";              // 会议室预定转租用
inline constexpr char w_hyszy[] = "w_hyszy";                // 会议室租用
inline constexpr char w_hysjs[] = "w_hysjs";                // 会议室结算
inline constexpr char w_search_hyscx[] = "w_search_hyscx";  // 会议室结算报表
} // namespace names
