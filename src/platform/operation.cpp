/*
 * Runs the statements of one user action on a Transaction and turns a failure into a rollback with
 * one message or, with a FailureLog, into a recorded entry. Operation's SQL methods go through
 * runStatement(), which hands a failure to failWithDatabaseText(). The outcome is read from the
 * status the Transaction keeps, where sqlcode -1 marks a failed read and 100 a statement that
 * changed no row. In the collecting form commit and rollback belong to the log, which a caller can
 * also feed directly with run() and record().
 */
#include "platform/operation.h"

#include "platform/messagebox.h"

void MessageBoxReporter::report(const QString &title, const QString &text)
{
    msg::messageBox(title, text, msg::Icon::StopSign);
}

void InformationBoxReporter::report(const QString &title, const QString &text)
{
    msg::messageBox(title, text);
}

void CollectingReporter::report(const QString &, const QString &text)
{
    m_texts.append(text);
}

namespace {
FailureReporter &defaultReporter()
{
    // One reporter for the whole run, so an operation without its own can keep the address.
    static MessageBoxReporter reporter;
    return reporter;
}

// How a failed statement is worded: `failText` with the database's text; when the database says
// why in plain words (another PC holds it, it cannot be written, it is gone), those replace the
// cause the text guesses after its first line.
FailureLog::Failure databaseFailure(const QString &failText, const Transaction &t)
{
    const bool plain = !Transaction::failureText(t.failure).isEmpty();
    return {plain ? failText.section(QLatin1Char('\n'), 0, 0) : failText, t.failureReason()};
}

const QString kNotCommitted = QStringLiteral("操作未完成，数据没有保存!");
} // namespace

Operation::Operation(Transaction &transaction, QString errorTitle, FailureReporter *reporter)
    : m_transaction(transaction), m_errorTitle(std::move(errorTitle)), m_reporter(reporter ? reporter : &defaultReporter())
{
    m_transaction.operationStarted();
}

// No reporter is needed: failAs() records in the log and returns before it would use one.
Operation::Operation(FailureLog &log) : m_transaction(log.transaction()), m_log(&log), m_reporter(nullptr)
{
    m_transaction.operationStarted();
}

Operation::~Operation()
{
    m_transaction.operationEnded();
    if (m_log) {
        // A later commitIfClean() must not find the log clean and report work that was never done.
        if (!m_committed && !m_log->finished()) {
            // An existing failure already keeps the log from committing; this entry is for work
            // abandoned without any.
            if (!m_log->hasFailures())
                m_log->record(kNotCommitted);
            m_log->rollback();
        }
        return;
    }
    if (!m_committed && !m_failed && m_transaction.inTransaction())
        m_transaction.rollback();
}

bool Operation::failed() const
{
    return m_log ? m_log->hasFailures() : m_failed;
}

QString Operation::failureText() const
{
    return m_log ? m_log->text() : m_failureText;
}

bool Operation::ended() const
{
    return m_committed || (m_log ? m_log->finished() : m_failed);
}

Operation::Status Operation::status() const
{
    return {m_transaction.sqlcode, m_transaction.sqlnrows, m_transaction.sqlerrtext, m_transaction.failure};
}

void Operation::restore(const Status &status)
{
    m_transaction.sqlcode = status.sqlcode;
    m_transaction.sqlnrows = status.sqlnrows;
    m_transaction.sqlerrtext = status.sqlerrtext;
    m_transaction.failure = status.failure;
}

bool Operation::failWithDatabaseText(const QString &failText)
{
    // Worded before failAs() rolls back, while the transaction's status is still that of the
    // failure.
    const FailureLog::Failure failure = databaseFailure(failText, m_transaction);
    if (m_log) {
        if (!ended())
            m_log->record(failure.label, failure.databaseText);
        return false;
    }
    // failureKind() must not read None after a failure, so an unclassified one counts as
    // Statement.
    const Transaction::Failure kind =
        m_transaction.failure == Transaction::Failure::None ? Transaction::Failure::Statement : m_transaction.failure;
    // An empty failText lets the database's reason speak alone.
    if (failText.isEmpty())
        return failAs(failure.databaseText, kind);
    return failAs(failure.databaseText.isEmpty() ? failure.label
                                                 : failure.label + QLatin1Char('\n') + failure.databaseText,
                  kind);
}

