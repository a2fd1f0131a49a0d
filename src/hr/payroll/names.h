#pragma once

// Window names of personnel and payroll.
namespace names {
inline constexpr char w_rscsh[] = "w_rscsh";      // 初始设置
inline constexpr char w_rssz[] = "w_rssz";        // 基本设置
inline constexpr char w_rsygxx[] = "w_rsygxx";    // 员工档案管理
inline constexpr char w_rspicxg[] = "w_rspicxg";  // 更改图片文件 (of an employee)
inline constexpr char w_rsgzlr[] = "w_rsgzlr";    // 工资录入
inline constexpr char w_rsgzyj[] = "w_rsgzyj";    // 工资月结
inline constexpr char w_rsgzcx[] = "w_rsgzcx";    // 工资查询
} // namespace names
