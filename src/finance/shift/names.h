#pragma once

// Window names of the shift cash account: the hand-over, the cash windows of the operator on
// duty, the shift reports, the transfer voucher, write-offs, takings corrections and the income
// and expense book.
namespace names {
inline constexpr char w_operation_turn[] = "w_operation_turn";        // 员工交班
inline constexpr char w_operation_turn_mx[] = "w_operation_turn_mx";  // 期内发生额明细
inline constexpr char w_printmx[] = "w_printmx";                      // 收银员明细报表
inline constexpr char w_money_tkk[] = "w_money_tkk";                  // 前台投款
inline constexpr char w_money_up[] = "w_money_up";                    // 上缴金额
inline constexpr char w_money_down[] = "w_money_down";                // 下放金额
inline constexpr char w_cz[] = "w_cz";                              // 冲帐
inline constexpr char w_szlr[] = "w_szlr";                          // 收支帐录入
inline constexpr char w_money_change[] = "w_money_change";          // 修改营业款数据
inline constexpr char w_list_payoff[] = "w_list_payoff";              // the transfer voucher, printed at once
} // namespace names
