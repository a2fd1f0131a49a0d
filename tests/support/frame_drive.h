#pragma once

#include "frontdesk/boards/m_popupmain.h"
#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "hotel/session.h"
#include "hotel_fixtures.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "shell/main_menu.h"
#include "shell/w_main.h"
#include "uikit/guest_tree.h"
#include "uikit/uo_qq_button.h"
#include "uikit/uo_qq_panel.h"
#include "uikit/uo_qq_pb.h"
#include "uikit/uo_toolbar.h"
#include "uikit/uo_toolbar_button.h"
#include "window_driver.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

// What the end-to-end tests do with the frame and the front desk's shared controls, as the
// operator does it: the frame's menu and outlook bar, the guest trees, the room board's pop-up,
// the rows of a list (header only, like window_driver.h).
namespace frame_drive {

// The frame of the logged-in operator, open while this lives: his rights are applied to the
// menu and the bar when the constructor returns. The room board does not open at start.
struct Frame {
    QPointer<w_main> frame;
    Frame() { open(); }
    // The same, the operator's right level (login_type) written first with `flags`.
    explicit Frame(const QList<int> &flags)
    {
        Transaction &t = db::sqlca();
        if (!fixtures::addLevel(t, session::current().login_type, flags) || !t.commit())
            t.rollback();
        open();
    }
    ~Frame()
    {
        delete frame.data();
        driver::settle();
    }
    Frame(const Frame &) = delete;
    Frame &operator=(const Frame &) = delete;

private:
    void open()
    {
        // The frame runs after the start-up, which has fixed the language: "c" on a PC without
        // the setting.
        if (tavrinel().g_v.isEmpty())
            tavrinel().g_v = QStringLiteral("c");
        f_set_file(kSettingsSection, QStringLiteral("ftt"), QStringLiteral("0"));
        frame = w_main::open();
        driver::settle();
    }
};

// Chooses the frame menu's item `name` as the operator does (a click, its key or its toolbar
// button: the same choice), with the frame's rights and edition rules. An item the operator
// cannot choose (hidden or disabled, or under a hidden or disabled menu) fails the running test
// at the calling line and does nothing.
inline bool chooseMenuItem(const QString &name, const driver::Where &where = driver::Where::current())
{
    QMenuBar *menu = m_main();
    if (!menu)
        return driver::detail::fail(QStringLiteral("no frame is open to choose %1").arg(name), where);
    QAction *item = main_menu::find(menu, name);
    if (!item)
        return driver::detail::fail(QStringLiteral("the frame menu has no item %1").arg(name), where);
    if (!main_menu::canChoose(menu, item))
        return driver::detail::fail(QStringLiteral("cannot choose %1: it or a menu above it is hidden or disabled").arg(name),
                                    where);
    item->trigger();
    driver::settle();
    return true;
}

// Shows the menu item and the hidden menus above it; returns those it showed.
inline QList<QAction *> showWithItsMenus(QAction *item)
{
    QList<QAction *> shown;
    for (QAction *entry = item; entry;) {
        if (!entry->isVisible()) {
            entry->setVisible(true);
            shown << entry;
        }
        QAction *above = nullptr;
        for (QObject *holder : entry->associatedObjects())
            if (auto *sub = qobject_cast<QMenu *>(holder))
                above = sub->menuAction();
        entry = above;
    }
    return shown;
}

// Chooses the item `name` that the frame builds hidden, or under a hidden menu (and that no
// switch shows), as chooseMenuItem would if it were shown: it and the hidden menus above it are
// shown for the choice, the frame's rights still deciding, and hidden again. Fails the running
// test when the item and every menu above it are shown already.
inline bool chooseHiddenMenuItem(const QString &name, const driver::Where &where = driver::Where::current())
{
    QMenuBar *menu = m_main();
    QAction *item = menu ? main_menu::find(menu, name) : nullptr;
    if (!item)
        return chooseMenuItem(name, where);
    const QList<QAction *> shown = showWithItsMenus(item);
    // The item, or a menu above it, must be hidden (the 应收帐管理 items are shown in a hidden menu).
    if (shown.isEmpty())
        return driver::detail::fail(QStringLiteral("%1 is shown: choose it with chooseMenuItem").arg(name), where);
    const bool chosen = chooseMenuItem(name, where);
    for (QAction *entry : shown)
        entry->setVisible(false);
    return chosen;
}

// The work window that the menu item opened, of class W and named `window`; null when the item
// could not be chosen or opened no such window.
template <typename W = SheetWindow>
QPointer<W> fromMenu(const QString &item, const char *window, const driver::Where &where = driver::Where::current())
{
    if (!chooseMenuItem(item, where))
        return nullptr;
    return windows::find<W>(QString::fromLatin1(window));
}

// A click on the toolbar button of the menu item `item`: only a button shown and enabled.
inline bool clickToolbarButton(const QString &item, const driver::Where &where = driver::Where::current())
{
    w_main *frame = w_main::instance();
    if (!frame)
        return driver::detail::fail(QStringLiteral("no frame is open to click %1").arg(item), where);
    for (const QPointer<uo_toolbar_button> &button : frame->uo_1->iuo_buttons) {
        if (!button || !button->of_getmenu() || button->of_getmenu()->objectName() != item)
            continue;
        if (!button->isVisibleTo(frame) || !button->isEnabled())
            return driver::detail::fail(QStringLiteral("cannot click the button of %1: it is hidden or disabled").arg(item), where);
        QTest::mouseClick(button.data(), Qt::LeftButton, {}, QPoint(5, 5));
        driver::settle();
        return true;
    }
    return driver::detail::fail(QStringLiteral("the toolbar has no button of %1").arg(item), where);
}

// A click on the outlook bar's button `id` as the operator does it: in the group that is open,
// scrolled down to with the group's down arrow while it is below the bar's end; only a button
// that is then shown and enabled.
inline bool clickOutlookButton(const QString &id, const driver::Where &where = driver::Where::current())
{
    w_main *frame = w_main::instance();
    if (!frame)
        return driver::detail::fail(QStringLiteral("no frame is open to click %1").arg(id), where);
    const auto shown = [frame](QWidget *widget) { return widget->isVisibleTo(frame) && widget->isEnabled(); };
    for (uo_qq_panel *panel : frame->uo_look->panels()) {
        // The panel maps its group's entries onto its buttons again when it scrolls.
        for (int scrolls = 0; scrolls <= 16; ++scrolls) {
            uo_qq_button *found = nullptr;
            for (uo_qq_button *button : panel->findChildren<uo_qq_button *>()) {
                if (button->btnid == id && button->isVisibleTo(frame))
                    found = button;
            }
            if (found) {
                if (!found->isEnabled())
                    return driver::detail::fail(QStringLiteral("cannot click %1: it is disabled").arg(id), where);
                QTest::mouseClick(found, Qt::LeftButton);
                driver::settle();
                return true;
            }
            auto *down = panel->findChild<QPushButton *>(QStringLiteral("cb_down"));
            if (!down || !shown(down))
                break;
            down->click();
            driver::settle();
        }
    }
    return driver::detail::fail(QStringLiteral("the outlook bar shows no button %1").arg(id), where);
}

// A double-click on the tree's item labelled `label` (the press before it selects it).
inline bool chooseInTree(QWidget &w, const QString &label)
{
    auto *tree = driver::child<GuestTree>(w, QStringLiteral("tv_1"));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == label) {
            tree->setCurrentItem(tree->topLevelItem(i));
            tree->doubleClicked();
            driver::settle();
            return true;
        }
    }
    return false;
}

