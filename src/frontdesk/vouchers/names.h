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
// The printed-amount editor 改打印费用 of the settlement vouchers; it takes a str_gprint_parm
// (frontdesk/vouchers/w_gprint.h).
inline constexpr char w_gprint[] = "w_gprint";
} // namespace names

// The voucher layouts a window names in str_print_bill_parm::dwid.
namespace vouchers {
namespace layouts {
// Deposit vouchers.
inline constexpr char dw_list_register_zs[] = "dw_list_register_zs";      // check-in, first style
inline constexpr char dw_list_register_sz[] = "dw_list_register_sz";      // check-in, with the operator line
inline constexpr char dw_list_register_re[] = "dw_list_register_re";      // reservation turned into a stay
inline constexpr char dw_list_register_yf[] = "dw_list_register_yf";      // extension
inline constexpr char dw_list_register_yjyf[] = "dw_list_register_yjyf";  // extension at a new price
inline constexpr char dw_list_register_jnyj[] = "dw_list_register_jnyj";  // deposit paid in
inline constexpr char dw_list_register_bd[] = "dw_list_register_bd";      // reprint: the stored deposit
inline constexpr char dw_list_register_tf[] = "dw_list_register_tf";      // deposit refunded
// English deposit vouchers.
inline constexpr char dw_list_register_zs_e[] = "dw_list_register_zs_e";
inline constexpr char dw_list_register_sz_e[] = "dw_list_register_sz_e";
inline constexpr char dw_list_register_yf_e[] = "dw_list_register_yf_e";
inline constexpr char dw_list_register_yjyf_e[] = "dw_list_register_yjyf_e";  // named, never designed
inline constexpr char dw_list_register_jnyj_e[] = "dw_list_register_jnyj_e";
inline constexpr char dw_list_register_bd_e[] = "dw_list_register_bd_e";
// Settlement vouchers.
inline constexpr char dw_list_leave61[] = "dw_list_leave61";  // at the end of a settlement
inline constexpr char dw_list_leave6[] = "dw_list_leave6";    // reprint from the stored figures
inline constexpr char dw_list_leave62[] = "dw_list_leave62";  // interim settlement
// The itemised room bill (客房结帐单), one per room of the guest: itemised_layouts.h.
inline constexpr char dw_list_leave_zs[] = "dw_list_leave_zs";
inline constexpr char dw_list_leave_zs_e[] = "dw_list_leave_zs_e";
} // namespace layouts
} // namespace vouchers
