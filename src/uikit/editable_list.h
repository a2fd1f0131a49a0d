// A grid whose additions, changes and deletions stay pending until one save writes them all.
#pragma once

#include <QString>
#include <functional>

class Operation;
namespace dw {
class DataStore;
class DataWindow;
}

// The lists kept with 新增 / 删除 / 保存: a row added and left empty is not written, a save
// writes every pending change in one transaction or none, and a failed save keeps every edit
// and its marks so that the corrected grid can be saved again. Closing the window drops what
// is pending; nothing asks.
//
//     EditableList list(*dw_1);
//     list.addRow();
//     list.deleteCurrentRow(QStringLiteral("你确实想删除吗!"));
//     list.save();
class EditableList {
public:
    explicit EditableList(dw::DataWindow &grid);

    // Where the keys go after addRow().
    enum class Keys {
        // The current column stays when it can be edited, else the row's first editable cell
        // becomes current; that cell takes the focus and the keys.
        ToNewRow,
        // No column is chosen and the focus stays where it was.
        StayPut,
    };
    // Appends an empty row, scrolls to it and makes it current. Returns its number.
    int addRow(Keys keys = Keys::ToNewRow);

    // Says why the current row must stay (shown under "提示"), or nothing when it may go.
    using DeleteRefusal = std::function<QString(int row)>;
    // With no rows does nothing (unless askEvenWhenEmpty()). Otherwise asks `question` under
    // "询问:" (Yes/No, No preselected unless askWithYesDefault()); Yes removes the current row unless `refusal` names a
    // reason (asked after the question, on the value as typed). The database row goes with the
    // next save. True when the row was removed.
    bool deleteCurrentRow(const QString &question, const DeleteRefusal &refusal = {});
    // The lists whose 删除 asks its question even when they hold no row (and then remove nothing).
    void askEvenWhenEmpty() { m_askWhenEmpty = true; }
    // The lists whose 删除 question has Yes preselected.
    void askWithYesDefault() { m_questionDefault = 1; }

    // What the list's values break before anything is written: the message shown under
    // "提示", or nothing. Checked on the rows as typed.
    using Check = std::function<QString()>;
    void setCheck(Check check) { m_check = std::move(check); }

    // Further writes of the same save, in its transaction after the grid's rows. A step that
    // returns false rolls the whole save back (with "保存数据不成功!" when it reported nothing).
    using Steps = std::function<bool(Operation &)>;

    // Steps that run first in the save's transaction, before the grid's rows are written: they
    // lock and read again what the check judged on the rows as read (another PC may have changed
    // it since). False rolls the save back, as for the further steps.
    void setGuard(Steps guard) { m_guard = std::move(guard); }

    // The lists whose rows are written by a step of their own instead of by the definition's
    // update table: it writes the store's pending rows in the save's transaction (giving new
    // rows their keys) and returns false when it failed. The rows are marked saved after the
    // commit, as for the update table.
    using Writer = std::function<bool(Operation &, dw::DataStore &)>;
    void setWriter(Writer writer) { m_writer = std::move(writer); }

    // Takes over the value being typed, checks, writes the grid's changes (and `more`) in one
    // transaction and commits. A failure shows "保存数据不成功!" with the database's text under
    // "错误：" (information icon) and keeps every pending change. True when committed (or nothing
    // was pending).
    bool save(const Steps &more = {});

    // Whether the grid holds changes not yet saved.
    bool hasPendingChanges() const;

private:
    dw::DataWindow &m_grid;
    Check m_check;
    Steps m_guard;
    Writer m_writer;
    bool m_askWhenEmpty = false;
    int m_questionDefault = 2;
};
