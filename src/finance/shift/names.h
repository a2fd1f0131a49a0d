#pragma once

namespace names {
inline constexpr char w_money_tkk[] = "w_money_tkk";
inline constexpr char w_money_up[] = "w_money_up";
inline constexpr char w_money_down[] = "w_money_down";
inline constexpr char w_list_payoff[] = "w_list_payoff";
} // namespace names
