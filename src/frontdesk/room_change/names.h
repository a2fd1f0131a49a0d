#pragma once

// Window names of the room changes.
namespace names {
inline constexpr char w_trans_replace[] = "w_trans_replace";          // 客人换房: a guest moves to a vacant room
inline constexpr char w_trans_replace_e[] = "w_trans_replace_e";      // English copy of 客人换房
inline constexpr char w_trans_replace22[] = "w_trans_replace22";      // 输入信息: the new room's days, price and the old room's fee
inline constexpr char w_trans_replace22_e[] = "w_trans_replace22_e";  // English copy of 输入信息
inline constexpr char w_trans_zfzrf[] = "w_trans_zfzrf";              // 钟房转日房: hourly stays become daily
} // namespace names
