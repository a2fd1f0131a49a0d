/*
 * Describes the front-desk half of the menu as data: one constant table holds the five top menus
 * with their entries, separators and submenus, and a single accessor hands it out as a span. A row
 * ties a menu name to its caption, shortcut and starting state, to the window or routine it leads
 * to, and to the rule that the operator's rights are checked against. Rows refer to each other by
 * name through the parent field, so the tree is implied by strings rather than by nesting. The
 * table is constant, so whatever changes while the program runs has to be kept by its readers.
 */
#include "shell/menu_table_rows.h"

#include "app/names.h"
#include "charges/cash_point_reports/names.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/interim_settlement/names.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/reservations/names.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/room_change/names.h"
#include "frontdesk/account_changes/names.h"
#include "frontdesk/check_in_cancel/names.h"
#include "frontdesk/check_out_undo/names.h"
#include "frontdesk/wake_up_calls/names.h"
#include "frontdesk/left_luggage/names.h"
#include "frontdesk/room_views/names.h"
#include "finance/credit/names.h"
#include "finance/shift/names.h"
#include "members/meeting_rooms/names.h"
#include "members/onecard/names.h"
#include "members/vip/names.h"
#include "reports/revenue/names.h"
#include "hotel/pending_windows.h"
#include "reports/credit/names.h"
#include "reports/daily/names.h"
#include "reports/flow/names.h"
#include "reports/guests/names.h"
#include "reports/lists/names.h"
#include "reports/income/names.h"
#include "reports/occupancy/names.h"
#include "settings/operator_info/names.h"
#include "shell/names.h"

