#pragma once

// Window names of the stock-take and the stock queries.
namespace names {
inline constexpr char w_kcbs[] = "w_kcbs";    // 库存盘存
inline constexpr char w_kccx[] = "w_kccx";    // 库存查询
inline constexpr char w_pccx[] = "w_pccx";    // 盘存查询
inline constexpr char w_crkhz[] = "w_crkhz";  // 出入库汇总查询
} // namespace names
