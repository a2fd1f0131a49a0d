/*
 * Joins the two halves of the menu into one table and answers questions about it by name. The
 * table and its name index are each built on first use and never changed afterwards, so the row
 * pointers and spans given out stay valid. topOf, ruleOf and allows all go through find, while
 * keySequence and hasButton need only the values they are given.
 */
#include "shell/menu_table.h"

#include "shell/menu_table_rows.h"

#include <QHash>

#include <vector>

namespace menu_table {
namespace {

// The rows of both halves, in menu order.
const std::vector<Row> &allRows()
{
    // The list is complete before it becomes the static, so no later growth can move the rows that
    // the index points to.
    static const std::vector<Row> rows = [] {
        std::vector<Row> list(frontDeskRows().begin(), frontDeskRows().end());
        list.insert(list.end(), backOfficeRows().begin(), backOfficeRows().end());
        return list;
    }();
    return rows;
}

// Names must be unique across both halves: for a repeated name the later row would replace the
// earlier one in the index.
const QHash<QString, const Row *> &byName()
{
    static const QHash<QString, const Row *> index = [] {
        QHash<QString, const Row *> hash;
        for (const Row &row : allRows())
            hash.insert(QString::fromUtf8(row.name), &row);
        return hash;
    }();
    return index;
}

} // namespace

std::span<const Row> rows()
{
    return allRows();
}

const Row *find(const QString &name)
{
    return byName().value(name, nullptr);
}

QString topOf(const QString &name)
{
    const Row *row = find(name);
    // Example: m_工资录入 leads to m_工资管理 and then to m_人事工资, which has no parent. A parent name that
    // is not in the table ends the climb with an empty result.
    while (row && row->parent)
        row = find(QString::fromUtf8(row->parent));
    return row ? QString::fromUtf8(row->name) : QString();
}

std::optional<menu_rule::Rule> ruleOf(const QString &name)
{
    const Row *row = find(name);
    if (!row)
        return std::nullopt;
    return row->rule;
}

bool allows(const QString &name)
{
    const std::optional<menu_rule::Rule> rule = ruleOf(name);
    return rule && menu_rule::allows(*rule);
}

QKeySequence keySequence(int code)
{
    // Example: 373 is 256 + 117, so the modifier is Ctrl and the low byte 117 gives Key_F1 + 5,
    // which is F6. Digits and capital letters have the same values in Qt::Key and pass unchanged;
    // any other low byte gives no shortcut, whatever the modifiers.
    const int modifiers = code & (256 | 512);
    const int vk = code & 0xFF;
    int key = 0;
    if (vk >= 112 && vk <= 135)  // VK_F1 ..
        key = Qt::Key_F1 + (vk - 112);
    else if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        key = vk;
    if (key == 0)
        return {};
    QKeyCombination combination{Qt::Key(key)};
    Qt::KeyboardModifiers mods;
    if (modifiers & 256)
        mods |= Qt::ControlModifier;
    if (modifiers & 512)
        mods |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(mods, combination.key()));
}

bool hasButton(const Row &row)
{
    // m_系统选项 has a picture but is not visible on the toolbar, so it has no button.
    return row.toolbar.picture && row.toolbar.visible;
}

} // namespace menu_table
