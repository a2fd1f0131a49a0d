/*
 * Judges the edited terminal list against a snapshot of the stored rows, kept by u_id.
 * rowsStored() fills the snapshot after a read or save, and the two refusals compare with it
 * without asking the database. guard() then puts the same question to the database within the
 * save, because another PC may have registered a terminal since.
 */
#include "settings/code_lists/terminal_list_data.h"

#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/text.h"

#include <QSet>
#include <algorithm>

namespace terminal_list {
namespace {

const QString kId = QStringLiteral("u_id");
const QString kName = QStringLiteral("zdh");
const QString kRegisteredColumn = QStringLiteral("zc");

} // namespace

QString duplicateNameRefusal(const QStringList &names)
{
    if (const auto repeat = text::firstRepeated(names))
        return QStringLiteral("终端名称【%1】重复！").arg(repeat->name);
    return {};
}

QString registeredRefusal(const QString &name)
{
    return QStringLiteral("终端【%1】已有机器注册，请先改为未注册！").arg(text::trimSpaces(name));
}

bool noneRegistered(Operation &op, const QList<qint64> &ids)
{
    const QString failText = QStringLiteral("保存数据不成功!");
    for (const qint64 id : ids) {
        // The lock makes a registration on another PC wait for this save, or this save see it.
        if (!op.execute(QStringLiteral("UPDATE u_zdszb SET zc = zc WHERE u_id = ?"), {id}, failText))
            return false;
        // Read after the update, while the row is locked; read before it, the answer could be out
        // of date by the time the list is written.
        const auto row = op.selectOne(QStringLiteral("SELECT zdh, zc FROM u_zdszb WHERE u_id = ?"), {id}, failText);
        // Tells a failed select from one that found no row, since both leave `row` empty.
        if (op.failed())
            return false;
        // A row gone meanwhile is told by the list's own write.
        if (row && text::trimSpaces(row->text(kRegisteredColumn)) == kRegistered)
            return op.fail(registeredRefusal(row->text(kName)));
    }
    return true;
}

void TerminalRules::rowsStored(const dw::DataStore &list)
{
    // Emptied first, so that terminals deleted by the last save drop out of the snapshot.
    m_stored.clear();
    for (int row = 1; row <= list.rowCount(); ++row) {
        // A row added and never written has no key.
        if (const auto id = list.itemKey(row, kId))
            m_stored.insert(*id, {list.itemString(row, kName),
                                  text::trimSpaces(list.itemString(row, kRegisteredColumn)) == kRegistered});
    }
}

void TerminalRules::newRow(dw::DataStore &list, int row)
{
    list.setItem(row, kRegisteredColumn, kNotRegistered);
    list.setItem(row, QStringLiteral("state"), kSwitchedOff);
}

// Looks at the snapshot, not at the row as typed: setting 是否注册 from "是" to "否" does not free the
// row until that change is saved. A row never written has no key and may go.
QString TerminalRules::deleteRefusal(const dw::DataStore &list, int row) const
{
    const auto id = list.itemKey(row, kId);
    if (!id || !m_stored.contains(*id) || !m_stored.value(*id).registered)
        return {};
    return registeredRefusal(m_stored.value(*id).name);
}

QString TerminalRules::saveRefusal(const dw::DataStore &list) const
{
    QStringList names;
    for (int row = 1; row <= list.rowCount(); ++row)
        names << list.itemString(row, kName);
    if (const QString duplicate = duplicateNameRefusal(names); !duplicate.isEmpty())
        return duplicate;
    // With 1 = A (是) and 2 = B (否) stored, renaming A to C and deleting B gives the ids 1 and 2,
    // and the save is refused because of A.
    for (const qint64 id : renamedOrDeleted(list)) {
        if (m_stored.value(id).registered)
            return registeredRefusal(m_stored.value(id).name);
    }
    return {};
}

bool TerminalRules::guard(Operation &op, const dw::DataStore &list) const
{
    return noneRegistered(op, renamedOrDeleted(list));
}

// Returns renamed terminals in list order, then the missing ones by ascending u_id. Rows without a
// stored counterpart are skipped, as nothing can be registered under them yet.
QList<qint64> TerminalRules::renamedOrDeleted(const dw::DataStore &list) const
{
    QList<qint64> ids;
    QSet<qint64> held;
    for (int row = 1; row <= list.rowCount(); ++row) {
        const auto id = list.itemKey(row, kId);
        if (!id || !m_stored.contains(*id))
            continue;
        held.insert(*id);
        if (list.itemString(row, kName) != m_stored.value(*id).name)
            ids << *id;
    }
    QList<qint64> stored = m_stored.keys();
    // A QHash gives its keys in no fixed order; sorting makes the same edits name the same
    // terminal in the refusal.
    std::sort(stored.begin(), stored.end());
    for (const qint64 id : std::as_const(stored)) {
        if (!held.contains(id))
            ids << id;
    }
    return ids;
}

std::unique_ptr<code_lists::ListRules> rules()
{
    return std::make_unique<TerminalRules>();
}

} // namespace terminal_list
