#pragma once

// Window names of charge entry (客人消费收银).
namespace names {
inline constexpr char w_xzsyd[] = "w_xzsyd";      // the cash point chooser, 选择收银点; its parameter: a room or none
inline constexpr char w_krxf[] = "w_krxf";        // the guest consumption cashier, 客人消费收银; one at a time
inline constexpr char w_xflr[] = "w_xflr";        // the consumption entry window, 消费录入 (opened by the cashier)
inline constexpr char w_xfxg[] = "w_xfxg";        // the quantity change dialog, 修改数量 (opened by w_xflr)
inline constexpr char w_syprint[] = "w_syprint";  // the consumption bill print, 消费帐单打印
} // namespace names
