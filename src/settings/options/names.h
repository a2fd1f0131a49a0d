#pragma once

// Window names of the options window.
namespace names {
inline constexpr char w_option[] = "w_option";
} // namespace names
