#include "shell/toolbar_setup.h"

#include "shell/main_menu.h"
#include "shell/menu_table.h"
#include "shell/w_main.h"
#include "uikit/uo_toolbar.h"

#include <QAction>
#include <QMenuBar>

namespace toolbar_setup {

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
    for (const menu_table::Row &row : menu_table::rows()) {
        if (!menu_table::hasButton(row))
            continue;
        ++number;
        if (number > toolbar->iuo_buttons.size())
            break;
        uo_toolbar_button *button = toolbar->iuo_buttons.at(number - 1);
        if (!button)
            continue;
        const QString name = QString::fromUtf8(row.name);
        const QAction *top = main_menu::topMenu(m_main, menu_table::topOf(name));
        const QAction *item = main_menu::find(m_main, name);
        button->of_enabled(item && item->isEnabled() && top && top->isVisible());
    }
}

} // namespace toolbar_setup

void f_toolbarset()
{
    if (w_main *frame = w_main::instance())
        toolbar_setup::setButtons(frame->uo_1, frame->menuBar());
}
