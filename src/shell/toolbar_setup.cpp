#include "shell/toolbar_setup.h"

#include "shell/main_menu.h"
#include "shell/w_main.h"
#include "uikit/uo_toolbar.h"

#include <QAction>
#include <QMenuBar>

namespace toolbar_setup {
namespace {

// Button number n (from 1) and the item it stands for.
struct ButtonItem {
    const char *top;
    const char *item;
};

constexpr ButtonItem kButtons[] = {
    {"m_基本操作", "m_登录信息"},     {"m_基本操作", "m_锁定系统"},       {"m_基本操作", "m_退出系统"},
    {"m_预定接待", "m_客人登记"},     {"m_预定接待", "m_客房入住"},       {"m_前台处理", "m_客人退房"},
    {"m_前台处理", "m_客人结账"},     {"m_前台处理", "m_票据打印"},       {"m_查询处理", "m_客人信息资料"},
    {"m_查询处理", "m_预住过期提醒"}, {"m_查询处理", "m_客房状态图示"},   {"m_客房管理", "m_客房状态"},
};

} // namespace

Settings read()
{
    return behaviour::toolbar::read();
}

void initControls(uo_toolbar *toolbar, const QWidget *m_main, const Settings &settings)
{
    toolbar->setVisible(settings.visible);
    toolbar->of_setalign(settings.align);
    toolbar->of_setbuttonsize(settings.buttonSize);
    toolbar->of_readmenu(m_main);
    toolbar->of_draw();
}

void setButtons(uo_toolbar *toolbar, const QWidget *m_main)
{
    int number = 0;
    for (const ButtonItem &pair : kButtons) {
        ++number;
        if (number > toolbar->iuo_buttons.size())
            break;
        uo_toolbar_button *button = toolbar->iuo_buttons.at(number - 1);
        if (!button)
            continue;
        const QAction *top = main_menu::topMenu(m_main, QString::fromUtf8(pair.top));
        const QAction *item = main_menu::item(m_main, QString::fromUtf8(pair.top), QString::fromUtf8(pair.item));
        button->of_enabled(item && item->isEnabled() && top && top->isVisible());
    }
}

} // namespace toolbar_setup

void f_toolbarset()
{
    if (w_main *frame = w_main::instance())
        toolbar_setup::setButtons(frame->uo_1, frame->menuBar());
}
