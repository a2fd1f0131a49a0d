#pragma once

#include "frontdesk/boards/m_popupmain.h"
#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "platform/dw_control.h"
#include "platform/windows.h"
#include "uikit/guest_tree.h"
#include "window_driver.h"

#include <QPointer>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

// What the end-to-end tests do with the front desk's shared controls, as the operator does it:
// the guest trees, the room board's pop-up, the rows of a list (header only, like window_driver.h).
namespace frame_drive {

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
