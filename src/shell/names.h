#pragma once

// Window names of the frame's own dialogs.
namespace names {
inline constexpr char w_lock[] = "w_lock";
inline constexpr char w_jmsz[] = "w_jmsz";
inline constexpr char w_about[] = "w_about";
inline constexpr char w_help_hotkey[] = "w_help_hotkey";
} // namespace names