bool Operation::fail(const QString &text)
{
    return failAs(text, Transaction::Failure::Statement);
}

bool Operation::failAs(const QString &text, Transaction::Failure kind)
{
    // In the first form only the first failure is reported; a caller may go on calling steps after
    // it without a second message or rollback.
    if (ended())
        return false;
    if (m_log) {
        m_log->record(text);
        return false;
    }
    m_failed = true;
    m_failureText = text;
    m_failureKind = kind;
    if (m_order == Order::MessageThenRollback) {
        m_reporter->report(m_errorTitle, text);
        m_transaction.rollback();
        return false;
    }
    // With the rollback first, the transaction is not held open while a message box waits for its
    // answer.
    m_transaction.rollback();
    m_reporter->report(m_errorTitle, text);
    return false;
}

// Affects the first form only, since a collecting operation shows nothing.
void Operation::reportFailures(const QString &title, Order order)
{
    m_errorTitle = title;
    m_order = order;
}

bool Operation::runStatement(const std::function<bool()> &statement, const QString &failText)
{
    if (ended())
        return false;
    if (!m_log)
        return statement() || failWithDatabaseText(failText);
    // One failed statement must not spoil the others: on the server a failure aborts the whole
    // transaction unless it is rolled back to a savepoint taken before it.
    const QString savepoint = QStringLiteral("operation_statement");
    if (!m_transaction.savepoint(savepoint))
        return failWithDatabaseText(failText);
    const bool ok = statement();
    // The savepoint statements would replace the status, and callers such as executeChanging()
    // still need this statement's sqlcode.
    const Status after = status();
    if (ok) {
        if (!m_transaction.releaseSavepoint(savepoint))
            return failWithDatabaseText(failText);
        restore(after);
        return true;
    }
    const bool undone = m_transaction.rollbackToSavepoint(savepoint) && m_transaction.releaseSavepoint(savepoint);
    // The statement's own error has to be back before it is worded, and it is recorded before the
    // log's rollback below, because failWithDatabaseText() records nothing once the log is
    // finished.
    restore(after);
    failWithDatabaseText(failText);
    // The database ended the whole transaction with the statement: the work is lost, and nothing
    // after it may run as if it were still there.
    if (!undone)
        m_log->rollback();
    return false;
}

bool Operation::execute(const QString &sql, const QVariantList &binds, const QString &failText)
{
    return runStatement([&] { return m_transaction.execute(sql, binds); }, failText);
}

bool Operation::executeChanging(const QString &sql, const QVariantList &binds, const QString &failText,
                                const QString &noRowText)
{
    if (!execute(sql, binds, failText))
        return false;
    // 100 is success without a changed row; in the collecting form runStatement() restored it
    // after releasing its savepoint.
    if (m_transaction.sqlcode == 100)
        return fail(noRowText);
    return true;
}

std::optional<Row> Operation::selectOne(const QString &sql, const QVariantList &binds, const QString &failText)
{
    // Stays empty for an error as well as for no row, so the return value alone does not tell them
    // apart.
    std::optional<Row> row;
    runStatement(
        [&] {
            row = m_transaction.selectOne(sql, binds);
            return m_transaction.sqlcode != -1;
        },
        failText);
    return row;
}

QList<Row> Operation::select(const QString &sql, const QVariantList &binds, const QString &failText)
{
    QList<Row> rows;
    runStatement(
        [&] {
            rows = m_transaction.select(sql, binds);
            return m_transaction.sqlcode != -1;
        },
        failText);
    return rows;
}

bool Operation::addOrInsert(const QString &addSql, const QVariantList &addBinds, const QString &insertSql,
                            const QVariantList &insertBinds, const QString &failText, bool *inserted)
{
    bool made = false;
    const bool ok = runStatement([&] { return addOrInsertOnce(addSql, addBinds, insertSql, insertBinds, made); }, failText);
    // Written on success and failure alike, and false when the operation failed or had already
    // ended.
    if (inserted)
        *inserted = ok && made;
    return ok;
}

