#pragma once

// Window names of the wake-up calls and messages.
namespace names {
inline constexpr char w_krhx[] = "w_krhx";  // 晨唤留言
inline constexpr char w_xzhx[] = "w_xzhx";  // its guest and room chooser
} // namespace names
