#pragma once

#include "platform/dw_definition.h"

// The stock's code lists: warehouses (jd_kfckb), suppliers (jd_kfghsb) and requisition
// departments (jd_kfllbmb). The stock documents name a row by its name text, never by u_id.
// Each grid reads every row in the database's order, every text column editable up to the
// column's width in GBK bytes, and saves by u_id (given by the database on insert and read back).
namespace stock_code_lists {

constexpr int kWarehouseNumberBytes = 10;  // jd_kfckb.bh
constexpr int kWarehouseNameBytes = 26;    // jd_kfckb.ckmc
constexpr int kSupplierNameBytes = 36;     // jd_kfghsb.mc
constexpr int kContactBytes = 16;          // jd_kfghsb.lxr, jd_kfllbmb.fzr
constexpr int kPhoneBytes = 26;            // jd_kfghsb.lxdh, czdh
constexpr int kAddressBytes = 36;          // jd_kfghsb.dz
constexpr int kPostCodeBytes = 10;         // jd_kfghsb.yb
constexpr int kNoteBytes = 50;             // jd_kfghsb.bz
constexpr int kDepartmentNumberBytes = 10; // jd_kfllbmb.bh
constexpr int kDepartmentNameBytes = 36;   // jd_kfllbmb.mc

// d_kfckb: 编号, 仓库名称.
dw::Definition d_kfckb();
// d_kfghsb: 供货商名称, 联系人, 电话, 传真, 地址, 邮编, 备注.
dw::Definition d_kfghsb();
// d_kfllbmb: 编号, 领料部门名称, 负责人.
dw::Definition d_kfllbmb();

} // namespace stock_code_lists
