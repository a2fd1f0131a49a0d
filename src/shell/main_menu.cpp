#include "shell/main_menu.h"

#include "uikit/menu_item.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace main_menu {
namespace {

// One entry of the menu definition, in menu order. Depth 0 is a top menu, 1 an item of the
// last top menu, 2 an item of the last sub-menu. A text of "-" makes a separator.
struct Entry {
    const char *name;
    const char *text;
    int depth = 1;
    const char *key = nullptr;
    bool submenu = false;
    bool visible = true;
    bool enabled = true;
    const char *picture = nullptr;
    const char *toolbarText = nullptr;
    bool toolbarVisible = true;
    bool space = false;
    const char *help = nullptr;
};

const Entry kMenu[] = {
    {.name = "m_基本操作", .text = "基本操作(&B)", .depth = 0},
    {.name = "m_员工登录", .text = "员工登录\tF2", .key = "F2", .visible = false, .enabled = false,
     .picture = "images\\login.ico", .toolbarText = "员工登录", .toolbarVisible = false, .help = "员工登录"},
    {.name = "m_员工注销", .text = "员工注销\tCtrl+F2", .key = "Ctrl+F2", .visible = false, .enabled = false,
     .picture = "images\\loout.ico", .toolbarText = "员工注销", .toolbarVisible = false, .help = "员工注销"},
    {.name = "m_338", .text = "-", .visible = false, .enabled = false},
    {.name = "m_登录信息", .text = "终端信息", .picture = "images\\login_info.ico", .toolbarText = "终端信息"},
    {.name = "m_修改密码", .text = "修改密码"},
    {.name = "m_336", .text = "-"},
    {.name = "m_计算器", .text = "计算器\tF12", .key = "F12"},
    {.name = "m_锁定系统", .text = "锁定系统\tF5", .key = "F5", .picture = "images\\lock.ico",
     .toolbarText = "锁定系统", .help = "锁定系统"},
    {.name = "m_337", .text = "-"},
    {.name = "m_员工交班", .text = "员工交班\tF4", .key = "F4", .picture = "images\\turnwork.ico",
     .toolbarVisible = false},
    {.name = "m_退出系统", .text = "退出系统\tAlt+F4", .key = "Alt+F4", .picture = "images\\loout.ico",
     .toolbarText = "退出系统", .space = true},

    {.name = "m_预定接待", .text = "预定接待(&T)", .depth = 0},
    {.name = "m_客人登记", .text = "客人登记\tAlt+1", .key = "Alt+1", .picture = "images\\register.ico",
     .toolbarText = "客人登记", .space = true, .help = "客人登记"},
    {.name = "m_会员登记", .text = "会员登记"},
    {.name = "m_修改登记", .text = "修改登记"},
    {.name = "m_团体登记", .text = "团体登记"},
    {.name = "m_335", .text = "-"},
    {.name = "m_客人预定", .text = "客人预定"},
    {.name = "m_预定处理", .text = "预定处理"},
    {.name = "m_332", .text = "-"},
    {.name = "m_客房入住", .text = "客房入住\tAlt+2", .key = "Alt+2", .picture = "images\\stay.ico",
     .toolbarText = "客房入住", .help = "客房入住"},
    {.name = "m_团体入住", .text = "团体入住"},
    {.name = "m_331", .text = "-"},
    {.name = "m_晨唤设置", .text = "晨唤留言"},
    {.name = "m_物品寄存", .text = "物品寄存\tAlt+7", .key = "Alt+7"},

    {.name = "m_前台处理", .text = "收银帐务(&Y)", .depth = 0},
    {.name = "m_交纳押金", .text = "交纳押金"},
    {.name = "m_取消入住", .text = "取消入住"},
    {.name = "m_客房续住", .text = "客房续住\tAlt+3", .key = "Alt+3"},
    {.name = "m_异价续房", .text = "异价续房"},
    {.name = "m_客人换房", .text = "客人换房"},
    {.name = "m_钟房转日房", .text = "钟房转日房"},
    {.name = "m_客人退房", .text = "客人退房\tAlt+4", .key = "Alt+4", .picture = "images\\leave.ico",
     .toolbarText = "客人退房", .help = "客人退房"},
    {.name = "m_333", .text = "-"},
    {.name = "m_客人结账", .text = "客人结账\tAlt+5", .key = "Alt+5", .picture = "images\\pay.ico",
     .toolbarText = "客人结账", .help = "客人结账"},
    {.name = "m_签单结款", .text = "签单结款"},
    {.name = "m_已退未结结帐", .text = "已退未结结帐"},
    {.name = "m_费用转帐", .text = "费用转帐", .visible = false},
    {.name = "m_客房并帐", .text = "客房并帐"},
    {.name = "m_客房分帐", .text = "客房分帐(转帐)"},
    {.name = "m_中途结帐", .text = "其他费中途结帐"},
    {.name = "m_退返押金", .text = "退返押金"},
    {.name = "m_取消退房", .text = "退房恢复"},
    {.name = "m_取消结帐", .text = "取消结帐", .visible = false},
    {.name = "m_222", .text = "-"},
    {.name = "m_餐饮费入账", .text = "餐饮费入账"},
    {.name = "m_电话费入账", .text = "电话费入账"},
    {.name = "m_杂费入账", .text = "杂费入账"},
    {.name = "m_前台投款", .text = "前台投款"},
    {.name = "m_-4", .text = "-"},
    {.name = "m_会议室管理", .text = "会议室管理"},
    {.name = "m_票据打印", .text = "票据打印\tAlt+0", .key = "Alt+0", .picture = "images\\print.ico",
     .toolbarText = "票据打印", .help = "票据打印"},

    {.name = "m_查询处理", .text = "查询处理(&X)", .depth = 0},
    {.name = "m_客人信息资料", .text = "客人信息资料\tCtrl+1", .key = "Ctrl+1", .picture = "images\\userinfo.ico",
     .toolbarText = "客人信息", .space = true, .help = "客人信息资料"},
    {.name = "m_团体信息资料", .text = "团体信息资料"},
    {.name = "m_客人消费记录", .text = "客人消费汇总报表\tCtrl+2", .key = "Ctrl+2"},
    {.name = "m_客人消费汇总报表", .text = "客房消费汇总报表"},
    {.name = "m_客房入住分析报表", .text = "客房入住分析报表"},
    {.name = "m_-5", .text = "-"},
    {.name = "m_预住过期提醒", .text = "预住过期提醒\tCtrl+3", .key = "Ctrl+3", .picture = "images\\gq.ICO",
     .toolbarText = "预住过期", .help = "预住过期提醒"},
    {.name = "m_交接缴款记录", .text = "交接缴款记录\tCtrl+4", .key = "Ctrl+4"},
    {.name = "m_签单业务数据", .text = "签单业务数据\tCtrl+5", .key = "Ctrl+5"},
    {.name = "m_112", .text = "-"},
    {.name = "m_客房状态图示", .text = "客房状态图示\tCtrl+7", .key = "Ctrl+7", .picture = "images\\roominf.ico",
     .toolbarText = "客房图示", .help = "客房状态图示"},

    {.name = "m_系统报表", .text = "经理查询", .depth = 0},
    {.name = "m_客房入住报表", .text = "客房结帐报表"},
    {.name = "m_客人结帐汇总报表", .text = "客房结帐汇总报表"},
    {.name = "m_512", .text = "-"},
    {.name = "m_客房收益报表", .text = "客房收益按时间分组报表"},
    {.name = "m_客房汇总报表", .text = "客房收益按房间汇总报表", .picture = "images\\reportroom.ico",
     .toolbarVisible = false},
    {.name = "m_-7", .text = "-"},
    {.name = "m_旅行社业绩报表", .text = "旅行社业绩报表"},
    {.name = "m_会议室结算报表", .text = "会议室结算报表"},
    {.name = "m_客房消费明细表", .text = "客房消费明细表", .visible = false},
    {.name = "m_客房营业汇总报表", .text = "客房营业汇总报表"},

    {.name = "m_vip客户管理", .text = "VIP客户管理", .depth = 0},

    {.name = "m_财务管理", .text = "财务管理", .depth = 0},
    {.name = "m_上缴营业款", .text = "上缴金额\tF6", .key = "F6"},
    {.name = "m_下放营业款", .text = "下放金额\tCtrl+F6", .key = "Ctrl+F6"},
    {.name = "m_冲帐", .text = "客房冲帐"},
    {.name = "m_22", .text = "-"},
    {.name = "m_收支帐录入", .text = "收支帐录入"},
    {.name = "m_夜审", .text = "夜审(&Y)"},
    {.name = "m_115", .text = "-"},
    {.name = "m_客房收银员收银汇总报表", .text = "客房收银员收银汇总报表"},
    {.name = "m_桑拿收银员收银汇总报表", .text = "桑拿收银员收银汇总报表"},
    {.name = "m_餐饮收银员收银汇总报表", .text = "餐饮收银员收银汇总报表"},
    {.name = "m_客房洗浴餐饮挂帐汇总报表0", .text = "客房桑拿餐饮挂帐汇总报表"},

    {.name = "m_客房管理", .text = "客房中心", .depth = 0},
    {.name = "m_客房状态", .text = "客房状态\tF7", .key = "F7", .picture = "images\\roomtype.ico",
     .toolbarText = "客房状态", .space = true, .help = "客房状态"},
    {.name = "m_房务中心", .text = "房务处理"},

    {.name = "m_客人消费收银x", .text = "客人消费", .depth = 0},
    {.name = "m_商务中心", .text = "商务中心", .depth = 0},
    {.name = "m_库存管理", .text = "库存管理", .depth = 0},
    {.name = "m_人事工资", .text = "人事工资", .depth = 0},

    {.name = "m_系统维护", .text = "系统维护", .depth = 0},
    {.name = "m_系统选项", .text = "系统选项\tF8", .key = "F8", .picture = "e:\\tavrinel\\images\\option.ico",
     .toolbarVisible = false},
    {.name = "m_界面设置", .text = "界面设置"},
    {.name = "m_酒店设置", .text = "酒店设置", .toolbarVisible = false, .help = "酒店设置"},
    {.name = "m_-9", .text = "-"},
    {.name = "m_总台终端设置", .text = "总台终端设置"},
    {.name = "m_营业数据清理", .text = "营业数据清理"},
    {.name = "m_数据库维护", .text = "数据库维护", .picture = "e:\\tavrinel\\images\\datebase.ico",
     .toolbarVisible = false},
    {.name = "m_客房设置", .text = "客房设置", .submenu = true},
    {.name = "m_添加客房", .text = "添加客房", .depth = 2},
    {.name = "m_删除客房", .text = "删除客房", .depth = 2},
    {.name = "m_整理客房", .text = "整理客房", .depth = 2},
    {.name = "m_钟点房计费规则", .text = "钟点房计费规则"},
    {.name = "m_收银点设置", .text = "收银点设置"},
    {.name = "m_消费项目设置", .text = "商品项目设置"},
    {.name = "m_计费规则", .text = "计费规则", .visible = false},
    {.name = "m_-10", .text = "-"},
    {.name = "m_操作员管理", .text = "操作员管理", .submenu = true},
    {.name = "m_添加操作员", .text = "添加操作员", .depth = 2},
    {.name = "m_删除操作员", .text = "删除操作员", .depth = 2},
    {.name = "m_操作员管理0", .text = "操作员管理", .depth = 2},
    {.name = "m_员工照片设置", .text = "员工照片设置", .depth = 2},
    {.name = "m_等级权限设定", .text = "等级权限设定", .depth = 2},
    {.name = "m_-", .text = "-"},
    {.name = "m_国籍设置", .text = "国籍设置"},
    {.name = "m_行政代码设置", .text = "行政代码设置"},
    {.name = "m_签单部门设置", .text = "签单单位设置"},
    {.name = "m_黑名单管理", .text = "黑名单管理"},
    {.name = "m_业务员管理", .text = "业务员管理"},
    {.name = "m_旅行社设置", .text = "旅行社设置"},
    {.name = "m_会议室设置", .text = "会议室设置"},
    {.name = "m_协议单位管理", .text = "协议单位管理"},
    {.name = "m_会员管理", .text = "会员管理"},
    {.name = "m_-12", .text = "-"},
    {.name = "m_门店设置", .text = "门店设置"},
    {.name = "m_打印机设置", .text = "打印机设置"},
    {.name = "m_电话提醒设置", .text = "电话提醒设置", .visible = false},

    {.name = "m_帮助", .text = "帮助", .depth = 0},
    {.name = "m_帮助主题", .text = "帮助主题\tF1", .key = "F1"},
    {.name = "m_快捷键说明", .text = "快捷键说明\tCtrl+F1", .key = "Ctrl+F1", .picture = "e:\\tavrinel\\images\\hotkey.ico",
     .toolbarVisible = false},
    {.name = "m_-14", .text = "-"},
    {.name = "m_-16", .text = "-", .visible = false},
    {.name = "m_关于系统", .text = "关于系统...(&A)"},
};

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

void setUp(QAction *action, const Entry &entry)
{
    action->setObjectName(utf8(entry.name));
    if (entry.key)
        action->setShortcut(QKeySequence(QLatin1String(entry.key)));
    action->setVisible(entry.visible);
    action->setEnabled(entry.enabled);
    if (entry.picture)
        menu_item::setToolbarItemName(action, utf8(entry.picture));
    if (entry.toolbarText)
        menu_item::setToolbarItemText(action, utf8(entry.toolbarText));
    if (!entry.toolbarVisible)
        menu_item::setToolbarItemVisible(action, false);
    if (entry.space)
        menu_item::setToolbarItemSpace(action, 1);
    if (entry.help) {
        menu_item::setMicroHelp(action, utf8(entry.help));
        menu_item::setTag(action, entry.toolbarText ? utf8(entry.toolbarText) : utf8(entry.help));
    }
}

// Walks the entries under `menu` depth first, calling `visit(entry, chain)` where `chain` holds
// the entries above it (its top menu first). Stops when `visit` returns true.
template <typename Visit>
bool walk(const QList<QAction *> &actions, QList<QAction *> &chain, Visit &&visit)
{
    for (QAction *action : actions) {
        if (visit(action, chain))
            return true;
        if (const QMenu *sub = action->menu()) {
            chain.append(action);
            const bool stop = walk(sub->actions(), chain, visit);
            chain.removeLast();
            if (stop)
                return true;
        }
    }
    return false;
}

// The entry and the chain of entries above it, or nullptr.
QAction *locate(const QWidget *menu, const QAction *target, QList<QAction *> &above)
{
    if (!menu || !target)
        return nullptr;
    QList<QAction *> chain;
    QAction *found = nullptr;
    walk(menu->actions(), chain, [&](QAction *action, const QList<QAction *> &path) {
        if (action != target)
            return false;
        found = action;
        above = path;
        return true;
    });
    return found;
}

} // namespace

