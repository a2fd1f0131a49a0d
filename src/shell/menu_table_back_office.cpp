/*
 * Holds the second half of the menu, from VIP客户管理 to 帮助, as constant rows and hands it out as a
 * span. The table appends these rows to the front-desk half, and the menu is then built from them
 * in the order written here. Rows are plain data: the window is given by a names:: constant, and
 * rights and edition switches are values that menu_rights evaluates later. Changing an entry's
 * place, rule or shortcut therefore means changing its row, not the code that reads it.
 */
#include "shell/menu_table_rows.h"

#include "charges/cash_points/names.h"
#include "charges/items/names.h"
#include "charges/business_centre/names.h"
#include "charges/cash_point_reports/names.h"
#include "charges/members/names.h"
#include "charges/rules/names.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/charge_entry/names.h"
#include "finance/credit/names.h"
#include "finance/night_audit/names.h"
#include "finance/shift/names.h"
#include "hotel/pending_windows.h"
#include "reports/credit/names.h"
#include "reports/income/names.h"
#include "hr/payroll/names.h"
#include "members/meeting_rooms/names.h"
#include "members/onecard/names.h"
#include "members/vip/names.h"
#include "settings/blacklist/names.h"
#include "settings/code_lists/names.h"
#include "settings/database/names.h"
#include "settings/hotel_info/names.h"
#include "settings/operators/names.h"
#include "settings/options/names.h"
#include "settings/rooms/names.h"
#include "shell/names.h"
#include "stock/goods/names.h"
#include "stock/lists/names.h"
#include "stock/queries/names.h"

