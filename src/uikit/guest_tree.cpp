/*
 * Shows stays as a flat list of top-level tree items, each keeping its guest number and picture
 * number as item data. Selection is single, and a double-click is handed to a callback set by the
 * owner.
 */
#include "uikit/guest_tree.h"

#include <QIcon>

namespace {

QIcon pictureOf(bool male)
{
    // Static, so both icons are made at the first call and shared by the items added afterwards.
    static const QIcon man(QStringLiteral(":/uikit/resources/man.png"));
    static const QIcon woman(QStringLiteral(":/uikit/resources/woman.png"));
    return male ? man : woman;
}

} // namespace

GuestTree::GuestTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);
    setIconSize(QSize(16, 16));
    QFont song(QStringLiteral("宋体"));
    song.setPointSize(10);
    setFont(song);
}

void GuestTree::addStay(const QString &room, const QString &guest, bool male)
{
    // Passing the tree as parent appends the item and gives the tree ownership of it.
    auto *item = new QTreeWidgetItem(this, QStringList{room});
    item->setData(0, kGuestRole, guest);
    item->setData(0, kPictureRole, male ? 1 : 2);
    item->setIcon(0, pictureOf(male));
}

QTreeWidgetItem *GuestTree::selectedStay() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QString GuestTree::guestOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, kGuestRole).toString() : QString();
}

void GuestTree::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class handles the event first; the callback may be empty, hence the test.
    QTreeWidget::mouseDoubleClickEvent(event);
    if (doubleClicked)
        doubleClicked();
}