namespace menu_table {
namespace {

using namespace rows_shorthand;

// The tree is built from the parent strings. A top menu has a null parent, and any other row
// repeats the name of its parent exactly. For example, m_客人消费日报表 names m_客房日报表, that submenu names
// m_系统报表, and m_系统报表 has a null parent, so the entry sits two levels below the top. Renaming a top
// menu or submenu means changing the parent of all its rows as well, because the compiler does not
// check that the strings match. In this table a parent stands above the rows that name it; keep
// that order when adding a submenu.
const Row kRows[] = {
    // 基本操作
    {.name = "m_基本操作", .parent = nullptr, .kind = kTop, .caption = "基本操作(&B)"},
    {.name = "m_员工登录", .parent = "m_基本操作", .caption = "员工登录\tF2", .key = 113, .visible = false, .enabled = false,
     .tag = "员工登录", .microhelp = "员工登录", .toolbar = {"images\\login.ico", "员工登录", false},
     .pattern = kResponse, .steps = CloseWork, .window = names::w_login,
     .rule = {Grants::Nothing, {}, false, Refused::Keep, State::Keep, State::Enabled}},
    {.name = "m_员工注销", .parent = "m_基本操作", .caption = "员工注销\tCtrl+F2", .key = 369, .visible = false, .enabled = false,
     .tag = "员工注销", .microhelp = "员工注销", .toolbar = {"images\\loout.ico", "员工注销", false},
     .pattern = kRoutine, .routine = Routine::Logout},
    {.name = "m_338", .parent = "m_基本操作", .kind = kSep, .caption = "-", .visible = false, .enabled = false},
    {.name = "m_登录信息", .parent = "m_基本操作", .caption = "终端信息", .toolbar = {"images\\login_info.ico", "终端信息"},
     .pattern = kResponse, .window = names::w_login_info, .rule = kBasicLoggedIn},
    {.name = "m_修改密码", .parent = "m_基本操作", .caption = "修改密码", .pattern = kResponse, .window = names::w_manager_chgpwd,
     .rule = kBasicLoggedIn},
    {.name = "m_336", .parent = "m_基本操作", .kind = kSep, .caption = "-"},
    {.name = "m_计算器", .parent = "m_基本操作", .caption = "计算器\tF12", .key = 123, .pattern = kSheet,
     .steps = LeaveOpen, .window = names::w_computer, .rule = kBasic},
    {.name = "m_锁定系统", .parent = "m_基本操作", .caption = "锁定系统\tF5", .key = 116, .tag = "锁定系统",
     .microhelp = "锁定系统", .toolbar = {"images\\lock.ico", "锁定系统"}, .pattern = kRoutine, .window = names::w_lock,
     .routine = Routine::Lock, .rule = kBasicLoggedIn},
    {.name = "m_337", .parent = "m_基本操作", .kind = kSep, .caption = "-"},
    {.name = "m_员工交班", .parent = "m_基本操作", .caption = "员工交班\tF4", .key = 115,
     .toolbar = {"images\\turnwork.ico", nullptr, false}, .pattern = kResponse, .window = names::w_operation_turn,
     .rule = kCashier},
    {.name = "m_退出系统", .parent = "m_基本操作", .caption = "退出系统\tAlt+F4", .key = 627,
     .toolbar = {"images\\loout.ico", "退出系统", true, true}, .pattern = kRoutine, .routine = Routine::Exit, .rule = kBasic},

    // 预定接待
    {.name = "m_预定接待", .parent = nullptr, .kind = kTop, .caption = "预定接待(&T)",
     .rule = {Grants::Show, {17, 0}, false, Refused::Clear, State::Keep, State::Keep, State::Shown}},
    {.name = "m_客人登记", .parent = "m_预定接待", .caption = "客人登记\tAlt+1", .key = 561, .tag = "客人登记",
     .microhelp = "客人登记", .toolbar = {"images\\register.ico", "客人登记", true, true}, .pattern = kSheet,
     .steps = ClearRoom, .window = names::w_trans_register, .rule = kReception},
    {.name = "m_会员登记", .parent = "m_预定接待", .caption = "会员登记", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_registerhy, .rule = kReception},
    {.name = "m_修改登记", .parent = "m_预定接待", .caption = "修改登记", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_registerxg, .rule = kReception},
    {.name = "m_团体登记", .parent = "m_预定接待", .caption = "团体登记", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_register_tt, .rule = kReception, .edition = Edition::Full},
    {.name = "m_335", .parent = "m_预定接待", .kind = kSep, .caption = "-"},
    {.name = "m_客人预定", .parent = "m_预定接待", .caption = "客人预定", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_reserve, .rule = kReception},
    {.name = "m_预定处理", .parent = "m_预定接待", .caption = "预定处理", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_restostay, .rule = kReception},
    {.name = "m_332", .parent = "m_预定接待", .kind = kSep, .caption = "-"},
    {.name = "m_客房入住", .parent = "m_预定接待", .caption = "客房入住\tAlt+2", .key = 562, .tag = "客房入住",
     .microhelp = "客房入住", .toolbar = {"images\\stay.ico", "客房入住"}, .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_stay, .rule = kReception},
    {.name = "m_团体入住", .parent = "m_预定接待", .caption = "团体入住", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_stay_tt, .rule = kReception, .edition = Edition::Full},
    {.name = "m_331", .parent = "m_预定接待", .kind = kSep, .caption = "-"},
    {.name = "m_晨唤设置", .parent = "m_预定接待", .caption = "晨唤留言", .pattern = kSheet, .window = names::w_krhx,
     .rule = kReception},
    {.name = "m_物品寄存", .parent = "m_预定接待", .caption = "物品寄存\tAlt+7", .key = 567, .pattern = kSheet,
     .window = names::w_trans_check, .rule = kReception},

    // 收银帐务
    {.name = "m_前台处理", .parent = nullptr, .kind = kTop, .caption = "收银帐务(&Y)",
     .rule = {Grants::Show, {1, 0}, false, Refused::ClearOnZero, State::Keep, State::Keep, State::Shown}},
    {.name = "m_交纳押金", .parent = "m_前台处理", .caption = "交纳押金", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_jnyj, .rule = kCashier},
    {.name = "m_取消入住", .parent = "m_前台处理", .caption = "取消入住", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_qxstay, .rule = kCancelStay},
    {.name = "m_客房续住", .parent = "m_前台处理", .caption = "客房续住\tAlt+3", .key = 563, .pattern = kSheet,
     .steps = ClearRoom, .window = names::w_trans_continue, .rule = kCashier},
    {.name = "m_异价续房", .parent = "m_前台处理", .caption = "异价续房", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_continue_yjf, .rule = kCashier},
    {.name = "m_客人换房", .parent = "m_前台处理", .caption = "客人换房", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_replace, .rule = kCashier},
    {.name = "m_钟房转日房", .parent = "m_前台处理", .caption = "钟房转日房", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_zfzrf, .rule = kCashier},
    {.name = "m_客人退房", .parent = "m_前台处理", .caption = "客人退房\tAlt+4", .key = 564, .tag = "客人退房",
     .microhelp = "客人退房", .toolbar = {"images\\leave.ico", "客人退房"}, .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_leave, .rule = kCashier},
    {.name = "m_333", .parent = "m_前台处理", .kind = kSep, .caption = "-"},
    {.name = "m_客人结账", .parent = "m_前台处理", .caption = "客人结账\tAlt+5", .key = 565, .tag = "客人结账",
     .microhelp = "客人结账", .toolbar = {"images\\pay.ico", "客人结账"}, .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_pay, .rule = kCashier},
    {.name = "m_签单结款", .parent = "m_前台处理", .caption = "签单结款", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_deppay, .rule = kCashier},
    {.name = "m_已退未结结帐", .parent = "m_前台处理", .caption = "已退未结结帐", .pattern = kRoutine,
     .routine = Routine::SettleLeft, .rule = kCashier},
    {.name = "m_费用转帐", .parent = "m_前台处理", .caption = "费用转帐", .visible = false, .pattern = kSheet,
     .steps = ClearRoom, .window = names::w_trans_zz, .rule = kCashier},
    {.name = "m_客房并帐", .parent = "m_前台处理", .caption = "客房并帐", .pattern = kSheet, .window = names::w_kfbz,
     .rule = kCashier},
    {.name = "m_客房分帐", .parent = "m_前台处理", .caption = "客房分帐(转帐)", .pattern = kSheet, .window = names::w_kffz,
     .rule = kCashier},
    {.name = "m_中途结帐", .parent = "m_前台处理", .caption = "其他费中途结帐", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_kfztjz, .rule = kCashier},
    {.name = "m_客房中途结帐", .parent = "m_前台处理", .caption = "客房中途结帐", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_pay2, .rule = kCashier},
    {.name = "m_退返押金", .parent = "m_前台处理", .caption = "退返押金", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_tfyj, .rule = kCashier},
    {.name = "m_取消退房", .parent = "m_前台处理", .caption = "退房恢复", .pattern = kSheet, .window = names::w_trans_leave2,
     .rule = kCashier},
    {.name = "m_取消结帐", .parent = "m_前台处理", .caption = "取消结帐", .visible = false, .rule = kCashier,
     .edition = Edition::Full},
    {.name = "m_222", .parent = "m_前台处理", .kind = kSep, .caption = "-"},
    {.name = "m_餐饮费入账", .parent = "m_前台处理", .caption = "餐饮费入账", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_restaurant, .rule = kCashier},
    {.name = "m_电话费入账", .parent = "m_前台处理", .caption = "电话费入账", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_telephone, .rule = kCashier},
    {.name = "m_杂费入账", .parent = "m_前台处理", .caption = "杂费入账", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_trans_cf, .rule = kCashier},
    {.name = "m_前台投款", .parent = "m_前台处理", .caption = "前台投款", .pattern = kSheet, .steps = ClearRoom,
     .window = names::w_money_tkk, .rule = kCashier},
    {.name = "m_-4", .parent = "m_前台处理", .kind = kSep, .caption = "-"},
    {.name = "m_会议室管理", .parent = "m_前台处理", .caption = "会议室管理", .pattern = kSheet, .window = names::w_hysgl,
     .rule = kCashier, .edition = Edition::Never},
    {.name = "m_票据打印", .parent = "m_前台处理", .caption = "票据打印\tAlt+0", .key = 560, .tag = "票据打印",
     .microhelp = "票据打印", .toolbar = {"images\\print.ico", "票据打印"}, .pattern = kResponse,
     .window = names::w_list_bill, .rule = kCashier},

    // 查询处理
    {.name = "m_查询处理", .parent = nullptr, .kind = kTop, .caption = "查询处理(&X)", .checked = true, .rule = shownBy(2)},
    {.name = "m_客人信息资料", .parent = "m_查询处理", .caption = "客人信息资料\tCtrl+1", .key = 305, .tag = "客人信息",
     .microhelp = "客人信息资料", .toolbar = {"images\\userinfo.ico", "客人信息", true, true}, .pattern = kSheet,
     .steps = kWork | Fit, .window = names::w_search_user},
    {.name = "m_团体信息资料", .parent = "m_查询处理", .caption = "团体信息资料", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_ttcx, .edition = Edition::Full},
    {.name = "m_客人消费记录", .parent = "m_查询处理", .caption = "客人消费汇总报表\tCtrl+2", .key = 306,
     .pattern = kSheet, .window = names::w_search_payoff},
    {.name = "m_客人消费汇总报表", .parent = "m_查询处理", .caption = "客房消费汇总报表", .pattern = kSheet,
     .steps = kWork, .window = names::w_search_krxfhzbb, .edition = Edition::Full},
    {.name = "m_客房入住分析报表", .parent = "m_查询处理", .caption = "客房入住分析报表", .pattern = kSheet,
     .steps = kWork, .window = names::w_search_kfrzbb, .edition = Edition::Full},
    {.name = "m_收银汇总报表", .parent = "m_查询处理", .caption = "收银汇总报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_jzfs_report},
    {.name = "m_杂费详单查询", .parent = "m_查询处理", .caption = "杂费详单查询", .pattern = kSheet, .window = names::w_search_cfqd},
    {.name = "m_-5", .parent = "m_查询处理", .kind = kSep, .caption = "-"},
    {.name = "m_预到客人提醒", .parent = "m_查询处理", .caption = "预到客人提醒", .pattern = kSheet, .window = names::w_search_reserve},
    {.name = "m_预住过期提醒", .parent = "m_查询处理", .caption = "预住过期提醒\tCtrl+3", .key = 307, .tag = "预住过期",
     .microhelp = "预住过期提醒", .toolbar = {"images\\gq.ICO", "预住过期"}, .pattern = kSheet,
     .window = names::w_search_awake},
    {.name = "m_押金不够提醒", .parent = "m_查询处理", .caption = "押金不够提醒", .pattern = kSheet, .window = names::w_search_yjdq},
    {.name = "m_客人晨唤提醒", .parent = "m_查询处理", .caption = "客人晨唤留言", .pattern = kSheet, .window = names::w_hxcx},
    {.name = "m_交接缴款记录", .parent = "m_查询处理", .caption = "交接缴款记录\tCtrl+4", .key = 308, .pattern = kSheet,
     .window = names::w_search_affair},
    {.name = "m_签单业务数据", .parent = "m_查询处理", .caption = "签单业务数据\tCtrl+5", .key = 309, .pattern = kSheet,
     .window = names::w_search_deppay},
    {.name = "m_客房房价折扣报表", .parent = "m_查询处理", .caption = "客房房价折扣报表", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_search_zkbb},
    {.name = "m_一卡通资料查询", .parent = "m_查询处理", .caption = "一卡通资料查询", .pattern = kSheet, .window = names::w_yktcx},
    {.name = "m_-6", .parent = "m_查询处理", .kind = kSep, .caption = "-"},
    {.name = "m_在住客人列表", .parent = "m_查询处理", .caption = "在住客人列表", .pattern = kSheet, .window = names::w_search_zzkr},
    {.name = "m_在住境外客人表", .parent = "m_查询处理", .caption = "在住境外客人表", .pattern = kSheet,
     .window = names::w_search_zzjwkr},
    {.name = "m_在住团体统计表", .parent = "m_查询处理", .caption = "在住团体统计表", .pattern = kSheet,
     .window = names::w_search_zzttkr},
    {.name = "m_在住客人生日表", .parent = "m_查询处理", .caption = "在住客人生日表", .pattern = kSheet,
     .window = names::w_search_zzkrsr},
    {.name = "m_225", .parent = "m_查询处理", .kind = kSep, .caption = "-"},
    {.name = "m_已退未结报表", .parent = "m_查询处理", .caption = "已退未结报表", .pattern = kSheet, .window = names::w_search_tfwjcx},
    {.name = "m_明日预离客人列表", .parent = "m_查询处理", .caption = "明日预离客人列表", .pattern = kSheet,
     .window = names::w_search_ylcx},
    {.name = "m_112", .parent = "m_查询处理", .kind = kSep, .caption = "-"},
    {.name = "m_酒店一日房态表", .parent = "m_查询处理", .caption = "实时房态表", .pattern = kSheet, .window = names::w_search_ftcx},
    {.name = "m_未来房态", .parent = "m_查询处理", .caption = "未来房态图", .pattern = kSheet, .window = names::w_wlft},
    // A message first, then the graph as the work window, fitted; hidden, so Ctrl+6 never reaches it.
    {.name = "m_客房信息图表", .parent = "m_查询处理", .caption = "客房信息图表\tCtrl+6", .key = 310, .visible = false,
     .pattern = kRoutine, .routine = Routine::RoomGraph},
    {.name = "m_客房状态图示", .parent = "m_查询处理", .caption = "客房状态图示\tCtrl+7", .key = 311, .tag = "客房图示",
     .microhelp = "客房状态图示", .toolbar = {"images\\roominf.ico", "客房图示"}, .pattern = kSheet, .steps = kWork,
     .window = names::w_search_room_info},

    // 经理查询
    {.name = "m_系统报表", .parent = nullptr, .kind = kTop, .caption = "经理查询", .rule = shownBy(3)},
    {.name = "m_客房入住报表", .parent = "m_系统报表", .caption = "客房结帐报表", .pattern = kResponse,
     .steps = CloseWork, .window = names::w_report_room},
    {.name = "m_客人结帐汇总报表", .parent = "m_系统报表", .caption = "客房结帐汇总报表", .pattern = kSheet,
     .steps = kWork | Fit, .window = names::w_report_jzmx},
    {.name = "m_营业收入统计报表", .parent = "m_系统报表", .caption = "营业收入统计报表", .pattern = kSheet, .steps = kWork | Fit,
     .window = names::w_report_yysr},
    {.name = "m_收银员收银汇总报表", .parent = "m_系统报表", .caption = "收银员收银汇总报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_jzfs_report},
    {.name = "m_营业员业绩查询", .parent = "m_系统报表", .caption = "前台收银员业绩查询", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_yjcx},
    {.name = "m_512", .parent = "m_系统报表", .kind = kSep, .caption = "-"},
    {.name = "m_客房收益报表", .parent = "m_系统报表", .caption = "客房收益按时间分组报表", .pattern = kSheet,
     .steps = kWork | Fit, .window = names::w_report_income},
    {.name = "m_客房汇总报表", .parent = "m_系统报表", .caption = "客房收益按房间汇总报表",
     .toolbar = {"images\\reportroom.ico", nullptr, false}, .pattern = kSheet, .steps = kWork,
     .window = names::w_statistics_room},
    {.name = "m_-7", .parent = "m_系统报表", .kind = kSep, .caption = "-"},
    {.name = "m_挂帐客人报表", .parent = "m_系统报表", .caption = "挂帐客人报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_qdcx},
    {.name = "m_取消入住客人报表", .parent = "m_系统报表", .caption = "取消入住客人报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_qxcx},
    {.name = "m_预订入住客人报表", .parent = "m_系统报表", .caption = "预订入住客人报表", .pattern = kSheet,
     .window = names::w_search_ydrzkr},
    {.name = "m_直接抵店客人报表", .parent = "m_系统报表", .caption = "直接抵店客人报表", .pattern = kSheet,
     .window = names::w_search_zjrzkr},
    {.name = "m_换房客人报表", .parent = "m_系统报表", .caption = "换房客人报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_hfcx},
    {.name = "m_押金收退报表", .parent = "m_系统报表", .caption = "押金收退报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_yjcx},
    {.name = "m_免费房报表", .parent = "m_系统报表", .caption = "免费房报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_mff},
    {.name = "m_逃帐客人报表", .parent = "m_系统报表", .caption = "逃帐客人报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_tzcx},
    {.name = "m_协议单位客房消费报表", .parent = "m_系统报表", .caption = "协议单位客房消费报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_xydwcx},
    {.name = "m_客源国籍分析报表", .parent = "m_系统报表", .caption = "客源国籍分析报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_gbcx},
    {.name = "m_旅行社业绩报表", .parent = "m_系统报表", .caption = "旅行社业绩报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_lxscx, .edition = Edition::Full},
    {.name = "m_会议室结算报表", .parent = "m_系统报表", .caption = "会议室结算报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_hyscx, .edition = Edition::Never},
    {.name = "m_银行卡结帐报表", .parent = "m_系统报表", .caption = "银行卡刷卡报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_yhkcx},
    {.name = "m_客户积分兑换报表", .parent = "m_系统报表", .caption = "客户积分兑换报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_jfdhcx},
    {.name = "m_冲帐查询", .parent = "m_系统报表", .caption = "冲帐查询", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_czcx},
    {.name = "m_收支帐查询", .parent = "m_系统报表", .caption = "收支帐查询", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_szzcx},
    {.name = "m_客房消费明细表", .parent = "m_系统报表", .caption = "客房消费明细表", .visible = false, .pattern = kSheet,
     .steps = CloseWork, .window = names::w_search_xfmx, .edition = Edition::Printed},
    {.name = "m_510", .parent = "m_系统报表", .kind = kSep, .caption = "-"},
    {.name = "m_pos收银点营业收入统计", .parent = "m_系统报表", .caption = "POS收银点营业收入统计", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_sytj},
    {.name = "m_pos收银点销售按商品统计", .parent = "m_系统报表", .caption = "POS收银点销售按商品统计", .pattern = kSheet, .steps = CloseWork,
     .window = names::w_sysptj},
    {.name = "m_121", .parent = "m_系统报表", .kind = kSep, .caption = "-"},
    {.name = "m_客房流水报表", .parent = "m_系统报表", .caption = "客房营业流水报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_kflsbb},
    {.name = "m_客房日报表", .parent = "m_系统报表", .kind = kSub, .caption = "客房日报表"},
    {.name = "m_客人消费日报表", .parent = "m_客房日报表", .caption = "当日客人消费报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_rbb_rxf},
    {.name = "m_当日入住散客报表", .parent = "m_客房日报表", .caption = "当日入住散客报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_rbb_rz},
    {.name = "m_当日入住团体报表", .parent = "m_客房日报表", .caption = "当日入住团体报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_rbb_rz2},
    {.name = "m_当日结帐客人报表", .parent = "m_客房日报表", .caption = "当日退房客人报表", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_rbb_jz},
    {.name = "m_当日结帐方式汇总表", .parent = "m_客房日报表", .caption = "当日结帐方式汇总表", .visible = false, .pattern = kSheet,
     .steps = kWork, .window = names::w_jzfs_report},
    {.name = "m_客房经营分析报表", .parent = "m_系统报表", .kind = kSub, .caption = "客房经营分析报表"},
    {.name = "m_客房入住率分析", .parent = "m_客房经营分析报表", .caption = "客房入住率分析", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_jyfxrzl},
    {.name = "m_客房收益分析", .parent = "m_客房经营分析报表", .caption = "客房房费收益分析", .pattern = kSheet, .steps = kWork,
     .window = names::w_search_jyfxkfsy},
    {.name = "m_钟点房入住分析", .parent = "m_客房经营分析报表", .caption = "钟点房入住分析", .visible = false},
    {.name = "m_客房营业汇总报表", .parent = "m_系统报表", .caption = "客房营业汇总报表", .pattern = kSheet,
     .steps = kWork, .window = names::w_search_kfhzbb_yn, .edition = Edition::Full},
    {.name = "m_客房营业挂帐汇总报表", .parent = "m_系统报表", .caption = "客房营业挂帐汇总报表", .visible = false, .pattern = kSheet,
     .steps = kWork, .window = names::w_search_gzhzbb},
    {.name = "m_客房洗浴餐饮挂帐汇总报表", .parent = "m_系统报表", .caption = "客房洗浴餐饮挂帐汇总报表", .visible = false, .pattern = kSheet,
     .steps = kWork, .window = names::w_search_gzhzzbb},
    {.name = "m_各门店营业综合分析报表", .parent = "m_系统报表", .caption = "各门店营业综合分析报表", .visible = false, .pattern = kSheet,
     .steps = kWork, .window = names::w_search_mdyycx},
};

} // namespace

// Gives readers a view of the table without copying it. The span takes its length from the array,
// so adding or removing a row needs no count to be updated. Rows come in the order written above,
// top menus included, and the elements are const, so a caller that wants to hide or disable an
// entry must record that elsewhere. The table itself stays private to this source, which leaves
// this function as the way in.
std::span<const Row> frontDeskRows()
{
    // The array has static storage duration, so the span and pointers into it stay valid after the
    // call and may be kept for the life of the program.
    return kRows;
}

} // namespace menu_table
