#pragma once

// Window names of the front-desk vouchers. The voucher windows take a str_print_bill_parm
// (frontdesk/vouchers/print_bill_parm_data.h) as their parameter.
namespace names {
inline constexpr char w_list_dwprint[] = "w_list_dwprint";      // the voucher window, 住宿及押金凭证 / 结账凭证
inline constexpr char w_list_dwprint_e[] = "w_list_dwprint_e";  // its English copy
inline constexpr char w_list_dwprint_zs[] = "w_list_dwprint_zs";      // the itemised settlement bill, 结账凭证
inline constexpr char w_list_dwprint_zs_e[] = "w_list_dwprint_zs_e";  // its English copy
// The bill reprint window 票据打印; it takes no parameter.
inline constexpr char w_list_bill[] = "w_list_bill";
} // namespace names
