#pragma once

// Window names of the database maintenance.
namespace names {
inline constexpr char w_database[] = "w_database";  // 数据库维护 (initialise, back up, restore)
inline constexpr char w_datawh[] = "w_datawh";      // 营业数据清理
inline constexpr char w_sjwh[] = "w_sjwh";          // 网络版数据库备份及恢复
} // namespace names
