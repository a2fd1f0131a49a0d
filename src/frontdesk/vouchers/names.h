#pragma once

// Window names of the front-desk vouchers. Both take a str_print_bill_parm
// (frontdesk/vouchers/print_bill_parm_data.h) as their parameter.
namespace names {
inline constexpr char w_list_dwprint[] = "w_list_dwprint";      // the voucher window, 住宿及押金凭证 / 结账凭证
inline constexpr char w_list_dwprint_e[] = "w_list_dwprint_e";  // its English copy
} // namespace names
