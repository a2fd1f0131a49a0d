#pragma once

// Window names of the check-in.
namespace names {
inline constexpr char w_trans_stay[] = "w_trans_stay";      // 客房入住
inline constexpr char w_trans_stay_e[] = "w_trans_stay_e";  // its English copy, Check in
inline constexpr char w_xzxfjh[] = "w_xzxfjh";  // the rooms of a guest's companions
} // namespace names
