#pragma once

// Window names of the hotel's own details.
namespace names {
inline constexpr char w_hotel_info[] = "w_hotel_info";
} // namespace names
