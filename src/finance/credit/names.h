#pragma once

// Window names of the sign bills, the credit ledger, the contract units and the salespersons.
namespace names {
inline constexpr char w_system_department[] = "w_system_department";  // 签单单位设置
inline constexpr char w_trans_deppay[] = "w_trans_deppay";            // 签单结账
inline constexpr char w_trans_deppay_more[] = "w_trans_deppay_more";  // 客户的详细费用
inline constexpr char w_gzysz[] = "w_gzysz";                          // 当前帐务月份设置
inline constexpr char w_gzqcsz[] = "w_gzqcsz";                        // 帐户期初余额设置
inline constexpr char w_gzymcl[] = "w_gzymcl";                        // 月末处理
inline constexpr char w_gzzhyeb[] = "w_gzzhyeb";                      // 帐户余额表
inline constexpr char w_gzkhdzd[] = "w_gzkhdzd";                      // 客户对帐单
inline constexpr char w_xydwgl[] = "w_xydwgl";                        // 协议单位管理
inline constexpr char w_ywy[] = "w_ywy";                              // 业务员管理
inline constexpr char w_ywytc[] = "w_ywytc";                          // 查询提成
inline constexpr char w_ywytc_print[] = "w_ywytc_print";              // 业务员提成单, printed unseen
} // namespace names
