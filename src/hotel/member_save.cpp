#include "hotel/member_save.h"

MemberSave::MemberSave(Transaction &store, Transaction &members, const QString &errorTitle, FailureReporter *reporter)
    : m_store(store), m_members(members), m_errorTitle(errorTitle), m_reporter(reporter)
{
    m_storeOp.emplace(store, errorTitle, reporter);
    if (&members != &store)
        m_membersOp.emplace(members, errorTitle, reporter);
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

bool MemberSave::commit(const QString &failText, const Undo &, const QString &, const QString &)
{
    if (!m_storeOp->commit(failText))
        return false;
    return !m_membersOp || m_membersOp->commit(failText);
}
