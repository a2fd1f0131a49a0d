#pragma once

// Window names of the door-card windows.
namespace names {
inline constexpr char w_mkxt[] = "w_mkxt";
inline constexpr char w_mkxt_tf[] = "w_mkxt_tf";
inline constexpr char w_mk[] = "w_mk";
inline constexpr char w_mkxt_kf_adl[] = "w_mkxt_kf_adl";
inline constexpr char w_mkxt_yf_adl[] = "w_mkxt_yf_adl";
inline constexpr char w_mkxt_tf_adl[] = "w_mkxt_tf_adl";
inline constexpr char w_mkxt_hf_adl[] = "w_mkxt_hf_adl";
} // namespace names
