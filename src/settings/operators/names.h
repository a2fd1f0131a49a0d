#pragma once

// Window names of the operators and right levels.
namespace names {
inline constexpr char w_manager_add[] = "w_manager_add";
inline constexpr char w_manager_del[] = "w_manager_del";
inline constexpr char w_manager_info[] = "w_manager_info";
inline constexpr char w_manager_power[] = "w_manager_power";
inline constexpr char w_manager_photo[] = "w_manager_photo";
} // namespace names
