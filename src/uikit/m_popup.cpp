/*
 * Builds three pop-up menus as sub-menus of one menu object and connects three of their entries.
 * Entries are registered under object names, by which item() finds them again. The window is held
 * through a guarded pointer and looked up when an entry fires, so one destroyed in the meantime is
 * skipped. popGuestMenu() makes a menu for a single showing and has it deleted after its sub-menu
 * hides.
 */
#include "uikit/m_popup.h"

#include "platform/dw_control.h"
#include "platform/program.h"

#include <QAbstractButton>
#include <QMetaObject>

m_popup::m_popup(QWidget *parentWindow) : QMenu(parentWindow), m_parentWindow(parentWindow)
{
    setObjectName(QStringLiteral("m_popup"));

    // A top-level item has to be added before its entries, because addItem() takes their owner
    // from its menu().
    m_taskbar = addItem(nullptr, QStringLiteral("m_taskbar"), QStringLiteral("taskbar"));
    QAction *restore = addItem(m_taskbar, QStringLiteral("m_还原窗口r"), QStringLiteral("还原窗口(&R)"));
    QAction *exit = addItem(m_taskbar, QStringLiteral("m_exit"), QStringLiteral("退出(&C)"));

    m_mainright = addItem(nullptr, QStringLiteral("m_mainright"), QStringLiteral("mainright"));
    addItem(m_mainright, QStringLiteral("m_操作登录i"), QStringLiteral("操作登录(&I)"));
    addItem(m_mainright, QStringLiteral("m_员工注销o"), QStringLiteral("员工注销(&O)"));
    addItem(m_mainright, QStringLiteral("m_登录信息m"), QStringLiteral("登录信息(&M)"));
    addItem(m_mainright, QStringLiteral("m_2"), QStringLiteral("-"));
    addItem(m_mainright, QStringLiteral("m_锁定系统l"), QStringLiteral("锁定系统(&L)"));
    addItem(m_mainright, QStringLiteral("m_-11"), QStringLiteral("-"));
    addItem(m_mainright, QStringLiteral("m_关于a"), QStringLiteral("关于(&A)"));
    addItem(m_mainright, QStringLiteral("m_-12"), QStringLiteral("-"));
    addItem(m_mainright, QStringLiteral("m_交接班c"), QStringLiteral("交接班(&C)"));
    addItem(m_mainright, QStringLiteral("m_退出系统x"), QStringLiteral("退出系统(&X)"));

    m_suermoreinfo = addItem(nullptr, QStringLiteral("m_suermoreinfo"), QStringLiteral("suermoreinfo"));
    addItem(m_suermoreinfo, QStringLiteral("m_查看详细资料"), QStringLiteral("查看详细资料"));
    QAction *select = addItem(m_suermoreinfo, QStringLiteral("m_选定该位客人"), QStringLiteral("选定该位客人"));

    // ue_show is posted: it runs after the menu has gone.
    connect(restore, &QAction::triggered, this, [this] {
        QWidget *window = m_parentWindow.data();
        // The slot is sought by name, so any window class that declares ue_show() works and one
        // without it is left alone.
        if (window && window->metaObject()->indexOfMethod("ue_show()") >= 0)
            QMetaObject::invokeMethod(window, "ue_show", Qt::QueuedConnection);
    });
    connect(exit, &QAction::triggered, this, [] { program::end(); });
    // The list's double-click, raised at once and without arguments: the finder picks the guest
    // of the row last clicked.
    connect(select, &QAction::triggered, this, [this] {
        QWidget *window = m_parentWindow.data();
        if (!window)
            return;
        if (auto *list = window->findChild<dw::DataWindow *>(QStringLiteral("dw_1")))
            Q_EMIT list->doubleClicked(0, QString());
    });
}

// Without a parentItem the text becomes a sub-menu of this object, and the action returned is the
// one that opens it. A parentItem must be such an action: a plain entry has no menu() to add to.
QAction *m_popup::addItem(QAction *parentItem, const QString &name, const QString &text)
{
    QMenu *owner = parentItem ? parentItem->menu() : this;
    QAction *action = nullptr;
    if (text == QLatin1String("-")) {
        action = owner->addSeparator();
    } else if (!parentItem) {
        auto *subMenu = new QMenu(text, this);
        // The sub-menu and its action carry the same name; item() asks for a QAction, so it does
        // not get the menu.
        subMenu->setObjectName(name);
        action = owner->addMenu(subMenu);
    } else {
        action = owner->addAction(text);
    }
    action->setObjectName(name);
    action->setVisible(true);
    action->setEnabled(true);
    return action;
}

QAction *m_popup::item(const QString &name) const
{
    return findChild<QAction *>(name);
}

void m_popup::popMenu(QAction *topItem, const QPoint &globalPosition)
{
    if (topItem && topItem->menu())
        topItem->menu()->popup(globalPosition);
}

m_popup *m_popup::popGuestMenu(QWidget *finder, const QPoint &globalPosition)
{
    auto *menu = new m_popup(finder);
    menu->item(QStringLiteral("m_查看详细资料"))->setEnabled(false);
    // A null finder, or one without cb_4, leaves the entry disabled.
    const auto *cb_4 = finder ? finder->findChild<QAbstractButton *>(QStringLiteral("cb_4")) : nullptr;
    menu->item(QStringLiteral("m_选定该位客人"))->setEnabled(cb_4 && cb_4->isEnabled());
    QMenu *shown = menu->m_suermoreinfo->menu();
    // The sub-menu is what shows and hides, so its signal is used rather than this object's.
    // deleteLater() keeps the menu alive until control is back in the event loop, so the chosen
    // entry's handlers can still run. The returned pointer must not be kept beyond that.
    connect(shown, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popMenu(menu->m_suermoreinfo, globalPosition);
    return menu;
}
