#pragma once

// Window name of the cancelled check-in.
namespace names {
inline constexpr char w_trans_qxstay[] = "w_trans_qxstay";  // 取消入住
} // namespace names
