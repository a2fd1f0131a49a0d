#pragma once

// Window names of the account changes.
namespace names {
inline constexpr char w_trans_zz[] = "w_trans_zz";  // 费用转帐
inline constexpr char w_kfbz[] = "w_kfbz";  // 客房并帐
inline constexpr char w_kffz[] = "w_kffz";  // 客房分帐(转帐)
} // namespace names
