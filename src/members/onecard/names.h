#pragma once

// Window names of the one-card accounts.
namespace names {
inline constexpr char w_yktgl[] = "w_yktgl";    // 一卡通管理
inline constexpr char w_zjhy[] = "w_zjhy";      // 一卡通发卡
inline constexpr char w_xghy[] = "w_xghy";      // 修改会员
inline constexpr char w_plzjhy[] = "w_plzjhy";  // 批量发卡
inline constexpr char w_xzsb[] = "w_xzsb";      // 增加消费 (goods picker)
inline constexpr char w_yktcx[] = "w_yktcx";    // 一卡通资料查询
inline constexpr char w_hysz[] = "w_hysz";      // 一卡通设置
inline constexpr char w_hysz_xzhy[] = "w_hysz_xzhy";  // 新增会员等级
inline constexpr char w_hysz_xghy[] = "w_hysz_xghy";  // 修改会员等级
inline constexpr char w_hygl_hycz[] = "w_hygl_hycz";  // 会员充值
inline constexpr char w_hygl_hycc[] = "w_hygl_hycc";  // 会员充次
inline constexpr char w_bb_hyczcx[] = "w_bb_hyczcx";        // 一卡通充值充次查询
inline constexpr char w_bb_hyczcx_ls[] = "w_bb_hyczcx_ls";  // 一卡通充值充次查询 (chain mode)
inline constexpr char w_hyxxxx[] = "w_hyxxxx";              // 一卡通消费查询
} // namespace names
