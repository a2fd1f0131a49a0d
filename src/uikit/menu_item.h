#pragma once

#include <QAction>
#include <QList>
#include <QMenu>
#include <QString>
#include <QVariant>

// Items of the frame menu are QActions in a QMenuBar/QMenu tree. Their toolbar properties are
// dynamic properties of the action under the names below; Enabled and Checked are the action's
// own. These helpers declare and read them.
namespace menu_item {

inline constexpr char kToolbarItemName[] = "ToolbarItemName";
inline constexpr char kToolbarItemText[] = "ToolbarItemText";
inline constexpr char kToolbarItemVisible[] = "ToolbarItemVisible";
inline constexpr char kToolbarItemSpace[] = "ToolbarItemSpace";
inline constexpr char kMicroHelp[] = "MicroHelp";
inline constexpr char kTag[] = "Tag";

// Picture of the item's toolbar button (an image file name); empty: no button.
inline void setToolbarItemName(QAction *item, const QString &picture)
{
    item->setProperty(kToolbarItemName, picture);
}
inline QString toolbarItemName(const QAction *item)
{
    return item->property(kToolbarItemName).toString();
}

inline void setToolbarItemText(QAction *item, const QString &caption)
{
    item->setProperty(kToolbarItemText, caption);
}
inline QString toolbarItemText(const QAction *item)
{
    return item->property(kToolbarItemText).toString();
}

// Whether the item shows on the toolbar; true unless set otherwise.
inline void setToolbarItemVisible(QAction *item, bool visible)
{
    item->setProperty(kToolbarItemVisible, visible);
}
inline bool toolbarItemVisible(const QAction *item)
{
    const QVariant value = item->property(kToolbarItemVisible);
    return value.isValid() ? value.toBool() : true;
}

// Above 0: a spacer stands before the item's button.
inline void setToolbarItemSpace(QAction *item, int space)
{
    item->setProperty(kToolbarItemSpace, space);
}
inline int toolbarItemSpace(const QAction *item)
{
    return item->property(kToolbarItemSpace).toInt();
}

// Help text of the item: the tip of its toolbar button.
inline void setMicroHelp(QAction *item, const QString &help)
{
    item->setProperty(kMicroHelp, help);
}
inline QString microHelp(const QAction *item)
{
    return item->property(kMicroHelp).toString();
}

// Free text of the item; the toolbar reads "checked" and "radiogroup<n>" from it.
inline void setTag(QAction *item, const QString &tag)
{
    item->setProperty(kTag, tag);
}
inline QString tag(const QAction *item)
{
    return item->property(kTag).toString();
}

inline bool enabled(const QAction *item)
{
    return item->isEnabled();
}
inline void setEnabled(QAction *item, bool enabled)
{
    item->setEnabled(enabled);
}

inline bool checked(const QAction *item)
{
    return item->isChecked();
}
// Any item can carry a check mark: checking makes the action checkable.
inline void setChecked(QAction *item, bool checked)
{
    if (checked)
        item->setCheckable(true);
    item->setChecked(checked);
}

// The item's sub-items: the actions of its sub-menu, in menu order.
inline QList<QAction *> items(const QAction *item)
{
    const QMenu *menu = item->menu();
    return menu ? menu->actions() : QList<QAction *>();
}

// Fires the item's Clicked event (its triggered signal) without changing its Checked state.
inline void clicked(QAction *item)
{
    Q_EMIT item->triggered(item->isChecked());
}

} // namespace menu_item
