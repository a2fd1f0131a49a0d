#include "shell/menu_rights.h"

#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "shell/main_menu.h"
#include "shell/w_main.h"

#include <QAction>
#include <QStringList>

namespace menu_rights {
namespace {

enum class Write { Enable, Disable, Show, Hide };

// Items of one top menu that one step writes; no items: the top menu itself.
struct Step {
    const char *top;
    QStringList items;
    Write write;
};

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

void write(QWidget *menu, const Step &step)
{
    const QString top = utf8(step.top);
    QList<QAction *> targets;
    if (step.items.isEmpty()) {
        targets.append(main_menu::topMenu(menu, top));
    } else {
        for (const QString &name : step.items)
            targets.append(main_menu::item(menu, top, name));
    }
    for (QAction *action : std::as_const(targets)) {
        Q_ASSERT_X(action, "menu_rights", "an entry the rights name is missing from the menu");
        if (!action)
            continue;
        switch (step.write) {
        case Write::Enable:
            action->setEnabled(true);
            break;
        case Write::Disable:
            action->setEnabled(false);
            break;
        case Write::Show:
            action->setVisible(true);
            break;
        case Write::Hide:
            action->setVisible(false);
            break;
        }
    }
}

const QStringList &receptionItems()
{
    static const QStringList items{
        QStringLiteral("m_客人登记"), QStringLiteral("m_会员登记"), QStringLiteral("m_修改登记"),
        QStringLiteral("m_团体登记"), QStringLiteral("m_客人预定"), QStringLiteral("m_预定处理"),
        QStringLiteral("m_客房入住"), QStringLiteral("m_团体入住"), QStringLiteral("m_晨唤设置"),
        QStringLiteral("m_物品寄存")};
    return items;
}

// The cashier items that the operator on duty may use: every item of the menu but 取消入住.
const QStringList &cashierDutyItems()
{
    static const QStringList items{
        QStringLiteral("m_交纳押金"), QStringLiteral("m_客房续住"), QStringLiteral("m_异价续房"),
        QStringLiteral("m_客人换房"), QStringLiteral("m_钟房转日房"), QStringLiteral("m_客人退房"),
        QStringLiteral("m_客人结账"), QStringLiteral("m_签单结款"), QStringLiteral("m_已退未结结帐"),
        QStringLiteral("m_费用转帐"), QStringLiteral("m_客房并帐"), QStringLiteral("m_客房分帐"),
        QStringLiteral("m_中途结帐"), QStringLiteral("m_退返押金"), QStringLiteral("m_取消退房"),
        QStringLiteral("m_取消结帐"), QStringLiteral("m_餐饮费入账"), QStringLiteral("m_电话费入账"),
        QStringLiteral("m_杂费入账"), QStringLiteral("m_前台投款"), QStringLiteral("m_会议室管理"),
        QStringLiteral("m_票据打印")};
    return items;
}

const QStringList &cashierItems()
{
    static const QStringList items = [] {
        QStringList all = cashierDutyItems();
        all.insert(1, QStringLiteral("m_取消入住"));
        return all;
    }();
    return items;
}

const QStringList &maintenanceItems()
{
    static const QStringList items{
        QStringLiteral("m_系统选项"), QStringLiteral("m_酒店设置"), QStringLiteral("m_旅行社设置"),
        QStringLiteral("m_数据库维护"), QStringLiteral("m_总台终端设置"), QStringLiteral("m_营业数据清理"),
        QStringLiteral("m_客房设置"), QStringLiteral("m_钟点房计费规则"), QStringLiteral("m_操作员管理"),
        QStringLiteral("m_签单部门设置"), QStringLiteral("m_协议单位管理"), QStringLiteral("m_黑名单管理"),
        QStringLiteral("m_业务员管理"), QStringLiteral("m_会员管理"), QStringLiteral("m_收银点设置"),
        QStringLiteral("m_消费项目设置"), QStringLiteral("m_打印机设置"), QStringLiteral("m_电话提醒设置"),
        QStringLiteral("m_会议室设置"), QStringLiteral("m_计费规则"), QStringLiteral("m_行政代码设置"),
        QStringLiteral("m_国籍设置"), QStringLiteral("m_门店设置")};
    return items;
}

// The base state, in the order it is written.
const QList<Step> &baseState()
{
    static const QList<Step> steps{
        {"m_预定接待", {}, Write::Show},
        {"m_前台处理", {}, Write::Show},
        {"m_基本操作",
         {QStringLiteral("m_登录信息"), QStringLiteral("m_修改密码"), QStringLiteral("m_计算器"),
          QStringLiteral("m_锁定系统")},
         Write::Enable},
        {"m_基本操作", {QStringLiteral("m_员工交班")}, Write::Disable},
        {"m_基本操作", {QStringLiteral("m_退出系统")}, Write::Enable},
        {"m_预定接待", receptionItems(), Write::Disable},
        {"m_前台处理", cashierItems(), Write::Disable},
        {"m_查询处理", {}, Write::Hide},
        {"m_系统报表", {}, Write::Hide},
        {"m_系统维护", maintenanceItems(), Write::Disable},
        {"m_财务管理", {}, Write::Hide},
        {"m_财务管理",
         {QStringLiteral("m_夜审"), QStringLiteral("m_上缴营业款"), QStringLiteral("m_下放营业款"),
          QStringLiteral("m_冲帐"), QStringLiteral("m_收支帐录入")},
         Write::Disable},
        {"m_客房管理", {}, Write::Hide},
        {"m_客人消费收银x", {}, Write::Hide},
        {"m_库存管理", {}, Write::Hide},
        {"m_vip客户管理", {}, Write::Hide},
        {"m_人事工资", {}, Write::Hide},
        {"m_商务中心", {}, Write::Hide},
    };
    return steps;
}

// One rights block: what flag `flag` does when granted and, for some, when not; `mark` says
// whether it sets element `flag` of the marks.
struct Block {
    int flag;
    QList<Step> whenOn;
    QList<Step> whenOff;
    bool mark;
};

const QList<Block> &blocks()
{
    static const QList<Block> list{
        {17, {{"m_预定接待", receptionItems(), Write::Enable}}, {{"m_预定接待", {}, Write::Hide}}, true},
        // Flag 1 is handled on its own: it also needs the operator on duty.
        {2, {{"m_查询处理", {}, Write::Show}}, {}, true},
        {3, {{"m_系统报表", {}, Write::Show}}, {}, true},
        {4,
         {{"m_系统维护",
           {QStringLiteral("m_系统选项"), QStringLiteral("m_酒店设置"), QStringLiteral("m_打印机设置"),
            QStringLiteral("m_电话提醒设置"), QStringLiteral("m_旅行社设置"), QStringLiteral("m_签单部门设置"),
            QStringLiteral("m_黑名单管理"), QStringLiteral("m_业务员管理"), QStringLiteral("m_会员管理"),
            QStringLiteral("m_协议单位管理"), QStringLiteral("m_会议室设置"), QStringLiteral("m_行政代码设置"),
            QStringLiteral("m_国籍设置")},
           Write::Enable}},
         {},
         true},
        {5,
         {{"m_系统维护",
           {QStringLiteral("m_数据库维护"), QStringLiteral("m_营业数据清理"), QStringLiteral("m_总台终端设置"),
            QStringLiteral("m_客房设置"), QStringLiteral("m_钟点房计费规则"), QStringLiteral("m_消费项目设置"),
            QStringLiteral("m_收银点设置"), QStringLiteral("m_计费规则"),
            // The store list names the server of every chain login.
            QStringLiteral("m_门店设置")},
           Write::Enable}},
         {},
         true},
        {6, {{"m_系统维护", {QStringLiteral("m_操作员管理")}, Write::Enable}}, {}, true},
        {7, {{"m_人事工资", {}, Write::Show}}, {}, true},
        {8, {{"m_vip客户管理", {}, Write::Show}}, {}, true},
        {9, {}, {}, true},
        {10,
         {{"m_客房管理", {QStringLiteral("m_客房状态")}, Write::Enable}},
         {{"m_客房管理", {QStringLiteral("m_客房状态")}, Write::Disable}},
         true},
        {11, {{"m_客房管理", {}, Write::Show}}, {}, true},
        {12,
         {{"m_财务管理", {}, Write::Show},
          {"m_财务管理",
           {QStringLiteral("m_上缴营业款"), QStringLiteral("m_下放营业款"), QStringLiteral("m_冲帐"),
            QStringLiteral("m_收支帐录入")},
           Write::Enable}},
         {},
         true},
        {13, {{"m_前台处理", {QStringLiteral("m_取消入住")}, Write::Enable}}, {}, true},
        {14, {{"m_库存管理", {}, Write::Show}}, {}, false},
        {15, {{"m_客人消费收银x", {}, Write::Show}}, {}, false},
        {18, {{"m_财务管理", {}, Write::Show}, {"m_财务管理", {QStringLiteral("m_夜审")}, Write::Enable}}, {}, false},
        // The business centre has a right of its own (商务中心(16) in the rights editor).
        {16, {{"m_商务中心", {}, Write::Show}}, {}, false},
    };
    return list;
}

void run(QWidget *menu, const QList<Step> &steps)
{
    for (const Step &step : steps)
        write(menu, step);
}

} // namespace

void setBaseState(QWidget *m_main)
{
    run(m_main, baseState());
}

Applied applyFlags(QWidget *m_main, const Flags &flags, bool duty)
{
    Applied applied;
    // Reception first, then the cashier block, then the others in their order.
    const QList<Block> &list = blocks();
    auto apply = [&](const Block &block) {
        const bool on = granted(flags, block.flag);
        run(m_main, on ? block.whenOn : block.whenOff);
        if (on && block.mark)
            applied.marks.s[std::size_t(block.flag)] = 1;
        if (on && block.flag == 9)
            applied.g_xgfj = 1;
        if (on && block.flag == 12)
            applied.g_ggqx = QStringLiteral("1");
    };
    apply(list.first());

    if (granted(flags, 1) && duty) {
        write(m_main, {"m_基本操作", {QStringLiteral("m_员工交班")}, Write::Enable});
        write(m_main, {"m_前台处理", cashierDutyItems(), Write::Enable});
        applied.marks.s[1] = 1;
    }
    // Only a flag of exactly 0 hides the cashier menu; a null one leaves it shown.
    if (flags.flags[0] == 0)
        write(m_main, {"m_前台处理", {}, Write::Hide});

    for (qsizetype i = 1; i < list.size(); ++i)
        apply(list.at(i));
    return applied;
}

Outcome setMenu(QWidget *m_main, int power)
{
    session::setMenuGrants(0, QStringLiteral("0"));
    setBaseState(m_main);

    Outcome outcome;
    Transaction &sqlca = db::sqlca();
    if (!session::loadRights(sqlca)) {
        outcome.readFailed = true;
        msg::messageBox(QStringLiteral("提示"),
                        QStringLiteral("权限读入错误，") + sqlca.sqlerrtext + QStringLiteral("\n请与开发商联系取得技术支持！"),
                        msg::Icon::Information, msg::Buttons::OK);
        return outcome;
    }
    if (power == 0)
        return outcome;

    const Applied applied = applyFlags(m_main, *session::current().rights, session::onDuty());
    session::setMenuGrants(applied.g_xgfj, applied.g_ggqx);
    outcome.marks = applied.marks;
    outcome.result = 2;
    return outcome;
}

void hideEditionItems(QWidget *m_main, int g_print, int g_ver, int g_zhb)
{
    QList<Step> steps;
    if (g_print == 0)
        steps.append({"m_系统报表", {QStringLiteral("m_客房消费明细表")}, Write::Hide});
    steps.append({"m_前台处理", {QStringLiteral("m_会议室管理")}, Write::Hide});
    steps.append({"m_系统报表", {QStringLiteral("m_会议室结算报表")}, Write::Hide});
    steps.append({"m_系统维护", {QStringLiteral("m_会议室设置")}, Write::Hide});
    if (g_ver == 1) {
        steps.append({"m_预定接待", {QStringLiteral("m_团体登记"), QStringLiteral("m_团体入住")}, Write::Hide});
        steps.append({"m_前台处理", {QStringLiteral("m_取消结帐")}, Write::Hide});
        steps.append({"m_查询处理",
                      {QStringLiteral("m_团体信息资料"), QStringLiteral("m_客人消费汇总报表"),
                       QStringLiteral("m_客房入住分析报表")},
                      Write::Hide});
        steps.append({"m_系统报表", {QStringLiteral("m_旅行社业绩报表"), QStringLiteral("m_客房营业汇总报表")}, Write::Hide});
        steps.append({"m_系统维护", {QStringLiteral("m_旅行社设置")}, Write::Hide});
    }
    if (g_zhb == 0) {
        steps.append({"m_财务管理",
                      {QStringLiteral("m_客房收银员收银汇总报表"), QStringLiteral("m_桑拿收银员收银汇总报表"),
                       QStringLiteral("m_餐饮收银员收银汇总报表"), QStringLiteral("m_客房洗浴餐饮挂帐汇总报表0"),
                       QStringLiteral("m_115")},
                      Write::Hide});
    }
    run(m_main, steps);
}

} // namespace menu_rights

int f_set_menu(int power)
{
    w_main *frame = w_main::instance();
    return frame ? frame->setMenu(power) : 0;
}
