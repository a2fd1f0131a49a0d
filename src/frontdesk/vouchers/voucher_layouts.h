#pragma once

#include "frontdesk/vouchers/names.h"
#include "platform/dw_definition.h"

#include <QString>
#include <optional>

// The voucher layouts the voucher windows show: the deposit vouchers (住宿及押金凭证, one row
// per room of the guest's stay), the settlement vouchers (结账凭证, one row per settled stay)
// and the interim settlement voucher (中途结账凭证). Each retrieves with the guest number
// (argument a_krbh) and carries the named texts the window fills (t_1 to t_6, t_yj, ts_t, t_je,
// t_zh, ...). Geometry is given in the designs' layout units and converted by units::.
namespace vouchers {

// The layout names (layouts::dw_list_register_zs, ...) are in names.h, for the windows that
// open a voucher.

// The layout of that name; none for a name no layout has (the window then shows nothing).
std::optional<dw::Definition> layout(const QString &dwid);

// The logo every voucher shows, a file in the program folder.
inline const QString kLogoFile = QStringLiteral("标志.JPG");

} // namespace vouchers
