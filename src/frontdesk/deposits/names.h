#pragma once

// Window names of the deposit windows.
namespace names {
inline constexpr char w_trans_jnyj[] = "w_trans_jnyj";              // 交纳押金
inline constexpr char w_trans_jnyj_e[] = "w_trans_jnyj_e";          // Pay deposit
inline constexpr char w_trans_tfyj[] = "w_trans_tfyj";              // 退返押金
inline constexpr char w_trans_continue2[] = "w_trans_continue2";    // 退返押金, the guest chosen in the finder
inline constexpr char w_trans_continue2_e[] = "w_trans_continue2_e";  // the same, opened from the English finder
} // namespace names
