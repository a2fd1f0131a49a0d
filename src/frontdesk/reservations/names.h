#pragma once

// Window names of the reservations.
namespace names {
inline constexpr char w_trans_reserve[] = "w_trans_reserve";      // 客人预定: reserving rooms for a guest
inline constexpr char w_trans_reserve_e[] = "w_trans_reserve_e";  // its English copy
inline constexpr char w_trans_restostay[] = "w_trans_restostay";  // 预定处理: reservations into stays, cancelling
} // namespace names
