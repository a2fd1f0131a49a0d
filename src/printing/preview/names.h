#pragma once

// Window names of the print preview.
namespace names {
inline constexpr char w_print_preview[] = "w_print_preview";  // a DataWindow (or DataStore) as QObject* parameter
inline constexpr char w_print_setup[] = "w_print_setup";
} // namespace names
