#pragma once

// Window names of the consumption items and their categories.
namespace names {
inline constexpr char w_xfxmsz[] = "w_xfxmsz";
inline constexpr char w_xfxmlr[] = "w_xfxmlr";
inline constexpr char w_xflbsz[] = "w_xflbsz";
} // namespace names
