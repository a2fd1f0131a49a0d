#include "shell/dispatch.h"

#include "app/names.h"
#include "charges/cash_points/names.h"
#include "charges/items/names.h"
#include "charges/members/names.h"
#include "charges/rules/names.h"
#include "frontdesk/boards/names.h"
#include "hotel/handover.h"
#include "hotel/pending_windows.h"
#include "platform/globals.h"
#include "platform/windows.h"
#include "settings/blacklist/names.h"
#include "settings/code_lists/names.h"
#include "settings/hotel_info/names.h"
#include "settings/operator_info/names.h"
#include "settings/operators/names.h"
#include "settings/options/names.h"
#include "settings/rooms/names.h"
#include "shell/main_menu.h"
#include "shell/names.h"

#include <QAction>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace dispatch {
namespace {

// Flags of a row, combined in the table below.
enum Step : unsigned {
    None = 0,
    Childwin = 1,      // close the work window first
    Record = 2,        // the window becomes the work window
    Fit = 4,           // then fitted into the frame
    ClearRoom = 8,     // the room chosen on a room board is forgotten first
};
constexpr unsigned kWork = Childwin | Record;

struct Row {
    const char *id;
    const char *window;  // nullptr: no window (an action of the frame, or a routine not built yet)
    unsigned steps = None;
    Action action = Action::Open;
};

const Row kTable[] = {
    // Outlook-bar buttons: every one closes the work window first; none passes anything on.
    {"前台处理-1", names::w_trans_register, kWork},
    {"前台处理-2", names::w_trans_reserve, kWork},
    {"前台处理-3", names::w_trans_restostay, kWork},
    {"前台处理-4", names::w_trans_stay, kWork},
    {"前台处理-5", names::w_trans_continue, kWork},
    {"前台处理-6", names::w_trans_replace, kWork},
    {"前台处理-7", names::w_trans_leave, kWork},
    {"前台处理-8", names::w_trans_pay, kWork},
    {"前台处理-9", names::w_trans_deppay, kWork},
    {"前台处理-10", names::w_list_bill, kWork},
    {"前台处理-11", names::w_trans_restaurant, Childwin},
    {"前台处理-12", names::w_trans_telephone, Childwin},
    {"前台处理-13", names::w_trans_cf, Childwin},
    {"前台处理-14", names::w_trans_check, Childwin},
    {"查询处理-1", names::w_search_user, kWork | Fit},
    {"查询处理-2", names::w_search_payoff, kWork},
    {"查询处理-3", names::w_search_awake, kWork},
    {"查询处理-4", names::w_search_affair, kWork | Fit},
    {"查询处理-5", names::w_search_deppay, kWork},
    {"查询处理-6", names::w_search_room_info, kWork},
    {"系统报表-1", names::w_report_room, Childwin},
    {"系统报表-2", names::w_report_income, kWork | Fit},
    {"系统报表-3", names::w_statistics_room, kWork},
    {"系统报表-4", names::w_report_jzmx, kWork | Fit},
    {"财务管理-1", names::w_money_up, kWork},
    {"财务管理-2", names::w_money_down, kWork},
    {"系统维护-1", names::w_option, Childwin},
    {"系统维护-2", names::w_hotel_info, Childwin},
    {"系统维护-3", names::w_database, Childwin},
    {"系统维护-4", names::w_blacklist, Childwin},

    // Frame menu items. The front-desk operations open beside the work window.
    {"m_员工登录", names::w_login, Childwin},
    {"m_员工注销", nullptr, None, Action::Logout},
    {"m_登录信息", names::w_login_info},
    {"m_修改密码", names::w_manager_chgpwd},
    {"m_计算器", names::w_computer},
    {"m_锁定系统", names::w_lock, None, Action::Lock},
    {"m_员工交班", names::w_operation_turn},
    {"m_退出系统", nullptr, None, Action::Exit},

    {"m_客人登记", names::w_trans_register, ClearRoom},
    {"m_会员登记", names::w_trans_registerhy, ClearRoom},
    {"m_修改登记", names::w_trans_registerxg, ClearRoom},
    {"m_团体登记", names::w_trans_register_tt, ClearRoom},
    {"m_客人预定", names::w_trans_reserve, ClearRoom},
    {"m_预定处理", names::w_trans_restostay, ClearRoom},
    {"m_客房入住", names::w_trans_stay, ClearRoom},
    {"m_团体入住", names::w_trans_stay_tt, ClearRoom},
    {"m_晨唤设置", names::w_krhx},
    {"m_物品寄存", names::w_trans_check},

    {"m_交纳押金", names::w_trans_jnyj, ClearRoom},
    {"m_取消入住", names::w_trans_qxstay, ClearRoom},
    {"m_客房续住", names::w_trans_continue, ClearRoom},
    {"m_异价续房", names::w_trans_continue_yjf, ClearRoom},
    {"m_客人换房", names::w_trans_replace, ClearRoom},
    {"m_钟房转日房", names::w_trans_zfzrf, ClearRoom},
    {"m_客人退房", names::w_trans_leave, ClearRoom},
    {"m_客人结账", names::w_trans_pay, ClearRoom},
    {"m_签单结款", names::w_trans_deppay, ClearRoom},
    {"m_已退未结结帐", nullptr},
    {"m_费用转帐", names::w_trans_zz, ClearRoom},
    {"m_客房并帐", names::w_kfbz},
    {"m_客房分帐", names::w_kffz},
    {"m_中途结帐", names::w_kfztjz, ClearRoom},
    {"m_退返押金", names::w_trans_tfyj, ClearRoom},
    {"m_取消退房", names::w_trans_leave2},
    {"m_餐饮费入账", names::w_trans_restaurant, ClearRoom},
    {"m_电话费入账", names::w_trans_telephone, ClearRoom},
    {"m_杂费入账", names::w_trans_cf, ClearRoom},
    {"m_前台投款", names::w_money_tkk, ClearRoom},
    {"m_会议室管理", names::w_hysgl},
    {"m_票据打印", names::w_list_bill},

    {"m_客人信息资料", names::w_search_user, kWork | Fit},
    {"m_团体信息资料", names::w_search_ttcx, kWork},
    {"m_客人消费记录", names::w_search_payoff},
    {"m_客人消费汇总报表", names::w_search_krxfhzbb, kWork},
    {"m_客房入住分析报表", names::w_search_kfrzbb, kWork},
    {"m_预住过期提醒", names::w_search_awake},
    {"m_交接缴款记录", names::w_search_affair},
    {"m_签单业务数据", names::w_search_deppay},
    {"m_客房状态图示", names::w_search_room_info, kWork},

    {"m_客房入住报表", names::w_report_room, Childwin},
    {"m_客人结帐汇总报表", names::w_report_jzmx, kWork | Fit},
    {"m_客房收益报表", names::w_report_income, kWork | Fit},
    {"m_客房汇总报表", names::w_statistics_room, kWork},
    {"m_旅行社业绩报表", names::w_search_lxscx, kWork},
    {"m_会议室结算报表", names::w_search_hyscx, kWork},
    {"m_客房消费明细表", names::w_search_xfmx, Childwin},
    {"m_客房营业汇总报表", names::w_search_kfhzbb_yn, kWork},

    {"m_上缴营业款", names::w_money_up, kWork},
    {"m_下放营业款", names::w_money_down, kWork},
    {"m_冲帐", names::w_cz, Childwin},
    {"m_收支帐录入", names::w_szlr, kWork},
    {"m_夜审", names::w_ys, kWork | Fit},
    {"m_客房收银员收银汇总报表", names::w_jzfs_report, kWork},
    {"m_桑拿收银员收银汇总报表", names::w_search_xysytj, kWork},
    {"m_餐饮收银员收银汇总报表", names::w_search_cysytj, kWork},
    {"m_客房洗浴餐饮挂帐汇总报表0", names::w_search_gzhzzbb, kWork},

    {"m_客房状态", names::w_room_info, kWork},
    {"m_房务中心", names::w_search_fwcl, kWork},

    {"m_系统选项", names::w_option, Childwin},
    {"m_界面设置", names::w_jmsz, Childwin},
    {"m_酒店设置", names::w_hotel_info, Childwin},
    {"m_总台终端设置", names::w_ztsz, Childwin},
    {"m_营业数据清理", names::w_datawh, Childwin},
    {"m_数据库维护", names::w_database, Childwin},
    {"m_添加客房", names::w_room_add, Childwin},
    {"m_删除客房", names::w_room_del, Childwin},
    {"m_整理客房", names::w_room_chg, Childwin},
    {"m_钟点房计费规则", names::w_zdfjfgz, Childwin},
    {"m_收银点设置", names::w_sysz, Childwin},
    {"m_消费项目设置", names::w_xfxmsz, Childwin},
    {"m_计费规则", names::w_jfgz, Childwin},
    {"m_添加操作员", names::w_manager_add, Childwin},
    {"m_删除操作员", names::w_manager_del, Childwin},
    {"m_操作员管理0", names::w_manager_info, Childwin},
    {"m_员工照片设置", names::w_manager_photo, Childwin},
    {"m_等级权限设定", names::w_manager_power, Childwin},
    {"m_国籍设置", names::w_gbsz, Childwin},
    {"m_行政代码设置", names::w_xzdmsz, Childwin},
    {"m_签单部门设置", names::w_system_department, Childwin},
    {"m_黑名单管理", names::w_blacklist, Childwin},
    {"m_业务员管理", names::w_ywy, Childwin},
    {"m_旅行社设置", names::w_lxssz, Childwin},
    {"m_会议室设置", names::w_hyssz, Childwin},
    {"m_协议单位管理", names::w_xydwgl},
    {"m_会员管理", names::w_hygl, Childwin},
    {"m_门店设置", names::w_jdmdsz, Childwin},
    {"m_打印机设置", nullptr},
    {"m_电话提醒设置", nullptr},

    {"m_快捷键说明", names::w_help_hotkey, kWork},
    {"m_关于系统", names::w_about},
};

struct Entry {
    Target target;
    bool clearRoom = false;
};

const QHash<QString, Entry> &rows()
{
    static const QHash<QString, Entry> table = [] {
        QHash<QString, Entry> hash;
        for (const Row &row : kTable) {
            Entry entry;
            entry.target.id = QString::fromUtf8(row.id);
            entry.target.action = row.action;
            entry.target.window = row.window ? QString::fromLatin1(row.window) : QString();
            entry.target.childwin = (row.steps & Childwin) != 0;
            entry.target.record = (row.steps & Record) != 0;
            entry.target.fit = (row.steps & Fit) != 0;
            entry.clearRoom = (row.steps & ClearRoom) != 0;
            hash.insert(entry.target.id, entry);
        }
        return hash;
    }();
    return table;
}

// An open window of this name that has not been closed.
QWidget *openWindow(const QString &windowName)
{
    QWidget *window = windows::find(windowName);
    return window && !window->isHidden() ? window : nullptr;
}

void bringForward(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    }
    window->raise();
    window->activateWindow();
}

} // namespace

