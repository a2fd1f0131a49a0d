#include "platform/operation.h"

#include "platform/messagebox.h"

Operation::Operation(Transaction &transaction, QString errorTitle)
    : m_transaction(transaction), m_errorTitle(std::move(errorTitle))
{
}

Operation::~Operation()
{
    if (!m_committed && !m_failed && m_transaction.inTransaction())
        m_transaction.rollback();
}

bool Operation::failWithDatabaseText(const QString &failText)
{
    const QString databaseText = m_transaction.sqlerrtext;
    m_transaction.rollback();
    m_failed = true;
    msg::messageBox(m_errorTitle, databaseText.isEmpty() ? failText : failText + QLatin1Char('\n') + databaseText,
                    msg::Icon::StopSign);
    return false;
}

bool Operation::fail(const QString &text)
{
    m_transaction.rollback();
    m_failed = true;
    msg::messageBox(m_errorTitle, text, msg::Icon::StopSign);
    return false;
}

bool Operation::execute(const QString &sql, const QVariantList &binds, const QString &failText)
{
    if (m_failed || m_committed)
        return false;
    if (!m_transaction.execute(sql, binds))
        return failWithDatabaseText(failText);
    return true;
}

bool Operation::executeChanging(const QString &sql, const QVariantList &binds, const QString &failText,
                                const QString &noRowText)
{
    if (!execute(sql, binds, failText))
        return false;
    if (m_transaction.sqlcode == 100)
        return fail(noRowText);
    return true;
}

std::optional<Row> Operation::selectOne(const QString &sql, const QVariantList &binds, const QString &failText)
{
    if (m_failed || m_committed)
        return std::nullopt;
    auto row = m_transaction.selectOne(sql, binds);
    if (m_transaction.sqlcode == -1)
        failWithDatabaseText(failText);
    return row;
}

QList<Row> Operation::select(const QString &sql, const QVariantList &binds, const QString &failText)
{
    if (m_failed || m_committed)
        return {};
    auto rows = m_transaction.select(sql, binds);
    if (m_transaction.sqlcode == -1)
        failWithDatabaseText(failText);
    return rows;
}

bool Operation::commit(const QString &failText)
{
    if (m_failed || m_committed)
        return false;
    if (!m_transaction.commit())
        return failWithDatabaseText(failText);
    m_committed = true;
    return true;
}

FailureLog::FailureLog(Transaction &transaction) : m_transaction(transaction) {}

FailureLog::~FailureLog()
{
    if (!m_finished)
        rollback();
}

bool FailureLog::run(const QString &label, const QString &sql, const QVariantList &binds, bool mustChange)
{
    const QString savepoint = QStringLiteral("step_%1").arg(++m_savepoints);
    if (!m_transaction.savepoint(savepoint)) {
        record(label, m_transaction.sqlerrtext);
        return false;
    }
    const bool ok = m_transaction.execute(sql, binds);
    const bool changedNothing = ok && m_transaction.sqlcode == 100;
    if (!ok || (mustChange && changedNothing)) {
        const QString databaseText = m_transaction.sqlerrtext;
        m_transaction.rollbackToSavepoint(savepoint);
        m_transaction.releaseSavepoint(savepoint);
        record(label, databaseText);
        return false;
    }
    m_transaction.releaseSavepoint(savepoint);
    return true;
}

void FailureLog::record(const QString &label, const QString &databaseText)
{
    m_failures.append({label, databaseText});
}

bool FailureLog::commitIfClean()
{
    m_finished = true;
    if (hasFailures()) {
        m_transaction.rollback();
        return false;
    }
    if (!m_transaction.commit()) {
        record(QStringLiteral("commit"), m_transaction.sqlerrtext);
        m_transaction.rollback();
        return false;
    }
    return true;
}

void FailureLog::rollback()
{
    m_finished = true;
    m_transaction.rollback();
}
