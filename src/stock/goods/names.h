#pragma once

// Window names of the stock's master data.
namespace names {
inline constexpr char w_spsz[] = "w_spsz";          // 商品设置
inline constexpr char w_splr[] = "w_splr";          // 商品录入
inline constexpr char w_kfcksz[] = "w_kfcksz";      // 仓库设置
inline constexpr char w_kfghssz[] = "w_kfghssz";    // 供货商设置
inline constexpr char w_kfllbmsz[] = "w_kfllbmsz";  // 领料部门设置
} // namespace names