QMenuBar *build(QWidget *parent)
{
    auto *bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("m_main"));
    QMenu *top = nullptr;
    QMenu *sub = nullptr;
    for (const Entry &entry : kMenu) {
        if (entry.depth == 0) {
            top = bar->addMenu(utf8(entry.text));
            top->setObjectName(utf8(entry.name));
            setUp(top->menuAction(), entry);
            sub = nullptr;
            continue;
        }
        QMenu *holder = entry.depth == 2 ? sub : top;
        Q_ASSERT(holder);
        if (!holder)
            continue;
        QAction *action = nullptr;
        if (entry.submenu) {
            sub = holder->addMenu(utf8(entry.text));
            sub->setObjectName(utf8(entry.name));
            action = sub->menuAction();
        } else if (qstrcmp(entry.text, "-") == 0) {
            action = holder->addSeparator();
        } else {
            action = holder->addAction(utf8(entry.text));
        }
        setUp(action, entry);
    }
    return bar;
}

QAction *topMenu(const QWidget *menu, const QString &top)
{
    if (!menu)
        return nullptr;
    const QList<QAction *> tops = menu->actions();
    for (QAction *action : tops) {
        if (action->objectName() == top)
            return action;
    }
    return nullptr;
}

QAction *item(const QWidget *menu, const QString &top, const QString &name)
{
    const QAction *holder = topMenu(menu, top);
    if (!holder || !holder->menu())
        return nullptr;
    QList<QAction *> chain;
    QAction *found = nullptr;
    walk(holder->menu()->actions(), chain, [&](QAction *action, const QList<QAction *> &) {
        if (action->objectName() != name)
            return false;
        found = action;
        return true;
    });
    return found;
}

QAction *topMenuOf(const QWidget *menu, const QAction *entry)
{
    QList<QAction *> above;
    if (!locate(menu, entry, above) || above.isEmpty())
        return nullptr;
    return above.first();
}

QList<QAction *> entries(const QWidget *menu)
{
    QList<QAction *> list;
    if (!menu)
        return list;
    const QList<QAction *> tops = menu->actions();
    for (const QAction *top : tops) {
        if (!top->menu())
            continue;
        QList<QAction *> chain;
        walk(top->menu()->actions(), chain, [&](QAction *action, const QList<QAction *> &) {
            list.append(action);
            return false;
        });
    }
    return list;
}

bool canChoose(const QWidget *menu, const QAction *entry)
{
    QList<QAction *> above;
    QAction *found = locate(menu, entry, above);
    if (!found || !found->isEnabled() || !found->isVisible())
        return false;
    for (const QAction *holder : std::as_const(above)) {
        if (!holder->isEnabled() || !holder->isVisible())
            return false;
    }
    return true;
}

} // namespace main_menu
