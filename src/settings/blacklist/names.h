#pragma once

// Window names of the guest blacklist.
namespace names {
inline constexpr char w_blacklist[] = "w_blacklist";
} // namespace names
