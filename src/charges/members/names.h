#pragma once

// Window names of the simple member scheme: members and star levels.
namespace names {
inline constexpr char w_hygl[] = "w_hygl";
inline constexpr char w_xzhy[] = "w_xzhy";
inline constexpr char w_xjsz[] = "w_xjsz";
} // namespace names
