#pragma once

// Window names of the cash-point reports.
namespace names {
inline constexpr char w_sytj[] = "w_sytj";                    // cash-point income
inline constexpr char w_sysptj[] = "w_sysptj";                // cash-point sales by item
inline constexpr char w_search_xysytj[] = "w_search_xysytj";  // sauna cashier takings
inline constexpr char w_search_cysytj[] = "w_search_cysytj";  // restaurant cashier takings
} // namespace names
