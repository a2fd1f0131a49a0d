#pragma once

// Window names of the interim settlement.
namespace names {
inline constexpr char w_trans_pay2[] = "w_trans_pay2";  // the interim settlement of checked-out rooms, 中途结帐
inline constexpr char w_xzytwj[] = "w_xzytwj";          // the checked-out, unsettled guest picker
inline constexpr char w_kfztjz[] = "w_kfztjz";          // other charges paid before the check-out, 其他费中途结帐
} // namespace names
