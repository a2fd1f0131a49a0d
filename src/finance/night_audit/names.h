#pragma once

// Window names of the night audit and of housekeeping.
namespace names {
inline constexpr char w_ys[] = "w_ys";                    // 夜审
inline constexpr char w_gffcl[] = "w_gffcl";              // 过房费处理
inline constexpr char w_ys2[] = "w_ys2";                  // 修改预付款和预定价格
inline constexpr char w_ys5[] = "w_ys5";                  // 修改客房费
inline constexpr char w_zysql[] = "w_zysql";              // 执行SQL
inline constexpr char w_search_fwcl[] = "w_search_fwcl";  // 房务处理
} // namespace names
