#include "hotel/member_save.h"

void MemberSave::SecondReporter::report(const QString &title, const QString &text)
{
    if (!holding)
        target->report(title, text);
}

MemberSave::MemberSave(Transaction &store, Transaction &members, const QString &errorTitle, FailureReporter *reporter,
                       Order order)
    : m_store(store), m_members(members), m_errorTitle(errorTitle), m_reporter(reporter), m_order(order)
{
    const bool apart = &members != &store;
    const bool storeSecond = apart && order == Order::MembersFirst;
    m_secondReporter.target = &this->reporter();
    m_storeOp.emplace(store, errorTitle, storeSecond ? &m_secondReporter : reporter);
    if (apart)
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
    return commit(failText, undo, undone, notUndone, {}, {});
}

bool MemberSave::commit(const QString &failText, const Undo &undo, const QString &undone, const QString &notUndone,
                        const SecondSaved &saved, const QString &undecided)
{
    if (!m_membersOp)
        return m_storeOp->commit(failText);
    const bool storeFirst = m_order == Order::StoreFirst;
    Operation &first = storeFirst ? *m_storeOp : *m_membersOp;
    Operation &second = storeFirst ? *m_membersOp : *m_storeOp;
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
    m_secondReporter.holding = true;
    const bool committed = second.commit(failText);
    m_secondReporter.holding = false;
    if (committed)
        return true;
    if (saved) {
        QString why;
        const std::optional<bool> stands = saved(&why);
        if (stands.value_or(false))
            return true;
        if (!stands) {
            reporter().report(m_errorTitle, undecided + QLatin1Char('\n') + second.failureText()
                                                + (why.isEmpty() ? QString() : QLatin1Char('\n') + why));
            return false;
        }
    }

    // The first half stands alone: take it back in an operation of its own.
    CollectingReporter undoFailures;
    bool wasUndone = !undo;
    if (undo) {
        Operation undoing(firstConnection, m_errorTitle, &undoFailures);
        wasUndone = undo(undoing) && undoing.commit(failText);
    }
    QString text = (wasUndone ? undone : notUndone) + QLatin1Char('\n') + second.failureText();
    if (!undoFailures.isEmpty())
        text += QLatin1Char('\n') + undoFailures.texts().join(QLatin1Char('\n'));
    reporter().report(m_errorTitle, text);
    return false;
}
