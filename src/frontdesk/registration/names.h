#pragma once

// Window names of guest registration.
namespace names {
inline constexpr char w_trans_register[] = "w_trans_register";
inline constexpr char w_trans_register_e[] = "w_trans_register_e";
inline constexpr char w_trans_registerhy[] = "w_trans_registerhy";
inline constexpr char w_trans_registerhy_e[] = "w_trans_registerhy_e";
inline constexpr char w_trans_register_tt[] = "w_trans_register_tt";  // 团体登记
inline constexpr char w_djcy[] = "w_djcy";  // the members of a group (or a guest's companions)
inline constexpr char w_trans_registerxg[] = "w_trans_registerxg";  // 修改登记
inline constexpr char w_krls[] = "w_krls";  // 客人历史资料: the earlier-guest lookup
} // namespace names
