#include "platform/operation.h"

#include "platform/messagebox.h"

void MessageBoxReporter::report(const QString &title, const QString &text)
{
    msg::messageBox(title, text, msg::Icon::StopSign);
}

void CollectingReporter::report(const QString &, const QString &text)
{
    m_texts.append(text);
}

namespace {
FailureReporter &defaultReporter()
{
    static MessageBoxReporter reporter;
    return reporter;
}
} // namespace

Operation::Operation(Transaction &transaction, QString errorTitle, FailureReporter *reporter)
    : m_transaction(transaction), m_errorTitle(std::move(errorTitle)), m_reporter(reporter ? reporter : &defaultReporter())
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
    // When the database says why (another PC holds it, it cannot be written, it is gone), that
    // replaces the cause the text guesses after its first line.
    const QString plain = Transaction::failureText(m_transaction.failure);
    const QString reason = plain.isEmpty() ? databaseText : plain;
    // An empty failText lets the database's reason speak alone.
    if (failText.isEmpty())
        return fail(reason);
    if (!plain.isEmpty())
        return fail(failText.section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n') + plain);
    return fail(databaseText.isEmpty() ? failText : failText + QLatin1Char('\n') + databaseText);
}

bool Operation::fail(const QString &text)
{
    if (m_failed || m_committed)
        return false;
    m_transaction.rollback();
    m_failed = true;
    m_failureText = text;
    m_reporter->report(m_errorTitle, text);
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
