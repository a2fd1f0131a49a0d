#pragma once

// Window names of the guest flow and cash reports.
namespace names {
inline constexpr char w_search_qxcx[] = "w_search_qxcx";  // 取消入住报表
inline constexpr char w_search_tzcx[] = "w_search_tzcx";  // 逃帐客人报表
inline constexpr char w_search_ydrzkr[] = "w_search_ydrzkr";  // 预订入住客人报表
inline constexpr char w_search_zjrzkr[] = "w_search_zjrzkr";  // 直接入住客人报表
inline constexpr char w_search_yjcx[] = "w_search_yjcx";  // 押金收退报表
inline constexpr char w_search_yhkcx[] = "w_search_yhkcx";  // 银行卡刷卡报表
inline constexpr char w_czcx[] = "w_czcx";  // 冲帐查询
inline constexpr char w_szzcx[] = "w_szzcx";  // 收支帐查询
inline constexpr char w_search_hfcx[] = "w_search_hfcx";  // 客人换房报表
inline constexpr char w_search_affair[] = "w_search_affair";  // 交接缴款记录
inline constexpr char w_search_gbcx[] = "w_search_gbcx";  // 客源国籍分析报表
inline constexpr char w_search_lxscx[] = "w_search_lxscx";  // 旅行社业绩报表
} // namespace names
