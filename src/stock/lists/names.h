#pragma once

// Window names of the stock document lists.
namespace names {
inline constexpr char w_rk[] = "w_rk";      // 商品入库
inline constexpr char w_rkth[] = "w_rkth";  // 入库退货
inline constexpr char w_ck[] = "w_ck";      // 部门领料
inline constexpr char w_llth[] = "w_llth";  // 领料退货
inline constexpr char w_ckdb[] = "w_ckdb";  // 仓库调拨
} // namespace names
