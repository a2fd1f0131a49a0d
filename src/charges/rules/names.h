#pragma once

// Window names of the room-fee rules: hourly-room billing and the posting rule.
namespace names {
inline constexpr char w_zdfjfgz[] = "w_zdfjfgz";
inline constexpr char w_jfgz[] = "w_jfgz";
} // namespace names