// A mouse double-click on the guest's item of the tree tv_1, in `room` unless it is empty.
inline bool doubleClickStay(const QWidget &w, const QString &room, const QString &guest)
{
    auto *tree = driver::child<QTreeWidget>(w, QStringLiteral("tv_1"));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if ((!room.isEmpty() && item->text(0) != room) || GuestTree::guestOf(item) != guest)
            continue;
        const QPoint centre = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
        driver::settle();
        return true;
    }
    return false;
}

// The same on the guest's first item, whatever its room (a reservation tree).
inline bool doubleClickGuest(const QWidget &w, const QString &guest)
{
    return doubleClickStay(w, QString(), guest);
}

// Types into a cell of a list as the operator does: its editor opened (as a double click opens
// it), its text replaced by `text` keyed in; the editor stays open, holding the value as typed.
// False when the cell opens no text editor.
inline bool typeInCell(dw::DataWindow *list, int row, const QString &column, const QString &text)
{
    QTableView *view = list->grid();
    const QModelIndex index = view->model()->index(row - 1, list->store().columnNumber(column) - 1);
    view->setCurrentIndex(index);
    view->edit(index);
    for (QWidget *w : view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *line = qobject_cast<QLineEdit *>(w); line && !line->isHidden()) {
            line->clear();
            return driver::type(line, text);
        }
    }
    return false;
}

