#pragma once

// Window names of start-up and login.
namespace names {
inline constexpr char w_login[] = "w_login";
inline constexpr char w_login_e[] = "w_login_e";
inline constexpr char w_login_ls[] = "w_login_ls";
inline constexpr char w_ztzdpz[] = "w_ztzdpz";
inline constexpr char w_settime[] = "w_settime";
inline constexpr char w_first_password[] = "w_first_password";
} // namespace names
