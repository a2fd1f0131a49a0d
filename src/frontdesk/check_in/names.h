#pragma once

// Window names of the check-in.
namespace names {
inline constexpr char w_trans_stay[] = "w_trans_stay";        // 客房入住
inline constexpr char w_trans_stay_e[] = "w_trans_stay_e";    // its English copy, Check in
inline constexpr char w_trans_stay_tt[] = "w_trans_stay_tt";  // 团体入住: a group's rooms for its main guest
inline constexpr char w_zdxf[] = "w_zdxf";                    // 自动选房: vacant rooms chosen for a group
inline constexpr char w_xzxfjh[] = "w_xzxfjh";  // the rooms of a guest's companions
} // namespace names