// The drop-down of a cell, opened as the operator opens it (as a double click does); null when
// the cell opens none.
inline QComboBox *cellDropDown(dw::DataWindow *list, int row, const QString &column)
{
    QTableView *view = list->grid();
    const QModelIndex index = view->model()->index(row - 1, list->store().columnNumber(column) - 1);
    view->setCurrentIndex(index);
    view->edit(index);
    for (QWidget *w : view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && !combo->isHidden())
            return combo;
    }
    return nullptr;
}

// Picks `text` in the drop-down of a cell, as the operator does.
inline bool chooseInCell(dw::DataWindow *list, int row, const QString &column, const QString &text)
{
    QComboBox *combo = cellDropDown(list, row, column);
    return combo && driver::choose(combo, text);
}

// The row of a data window whose column holds `value` (trimmed); 0 when none does.
inline int rowOf(dw::DataWindow *list, const QString &column, const QString &value)
{
    for (int row = 1; row <= list->rowCount(); ++row) {
        if (list->store().itemString(row, column).trimmed() == value)
            return row;
    }
    return 0;
}

// The rooms a room list shows (column "room").
inline QStringList listedRooms(QWidget &w, const char *list)
{
    auto *rooms = driver::child<dw::DataWindow>(w, QString::fromLatin1(list));
    QStringList listed;
    for (int row = 1; row <= rooms->rowCount(); ++row)
        listed << rooms->store().itemString(row, QStringLiteral("room"));
    return listed;
}

// A click on the room's row of a room list.
inline bool clickRoom(QWidget &w, const QString &room, const char *list = "dw_1")
{
    const int row = int(listedRooms(w, list).indexOf(room)) + 1;
    if (row <= 0)
        return false;
    Q_EMIT driver::child<dw::DataWindow>(w, QString::fromLatin1(list))->clicked(row, QStringLiteral("room"));
    driver::settle();
    return true;
}

// The room board's pop-up on a room and a click on its entry at `position`, when it carries
// `caption` and is enabled; the window it opened.
inline QPointer<SheetWindow> popUp(w_search_room_info &board, const QString &room, int position,
                                   const QString &caption, const char *window)
{
    int index = -1;
    for (int i = 0; i < board.lv_1->itemCount(); ++i) {
        if (board.lv_1->label(i) == room)
            index = i;
    }
    if (index < 0)
        return nullptr;
    bool clicked = false;
    m_popupmain::setPopHandler([&](m_popupmain &menu) {
        if (menu.item(position)->text() != caption || !menu.isItemEnabled(position))
            return;
        menu.clickItem(position);
        clicked = true;
    });
    board.lv_1_rightclicked(index, QPoint(100, 100));
    driver::settle();
    m_popupmain::setPopHandler(nullptr);
    if (!clicked)
        return nullptr;
    return qobject_cast<SheetWindow *>(windows::find(QString::fromLatin1(window)));
}

// The rows of a plain list (a QTableWidget) as "a|b|c".
inline QStringList listed(const QObject &window, const char *list)
{
    QStringList all;
    auto *table = window.findChild<QTableWidget *>(QLatin1String(list));
    for (int row = 0; table && row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << (table->item(row, column) ? table->item(row, column)->text() : QString());
        all << cells.join(QLatin1Char('|'));
    }
    return all;
}

} // namespace frame_drive
