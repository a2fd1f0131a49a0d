#pragma once

// Window names of the stay extensions.
namespace names {
inline constexpr char w_trans_continue[] = "w_trans_continue";          // 客人续住: more days at the stay's price
inline constexpr char w_trans_continue_yjf[] = "w_trans_continue_yjf";  // 异价续房: the stay goes on at a new price
inline constexpr char w_trans_continue_e[] = "w_trans_continue_e";      // English copy of 客人续住
inline constexpr char w_trans_continue_yjf_e[] = "w_trans_continue_yjf_e";  // untranslated copy of 异价续房
} // namespace names
