#pragma once

// Window names of the check-out.
namespace names {
inline constexpr char w_trans_leave[] = "w_trans_leave";              // 客人退房
inline constexpr char w_trans_leave_e[] = "w_trans_leave_e";          // its English copy, Check out
inline constexpr char w_trans_leave_box[] = "w_trans_leave_box";      // 确认退房, the confirmation
inline constexpr char w_trans_leave_box_e[] = "w_trans_leave_box_e";  // confirm to check out
} // namespace names
