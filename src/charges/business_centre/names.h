#pragma once

// Window names of the business centre.
namespace names {
inline constexpr char w_swsf[] = "w_swsf";      // 收费管理 (the till)
inline constexpr char w_swsz[] = "w_swsz";      // 基本设置 (service items)
inline constexpr char w_swxfxf[] = "w_swxfxf";  // 选择房号 (in-house room picker)
inline constexpr char w_swsfcx[] = "w_swsfcx";  // 商务收银查询
inline constexpr char w_xfsycx[] = "w_xfsycx";  // 消费收银查询
} // namespace names
