#pragma once

// Window names of the print tool.
namespace names {
inline constexpr char w_printtool[] = "w_printtool";      // 打印（预览）窗口: a str_printtool as parameter
inline constexpr char w_printdialog[] = "w_printdialog";  // 打印设置: the working copy (ReportCopy) as QObject*
} // namespace names
