#pragma once

// Window names of the code lists: regions, travel agencies, stores, nationalities, terminals.
namespace names {
inline constexpr char w_xzdmsz[] = "w_xzdmsz";
inline constexpr char w_lxssz[] = "w_lxssz";
inline constexpr char w_jdmdsz[] = "w_jdmdsz";
inline constexpr char w_gbsz[] = "w_gbsz";
inline constexpr char w_ztsz[] = "w_ztsz";
} // namespace names
