#pragma once

// Window names of the charge-posting windows.
namespace names {
inline constexpr char w_trans_telephone[] = "w_trans_telephone";      // 电话费入账
inline constexpr char w_trans_restaurant[] = "w_trans_restaurant";    // 餐饮费入账
inline constexpr char w_trans_cf[] = "w_trans_cf";                    // 杂费入账
inline constexpr char w_trans_telephone_e[] = "w_trans_telephone_e";  // Add telephone fee
inline constexpr char w_trans_restaurant_e[] = "w_trans_restaurant_e";  // Add dining fee
inline constexpr char w_trans_cf_e[] = "w_trans_cf_e";                // Add miscellaneous fee
} // namespace names
