#pragma once

#include "platform/operation.h"

#include <QString>
#include <functional>
#include <optional>

// A save that writes the store's database (sqlca: bills) and the member database (sqlhy:
// accounts, card journal). When they are one connection it is one operation and one commit.
// Otherwise (chain mode, the head office's member database) each has its own operation; the
// store's commits first, then the member database's; when that second commit fails, `undo`
// runs on the store in a new operation (tested, committed) and the failure's message says what
// was undone, or that it could not be.
class MemberSave {
public:
    MemberSave(Transaction &store, Transaction &members, const QString &errorTitle = QStringLiteral("错误"),
               FailureReporter *reporter = nullptr);

    Operation &store();
    Operation &members();
    bool oneConnection() const;
    bool failed() const;

    // Undoes the store's committed half; returns whether it did.
    using Undo = std::function<bool(Operation &store)>;
    // Commits both as above. `undone`: the message after the member commit failed and the
    // undo went through (it names card, amount and bill numbers); `notUndone`: the message when
    // the undo failed too. Both are shown with the database's text of the failed commit.
    bool commit(const QString &failText, const Undo &undo, const QString &undone, const QString &notUndone);

private:
    // Passes the member operation's failures on, except the commit's, which commit() words itself.
    class MembersReporter final : public FailureReporter {
    public:
        void report(const QString &title, const QString &text) override;
        FailureReporter *target = nullptr;
        bool holding = false;
    };
    FailureReporter &reporter();

    Transaction &m_store;
    Transaction &m_members;
    QString m_errorTitle;
    FailureReporter *m_reporter;
    MembersReporter m_membersReporter;
    std::optional<Operation> m_storeOp;
    std::optional<Operation> m_membersOp;
};
