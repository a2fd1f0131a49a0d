#pragma once

#include "platform/operation.h"

#include <QString>
#include <functional>
#include <optional>

// A save that writes the store's database (sqlca: bills) and the member database (sqlhy:
// accounts, card journal). When they are one connection it is one operation and one commit.
// Otherwise (chain mode, the head office's member database) each has its own operation,
// committed one after the other in the save's order (the store's first by default); when the
// second commit fails, the save asks whether that half went through all the same, and when it
// did not, `undo` takes the first one's half back in a new operation on its connection (tested,
// committed) and the failure's message says what was undone, or that it could not be.
class MemberSave {
public:
    enum class Order { StoreFirst, MembersFirst };

    MemberSave(Transaction &store, Transaction &members, const QString &errorTitle = QStringLiteral("错误"),
               FailureReporter *reporter = nullptr, Order order = Order::StoreFirst);

    Operation &store();
    Operation &members();
    bool oneConnection() const;
    bool failed() const;

    // Undoes the half committed first, in an operation on its connection; returns whether it did.
    using Undo = std::function<bool(Operation &first)>;
    // Whether the second half stands saved although its commit failed (a connection lost during
    // COMMIT leaves that unknown): true, false (and it never will be: the undo may go on), or
    // none while that cannot be told, with the reason in `why`. Asked once the second half's
    // operation has ended (rolled back), outside it.
    using SecondSaved = std::function<std::optional<bool>(QString *why)>;
    // Commits both as above. When the second commit fails, `saved` is asked first: a second half
    // found saved is a save that went through; one that cannot be told is neither undone nor
    // given up, and `undecided` is said with the reasons; one not saved has the first half undone.
    // `undone`: the message after the undo went through (it names card, amount and bill numbers);
    // `notUndone`: the message when the undo failed too. Each is shown with the database's text of
    // the failed commit. After a failed commit the operations are gone: store() and members() are
    // not to be used any more.
    bool commit(const QString &failText, const Undo &undo, const QString &undone, const QString &notUndone,
                const SecondSaved &saved, const QString &undecided);

private:
    // Passes the second operation's failures on, except its commit's, which commit() words itself.
    class SecondReporter final : public FailureReporter {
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
    Order m_order;
    bool m_apart;
    SecondReporter m_secondReporter;
    std::optional<Operation> m_storeOp;
    std::optional<Operation> m_membersOp;
};
