#pragma once

// Window names of the left-luggage register.
namespace names {
inline constexpr char w_trans_check[] = "w_trans_check";  // 物品寄存
inline constexpr char w_trans_check_add[] = "w_trans_check_add";  // a deposit of articles
inline constexpr char w_trans_check_print[] = "w_trans_check_print";  // its voucher, printed unseen
} // namespace names
