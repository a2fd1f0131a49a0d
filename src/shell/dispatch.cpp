#include "shell/dispatch.h"

#include "platform/globals.h"
#include "platform/windows.h"
#include "shell/main_menu.h"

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
    const char *window;
    unsigned steps = None;
    Action action = Action::Open;
};

const Row kTable[] = {
    // Outlook-bar buttons: every one closes the work window first; none passes anything on.
    {"前台处理-1", "w_trans_register", kWork},
    {"前台处理-2", "w_trans_reserve", kWork},
    {"前台处理-3", "w_trans_restostay", kWork},
    {"前台处理-4", "w_trans_stay", kWork},
    {"前台处理-5", "w_trans_continue", kWork},
    {"前台处理-6", "w_trans_replace", kWork},
    {"前台处理-7", "w_trans_leave", kWork},
    {"前台处理-8", "w_trans_pay", kWork},
    {"前台处理-9", "w_trans_deppay", kWork},
    {"前台处理-10", "w_list_bill", kWork},
    {"前台处理-11", "w_trans_restaurant", Childwin},
    {"前台处理-12", "w_trans_telephone", Childwin},
    {"前台处理-13", "w_trans_cf", Childwin},
    {"前台处理-14", "w_trans_check", Childwin},
    {"查询处理-1", "w_search_user", kWork | Fit},
    {"查询处理-2", "w_search_payoff", kWork},
    {"查询处理-3", "w_search_awake", kWork},
    {"查询处理-4", "w_search_affair", kWork | Fit},
    {"查询处理-5", "w_search_deppay", kWork},
    {"查询处理-6", "w_search_room_info", kWork},
    {"系统报表-1", "w_report_room", Childwin},
    {"系统报表-2", "w_report_income", kWork | Fit},
    {"系统报表-3", "w_statistics_room", kWork},
    {"系统报表-4", "w_report_jzmx", kWork | Fit},
    {"财务管理-1", "w_money_up", kWork},
    {"财务管理-2", "w_money_down", kWork},
    {"系统维护-1", "w_option", Childwin},
    {"系统维护-2", "w_hotel_info", Childwin},
    {"系统维护-3", "w_database", Childwin},
    {"系统维护-4", "w_blacklist", Childwin},

    // Frame menu items. The front-desk operations open beside the work window.
    {"m_员工登录", "w_login", Childwin},
    {"m_员工注销", "", None, Action::Logout},
    {"m_登录信息", "w_login_info"},
    {"m_修改密码", "w_manager_chgpwd"},
    {"m_计算器", "w_computer"},
    {"m_锁定系统", "w_lock", None, Action::Lock},
    {"m_员工交班", "w_operation_turn"},
    {"m_退出系统", "", None, Action::Exit},

    {"m_客人登记", "w_trans_register", ClearRoom},
    {"m_会员登记", "w_trans_registerhy", ClearRoom},
    {"m_修改登记", "w_trans_registerxg", ClearRoom},
    {"m_团体登记", "w_trans_register_tt", ClearRoom},
    {"m_客人预定", "w_trans_reserve", ClearRoom},
    {"m_预定处理", "w_trans_restostay", ClearRoom},
    {"m_客房入住", "w_trans_stay", ClearRoom},
    {"m_团体入住", "w_trans_stay_tt", ClearRoom},
    {"m_晨唤设置", "w_krhx"},
    {"m_物品寄存", "w_trans_check"},

    {"m_交纳押金", "w_trans_jnyj", ClearRoom},
    {"m_取消入住", "w_trans_qxstay", ClearRoom},
    {"m_客房续住", "w_trans_continue", ClearRoom},
    {"m_异价续房", "w_trans_continue_yjf", ClearRoom},
    {"m_客人换房", "w_trans_replace", ClearRoom},
    {"m_钟房转日房", "w_trans_zfzrf", ClearRoom},
    {"m_客人退房", "w_trans_leave", ClearRoom},
    {"m_客人结账", "w_trans_pay", ClearRoom},
    {"m_签单结款", "w_trans_deppay", ClearRoom},
    {"m_已退未结结帐", ""},
    {"m_费用转帐", "w_trans_zz", ClearRoom},
    {"m_客房并帐", "w_kfbz"},
    {"m_客房分帐", "w_kffz"},
    {"m_中途结帐", "w_kfztjz", ClearRoom},
    {"m_退返押金", "w_trans_tfyj", ClearRoom},
    {"m_取消退房", "w_trans_leave2"},
    {"m_餐饮费入账", "w_trans_restaurant", ClearRoom},
    {"m_电话费入账", "w_trans_telephone", ClearRoom},
    {"m_杂费入账", "w_trans_cf", ClearRoom},
    {"m_前台投款", "w_money_tkk", ClearRoom},
    {"m_会议室管理", "w_hysgl"},
    {"m_票据打印", "w_list_bill"},

    {"m_客人信息资料", "w_search_user", kWork | Fit},
    {"m_团体信息资料", "w_search_ttcx", kWork},
    {"m_客人消费记录", "w_search_payoff"},
    {"m_客人消费汇总报表", "w_search_krxfhzbb", kWork},
    {"m_客房入住分析报表", "w_search_kfrzbb", kWork},
    {"m_预住过期提醒", "w_search_awake"},
    {"m_交接缴款记录", "w_search_affair"},
    {"m_签单业务数据", "w_search_deppay"},
    {"m_客房状态图示", "w_search_room_info", kWork},

    {"m_客房入住报表", "w_report_room", Childwin},
    {"m_客人结帐汇总报表", "w_report_jzmx", kWork | Fit},
    {"m_客房收益报表", "w_report_income", kWork | Fit},
    {"m_客房汇总报表", "w_statistics_room", kWork},
    {"m_旅行社业绩报表", "w_search_lxscx", kWork},
    {"m_会议室结算报表", "w_search_hyscx", kWork},
    {"m_客房消费明细表", "w_search_xfmx", Childwin},
    {"m_客房营业汇总报表", "w_search_kfhzbb_yn", kWork},

    {"m_上缴营业款", "w_money_up", kWork},
    {"m_下放营业款", "w_money_down", kWork},
    {"m_冲帐", "w_cz", Childwin},
    {"m_收支帐录入", "w_szlr", kWork},
    {"m_夜审", "w_ys", kWork | Fit},
    {"m_客房收银员收银汇总报表", "w_jzfs_report", kWork},
    {"m_桑拿收银员收银汇总报表", "w_search_xysytj", kWork},
    {"m_餐饮收银员收银汇总报表", "w_search_cysytj", kWork},
    {"m_客房洗浴餐饮挂帐汇总报表0", "w_search_gzhzzbb", kWork},

    {"m_客房状态", "w_room_info", kWork},
    {"m_房务中心", "w_search_fwcl", kWork},

    {"m_系统选项", "w_option", Childwin},
    {"m_界面设置", "w_jmsz", Childwin},
    {"m_酒店设置", "w_hotel_info", Childwin},
    {"m_总台终端设置", "w_ztsz", Childwin},
    {"m_营业数据清理", "w_datawh", Childwin},
    {"m_数据库维护", "w_database", Childwin},
    {"m_添加客房", "w_room_add", Childwin},
    {"m_删除客房", "w_room_del", Childwin},
    {"m_整理客房", "w_room_chg", Childwin},
    {"m_钟点房计费规则", "w_zdfjfgz", Childwin},
    {"m_收银点设置", "w_sysz", Childwin},
    {"m_消费项目设置", "w_xfxmsz", Childwin},
    {"m_计费规则", "w_jfgz", Childwin},
    {"m_添加操作员", "w_manager_add", Childwin},
    {"m_删除操作员", "w_manager_del", Childwin},
    {"m_操作员管理0", "w_manager_info", Childwin},
    {"m_员工照片设置", "w_manager_photo", Childwin},
    {"m_等级权限设定", "w_manager_power", Childwin},
    {"m_国籍设置", "w_gbsz", Childwin},
    {"m_行政代码设置", "w_xzdmsz", Childwin},
    {"m_签单部门设置", "w_system_department", Childwin},
    {"m_黑名单管理", "w_blacklist", Childwin},
    {"m_业务员管理", "w_ywy", Childwin},
    {"m_旅行社设置", "w_lxssz", Childwin},
    {"m_会议室设置", "w_hyssz", Childwin},
    {"m_协议单位管理", "w_xydwgl"},
    {"m_会员管理", "w_hygl", Childwin},
    {"m_门店设置", "w_jdmdsz", Childwin},
    {"m_打印机设置", ""},
    {"m_电话提醒设置", ""},

    {"m_快捷键说明", "w_help_hotkey", kWork},
    {"m_关于系统", "w_about"},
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
            entry.target.window = QString::fromUtf8(row.window);
            entry.target.childwin = (row.steps & Childwin) != 0;
            entry.target.record = (row.steps & Record) != 0;
            entry.target.fit = (row.steps & Fit) != 0;
            entry.clearRoom = (row.steps & ClearRoom) != 0;
            Q_ASSERT_X(!hash.contains(entry.target.id), "dispatch", "an id is in the table twice");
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
        tavrinel().g_fjh.clear();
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
