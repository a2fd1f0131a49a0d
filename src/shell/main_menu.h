#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenuBar;
class QWidget;

// The frame menu `m_main`: a QMenuBar whose top menus and items are QActions named after the
// entries (`m_基本操作`, `m_客人登记`); a top menu or a sub-menu is the menuAction() of its QMenu,
// which carries the same name. Items keep their toolbar properties (menu_item.h). The menu is
// built from the menu table (menu_table.h) and is structure only: the frame connects the items
// to what they do.
namespace main_menu {

// Builds the menu with every entry in its initial state.
QMenuBar *build(QWidget *parent = nullptr);

// The top menu `top` (its menuAction), or nullptr.
QAction *topMenu(const QWidget *menu, const QString &top);
// The entry `item` anywhere under the top menu `top` (sub-menus included), or nullptr.
QAction *item(const QWidget *menu, const QString &top, const QString &item);
// The top menu or entry named `name` (a row of the menu table), or nullptr.
QAction *find(const QWidget *menu, const QString &name);
// The top menu that holds `entry`, or nullptr.
QAction *topMenuOf(const QWidget *menu, const QAction *entry);
// Every entry below the top menus, in menu order (a sub-menu entry before its own items).
QList<QAction *> entries(const QWidget *menu);

// An entry can be chosen when it is enabled and shown, and so is every menu above it.
bool canChoose(const QWidget *menu, const QAction *entry);

} // namespace main_menu

// The frame's menu, or nullptr while no frame is open.
QMenuBar *m_main();