const Target *find(const QString &id)
{
    const auto it = rows().constFind(id);
    return it == rows().constEnd() ? nullptr : &it->target;
}

QStringList ids()
{
    QStringList list;
    for (const Row &row : kTable)
        list << QString::fromUtf8(row.id);
    return list;
}

bool available(const Target &target)
{
    switch (target.action) {
    case Action::Open:
    case Action::Lock:
        return !target.window.isEmpty() && windows::isAvailable(target.window);
    case Action::Exit:
    case Action::Logout:
        return true;
    }
    return false;
}

bool available(const QString &id)
{
    const Target *target = find(id);
    return target && available(*target);
}

bool open(const QString &id, const std::function<void()> &fit)
{
    const auto it = rows().constFind(id);
    if (it == rows().constEnd())
        return false;
    const Target &target = it->target;
    if (target.action != Action::Open || !available(target))
        return false;

    if (it->clearRoom)
        handover::forgetRoom();
    if (target.childwin)
        windows::f_childwin();

    QWidget *window = openWindow(target.window);
    if (window)
        bringForward(window);
    else
        window = windows::openByName(target.window);

    if (target.record) {
        windows::opendwin() = window;
        if (target.fit && window && fit)
            fit();
    }
    return true;
}

void disableUnavailable(QWidget *m_main)
{
    const QList<QAction *> entries = main_menu::entries(m_main);
    for (QAction *entry : entries) {
        const Target *target = find(entry->objectName());
        if (target && !available(*target))
            entry->setEnabled(false);
    }
}

} // namespace dispatch
