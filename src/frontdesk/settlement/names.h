#pragma once

// Window names of the settlement.
namespace names {
inline constexpr char w_trans_pay[] = "w_trans_pay";      // the settlement window, 客人结帐
inline constexpr char w_trans_pay_e[] = "w_trans_pay_e";  // the English settlement window
inline constexpr char w_hymm[] = "w_hymm";                // the card password prompt
inline constexpr char w_lhjz[] = "w_lhjz";                // the joint payment split
inline constexpr char w_bzlb[] = "w_bzlb";                // the merged-bill guest list
} // namespace names
