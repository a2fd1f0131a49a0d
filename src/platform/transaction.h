#pragma once

#include "platform/dialect.h"
#include "platform/row.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

// Where a transaction connects. `driver` is a Qt SQL driver name: QSQLITE (database = file),
// QPSQL or QODBC (database = name or data source).
struct ConnectionSpec {
    QString driver = QStringLiteral("QSQLITE");
    QString database;
    QString host;
    int port = -1;
    QString user;
    QString password;
    QString options;
};

// A named database connection with the status model every caller tests:
// after each statement `sqlcode` is 0 (success), 100 (a select found no row, or an update or
// delete changed no row) or -1 (error, the database's text in `sqlerrtext`); `sqlnrows` holds
// the rows affected or read.
//
// Statements never auto-commit. The first statement that writes begins a transaction, which
// lasts until commit() or rollback(); reads outside a transaction see the latest committed
// data. begin() starts one early, for reads that must see the operation's own view.
// Values are always bound; QDateTime/QDate bind in the canonical text form, Money as decimal text.
//
// A connection that is lost (the server restarted, the network dropped; failure Unreachable)
// fails the statement that met it and, inside a transaction, every later one until rollback();
// the next statement outside a transaction connects again to the same place. An embedded file
// found read-only is opened anew the same way, so that it is written once it is writable again.
//
// Conventions every statement follows:
// - money held in the database changes relatively and rounded to the cent, on every server:
//   `SET 预付款 = round(预付款 + ?, 2)` (the embedded database keeps decimals as binary floating
//   point; rounding keeps equality and zero tests in SQL exact);
// - business times are bound from f_getdate(), so that one clock, replaceable in tests, gives them;
// - a generated key is read from the insert itself: `INSERT ... RETURNING u_id` with selectOne().
class Transaction {
public:
    explicit Transaction(QString name);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    const QString &name() const { return m_name; }

    bool connect(const ConnectionSpec &target);
    void disconnect();
    bool isConnected() const;
    const ConnectionSpec &connectionSpec() const { return m_spec; }
    const Dialect &dialect() const { return m_dialect; }

    int sqlcode = -1;
    qint64 sqlnrows = 0;
    // Whether sqlnrows is the database's own count of the rows the last statement read or changed:
    // false for a statement it gives no count for (a definition, a block of code, a procedure
    // called, an EXPLAIN), whose sqlnrows is 0 whatever it changed.
    bool sqlnrowsKnown = true;
    QString sqlerrtext;

    // How long a statement waits for a lock another connection holds before it fails as Busy: the
    // embedded database's busy wait, and the server's lock wait that connect() sets.
    static constexpr int kLockWaitMs = 10000;
    // Runs `read` with lock waits of at most `waitMs`, and the usual wait again after it: for a
    // periodic read, which skips its tick rather than hold the window longer than its period.
    // The periodic reads of one transaction share their waits: within any kSharedWaitSpanMs they
    // wait in vain no longer together than `waitMs` (a read past that only tries), so that several
    // windows polling at once hold the window system no longer than one of them would.
    // Returns what `read` returned; false, with the status of the failure, when the wait could
    // not be changed.
    static constexpr int kSharedWaitSpanMs = 3000;
    bool withLockWait(int waitMs, const std::function<bool()> &read);

    // While it lives, a Busy failure of any other transaction on the same embedded database file
    // says that `holder` on this PC holds the data (the SQL console's statement, running on
    // `holding`, or waiting for its answer), not another PC or program. Nothing on a server, where
    // a lock is held by rows.
    class LocalHold {
    public:
        LocalHold(const ConnectionSpec &where, QString holder, const Transaction &holding);
        ~LocalHold();
        LocalHold(const LocalHold &) = delete;
        LocalHold &operator=(const LocalHold &) = delete;

    private:
        QString m_database;
        QString m_holder;
        const Transaction *m_holding = nullptr;
    };

    // Why the last statement failed, where the database says more than its text: another PC
    // holds the lock, the database cannot be written, it is no longer there, or the login has no
    // right to the data.
    enum class Failure { None, Statement, Busy, ReadOnly, Unreachable, NoRight };
    Failure failure = Failure::None;
    // The plain words for a Busy, ReadOnly, Unreachable or NoRight failure; empty for the others.
    static QString failureText(Failure failure);
    // Why the last statement failed: those plain words when there are some, else the database's
    // text; with `what`, that text under it on a new line.
    QString failureReason() const;
    QString failureReason(const QString &what) const;

