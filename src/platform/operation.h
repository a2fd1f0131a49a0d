#pragma once

#include "platform/transaction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Where an operation's failure goes: a message box (the default), a collector for batch work
// that words the outcome itself (housekeeping, the night audit), or a test's own.
class FailureReporter {
public:
    virtual ~FailureReporter() = default;
    virtual void report(const QString &title, const QString &text) = 0;
};

// Shows each failure in a stop-sign message box.
class MessageBoxReporter final : public FailureReporter {
public:
    void report(const QString &title, const QString &text) override;
};

// Shows each failure in a message box with the information icon.
class InformationBoxReporter final : public FailureReporter {
public:
    void report(const QString &title, const QString &text) override;
};

// Keeps the failures and shows nothing.
class CollectingReporter final : public FailureReporter {
public:
    void report(const QString &title, const QString &text) override;
    const QStringList &texts() const { return m_texts; }
    bool isEmpty() const { return m_texts.isEmpty(); }

private:
    QStringList m_texts;
};

// One user operation is one transaction: every statement's status is tested, the first failure
// rolls back, reports its message (with the database's text) and ends the operation; one tested
// commit ends it. An operation that goes out of scope without commit() is rolled back.
//
// The write rule: a step takes the running Operation&, writes, and never commits or shows
// anything itself; one action per user action makes the Operation, calls the steps (of several
// modules where it needs them), commits, and only then writes files, cards and prints and
// refreshes other windows.
//
//     bool checkIn(const Stay &stay)               // the action
//     {
//         Operation op(db::sqlca());
//         if (!stays::insertStay(op, stay)) return false;   // steps
//         if (!rooms::occupy(op, stay.room)) return false;
//         if (!op.commit()) return false;
//         vouchers::print(stay);                   // outside effects after the commit
//         return true;
//     }
class FailureLog;

class Operation {
public:
    // Failures go to `reporter` (not owned; it must outlive the operation), by default a
    // message box titled `errorTitle`.
    explicit Operation(Transaction &transaction, QString errorTitle = QStringLiteral("错误"),
                       FailureReporter *reporter = nullptr);
    // The collecting form, for the actions that run every statement and decide at the end: the
    // same steps, but each statement runs under its own savepoint and a failure is recorded in
    // `log` (its fail text as the label, the database's text beside it; for a failure with plain
    // words (Transaction::failureText) the text's first line and those words) instead of ending the
    // operation. A step still returns false for its own failed statement, and the caller may
    // stop there; nothing is reported or rolled back until commit(), which commits only while
    // the log holds no failure (FailureLog::commitIfClean). failed() tells whether the log holds
    // one; failureText() gives the log's failures, one per line (FailureLog::text()).
    // A step that tests failed() after its own statement also sees the failures of earlier
    // steps: it then gives up as if its statement had failed, which records nothing more.
    // A failed statement that took the whole transaction with it (the database rolled it back
    // itself, or the connection broke) ends the log at once: rolled back, nothing after it runs.
    // Going out of scope without commit() rolls the log's transaction back and ends the log, with
    // a failure saying nothing was saved when it held none.
    explicit Operation(FailureLog &log);
    ~Operation();
    Operation(const Operation &) = delete;
    Operation &operator=(const Operation &) = delete;

    Transaction &transaction() { return m_transaction; }

    // A writing statement. A failure shows `failText`, a new line and the database's text (the
    // database's text alone when `failText` is empty).
    // An update or delete that changed no row counts as success.
    bool execute(const QString &sql, const QVariantList &binds, const QString &failText);
    // A writing statement that must change at least one row (a guarded state change): changing
    // none fails with `noRowText` shown alone.
    bool executeChanging(const QString &sql, const QVariantList &binds, const QString &failText,
                         const QString &noRowText);
    // A read inside the operation. An error fails the operation; no row is not a failure.
    std::optional<Row> selectOne(const QString &sql, const QVariantList &binds, const QString &failText);
    QList<Row> select(const QString &sql, const QVariantList &binds, const QString &failText);

    // Adds to a row, or makes it: runs `addSql` (an UPDATE that adds relatively to the row of a
    // unique key); when it changed no row, runs `insertSql` under a savepoint; when the unique key
    // refuses that insert because another PC made the row meanwhile, runs `addSql` once more,
    // which must then change the row. Race-free on every server. A failure says why with the text
    // of the insert, unless the second addition failed itself. When given, `inserted` tells on
    // success whether the insert made the row (else an addition changed it).
    bool addOrInsert(const QString &addSql, const QVariantList &addBinds, const QString &insertSql,
                     const QVariantList &insertBinds, const QString &failText, bool *inserted = nullptr);

