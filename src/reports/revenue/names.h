#pragma once

// Window names of the room-revenue reports.
namespace names {
inline constexpr char w_search_krxfhzbb[] = "w_search_krxfhzbb";    // 客房消费汇总报表
inline constexpr char w_search_kfhzbb_yn[] = "w_search_kfhzbb_yn";  // 客房营业汇总报表
inline constexpr char w_search_zkbb[] = "w_search_zkbb";            // 客房房价折扣报表
inline constexpr char w_report_income[] = "w_report_income";        // 客房收益按时间分组报表
inline constexpr char w_statistics_room[] = "w_statistics_room";    // 客房收益按房间汇总报表
inline constexpr char w_search_mff[] = "w_search_mff";              // 免费房报表
inline constexpr char w_search_kflsbb[] = "w_search_kflsbb";        // 客房流水报表
} // namespace names