    // INSERT, UPDATE, DELETE or DDL. True unless the statement failed (sqlcode -1); an update
    // or delete that changed no row returns true with sqlcode 100. One that gives rows back
    // (RETURNING) is read to its end and counts them.
    bool execute(const QString &sql, const QVariantList &binds = {});
    // A select that gives at most one row (also INSERT ... RETURNING). No row: sqlcode 100;
    // more than one row: an error.
    std::optional<Row> selectOne(const QString &sql, const QVariantList &binds = {});
    // A select of any number of rows; sqlcode 100 when there is none.
    QList<Row> select(const QString &sql, const QVariantList &binds = {});
    // The same for long lists, read row by row: `take` gets the column names and each row's
    // values, which it may keep, as they are read; no copy of the rows is made here. False when
    // the select failed (rows may have been taken before the failure).
    // The first column of every row as text (a null as empty text), in the order read; none
    // when the select failed.
    std::optional<QStringList> selectTexts(const QString &sql, const QVariantList &binds = {});
    using RowSink = std::function<void(const QStringList &columns, QVector<QVariant> &values)>;
    bool selectEach(const QString &sql, const QVariantList &binds, const RowSink &take);

    // Whether the database reads `sql` as exactly one command, asked without running it: a server
    // parses it (the extended protocol's parse, which refuses a second command); the embedded
    // driver prepares one statement and refuses a text holding more, so there it is one. False with
    // the status of the failure when it does not parse; `several` then tells a text of more than
    // one command.
    bool isOneCommand(const QString &sql, bool &several);

    bool begin();
    // A refused commit leaves the transaction open; the caller rolls it back.
    bool commit();
    bool rollback();
    // From the first write (or begin()) until commit() or rollback(). A transaction the database
    // ended itself (see rollbackToSavepoint) stays open here until rollback(): meanwhile every
    // statement and commit() fail, so that nothing runs or commits outside it.
    bool inTransaction() const { return m_inTransaction; }

    // Runs `read` on a connection that refuses every write: in a REPEATABLE READ, READ ONLY
    // transaction on PostgreSQL, under PRAGMA query_only on SQLite (switched off again after), in
    // a plain transaction elsewhere; the transaction is always rolled back. Only outside a
    // transaction. On PostgreSQL and SQLite every statement of `read` sees the database as it
    // stood at its first one: what another PC commits meanwhile is not seen.
    // A write the read attempts fails as its statement (not as a database that cannot be
    // written); the status afterwards is the read's. Returns what `read` returned.
    bool readOnly(const std::function<bool()> &read);
    // Runs `read` (several reads that belong together) in the open transaction when there is one,
    // else in readOnly(). Returns what `read` returned.
    bool readTogether(const std::function<bool()> &read);

    // What stops the statement this transaction is running, from any thread: an interrupt on
    // SQLite, the server's cancel on PostgreSQL (the statement then fails). It reaches the
    // connection opened anew too, and does nothing while none is open.
    using Stop = std::function<void()>;
    Stop stopper() const;
    // The same stop, for good: the statement running is stopped, and every later one (a begin or
    // commit too) fails at once as a stopped one does. rollback() and disconnect() still run.
    // For a transaction about to end (see WorkerTransaction).
    Stop halter() const;

    // Savepoints inside the open transaction (used to let one statement fail on its own).
    bool savepoint(const QString &name);
    bool releaseSavepoint(const QString &name);
    // A savepoint that can no longer be rolled back to means the database ended the whole
    // transaction itself (SQLite does on a full disk, an I/O error, lack of memory or a trigger's
    // RAISE(ROLLBACK)) or the connection broke: whatever remains is rolled back, and the
    // transaction refuses every statement until rollback(). The status stays that of the failed
    // rollback to the savepoint.
    bool rollbackToSavepoint(const QString &name);

    QSqlDatabase database() const;