// Tries add, insert, add again, and on failure leaves the error to be worded in the transaction's
// status. Without the row the first UPDATE gives 100 and the insert makes it; if the insert is
// refused, a row made meanwhile lets the second UPDATE end with 0.
bool Operation::addOrInsertOnce(const QString &addSql, const QVariantList &addBinds, const QString &insertSql,
                                const QVariantList &insertBinds, bool &inserted)
{
    Transaction &t = m_transaction;
    inserted = false;
    if (!t.execute(addSql, addBinds))
        return false;
    if (t.sqlcode == 0)
        return true;
    // The insert runs under a savepoint: when the unique key refuses it, the transaction goes on
    // after it on every server.
    const QString savepoint = QStringLiteral("insert_or_add");
    if (!t.savepoint(savepoint))
        return false;
    if (t.execute(insertSql, insertBinds)) {
        const Status made = status();
        if (!t.releaseSavepoint(savepoint))
            return false;
        restore(made);
        inserted = true;
        return true;
    }
    // Another PC made the row since the addition looked: add to its row instead, once. Any other
    // refusal leaves that row missing, and the insert's text says why; a failed second addition
    // says why itself.
    const Status refused = status();
    if (!t.rollbackToSavepoint(savepoint) || !t.releaseSavepoint(savepoint)) {
        restore(refused);
        return false;
    }
    if (!t.execute(addSql, addBinds))
        return false;
    if (t.sqlcode == 0)
        return true;
    // The second addition ran without error but changed nothing, so its status explains nothing;
    // the insert's refusal does.
    restore(refused);
    return false;
}

bool Operation::commit(const QString &failText)
{
    if (ended())
        return false;
    if (m_log) {
        // The log rolls back by itself when it holds a failure, and its finished state ends this
        // operation whether or not the commit worked.
        m_committed = m_log->commitIfClean(failText);
        return m_committed;
    }
    if (!m_transaction.commit())
        return failWithDatabaseText(failText);
    m_committed = true;
    return true;
}

FailureLog::FailureLog(Transaction &transaction) : m_transaction(transaction)
{
    m_transaction.operationStarted();
}

FailureLog::~FailureLog()
{
    m_transaction.operationEnded();
    if (!m_finished)
        rollback();
}

bool FailureLog::run(const QString &label, const QString &sql, const QVariantList &binds, bool mustChange)
{
    if (m_finished)
        return false;
    // Numbered names, step_1, step_2 and so on, keep each step's savepoint distinct.
    const QString savepoint = QStringLiteral("step_%1").arg(++m_savepoints);
    if (!m_transaction.savepoint(savepoint)) {
        m_failures.append(databaseFailure(label, m_transaction));
        return false;
    }
    const bool ok = m_transaction.execute(sql, binds);
    // With mustChange, sqlcode 100 is a failure without a database error, so it is recorded with
    // the label alone.
    const bool changedNothing = ok && m_transaction.sqlcode == 100;
    if (ok && !(mustChange && changedNothing)) {
        m_transaction.releaseSavepoint(savepoint);
        return true;
    }
    // Recorded before the savepoint is rolled back, because the reason is read from the status of
    // the failed statement.
    m_failures.append(ok ? Failure{label, {}} : databaseFailure(label, m_transaction));
    // The database ended the whole transaction with the statement: nothing after it may run.
    if (!m_transaction.rollbackToSavepoint(savepoint) || !m_transaction.releaseSavepoint(savepoint))
        rollback();
    return false;
}

// Leaves the transaction alone; the entry is enough to make commitIfClean() roll back.
void FailureLog::record(const QString &label, const QString &databaseText)
{
    m_failures.append({label, databaseText});
}

QString FailureLog::text() const
{
    QStringList lines;
    for (const Failure &failure : m_failures) {
        QString line = failure.label;
        if (!failure.databaseText.isEmpty())
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + failure.databaseText;
        // The pair goes first, so that a CRLF becomes one space and not two.
        line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        line.replace(QLatin1Char('\r'), QLatin1Char(' '));
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

bool FailureLog::commitIfClean(const QString &failLabel)
{
    if (m_finished)
        return false;
    // Set before the outcome is known, so the log gets one decision. The rollbacks below therefore
    // go to the transaction directly: rollback() would return at once.
    m_finished = true;
    if (hasFailures()) {
        m_transaction.rollback();
        return false;
    }
    if (!m_transaction.commit()) {
        m_failures.append(databaseFailure(failLabel, m_transaction));
        m_transaction.rollback();
        return false;
    }
    return true;
}

void FailureLog::rollback()
{
    // A repeated call does nothing, also when it comes from ~FailureLog() or from an Operation
    // that ends later.
    if (m_finished)
        return;
    m_finished = true;
    m_transaction.rollback();
}
