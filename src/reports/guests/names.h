#pragma once

// Window names of the guest query, guest detail and group reports.
namespace names {
inline constexpr char w_search_user[] = "w_search_user";  // 客人信息资料
inline constexpr char w_search_user_info[] = "w_search_user_info";  // 客人详细资料
inline constexpr char w_search_ttcx[] = "w_search_ttcx";  // 团体信息资料
inline constexpr char w_ttcy[] = "w_ttcy";  // 团体客人成员资料
} // namespace names
