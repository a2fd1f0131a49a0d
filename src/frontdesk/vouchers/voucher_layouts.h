#pragma once

#include "platform/dw_definition.h"

#include <QString>
#include <optional>

// The voucher layouts the voucher windows show: the deposit vouchers (住宿及押金凭证, one row
// per room of the guest's stay), the settlement vouchers (结账凭证, one row per settled stay)
// and the interim settlement voucher (中途结账凭证). Each retrieves with the guest number
// (argument a_krbh) and carries the named texts the window fills (t_1 to t_6, t_yj, ts_t, t_je,
// t_zh, ...). Geometry is given in the designs' layout units and converted by units::.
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

// The layout of that name; none for a name no layout has (the window then shows nothing).
std::optional<dw::Definition> layout(const QString &dwid);

// The logo every voucher shows, a file in the program folder.
inline const QString kLogoFile = QStringLiteral("标志.JPG");

} // namespace vouchers
