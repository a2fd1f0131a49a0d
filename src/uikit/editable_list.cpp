/*
 * Holds a grid's pending edits and writes them in a single transaction. save() keeps a fixed
 * order: accept the typed value, check, guard, rows, further steps, commit, and last the clearing
 * of the marks. A step that fails ends the save there, with the marks not yet cleared.
 */
#include "uikit/editable_list.h"

#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/operation.h"

EditableList::EditableList(dw::DataWindow &grid)
    : m_grid(grid)
{
}

int EditableList::addRow(Keys keys)
{
    m_grid.acceptText();
    const int row = m_grid.store().insertRow(0);
    m_grid.scrollToRow(row);
    m_grid.setRow(row);
    if (keys == Keys::ToNewRow)
        m_grid.focusEditableCell();
    return row;
}

bool EditableList::deleteCurrentRow(const QString &question, const DeleteRefusal &refusal)
{
    if (m_grid.rowCount() == 0 && !m_askWhenEmpty)
        return false;
    m_grid.acceptText();
    if (msg::messageBox(QStringLiteral("询问:"), question, msg::Icon::Question, msg::Buttons::YesNo, m_questionDefault) != 1)
        return false;
    const int row = m_grid.getRow();
    if (row < 1)
        return false;
    if (refusal) {
        const QString reason = refusal(row);
        if (!reason.isEmpty()) {
            msg::messageBox(QStringLiteral("提示"), reason);
            return false;
        }
    }
    return m_grid.store().deleteRow(row);
}

bool EditableList::hasPendingChanges() const
{
    const dw::DataStore &store = m_grid.store();
    return store.deletedCount() > 0 || store.modifiedCount() > 0;
}

bool EditableList::save(const Steps &more)
{
    if (!m_grid.acceptText())
        return false;
    if (m_check) {
        const QString problem = m_check();
        if (!problem.isEmpty()) {
            msg::messageBox(QStringLiteral("提示"), problem);
            return false;
        }
    }
    // A clean grid without further steps opens no transaction and so skips the guard as well;
    // passing `more` runs the whole save even with no row changed.
    if (!hasPendingChanges() && !more)
        return true;
    // Declared before the operation that points to it, so that it is destroyed after it.
    InformationBoxReporter reporter;  // a failed save is told with the information icon
    Operation operation(m_grid.transObject(), QStringLiteral("错误："), &reporter);
    if (m_guard && !m_guard(operation))
        return operation.fail(QStringLiteral("保存数据不成功!"));
    if (m_writer) {
        // A writer that has already reported its failure is not reported a second time.
        if (!m_writer(operation, m_grid.store()))
            return operation.failed() ? false : operation.fail(QStringLiteral("保存数据不成功!"));
    } else if (!m_grid.store().update(operation, QStringLiteral("保存数据不成功!"))) {
        return false;
    }
    // A step that gave up without reporting still ends the save with its message.
    if (more && !more(operation))
        return operation.fail(QStringLiteral("保存数据不成功!"));
    if (!operation.commit(QStringLiteral("保存数据不成功!")))
        return false;
    // Only after the commit: clearing the marks earlier would make a failed save look saved, and a
    // retry would find nothing to write.
    m_grid.store().resetUpdate();
    return true;
}
