#pragma once

// Window names of the operator's own tools: terminal information, password change, calculator.
namespace names {
inline constexpr char w_login_info[] = "w_login_info";
inline constexpr char w_manager_chgpwd[] = "w_manager_chgpwd";
inline constexpr char w_computer[] = "w_computer";
} // namespace names
