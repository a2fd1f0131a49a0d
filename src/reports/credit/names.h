#pragma once

// Window names of the credit reports.
namespace names {
inline constexpr char w_search_deppay[] = "w_search_deppay";  // 签单业务数据
inline constexpr char w_search_qdcx[] = "w_search_qdcx";  // 挂帐客人报表
inline constexpr char w_search_xydwcx[] = "w_search_xydwcx";  // 协议单位消费报表
inline constexpr char w_search_gzhzbb[] = "w_search_gzhzbb";  // 客房营业挂帐汇总报表
inline constexpr char w_search_gzhzzbb[] = "w_search_gzhzzbb";  // 客房桑拿餐饮挂帐汇总报表
} // namespace names
