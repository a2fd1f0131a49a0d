#pragma once

// Window names of the daily reports.
namespace names {
inline constexpr char w_search_rbb_rxf[] = "w_search_rbb_rxf";  // 当日客人消费报表
inline constexpr char w_search_rbb_rz[] = "w_search_rbb_rz";  // 当日入住散客报表
inline constexpr char w_search_rbb_rz2[] = "w_search_rbb_rz2";  // 当日入住团体报表
inline constexpr char w_search_rbb_jz[] = "w_search_rbb_jz";  // 当日退房客人报表
inline constexpr char w_search_payoff[] = "w_search_payoff";  // 客人消费汇总报表
inline constexpr char w_search_xfmx[] = "w_search_xfmx";  // 客房消费明细表
} // namespace names