namespace menu_table {
namespace {

using namespace rows_shorthand;

// A menu's row must stand above the rows that name it as parent, and an entry of a sub-menu names
// the sub-menu, not the top menu. The names are lookup keys and must be unique across both halves,
// hence pairs such as m_基本设置 and m_基本设置0. The initialisers have to follow the member order of Row.
// The key label in a caption is only text, so it must be kept in step with `.key`: F6 is 117 and
// Ctrl+F6 is 256 + 117 = 373. Hiding a sub-menu such as m_应收帐管理 puts everything under it out of
// reach.
const Row kRows[] = {
    // VIP客户管理
    {.name = "m_vip客户管理", .parent = nullptr, .kind = kTop, .caption = "VIP客户管理", .rule = shownBy(8)},
    {.name = "m_vip客户资料管理", .parent = "m_vip客户管理", .caption = "VIP客户资料管理", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_vipkh},
    {.name = "m_vip客户资料查询", .parent = "m_vip客户管理", .caption = "VIP客户资料查询", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_vipkhcx},
    {.name = "m_vip客户生日提醒", .parent = "m_vip客户管理", .caption = "VIP客户生日提醒", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_vipkhtx},
    {.name = "m_客户积分兑换", .parent = "m_vip客户管理", .caption = "客户会员积分兑换", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_vipjfdh},
    {.name = "m_会员一卡通管理", .parent = "m_vip客户管理", .kind = kSub, .caption = "会员一卡通管理"},
    {.name = "m_一卡通管理", .parent = "m_会员一卡通管理", .caption = "一卡通管理", .pattern = kResponse, .steps = CloseWork,
     .window = names::w_yktgl},
    {.name = "m_一卡通充值充次查询", .parent = "m_会员一卡通管理", .caption = "一卡通充值充次查询", .pattern = kRoutine,
     .routine = Routine::MemberCardTopUps},
    {.name = "m_一卡通消费查询", .parent = "m_会员一卡通管理", .caption = "一卡通消费查询", .pattern = kResponse, .steps = CloseWork,
     .window = names::w_hyxxxx},
    {.name = "m_一卡通设置", .parent = "m_会员一卡通管理", .caption = "一卡通设置", .pattern = kResponse, .steps = CloseWork,
     .window = names::w_hysz},

    // 财务管理
    {.name = "m_财务管理", .parent = nullptr, .kind = kTop, .caption = "财务管理", .rule = shownBy(12, 18)},
    {.name = "m_上缴营业款", .parent = "m_财务管理", .caption = "上缴金额\tF6", .key = 117, .pattern = kSheet,
     .steps = kWork, .window = names::w_money_up, .rule = kFinance},
    {.name = "m_下放营业款", .parent = "m_财务管理", .caption = "下放金额\tCtrl+F6", .key = 373, .pattern = kSheet,
     .steps = kWork, .window = names::w_money_down, .rule = kFinance},
    {.name = "m_冲帐", .parent = "m_财务管理", .caption = "客房冲帐", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_cz, .rule = kFinance},
    {.name = "m_22", .parent = "m_财务管理", .kind = kSep, .caption = "-"},
    {.name = "m_收支帐录入", .parent = "m_财务管理", .caption = "收支帐录入", .pattern = kSheet, .steps = kWork,
     .window = names::w_szlr, .rule = kFinance},
    {.name = "m_金额修改", .parent = "m_财务管理", .caption = "金额修改", .visible = false, .pattern = kResponse, .steps = kWork,
     .window = names::w_money_change},
    {.name = "m_夜审", .parent = "m_财务管理", .caption = "夜审(&Y)", .pattern = kSheet, .steps = kWork | Fit,
     .window = names::w_ys, .rule = enabledBy(18)},
    {.name = "m_115", .parent = "m_财务管理", .kind = kSep, .caption = "-", .edition = Edition::Comprehensive},
    {.name = "m_应收帐管理", .parent = "m_财务管理", .kind = kSub, .caption = "应收帐管理", .visible = false},
    {.name = "m_当前帐务月份设置", .parent = "m_应收帐管理", .caption = "当前帐务月份设置", .pattern = kSheet, .window = names::w_gzysz},
    {.name = "m_帐户期初余额设置", .parent = "m_应收帐管理", .caption = "帐户期初余额设置", .pattern = kSheet, .window = names::w_gzqcsz},
    {.name = "m_月末处理", .parent = "m_应收帐管理", .caption = "月末处理", .pattern = kSheet, .window = names::w_gzymcl},
    {.name = "m_帐户余额表", .parent = "m_应收帐管理", .caption = "帐户余额表", .pattern = kSheet, .window = names::w_gzzhyeb},
    {.name = "m_客户对帐单", .parent = "m_应收帐管理", .caption = "客户对帐单", .pattern = kSheet, .window = names::w_gzkhdzd},
    {.name = "m_客房收银员收银汇总报表", .parent = "m_财务管理", .caption = "客房收银员收银汇总报表", .pattern = kSheet,
     .steps = kWork, .window = names::w_jzfs_report, .edition = Edition::Comprehensive},
    {.name = "m_桑拿收银员收银汇总报表", .parent = "m_财务管理", .caption = "桑拿收银员收银汇总报表", .pattern = kSheet,
     .steps = kWork, .window = names::w_search_xysytj, .edition = Edition::Comprehensive},
    {.name = "m_餐饮收银员收银汇总报表", .parent = "m_财务管理", .caption = "餐饮收银员收银汇总报表", .pattern = kSheet,
     .steps = kWork, .window = names::w_search_cysytj, .edition = Edition::Comprehensive},
    {.name = "m_客房洗浴餐饮挂帐汇总报表0", .parent = "m_财务管理", .caption = "客房桑拿餐饮挂帐汇总报表",
     .pattern = kSheet, .steps = kWork, .window = names::w_search_gzhzzbb, .edition = Edition::Comprehensive},

    // 客房中心
    {.name = "m_客房管理", .parent = nullptr, .kind = kTop, .caption = "客房中心", .rule = shownBy(11)},
    {.name = "m_客房状态", .parent = "m_客房管理", .caption = "客房状态\tF7", .key = 118, .tag = "客房状态",
     .microhelp = "客房状态", .toolbar = {"images\\roomtype.ico", "客房状态", true, true}, .pattern = kSheet,
     .steps = kWork, .window = names::w_room_info,
     .rule = {Grants::Enable, {10, 0}, false, Refused::Clear, State::Keep, State::Keep}},
    {.name = "m_房务中心", .parent = "m_客房管理", .caption = "房务处理", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_fwcl},

    // 客人消费: the cash-point dialog opens the cashier window itself.
    {.name = "m_客人消费收银x", .parent = nullptr, .kind = kTop, .caption = "客人消费", .rule = shownBy(15)},
    {.name = "m_客人消费收银", .parent = "m_客人消费收银x", .caption = "客人消费收银", .pattern = kResponse, .steps = CloseWork,
     .window = names::w_xzsyd},
    {.name = "m_消费收银查询", .parent = "m_客人消费收银x", .caption = "消费收银查询", .pattern = kSheet, .steps = kWork | Fit,
     .window = names::w_xfsycx},

    // 商务中心
    {.name = "m_商务中心", .parent = nullptr, .kind = kTop, .caption = "商务中心", .rule = shownBy(16)},
    {.name = "m_基本设置0", .parent = "m_商务中心", .caption = "基本设置", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_swsz},
    {.name = "m_收费管理", .parent = "m_商务中心", .caption = "收费管理", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_swsf},
    {.name = "m_收费查询", .parent = "m_商务中心", .caption = "收费查询", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_swsfcx},

    // 库存管理
    {.name = "m_库存管理", .parent = nullptr, .kind = kTop, .caption = "库存管理", .rule = shownBy(14)},
    {.name = "m_入库", .parent = "m_库存管理", .caption = "商品入库", .pattern = kSheet, .steps = kWork, .window = names::w_rk},
    {.name = "m_入库退货", .parent = "m_库存管理", .caption = "入库退货", .pattern = kSheet, .steps = kWork,
     .window = names::w_rkth},
    {.name = "m_出库", .parent = "m_库存管理", .caption = "部门领料", .pattern = kSheet, .steps = kWork, .window = names::w_ck},
    {.name = "m_领料退货", .parent = "m_库存管理", .caption = "领料退货", .pattern = kSheet, .steps = kWork,
     .window = names::w_llth},
    {.name = "m_仓库调拨", .parent = "m_库存管理", .caption = "仓库调拨", .pattern = kSheet, .steps = kWork,
     .window = names::w_ckdb},
    {.name = "m_报损", .parent = "m_库存管理", .caption = "库存盘存", .pattern = kSheet, .steps = kWork, .window = names::w_kcbs},
    {.name = "m_-18", .parent = "m_库存管理", .kind = kSep, .caption = "-"},
    {.name = "m_库存查询", .parent = "m_库存管理", .caption = "库存查询", .pattern = kSheet, .steps = kWork,
     .window = names::w_kccx},
    {.name = "m_盘存查询", .parent = "m_库存管理", .caption = "盘存查询", .pattern = kSheet, .steps = kWork,
     .window = names::w_pccx},
    {.name = "m_出入库汇总查询", .parent = "m_库存管理", .caption = "出入库汇总查询", .pattern = kSheet, .steps = kWork,
     .window = names::w_crkhz},
    {.name = "m_-0", .parent = "m_库存管理", .kind = kSep, .caption = "-"},
    {.name = "m_商品设置", .parent = "m_库存管理", .caption = "商品设置", .visible = false, .pattern = kSheet, .steps = kWork,
     .window = names::w_spsz},
    {.name = "m_仓库设置", .parent = "m_库存管理", .caption = "仓库设置", .pattern = kSheet, .steps = kWork,
     .window = names::w_kfcksz},
    {.name = "m_供货商设置", .parent = "m_库存管理", .caption = "供货商设置", .pattern = kSheet, .steps = kWork,
     .window = names::w_kfghssz},
    // Ctrl with no key: no key at all.
    {.name = "m_领料部门设置", .parent = "m_库存管理", .caption = "领料部门设置", .key = 256, .pattern = kSheet, .steps = kWork,
     .window = names::w_kfllbmsz},

    // 人事工资
    {.name = "m_人事工资", .parent = nullptr, .kind = kTop, .caption = "人事工资", .rule = shownBy(7)},
    {.name = "m_初始设置", .parent = "m_人事工资", .caption = "初始设置", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_rscsh},
    {.name = "m_基本设置", .parent = "m_人事工资", .caption = "基本设置", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_rssz},
    {.name = "m_员工档案管理", .parent = "m_人事工资", .caption = "员工档案管理", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_rsygxx},
    {.name = "m_工资管理", .parent = "m_人事工资", .kind = kSub, .caption = "工资管理"},
    {.name = "m_工资录入", .parent = "m_工资管理", .caption = "工资录入", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_rsgzlr},
    {.name = "m_工资月结", .parent = "m_工资管理", .caption = "工资月结", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_rsgzyj},
    {.name = "m_工资查询", .parent = "m_工资管理", .caption = "工资查询", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_rsgzcx},

    // 系统维护
    {.name = "m_系统维护", .parent = nullptr, .kind = kTop, .caption = "系统维护"},
    {.name = "m_系统选项", .parent = "m_系统维护", .caption = "系统选项\tF8", .key = 119,
     .toolbar = {"e:\\tavrinel\\images\\option.ico", nullptr, false}, .pattern = kResponse, .steps = CloseWork,
     .window = names::w_option, .rule = kSettings},
    {.name = "m_界面设置", .parent = "m_系统维护", .caption = "界面设置", .pattern = kResponse, .steps = CloseWork,
     .window = names::w_jmsz},
    {.name = "m_酒店设置", .parent = "m_系统维护", .caption = "酒店设置", .tag = "酒店设置", .microhelp = "酒店设置",
     .toolbar = {nullptr, nullptr, false}, .pattern = kResponse, .steps = CloseWork, .window = names::w_hotel_info,
     .rule = kSettings},
    {.name = "m_-9", .parent = "m_系统维护", .kind = kSep, .caption = "-"},
    {.name = "m_总台终端设置", .parent = "m_系统维护", .caption = "总台终端设置", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_ztsz, .rule = kMaintenance},
    {.name = "m_营业数据清理", .parent = "m_系统维护", .caption = "营业数据清理", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_datawh, .rule = kMaintenance},
    {.name = "m_数据库维护", .parent = "m_系统维护", .caption = "数据库维护",
     .toolbar = {"e:\\tavrinel\\images\\datebase.ico", nullptr, false}, .pattern = kSheet, .steps = CloseWork,
     .window = names::w_database, .rule = kMaintenance},
    {.name = "m_客房设置", .parent = "m_系统维护", .kind = kSub, .caption = "客房设置", .rule = kMaintenance},
    {.name = "m_添加客房", .parent = "m_客房设置", .caption = "添加客房", .pattern = kResponse, .steps = CloseWork,
     .window = names::w_room_add},
    {.name = "m_删除客房", .parent = "m_客房设置", .caption = "删除客房", .pattern = kResponse, .steps = CloseWork,
     .window = names::w_room_del},
    {.name = "m_整理客房", .parent = "m_客房设置", .caption = "整理客房", .pattern = kResponse, .steps = CloseWork,
     .window = names::w_room_chg},
    {.name = "m_钟点房计费规则", .parent = "m_系统维护", .caption = "钟点房计费规则", .pattern = kSheet,
     .steps = CloseWork, .window = names::w_zdfjfgz, .rule = kMaintenance},
    {.name = "m_收银点设置", .parent = "m_系统维护", .caption = "收银点设置", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_sysz, .rule = kMaintenance},
    {.name = "m_消费项目设置", .parent = "m_系统维护", .caption = "商品项目设置", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_xfxmsz, .rule = kMaintenance},
    // Shown, so that a hotel can choose nightly posting and reach the night audit's room fees.
    {.name = "m_计费规则", .parent = "m_系统维护", .caption = "计费规则", .pattern = kSheet,
     .steps = CloseWork, .window = names::w_jfgz, .rule = kMaintenance},
    {.name = "m_-10", .parent = "m_系统维护", .kind = kSep, .caption = "-"},
    {.name = "m_操作员管理", .parent = "m_系统维护", .kind = kSub, .caption = "操作员管理", .rule = enabledBy(6)},
    {.name = "m_添加操作员", .parent = "m_操作员管理", .caption = "添加操作员", .pattern = kResponse, .steps = CloseWork,
     .window = names::w_manager_add},
    {.name = "m_删除操作员", .parent = "m_操作员管理", .caption = "删除操作员", .pattern = kResponse, .steps = CloseWork,
     .window = names::w_manager_del},
    {.name = "m_操作员管理0", .parent = "m_操作员管理", .caption = "操作员管理", .pattern = kResponse, .steps = CloseWork,
     .window = names::w_manager_info},
    {.name = "m_员工照片设置", .parent = "m_操作员管理", .caption = "员工照片设置", .pattern = kResponse,
     .steps = CloseWork, .window = names::w_manager_photo},
    {.name = "m_等级权限设定", .parent = "m_操作员管理", .caption = "等级权限设定", .pattern = kResponse,
     .steps = CloseWork, .window = names::w_manager_power},
    {.name = "m_-", .parent = "m_系统维护", .kind = kSep, .caption = "-"},
    {.name = "m_国籍设置", .parent = "m_系统维护", .caption = "国籍设置", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_gbsz, .rule = kSettings},
    {.name = "m_行政代码设置", .parent = "m_系统维护", .caption = "行政代码设置", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_xzdmsz, .rule = kSettings},
    {.name = "m_签单部门设置", .parent = "m_系统维护", .caption = "签单单位设置", .pattern = kResponse,
     .steps = CloseWork, .window = names::w_system_department, .rule = kSettings},
    {.name = "m_黑名单管理", .parent = "m_系统维护", .caption = "黑名单管理", .pattern = kResponse, .steps = CloseWork,
     .window = names::w_blacklist, .rule = kSettings},
    {.name = "m_业务员管理", .parent = "m_系统维护", .caption = "业务员管理", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_ywy, .rule = kSettings},
    {.name = "m_旅行社设置", .parent = "m_系统维护", .caption = "旅行社设置", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_lxssz, .rule = kSettings, .edition = Edition::Full},
    {.name = "m_会议室设置", .parent = "m_系统维护", .caption = "会议室设置", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_hyssz, .rule = kSettings, .edition = Edition::Never},
    {.name = "m_协议单位管理", .parent = "m_系统维护", .caption = "协议单位管理", .pattern = kSheet,
     .window = names::w_xydwgl, .rule = kSettings},
    {.name = "m_会员管理", .parent = "m_系统维护", .caption = "会员管理", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_hygl, .rule = kSettings},
    {.name = "m_-12", .parent = "m_系统维护", .kind = kSep, .caption = "-"},
    // The store list names the server of every chain login.
    {.name = "m_门店设置", .parent = "m_系统维护", .caption = "门店设置", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_jdmdsz, .rule = kMaintenance},
    {.name = "m_打印机设置", .parent = "m_系统维护", .caption = "打印机设置", .pattern = kRoutine,
     .routine = Routine::PrinterSetup, .rule = kSettings},
    {.name = "m_电话提醒设置", .parent = "m_系统维护", .caption = "电话提醒设置", .visible = false, .pattern = kRoutine,
     .routine = Routine::PhoneReminder, .rule = kSettings},

    // 帮助
    {.name = "m_帮助", .parent = nullptr, .kind = kTop, .caption = "帮助"},
    {.name = "m_帮助主题", .parent = "m_帮助", .caption = "帮助主题\tF1", .key = 112},
    {.name = "m_快捷键说明", .parent = "m_帮助", .caption = "快捷键说明\tCtrl+F1", .key = 368,
     .toolbar = {"e:\\tavrinel\\images\\hotkey.ico", nullptr, false}, .pattern = kSheet, .steps = kWork,
     .window = names::w_help_hotkey},
    {.name = "m_-14", .parent = "m_帮助", .kind = kSep, .caption = "-"},
    {.name = "m_-16", .parent = "m_帮助", .kind = kSep, .caption = "-", .visible = false},
    {.name = "m_关于系统", .parent = "m_帮助", .caption = "关于系统...(&A)", .pattern = kResponse, .window = names::w_about},
};

} // namespace

// The span refers to an array with static storage, so it stays valid for the whole run. The joined
// table copies these rows, so a pointer from menu_table::find leads to the copy and not into this
// array; the copied text pointers still refer to the same literals.
std::span<const Row> backOfficeRows()
{
    // The span takes its length from the array itself, so a row can be added or removed without a
    // count to keep up to date.
    return kRows;
}

} // namespace menu_table
