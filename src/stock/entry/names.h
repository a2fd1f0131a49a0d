#pragma once

// Window names of the stock document entry windows.
namespace names {
inline constexpr char w_rklr[] = "w_rklr";      // 入库单录入
inline constexpr char w_llthlr[] = "w_llthlr";  // 领料退货单录入
inline constexpr char w_cklr[] = "w_cklr";      // 领料单录入
inline constexpr char w_rkthlr[] = "w_rkthlr";  // 入库退货单录入
inline constexpr char w_ckdblr[] = "w_ckdblr";  // 调拨单录入
} // namespace names
