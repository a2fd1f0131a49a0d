/*
 * Turns the rows of the menu table into a QMenuBar and finds its actions again by name or by
 * address. build makes one action per row in a single pass, and setUp gives each its name and
 * initial state. The lookups match on the object names written there. Searches below the top level
 * share walk, a depth-first visitor that keeps the chain of menus above the current entry. Nothing
 * is cached between calls, so a lookup reads the menu as it stands, with any state that was
 * changed since it was built.
 */
#include "shell/main_menu.h"

#include "shell/menu_table.h"
#include "uikit/menu_item.h"

#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace main_menu {
namespace {

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// For a top menu or a sub-menu the action is the menuAction of its QMenu, so visibility and
// enabling written here act on the whole menu. The toolbar, microhelp and tag properties are
// written only where the row departs from the defaults of Row.
void setUp(QAction *action, const menu_table::Row &row)
{
    action->setObjectName(utf8(row.name));
    const QKeySequence key = menu_table::keySequence(row.key);
    // Key codes 0 and 256 give an empty sequence, so such an entry gets no shortcut at all.
    if (!key.isEmpty())
        action->setShortcut(key);
    action->setVisible(row.visible);
    action->setEnabled(row.enabled);
    if (row.checked) {
        // Only a checkable action can show a check mark, so this comes before setChecked. Rows
        // that do not start checked stay plain entries.
        action->setCheckable(true);
        action->setChecked(true);
    }
    if (row.toolbar.picture)
        menu_item::setToolbarItemName(action, utf8(row.toolbar.picture));
    if (row.toolbar.text)
        menu_item::setToolbarItemText(action, utf8(row.toolbar.text));
    if (!row.toolbar.visible)
        menu_item::setToolbarItemVisible(action, false);
    if (row.toolbar.space)
        menu_item::setToolbarItemSpace(action, 1);
    if (row.microhelp)
        menu_item::setMicroHelp(action, utf8(row.microhelp));
    if (row.tag)
        menu_item::setTag(action, utf8(row.tag));
}

// Walks the entries under `menu` depth first, calling `visit(entry, chain)` where `chain` holds
// the entries above it (its top menu first). Stops when `visit` returns true.
template <typename Visit>
bool walk(const QList<QAction *> &actions, QList<QAction *> &chain, Visit &&visit)
{
    // An entry is visited before the entries of its own sub-menu, which gives menu order. The same
    // visitor object goes down into each level, so what it has collected carries over.
    for (QAction *action : actions) {
        if (visit(action, chain))
            return true;
        if (const QMenu *sub = action->menu()) {
            chain.append(action);
            // The result is kept until the chain is popped, so `chain` is back to its former
            // content on a stop as well. A visitor that needs the path afterwards has to copy it.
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
    // The comparison is by address and `target` is never dereferenced. An action that belongs to
    // another menu is simply not found, and `above` is then left as it was.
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

// A parent's row must come before the rows that name it, because `menus` holds only the menus made
// so far. The bar belongs to `parent`; with a null parent the caller owns it.
QMenuBar *build(QWidget *parent)
{
    auto *bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("m_main"));
    QHash<QString, QMenu *> menus;
    for (const menu_table::Row &row : menu_table::rows()) {
        const QString caption = utf8(row.caption);
        QAction *action = nullptr;
        if (row.kind == menu_table::Kind::Top) {
            QMenu *top = bar->addMenu(caption);
            top->setObjectName(utf8(row.name));
            menus.insert(top->objectName(), top);
            // The menuAction stands for the menu in the bar's action list, so it has to carry the
            // row's name and state for the lookups to find it.
            action = top->menuAction();
        } else {
            QMenu *holder = menus.value(utf8(row.parent));
            Q_ASSERT_X(holder, "main_menu", "a row whose parent is not above it");
            // In a build without assertions the row is dropped here. If it is a sub-menu it never
            // enters `menus`, so the rows under it are dropped too.
            if (!holder)
                continue;
            switch (row.kind) {
            case menu_table::Kind::Submenu: {
                QMenu *sub = holder->addMenu(caption);
                sub->setObjectName(utf8(row.name));
                menus.insert(sub->objectName(), sub);
                action = sub->menuAction();
                break;
            }
            case menu_table::Kind::Separator:
                action = holder->addSeparator();
                break;
            // Top rows were handled above and cannot arrive here; the label only makes the switch
            // cover every Kind.
            case menu_table::Kind::Top:
            case menu_table::Kind::Item:
                action = holder->addAction(caption);
                break;
            }
        }
        // Separators are set up as well: their names let a rule or an edition switch reach them,
        // as with m_115.
        setUp(action, row);
    }
    return bar;
}

// Looks at the first level only, so the name of an entry inside a menu gives nullptr.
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

// The search starts below the top menu, so the top menu's own name does not match. With equal
// names the first in menu order wins.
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

// The table says which top menu to search, so only that branch is walked: m_添加客房 leads through
// m_客房设置 to m_系统维护. A name that the table does not hold is not found, even if some action carries
// it.
QAction *find(const QWidget *menu, const QString &name)
{
    const QString top = menu_table::topOf(name);
    if (top.isEmpty())
        return nullptr;
    return top == name ? topMenu(menu, top) : item(menu, top, name);
}

QAction *topMenuOf(const QWidget *menu, const QAction *entry)
{
    QList<QAction *> above;
    // A top menu has an empty chain above it, so it gives nullptr rather than itself.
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
        // Returning false keeps the walk going to the end, so separators, hidden and disabled
        // entries are listed too.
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
    // Disabling or hiding a menu leaves the flags of the entries inside it unchanged, so each
    // holder is asked as well. With m_客房设置 disabled, m_添加客房 may still report itself enabled and
    // yet cannot be chosen.
    for (const QAction *holder : std::as_const(above)) {
        if (!holder->isEnabled() || !holder->isVisible())
            return false;
    }
    return true;
}

} // namespace main_menu
