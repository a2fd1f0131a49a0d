#include "hotel/member_save.h"

void MemberSave::MembersReporter::report(const QString &title, const QString &text)
{
    if (!holding)
        target->report(title, text);
}

MemberSave::MemberSave(Transaction &store, Transaction &members, const QString &errorTitle, FailureReporter *reporter)
    : m_store(store), m_members(members), m_errorTitle(errorTitle), m_reporter(reporter)
{
    m_storeOp.emplace(store, errorTitle, reporter);
    if (&members != &store) {
        m_membersReporter.target = &this->reporter();
        m_membersOp.emplace(members, errorTitle, &m_membersReporter);
    }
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
    return m_membersOp ? *m_membersOp : *m_storeOp;
}

bool MemberSave::oneConnection() const
{
    return !m_membersOp;
}

bool MemberSave::failed() const
{
    return m_storeOp->failed() || (m_membersOp && m_membersOp->failed());
}

bool MemberSave::commit(const QString &failText, const Undo &undo, const QString &undone, const QString &notUndone)
{
    if (!m_membersOp)
        return m_storeOp->commit(failText);
    // A failed half has rolled back and said why; the other half is rolled back with it.
    if (failed() || !m_storeOp->commit(failText)) {
        if (m_members.inTransaction())
            m_members.rollback();
        if (m_store.inTransaction() && !m_storeOp->committed())
            m_store.rollback();
        return false;
    }
    m_membersReporter.holding = true;
    const bool committed = m_membersOp->commit(failText);
    m_membersReporter.holding = false;
    if (committed)
        return true;

    // The store's half stands alone: take it back in an operation of its own.
    CollectingReporter undoFailures;
    bool wasUndone = !undo;
    if (undo) {
        Operation undoing(m_store, m_errorTitle, &undoFailures);
        wasUndone = undo(undoing) && undoing.commit(failText);
    }
    QString text = (wasUndone ? undone : notUndone) + QLatin1Char('\n') + m_membersOp->failureText();
    if (!undoFailures.isEmpty())
        text += QLatin1Char('\n') + undoFailures.texts().join(QLatin1Char('\n'));
    reporter().report(m_errorTitle, text);
    return false;
}
