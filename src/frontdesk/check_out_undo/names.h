#pragma once

// Window name of the undone check-out.
namespace names {
inline constexpr char w_trans_leave2[] = "w_trans_leave2";  // 退房恢复
} // namespace names
