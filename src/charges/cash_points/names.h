#pragma once

// Window names of the cash points.
namespace names {
inline constexpr char w_sysz[] = "w_sysz";
} // namespace names