    // Where the next failures are shown and when: the title of their message, and whether the
    // message comes after the rollback (the default) or before it, while the transaction still
    // holds what it wrote.
    enum class Order { RollbackThenMessage, MessageThenRollback };
    void reportFailures(const QString &title, Order order = Order::RollbackThenMessage);

    // The caller's own failure: rolls back and shows `text` as it stands (the collecting form
    // records it as a label alone). Returns false.
    bool fail(const QString &text);
    // A failure of a statement the caller ran on the transaction itself (under a savepoint):
    // `failText` with the database's text, as execute() words it. Returns false.
    bool failWithDatabaseText(const QString &failText);
    // Commits; a failed commit rolls back and shows `failText` with the database's text.
    bool commit(const QString &failText = QStringLiteral("提交数据出错!"));

    bool failed() const;
    bool committed() const { return m_committed; }
    // The text the failure reported (empty while none); in the collecting form the log's failures.
    QString failureText() const;
    // In the first form, why the operation failed: the transaction's failure as its statement or
    // commit failed (Busy: another PC held the data), Statement for the caller's own; None while
    // none.
    Transaction::Failure failureKind() const { return m_failureKind; }

private:
    // The transaction's status after a statement, kept across the savepoint statements around it.
    struct Status {
        int sqlcode = 0;
        qint64 sqlnrows = 0;
        QString sqlerrtext;
        Transaction::Failure failure = Transaction::Failure::None;
    };
    Status status() const;
    void restore(const Status &status);
    // No statement runs any more: committed, or failed in the first form, or the log finished.
    bool ended() const;
    // Runs `statement` (false when it failed, the transaction's status saying why); in the
    // collecting form under a savepoint of its own that a failure rolls back to. A failure fails
    // the operation with `failText`. The transaction's status is the statement's afterwards.
    bool runStatement(const std::function<bool()> &statement, const QString &failText);
    bool failAs(const QString &text, Transaction::Failure kind);
    bool addOrInsertOnce(const QString &addSql, const QVariantList &addBinds, const QString &insertSql,
                         const QVariantList &insertBinds, bool &inserted);

    Transaction &m_transaction;
    FailureLog *m_log = nullptr;
    QString m_errorTitle;
    Order m_order = Order::RollbackThenMessage;
    FailureReporter *m_reporter;
    QString m_failureText;
    Transaction::Failure m_failureKind = Transaction::Failure::None;
    bool m_failed = false;
    bool m_committed = false;
};

// The other form some operations use: run every statement, collect the failures, decide at the
// end. Each statement runs under its own savepoint so that one failure leaves the others
// intact on every server. Nothing is shown; the caller words the outcome.
class FailureLog {
public:
    struct Failure {
        QString label;
        QString databaseText;
    };

    explicit FailureLog(Transaction &transaction);
    ~FailureLog();
    FailureLog(const FailureLog &) = delete;
    FailureLog &operator=(const FailureLog &) = delete;

    Transaction &transaction() { return m_transaction; }

    // Runs one statement; a failure (or, with mustChange, changing no row) is recorded under `label`
    // (with the database's reason, as Operation words it). A failure that took the whole
    // transaction with it ends the log (rolled back). Refused once the log is finished.
    bool run(const QString &label, const QString &sql, const QVariantList &binds = {}, bool mustChange = false);
    // Records a failure found by the caller.
    void record(const QString &label, const QString &databaseText = {});

    bool hasFailures() const { return !m_failures.isEmpty(); }
    const QList<Failure> &failures() const { return m_failures; }
    // The failures, one per line: the label, then a space and the database's text when there is
    // one ("写入押金表出错! refused"). Line breaks inside a failure become spaces.
    QString text() const;

    // Commits when nothing failed (a failed commit is recorded under `failLabel` with the
    // database's reason, and rolled back); otherwise rolls back. True only when the work was
    // committed by this call: once the log is finished it refuses.
    bool commitIfClean(const QString &failLabel = QStringLiteral("commit"));
    // Ends the log (nothing once it is finished).
    void rollback();
    // Committed or rolled back.
    bool finished() const { return m_finished; }

private:
    Transaction &m_transaction;
    QList<Failure> m_failures;
    bool m_finished = false;
    int m_savepoints = 0;
};
