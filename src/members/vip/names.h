#pragma once

// Window names of the VIP customers.
namespace names {
inline constexpr char w_vipkh[] = "w_vipkh";                  // VIP客户资料管理
inline constexpr char w_picxg[] = "w_picxg";                  // 更改图片文件
inline constexpr char w_vipkhcx[] = "w_vipkhcx";              // VIP客户资料查询
inline constexpr char w_vipkh_card[] = "w_vipkh_card";        // 客户资料卡片
inline constexpr char w_vipjfdh[] = "w_vipjfdh";              // 客户会员积分兑换
inline constexpr char w_vipkhtx[] = "w_vipkhtx";              // VIP客户生日提醒
inline constexpr char w_search_jfdhcx[] = "w_search_jfdhcx";  // 客户积分兑换报表
} // namespace names
