#pragma once

// Window names of the occupancy analysis reports.
namespace names {
inline constexpr char w_search_kfrzbb[] = "w_search_kfrzbb";  // 客房入住分析报表
inline constexpr char w_search_jyfxrzl[] = "w_search_jyfxrzl";  // 客房入住率分析报表
inline constexpr char w_search_jyfxkfsy[] = "w_search_jyfxkfsy";  // 客房房费收益分析报表
inline constexpr char w_search_mdyycx[] = "w_search_mdyycx";  // 各门店营业综合分析报表
} // namespace names
