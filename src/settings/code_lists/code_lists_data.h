#pragma once

#include "platform/dw_definition.h"

// The small code tables that the code-list windows keep and other windows read: the
// administrative regions (行政代码表, the ID-number lookup and the address picker of the
// registrations), the travel agencies (u_lxs, the group registration), the chain's stores
// (jd_mdmc, the chain login and the multi-store report), the nationalities (jd_gbb, the
// registrations' drop-down) and the front-desk terminals (u_zdszb, the terminal registration).
// Each list reads every row in the database's order and saves by its key; input is limited to
// the column widths in GBK bytes.
namespace code_lists {

constexpr int kRegionCodeBytes = 12;      // 行政代码表.代码数字
constexpr int kRegionNameBytes = 30;      // 行政代码表.代码全名
constexpr int kAgencyNameBytes = 36;      // u_lxs.mc
constexpr int kAgencyShortBytes = 10;     // u_lxs.jc
constexpr int kAgencyAddressBytes = 50;   // u_lxs.dz
constexpr int kAgencyContactBytes = 10;   // u_lxs.lxr
constexpr int kAgencyPhoneBytes = 16;     // u_lxs.dh
constexpr int kStoreNumberBytes = 10;     // jd_mdmc.bh
constexpr int kStoreNameBytes = 36;       // jd_mdmc.mdmc
constexpr int kStoreServerBytes = 36;     // jd_mdmc.ip
constexpr int kNationalityBytes = 36;     // jd_gbb.gb
constexpr int kNationalityShortBytes = 16;  // jd_gbb.jc
constexpr int kTerminalNameBytes = 16;    // u_zdszb.zdh

// jd_mdmc.zd_flag: the head store or a branch.
inline const QString kHeadStore = QStringLiteral("总店");
inline const QString kBranchStore = QStringLiteral("分店");

// d_xzdmb: 代码数字 (the key) and 代码全名; the short name and sequence number of a row are
// neither shown nor written.
dw::Definition d_xzdmb();
// d_lxs: u_id (held, not shown; the database gives it on insert and the list reads it back),
// then 名称, 简称, 地址, 联系人, 电话.
dw::Definition d_lxs();
// d_jdmdsz: 编号 (the key), 门店名称, 服务器IP and 是否总店 (kHeadStore or kBranchStore).
dw::Definition d_jdmdsz();
// d_gbb: 国籍 (the key) and 简称.
dw::Definition d_gbb();
// d_ztsz: the terminals by u_id (read back after insert): 终端名称, 是否注册 ("是"/"否"),
// 当前操作员 (shown only) and the hidden state.
dw::Definition d_ztsz();

} // namespace code_lists
