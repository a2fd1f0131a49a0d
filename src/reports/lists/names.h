#pragma once

// Window names of the front-desk lists and reminders.
namespace names {
inline constexpr char w_search_zzkr[] = "w_search_zzkr";  // 在住客人列表
inline constexpr char w_search_yjdq[] = "w_search_yjdq";  // 押金不够提醒
inline constexpr char w_search_reserve[] = "w_search_reserve";  // 预到客人提醒
inline constexpr char w_search_awake[] = "w_search_awake";  // 预住过期提醒
inline constexpr char w_search_ylcx[] = "w_search_ylcx";  // 明日预离客人列表
inline constexpr char w_search_zzjwkr[] = "w_search_zzjwkr";  // 在住境外客人表
inline constexpr char w_search_zzttkr[] = "w_search_zzttkr";  // 在住团体统计表
inline constexpr char w_search_zzkrsr[] = "w_search_zzkrsr";  // 在住客人生日表
inline constexpr char w_search_tfwjcx[] = "w_search_tfwjcx";  // 已退未结报表
inline constexpr char w_search_cfqd[] = "w_search_cfqd";  // 客人杂费详单查询
inline constexpr char w_hxcx[] = "w_hxcx";  // 叫醒留言查询
} // namespace names
