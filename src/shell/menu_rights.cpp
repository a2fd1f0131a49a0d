/*
 * Writes the enabled and visible states of the menu from the rules in the menu table and the flags
 * of a right level. setMenu runs the sequence: clear the session's grants, lock the menu to its
 * base state, read the rights, then apply the flags. Edition hiding has to follow that, since a
 * grant may show an entry again. mayChoose asks the rules once more when an entry is chosen, so it
 * does not rest on the menu's state alone.
 */
#include "shell/menu_rights.h"

#include "hotel/menu_rule.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "shell/main_menu.h"
#include "shell/menu_table.h"
#include "shell/w_main.h"

#include <QAction>

namespace menu_rights {
namespace {

using menu_rule::Grants;
using menu_rule::State;

// The flags whose grant marks the outlook bar (flag 1 marks only with the operator on duty).
constexpr int kMarkedFlags[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17};

// Where assertions are compiled out a missing entry gives nullptr, which write() ignores.
QAction *actionOf(const QWidget *menu, const menu_table::Row &row)
{
    QAction *action = main_menu::find(menu, QString::fromUtf8(row.name));
    Q_ASSERT_X(action, "menu_rights", "a row of the menu table is missing from the menu");
    return action;
}

// Enabling and visibility are separate: Shown does not enable an entry, and Enabled does not bring
// back a hidden one.
void write(QAction *action, State state)
{
    if (!action)
        return;
    switch (state) {
    case State::Keep:
        break;
    case State::Enabled:
        action->setEnabled(true);
        break;
    case State::Disabled:
        action->setEnabled(false);
        break;
    case State::Shown:
        action->setVisible(true);
        break;
    case State::Hidden:
        action->setVisible(false);
        break;
    }
}

State grantedState(Grants grants, bool granted)
{
    switch (grants) {
    case Grants::Nothing:
        return State::Keep;
    case Grants::Enable:
        return granted ? State::Enabled : State::Disabled;
    case Grants::Show:
        return granted ? State::Shown : State::Hidden;
    }
    return State::Keep;
}

// Example: g_zhb 0 hides the Comprehensive rows, among them the separator m_115, and g_ver 1 hides
// the Full row m_旅行社设置. False means only that this switch does not hide the entry, not that it is
// to be shown.
bool hiddenByEdition(menu_table::Edition edition, int g_print, int g_ver, int g_zhb)
{
    switch (edition) {
    case menu_table::Edition::Any:
        return false;
    case menu_table::Edition::Never:
        return true;
    case menu_table::Edition::Printed:
        return g_print == 0;
    case menu_table::Edition::Full:
        return g_ver == 1;
    case menu_table::Edition::Comprehensive:
        return g_zhb == 0;
    }
    return false;
}

} // namespace

void setBaseState(QWidget *m_main)
{
    for (const menu_table::Row &row : menu_table::rows()) {
        if (row.rule.reset != State::Keep)
            write(actionOf(m_main, row), row.rule.reset);
    }
}

void setLogoutState(QWidget *m_main)
{
    for (const menu_table::Row &row : menu_table::rows()) {
        if (row.rule.atLogout != State::Keep)
            write(actionOf(m_main, row), row.rule.atLogout);
    }
}

Applied applyFlags(QWidget *m_main, const Flags &flags, bool duty)
{
    for (const menu_table::Row &row : menu_table::rows()) {
        // This pass runs before the grants, so where both write to one entry the grant or its
        // withdrawal has the last word.
        if (row.rule.beforeRights != State::Keep)
            write(actionOf(m_main, row), row.rule.beforeRights);
    }
    for (const menu_table::Row &row : menu_table::rows()) {
        const menu_rule::Rule &rule = row.rule;
        if (rule.grants == Grants::Nothing)
            continue;
        if (menu_rule::allows(rule, flags, duty))
            write(actionOf(m_main, row), grantedState(rule.grants, true));
        else if (menu_rule::withdraws(rule, flags, duty))
            write(actionOf(m_main, row), grantedState(rule.grants, false));
    }

    Applied applied;
    // The flag number is the index into the marks, so element 0 stays unused. Flags 14, 15, 16 and
    // 18 leave no mark even when granted.
    for (int flag : kMarkedFlags) {
        if (granted(flags, flag))
            applied.marks.s[std::size_t(flag)] = 1;
    }
    if (granted(flags, 1) && duty)
        applied.marks.s[1] = 1;
    if (granted(flags, 9))
        applied.g_xgfj = 1;
    if (granted(flags, 12))
        applied.g_ggqx = QStringLiteral("1");
    return applied;
}

Outcome setMenu(QWidget *m_main, int power)
{
    // The grants and the menu are reset before the read, so a failed read or `power` 0 cannot
    // leave the previous operator's rights in force.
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
    // The rights are already loaded at this point; only the menu stays locked. `readFailed` is
    // what tells this result 0 from that of a failed read.
    if (power == 0)
        return outcome;

    // The rights are dereferenced without a test, so this line must stay behind the successful
    // loadRights above.
    const Applied applied = applyFlags(m_main, *session::current().rights, session::onDuty());
    session::setMenuGrants(applied.g_xgfj, applied.g_ggqx);
    outcome.marks = applied.marks;
    outcome.result = 2;
    return outcome;
}

// Entries are only ever hidden here. A second call with other switch values does not show again
// what an earlier one hid.
void hideEditionItems(QWidget *m_main, int g_print, int g_ver, int g_zhb)
{
    for (const menu_table::Row &row : menu_table::rows()) {
        if (hiddenByEdition(row.edition, g_print, g_ver, g_zhb))
            write(actionOf(m_main, row), State::Hidden);
    }
}

bool mayChoose(const QWidget *m_main, const QAction *entry)
{
    if (!main_menu::canChoose(m_main, entry))
        return false;
    // The entry's own rule and those of the sub-menus and top menu above it that enable.
    const menu_table::Row *row = menu_table::find(entry->objectName());
    // Climbs from the entry to its top menu, so an entry without a rule of its own still depends
    // on its holders: m_添加操作员 is refused when the rule of m_操作员管理 is not met. Rules that show are
    // passed over, as canChoose has already tested visibility.
    while (row) {
        if (row->rule.grants == Grants::Enable && !menu_rule::allows(row->rule))
            return false;
        row = row->parent ? menu_table::find(QString::fromUtf8(row->parent)) : nullptr;
    }
    return true;
}

} // namespace menu_rights

// Without an open frame there is no menu to set, and the result is 0, the same as for a locked
// menu.
int f_set_menu(int power)
{
    w_main *frame = w_main::instance();
    return frame ? frame->setMenu(power) : 0;
}
