/*
 * Runs a save over one or two connections and, with two, settles what a failed second commit
 * leaves behind. The constructor opens the operations, the steps run through store() and
 * members(), and commit() ends both in the chosen order. The operation committed second reports
 * through m_secondReporter, which is muted during its commit so that one message can carry both
 * the failure and the outcome of the undo.
 */
#include "hotel/member_save.h"

void MemberSave::SecondReporter::report(const QString &title, const QString &text)
{
    if (!holding)
        target->report(title, text);
}

MemberSave::MemberSave(Transaction &store, Transaction &members, const QString &errorTitle, FailureReporter *reporter,
                       Order order)
    : m_store(store), m_members(members), m_errorTitle(errorTitle), m_reporter(reporter), m_order(order),
      m_apart(&members != &store)
{
    // With one connection the order has no effect. With two, MembersFirst puts the store's
    // operation behind the holding reporter, StoreFirst the members' one.
    const bool storeSecond = m_apart && order == Order::MembersFirst;
    m_secondReporter.target = &this->reporter();
    m_storeOp.emplace(store, errorTitle, storeSecond ? &m_secondReporter : reporter);
    if (m_apart)
        m_membersOp.emplace(members, errorTitle, storeSecond ? reporter : &m_secondReporter);
}

FailureReporter &MemberSave::reporter()
{
    static MessageBoxReporter messageBox;
    return m_reporter ? *m_reporter : messageBox;
}

Operation &MemberSave::store()
{
    return *m_storeOp;
}

Operation &MemberSave::members()
{
    // On one connection both accessors give the same operation, so all steps share its commit.
    return m_membersOp ? *m_membersOp : *m_storeOp;
}

bool MemberSave::oneConnection() const
{
    return !m_apart;
}

bool MemberSave::failed() const
{
    return (m_storeOp && m_storeOp->failed()) || (m_membersOp && m_membersOp->failed());
}

bool MemberSave::commit(const QString &failText, const Undo &undo, const QString &undone, const QString &notUndone,
                        const SecondSaved &saved, const QString &undecided)
{
    if (!m_apart)
        return m_storeOp->commit(failText);
    const bool storeFirst = m_order == Order::StoreFirst;
    Operation &first = storeFirst ? *m_storeOp : *m_membersOp;
    std::optional<Operation> &secondOp = storeFirst ? m_membersOp : m_storeOp;
    Operation &second = *secondOp;
    Transaction &firstConnection = storeFirst ? m_store : m_members;
    Transaction &secondConnection = storeFirst ? m_members : m_store;
    // A failed half has rolled back and said why; the other half is rolled back with it.
    if (failed() || !first.commit(failText)) {
        if (secondConnection.inTransaction())
            secondConnection.rollback();
        if (firstConnection.inTransaction() && !first.committed())
            firstConnection.rollback();
        return false;
    }
    // Only the commit's own failure is held back; its text is fetched with failureText() and
    // worded below.
    m_secondReporter.holding = true;
    const bool committed = second.commit(failText);
    m_secondReporter.holding = false;
    if (committed)
        return true;
    // The second half's operation ends with its failed commit (rolled back): what follows on its
    // connection runs outside it.
    const QString secondFailure = second.failureText();
    // The failure text has to be copied before this, as the operation is destroyed here.
    secondOp.reset();
    QString why;
    const std::optional<bool> stands = saved(&why);
    // An unknown answer counts as no here; the next test separates it from a definite no.
    if (stands.value_or(false))
        return true;
    if (!stands) {
        reporter().report(m_errorTitle,
                          undecided + QLatin1Char('\n') + secondFailure + (why.isEmpty() ? QString() : QLatin1Char('\n') + why));
        return false;
    }

    // The first half stands alone: take it back in an operation of its own.
    CollectingReporter undoFailures;
    // Without an undo function the first half counts as undone, and `undone` is the text shown.
    bool wasUndone = !undo;
    if (undo) {
        Operation undoing(firstConnection, m_errorTitle, &undoFailures);
        // A failed undo step skips the commit, and `notUndone` is reported.
        wasUndone = undo(undoing) && undoing.commit(failText);
    }
    QString text = (wasUndone ? undone : notUndone) + QLatin1Char('\n') + secondFailure;
    if (!undoFailures.isEmpty())
        text += QLatin1Char('\n') + undoFailures.texts().join(QLatin1Char('\n'));
    reporter().report(m_errorTitle, text);
    return false;
}
