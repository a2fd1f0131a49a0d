#pragma once

// Window names of the income reports.
namespace names {
inline constexpr char w_jzfs_report[] = "w_jzfs_report";  // 客房收银员收银汇总报表
inline constexpr char w_report_room[] = "w_report_room";  // 客房结帐报表
inline constexpr char w_report_jzmx[] = "w_report_jzmx";  // 客人结帐汇总报表
inline constexpr char w_report_yysr[] = "w_report_yysr";  // 营业收入统计报表
inline constexpr char w_yjcx[] = "w_yjcx";                // 前台服务员业绩查询
} // namespace names
