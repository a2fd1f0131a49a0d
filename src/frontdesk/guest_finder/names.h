#pragma once

// Window names of the guest finder.
namespace names {
inline constexpr char w_select_user[] = "w_select_user";
inline constexpr char w_select_user_e[] = "w_select_user_e";
} // namespace names