    // Test-only fault injection. While armed, the statements that run inside an operation on this
    // transaction (an Operation or a FailureLog is alive on it; savepoints, begin and commit do not
    // count) are counted from 1; statement `failStatement` fails as a refused statement would,
    // with kInjectedFault as the database's text, and with `failCommit` every commit fails so,
    // leaving the transaction open for the caller to roll back. The count runs on across
    // operations until disarmed.
    struct FaultPlan {
        int failStatement = 0;  // 0: no statement fails
        bool failCommit = false;
        // When set, statement `failStatement` does not fail: this runs just before it (a test
        // stops the server there), and then the statement runs.
        std::function<void()> atStatement{};
        // The statements of readOnly() reads are counted too, also outside an operation.
        bool countReads = false;
        // With failCommit: only the first commit counted fails.
        bool firstCommitOnly = false;
        // With failCommit: the failing commit goes through at the database, then fails as one whose
        // connection was lost during COMMIT does (its outcome unknown to the program);
        // `afterCommit` runs just after it (a test may arm other faults there).
        bool committedFirst = false;
        std::function<void()> afterCommit{};
    };
    static inline const QString kInjectedFault = QStringLiteral("injected fault");
    void armFaults(FaultPlan plan);
    void disarmFaults();
    // The statements counted since armFaults(), the failed one included, and the commits tried.
    int countedStatements() const { return m_faults->counted; }
    int countedCommits() const { return m_faults->commitsCounted; }
    // Whether the armed statement fault or a commit fault was hit since armFaults().
    bool faultHit() const { return m_faults->hit; }
    // From now on this transaction counts and fails as the faults armed on `other` say (a
    // transaction of its own made like the program's: see WorkerTransaction). Only while neither
    // runs a statement.
    void followFaultsOf(const Transaction &other) { m_faults = other.m_faults; }

private:
    friend class Operation;
    friend class FailureLog;
    // An Operation or FailureLog begins or ends its life on this transaction.
    void operationStarted() { ++m_operations; }
    void operationEnded()
    {
        --m_operations;
        settleBusyCursor();
    }
    // The busy cursor shows from an operation's first statement (or a transaction's start) until
    // no operation is alive on this transaction and no transaction is open; a statement outside
    // both has it while it runs.
    void holdBusyCursor();
    void settleBusyCursor();
    // Counts a statement when armed inside an operation (or a read counted too); true when it is
    // the one to fail.
    bool injectStatementFault();
    // Counts a commit when armed inside an operation; true when commits are to fail.
    bool injectCommitFault();

    struct Outcome;
    struct Prepared;
    // The prepared statement for `sql` with `bindCount` values: the one kept for the text unless
    // it is in use (a row sink running the same text) or was prepared for another count.
    std::shared_ptr<Prepared> prepared(const QString &sql, qsizetype bindCount);
    bool keepsPrepared(const QString &sql, bool withValues) const;
    void noteRowsRead(const QString &sql, qsizetype rows);
    Outcome run(const QString &sql, const QVariantList &binds, bool fetchRows, const RowSink *take = nullptr);
    bool runControl(const QString &sql);
    bool requireConnection();
    // Whether the server still answers on this connection (a statement that fails with the
    // server's own state counts as an answer).
    bool serverAnswers();
    // The connection met a failure that opening it anew can mend: the next action outside a
    // transaction does so; a transaction whose connection is gone refuses every statement.
    void connectionLost(Failure kind);
    bool renew();
    // False, with the reason as the status, while the database has ended the transaction.
    bool requireLiveTransaction();
    // False, with a stopped statement's status, once halter() has stopped this transaction.
    bool requireNotHalted();
    bool finishDriverCall(bool ok);
    void setError(const QString &text, Failure kind = Failure::Statement);
    void setError(const class QSqlError &error);
    void setOk(int code, qint64 rows);

    QString m_name;
    QString m_connectionName;
    ConnectionSpec m_spec;
    Dialect m_dialect;
    bool m_inTransaction = false;
    // Inside readOnly(): a refused write is the statement's own failure.
    bool m_readOnlyRead = false;
    // The database ended the open transaction itself; set until rollback().
    bool m_endedByDatabase = false;
    // The connection is to be opened anew before the next statement outside a transaction.
    bool m_renew = false;
    int m_operations = 0;
    bool m_busyCursorHeld = false;
    // When the periodic reads' waits for a lock that met one ended, and how long they were
    // (steady clock, ms), within the last kSharedWaitSpanMs.
    QList<QPair<qint64, qint64>> m_periodicWaits;
    // Statements prepared on this connection, by their text; gone with the connection.
    QHash<QString, std::shared_ptr<Prepared>> m_prepared;
    // The rows each select without values last read on this connection (servers; see keepsPrepared).
    QHash<QString, qsizetype> m_rowsReadWithoutValues;
    // What stops the running statement on the open connection; shared with the stoppers given out.
    struct StopSlot;
    std::shared_ptr<StopSlot> m_stop;
    void setStopper(Stop stop);
    struct Faults {
        bool armed = false;
        FaultPlan plan;
        int counted = 0;
        int commitsCounted = 0;
        bool hit = false;
    };
    std::shared_ptr<Faults> m_faults = std::make_shared<Faults>();
};

// The program's transactions. `sqlhy` (member accounts) is `sqlca` itself unless a head-office
// transaction has been set; `sqlcy` (restaurant) may stay unconnected, and then its statements
// fail with sqlcode -1 and nothing else happens.
namespace db {
Transaction &sqlca();
Transaction &sqlhy();
Transaction &sqlcy();
// nullptr makes sqlhy refer to sqlca again.
void setMemberTransaction(Transaction *headOffice);
} // namespace db
