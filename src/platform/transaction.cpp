#include "platform/transaction.h"

#include "platform/busy_cursor.h"
#include "platform/embedded.h"
#include "platform/server_session.h"
#include "platform/sql_words.h"

#include <QAtomicInt>
#include <QFile>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <initializer_list>
#include <mutex>
#include <sqlite3.h>

namespace {

QString databaseErrorText(const QSqlError &error)
{
    QString textValue = error.databaseText().trimmed();
    if (textValue.isEmpty())
        textValue = error.text().trimmed();
    return textValue;
}

// What kind of failure a driver error is: the SQLite result codes and the PostgreSQL SQLSTATEs
// that mean something other than a fault of the statement, each read by its own database's rule
// (an all-digit SQLSTATE is no SQLite result code).
Transaction::Failure failureOf(const QSqlError &error, Dialect::Backend backend)
{
    const QString code = error.nativeErrorCode();
    bool numeric = false;
    const int number = code.toInt(&numeric);
    if (backend == Dialect::Backend::Sqlite && numeric) {
        switch (number & 0xff) {  // the primary result code of an extended one
        case 5:   // SQLITE_BUSY
        case 6:   // SQLITE_LOCKED
            return Transaction::Failure::Busy;
        case 8:   // SQLITE_READONLY
        case 13:  // SQLITE_FULL
            return Transaction::Failure::ReadOnly;
        case 10:  // SQLITE_IOERR
        case 14:  // SQLITE_CANTOPEN
        case 26:  // SQLITE_NOTADB
            return Transaction::Failure::Unreachable;
        default:
            break;
        }
    }
    if (backend == Dialect::Backend::Postgres) {
        if (code == QLatin1String("55P03") || code == QLatin1String("40P01") || code == QLatin1String("57014"))
            return Transaction::Failure::Busy;
        if (code == QLatin1String("25006"))
            return Transaction::Failure::ReadOnly;
        if (code == QLatin1String("42501"))  // insufficient_privilege
            return Transaction::Failure::NoRight;
        // 08: the connection failed; 57P: the server shut down, crashed or dropped the session.
        if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
            return Transaction::Failure::Unreachable;
    }
    // The SQLite driver reports every failed step (a broken constraint too) as a connection
    // error; its result code above says what it was.
    if (error.type() == QSqlError::ConnectionError && !numeric)
        return Transaction::Failure::Unreachable;
    return Transaction::Failure::Statement;
}

// An embedded database held in memory is lost with its connection: it is never opened anew.
bool inMemory(const ConnectionSpec &target)
{
    return target.driver == QLatin1String("QSQLITE")
        && (target.database.isEmpty() || target.database == QLatin1String(":memory:")
            || target.database.contains(QLatin1String("mode=memory")));
}

// The embedded database's planner statistics brought up to date for the tables this connection
// read, as the database itself judges it worth (a table not yet measured, or grown much since),
// each table sampled, not read whole. A file another PC is writing is left for a later time.
void keepStatisticsCurrent(const QSqlDatabase &database, const ConnectionSpec &target)
{
    if (target.driver != QLatin1String("QSQLITE") || inMemory(target)
        || target.options.contains(QLatin1String("QSQLITE_OPEN_READONLY")))
        return;
    QSqlQuery pragma(database);
    pragma.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    pragma.exec(QStringLiteral("PRAGMA analysis_limit = 1000"));
    pragma.exec(QStringLiteral("PRAGMA optimize"));
}

// An embedded file written through this connection, which keeps a write-ahead log.
bool keepsWriteAheadLog(const ConnectionSpec &target)
{
    return target.driver == QLatin1String("QSQLITE") && !inMemory(target)
        && !target.options.contains(QLatin1String("QSQLITE_OPEN_READONLY"));
}

// An embedded file keeps a write-ahead log, synced at every commit (one sync where the rollback
// journal takes four, as durable). The log's index is shared memory beside the file: the file is
// local to its PC (a network folder is refused before the file opens). One that cannot be
// switched now (another connection reading or writing) keeps its rollback journal until a later
// connection switches it; the log says so.
void useWriteAheadLog(const QSqlDatabase &database, const ConnectionSpec &target)
{
    if (!keepsWriteAheadLog(target))
        return;
    QSqlQuery pragma(database);
    QString kept;
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
        kept = databaseErrorText(pragma.lastError());
    else if (!pragma.next())
        kept = QStringLiteral("no journal mode given");
    else if (const QString mode = pragma.value(0).toString(); mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        kept = QStringLiteral("journal mode %1").arg(mode);
    if (!kept.isEmpty())
        qWarning("embedded database %s keeps its rollback journal: %s", qPrintable(target.database), qPrintable(kept));
    pragma.exec(QStringLiteral("PRAGMA synchronous = FULL"));
}

// A new embedded database file holds operator digests and guests' documents: it is made empty
// and readable by its owner only before the database opens it (its journals take its mode).
void createOwnerOnly(const ConnectionSpec &target)
{
    if (inMemory(target) || target.database.startsWith(QLatin1String("file:"))
        || target.options.contains(QLatin1String("QSQLITE_OPEN_READONLY")) || QFile::exists(target.database))
        return;
    QFile file(target.database);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool isOneOf(const QString &word, std::initializer_list<QLatin1String> words)
{
    for (const QLatin1String candidate : words) {
        if (word == candidate)
            return true;
    }
    return false;
}

// A statement that only reads runs outside any transaction: a SELECT or PRAGMA, or a WITH none
// of whose parts changes rows.
bool isRead(const QString &sql, Dialect::Backend backend)
{
    const QString word = sql::leadingKeyword(sql, backend);
    if (isOneOf(word, {QLatin1String("select"), QLatin1String("pragma")}))
        return true;
    return word == QLatin1String("with") && !sql::changesRows(sql::statementKeywords(sql, backend));
}

bool isSelect(const QString &sql, Dialect::Backend backend)
{
    return isOneOf(sql::leadingKeyword(sql, backend), {QLatin1String("select"), QLatin1String("with")});
}

// An UPDATE or DELETE, also as the statement a WITH leads to.
bool isUpdateOrDelete(const QString &sql, Dialect::Backend backend)
{
    const QStringList keywords = sql::statementKeywords(sql, backend);
    return !keywords.isEmpty() && isOneOf(keywords.last(), {QLatin1String("update"), QLatin1String("delete")});
}

// Statements that change the tables: the statements kept prepared are made anew after them.
bool isDefinition(const QString &sql, Dialect::Backend backend)
{
    return isOneOf(sql::leadingKeyword(sql, backend),
                   {QLatin1String("create"), QLatin1String("alter"), QLatin1String("drop")});
}

// A function of a database library the Qt driver has loaded (the program links no copy of its own).
void *loadedFunction(const char *library, const char *name)
{
    void *handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    return handle ? dlsym(handle, name) : nullptr;
}

// What stops the statement running on the driver's connection, from any thread: SQLite's
// interrupt, or PostgreSQL's cancel request (made ready here, on the connection's own thread).
// Nothing when the driver gives no handle.
Transaction::Stop stopperFor(const QSqlDriver *driver)
{
    const QVariant handle = driver ? driver->handle() : QVariant();
    if (!handle.isValid() || !handle.data())
        return {};
    void *connection = *static_cast<void *const *>(handle.constData());
    if (!connection)
        return {};
    const QByteArray type = handle.typeName();
    if (type == "sqlite3*") {
        const auto interrupt = reinterpret_cast<decltype(&sqlite3_interrupt)>(
            loadedFunction("libsqlite3.so.0", "sqlite3_interrupt"));
        if (!interrupt)
            return {};
        return [interrupt, connection] { interrupt(static_cast<sqlite3 *>(connection)); };
    }
    if (type == "PGconn*" || type == "pg_conn*") {
        using GetCancel = void *(*)(void *);
        using Cancel = int (*)(void *, char *, int);
        using FreeCancel = void (*)(void *);
        const auto getCancel = reinterpret_cast<GetCancel>(loadedFunction("libpq.so.5", "PQgetCancel"));
        const auto cancel = reinterpret_cast<Cancel>(loadedFunction("libpq.so.5", "PQcancel"));
        const auto freeCancel = reinterpret_cast<FreeCancel>(loadedFunction("libpq.so.5", "PQfreeCancel"));
        void *request = getCancel && cancel && freeCancel ? getCancel(connection) : nullptr;
        if (!request)
            return {};
        const std::shared_ptr<void> kept(request, freeCancel);
        return [cancel, kept] {
            char reason[256];
            cancel(kept.get(), reason, int(sizeof reason));
        };
    }
    return {};
}

// The server's connection of the driver, or null when the driver is another's.
void *serverConnection(const QSqlDriver *driver)
{
    const QVariant handle = driver ? driver->handle() : QVariant();
    if (!handle.isValid() || !handle.data())
        return nullptr;
    const QByteArray type = handle.typeName();
    if (type != "PGconn*" && type != "pg_conn*")
        return nullptr;
    return *static_cast<void *const *>(handle.constData());
}

// The version of the server the driver's connection reached (as server_version_num gives it),
// read from the connection itself; 0 when the driver gives no handle.
int serverVersion(const QSqlDriver *driver)
{
    void *connection = serverConnection(driver);
    using ServerVersion = int (*)(const void *);
    const auto version = reinterpret_cast<ServerVersion>(loadedFunction("libpq.so.5", "PQserverVersion"));
    return connection && version ? version(connection) : 0;
}

// Whether the server's answer to a statement counted rows (its command tag ends in a number: an
// INSERT, UPDATE, DELETE, MERGE, SELECT, COPY), where the driver gives the answer; a definition,
// DO, CALL or EXPLAIN is counted by none.
std::optional<bool> serverGaveCount(const QSqlQuery &query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || !handle.data() || QByteArray(handle.typeName()) != "PGresult*")
        return std::nullopt;
    void *result = *static_cast<void *const *>(handle.constData());
    using CommandTuples = const char *(*)(void *);
    // Looked up once: the server's library is loaded by the time its first result is read.
    static const auto tuples = reinterpret_cast<CommandTuples>(loadedFunction("libpq.so.5", "PQcmdTuples"));
    if (!result || !tuples)
        return std::nullopt;
    const char *count = tuples(result);
    return count && *count;
}

// How the server reads a text it was asked to parse as one command.
enum class Parsed { One, Several, Failed };

// The server parses `sql` without running it (the extended protocol's Parse, into the unnamed
// statement), which refuses a text of more than one command; `error` gets the failure.
Parsed parsedByServer(void *connection, const QString &sql, QSqlError &error)
{
    using Prepare = void *(*)(void *, const char *, const char *, int, const unsigned *);
    using Status = int (*)(const void *);
    using Field = char *(*)(const void *, int);
    using Message = char *(*)(const void *);
    using Clear = void (*)(void *);
    static const auto prepare = reinterpret_cast<Prepare>(loadedFunction("libpq.so.5", "PQprepare"));
    static const auto status = reinterpret_cast<Status>(loadedFunction("libpq.so.5", "PQresultStatus"));
    static const auto field = reinterpret_cast<Field>(loadedFunction("libpq.so.5", "PQresultErrorField"));
    static const auto message = reinterpret_cast<Message>(loadedFunction("libpq.so.5", "PQresultErrorMessage"));
    static const auto clear = reinterpret_cast<Clear>(loadedFunction("libpq.so.5", "PQclear"));
    if (!prepare || !status || !field || !message || !clear) {
        error = QSqlError(QStringLiteral("the server's library gives no parse"), QString(), QSqlError::StatementError);
        return Parsed::Failed;
    }
    void *result = prepare(connection, "", sql.toUtf8().constData(), 0, nullptr);
    const auto cleared = qScopeGuard([&] { clear(result); });
    constexpr int kCommandOk = 1;  // PGRES_COMMAND_OK
    if (result && status(result) == kCommandOk)
        return Parsed::One;
    constexpr int kState = 'C';     // PG_DIAG_SQLSTATE
    constexpr int kFunction = 'R';  // PG_DIAG_SOURCE_FUNCTION: untranslated, unlike the message
    const QString state = result ? QString::fromUtf8(field(result, kState)) : QString();
    const QString function = result ? QString::fromUtf8(field(result, kFunction)) : QString();
    if (state == QLatin1String("42601") && function == QLatin1String("exec_parse_message"))
        return Parsed::Several;
    error = QSqlError(QString(), result ? QString::fromUtf8(message(result)).trimmed() : QString(),
                      QSqlError::StatementError, state);
    return Parsed::Failed;
}

// A transaction's status, kept across the statements that end a read so that the read's stays.
class KeptStatus {
public:
    explicit KeptStatus(const Transaction &t)
        : m_code(t.sqlcode), m_rows(t.sqlnrows), m_rowsKnown(t.sqlnrowsKnown), m_text(t.sqlerrtext), m_failure(t.failure)
    {
    }
    void restore(Transaction &t) const
    {
        t.sqlcode = m_code;
        t.sqlnrows = m_rows;
        t.sqlnrowsKnown = m_rowsKnown;
        t.sqlerrtext = m_text;
        t.failure = m_failure;
    }

private:
    int m_code;
    qint64 m_rows;
    bool m_rowsKnown;
    QString m_text;
    Transaction::Failure m_failure;
};

// The statements kept prepared per connection; past this many texts they are all let go.
constexpr qsizetype kPreparedKept = 300;
// A read of at most this many rows is few (see keepsPrepared).
constexpr qsizetype kFewRows = 100;

QVariant boundValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: return Dialect::canonical(value.toDateTime());
    case QMetaType::QDate: return Dialect::canonical(value.toDate());
    default:
        if (value.typeId() == qMetaTypeId<Money>())
            return value.value<Money>().toSql();
        return value;
    }
}

} // namespace

struct Transaction::Outcome {
    bool ok = false;
    QList<Row> rows;
    qint64 affected = 0;
    bool counted = true;  // `affected` is the database's own count
};

struct Transaction::StopSlot {
    std::mutex mutex;
    Stop stop;
    // Set by halter(), for good.
    std::atomic<bool> halted{false};
};

struct Transaction::Prepared {
    explicit Prepared(const QSqlDatabase &database) : query(database)
    {
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    }
    QSqlQuery query;
    qsizetype bindCount = 0;
    bool ready = false;
    bool inUse = false;
};

namespace {

// Takes a prepared statement for one run; afterwards it is reset, so that the embedded database
// holds no statement (and no read lock) open between runs.
class PreparedUse {
public:
    template <typename Statement>
    explicit PreparedUse(Statement &statement) : m_query(statement.query), m_inUse(statement.inUse) { m_inUse = true; }
    ~PreparedUse()
    {
        m_query.finish();
        m_inUse = false;
    }
    PreparedUse(const PreparedUse &) = delete;
    PreparedUse &operator=(const PreparedUse &) = delete;

private:
    QSqlQuery &m_query;
    bool &m_inUse;
};

} // namespace

Transaction::Transaction(QString name) : m_name(std::move(name)), m_stop(std::make_shared<StopSlot>())
{
    static QAtomicInt counter;
    m_connectionName = QStringLiteral("%1#%2").arg(m_name).arg(counter.fetchAndAddRelaxed(1));
}

Transaction::~Transaction()
{
    disconnect();
}

bool Transaction::connect(const ConnectionSpec &target)
{
    disconnect();
    m_spec = target;
    m_dialect = Dialect::forDriver(target.driver);
    if (keepsWriteAheadLog(target)) {
        if (const QString folder = embedded::networkFolder(target.database); !folder.isEmpty()) {
            setError(QStringLiteral("数据库文件所在的文件夹在网络上（%1），数据库文件只能放在本机的磁盘上！").arg(folder),
                     Failure::Unreachable);
            m_renew = false;
            return false;
        }
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(target.driver, m_connectionName);
    database.setDatabaseName(target.database);
    if (!target.host.isEmpty())
        database.setHostName(target.host);
    if (target.port > 0)
        database.setPort(target.port);
    if (!target.user.isEmpty())
        database.setUserName(target.user);
    if (!target.password.isEmpty())
        database.setPassword(target.password);
    QString options = target.options;
    if (target.driver == QLatin1String("QSQLITE") && !options.contains(QLatin1String("BUSY_TIMEOUT")))
        options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kLockWaitMs)
                  + (options.isEmpty() ? QString() : QStringLiteral(";") + options);
    database.setConnectOptions(options);
    if (target.driver == QLatin1String("QSQLITE"))
        createOwnerOnly(target);
    const bool opened = database.open();
    // What the operator's text or a fault can do to an embedded file stops short of its schema.
    const bool defended = opened && (target.driver != QLatin1String("QSQLITE") || embedded::makeDefensive(database));
    if (!defended) {
        if (opened)
            setError(QStringLiteral("%1: the embedded database library cannot guard its schema").arg(m_name),
                     Failure::Unreachable);
        else
            setError(database.lastError());
        // Never open: nothing to open anew until connect() is called again.
        m_renew = false;
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        return false;
    }
    useWriteAheadLog(database, target);
    setStopper(stopperFor(database.driver()));
    if (m_dialect.backend() == Dialect::Backend::Postgres) {
        // The session's own settings and the database's time zone, in one round trip; a setting
        // this server does not know is left out.
        QSqlQuery setup(database);
        if (!setup.exec(server_session::setupStatements(server_session::settings(serverVersion(database.driver()))))) {
            setError(setup.lastError());
            m_renew = false;
            setStopper({});
            database.close();
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            return false;
        }
    }
    setOk(0, 0);
    return true;
}

namespace {

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

bool Transaction::withLockWait(int waitMs, const std::function<bool()> &read)
{
    if (!requireConnection())
        return false;
    // The failure of setting it; none when it was set.
    const auto setWait = [this](int ms) -> std::optional<QSqlError> {
        QSqlQuery query(database());
        bool set = true;
        switch (m_dialect.backend()) {
        case Dialect::Backend::Sqlite: set = query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms)); break;
        case Dialect::Backend::Postgres:
            set = query.exec(QStringLiteral("SELECT pg_catalog.set_config('lock_timeout', '%1ms', false)").arg(ms));
            break;
        case Dialect::Backend::SqlServer: break;
        }
        if (set)
            return std::nullopt;
        return query.lastError();
    };
    // What the waits of the last span that met a lock leave of this one; past it the read only tries.
    const qint64 started = steadyMs();
    qint64 waited = 0;
    m_periodicWaits.removeIf([started](const QPair<qint64, qint64> &wait) { return wait.first < started - kSharedWaitSpanMs; });
    for (const QPair<qint64, qint64> &wait : std::as_const(m_periodicWaits))
        waited += wait.second;
    constexpr qint64 kOnlyTryMs = 1;
    if (const std::optional<QSqlError> refused = setWait(int(qMax(kOnlyTryMs, waitMs - waited)))) {
        setError(*refused);
        return false;
    }
    const bool result = read();
    if (failure == Failure::Busy) {
        const qint64 ended = steadyMs();
        m_periodicWaits.append({ended, ended - started});
    }
    const KeptStatus readStatus(*this);
    // A transaction `read` left failed on the server takes no setting: the connection is then
    // opened anew, with its usual wait, once the transaction has ended.
    if (isConnected() && setWait(kLockWaitMs) && m_inTransaction)
        m_renew = true;
    readStatus.restore(*this);
    return result;
}

void Transaction::disconnect()
{
    // No stop reaches the connection once it closes.
    setStopper({});
    m_prepared.clear();
    m_rowsReadWithoutValues.clear();
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        if (database.isOpen() && m_inTransaction)
            database.rollback();
        if (database.isOpen() && !m_renew)
            keepStatisticsCurrent(database, m_spec);
        database.close();
    }
    m_inTransaction = false;
    m_endedByDatabase = false;
    m_renew = false;
    QSqlDatabase::removeDatabase(m_connectionName);
    settleBusyCursor();
}

void Transaction::holdBusyCursor()
{
    // The cursor is the window system's, set from its thread alone.
    if (m_busyCursorHeld)
        return;
    m_busyCursorHeld = true;
    busy_cursor::hold();
}

void Transaction::settleBusyCursor()
{
    // A transaction the database has ended does no more work until it is rolled back.
    if (!m_busyCursorHeld || m_operations > 0 || (m_inTransaction && !m_endedByDatabase))
        return;
    m_busyCursorHeld = false;
    busy_cursor::release();
}

bool Transaction::isConnected() const
{
    return QSqlDatabase::contains(m_connectionName)
        && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Transaction::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void Transaction::setError(const QString &textValue, Failure kind)
{
    sqlcode = -1;
    sqlnrows = 0;
    sqlerrtext = textValue;
    failure = kind;
}

void Transaction::setError(const QSqlError &error)
{
    Failure kind = failureOf(error, m_dialect.backend());
    if (m_readOnlyRead && kind == Failure::ReadOnly)
        kind = Failure::Statement;
    // The server's library gives no state of its own when the connection is gone; a probe tells
    // that from a fault of the driver.
    if (kind == Failure::Statement && m_dialect.backend() == Dialect::Backend::Postgres
        && error.nativeErrorCode().isEmpty() && !serverAnswers())
        kind = Failure::Unreachable;
    setError(databaseErrorText(error), kind);
    // An embedded file opened while it could not be written stays read-only on its connection.
    if (kind == Failure::Unreachable || (kind == Failure::ReadOnly && m_dialect.backend() == Dialect::Backend::Sqlite))
        connectionLost(kind);
}

bool Transaction::serverAnswers()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return false;
    QSqlQuery probe(database());
    return probe.exec(QStringLiteral("SELECT 1")) || !probe.lastError().nativeErrorCode().isEmpty();
}

void Transaction::connectionLost(Failure kind)
{
    if (inMemory(m_spec) || m_spec.driver.isEmpty())
        return;
    m_renew = true;
    // With the connection the server's transaction is gone: the operation fails whole.
    if (kind == Failure::Unreachable && m_inTransaction)
        m_endedByDatabase = true;
}

bool Transaction::renew()
{
    const ConnectionSpec target = m_spec;
    // An embedded file that is gone is not made anew (empty) by connecting again.
    if (target.driver == QLatin1String("QSQLITE") && !target.database.startsWith(QLatin1String("file:"))
        && !QFile::exists(target.database)) {
        setError(QStringLiteral("%1: %2 does not exist").arg(m_name, target.database), Failure::Unreachable);
        return false;
    }
    if (connect(target))
        return true;
    const QString why = sqlerrtext;
    m_renew = true;
    setError(why, Failure::Unreachable);
    return false;
}

QString Transaction::failureText(Failure kind)
{
    switch (kind) {
    case Failure::Busy:
        return QStringLiteral("数据库正忙：另一台电脑或程序正在使用这些数据，请稍后再试！");
    case Failure::ReadOnly:
        return QStringLiteral("数据库不能写入（文件只读或空间已满），请与系统管理员联系！");
    case Failure::Unreachable:
        return QStringLiteral("数据库已无法访问（连接已断开或数据库文件已不存在），请与系统管理员联系！");
    case Failure::NoRight:
        return QStringLiteral("数据库的登录用户没有使用这些数据的权限，请与系统管理员联系！");
    case Failure::None:
    case Failure::Statement:
        break;
    }
    return {};
}

namespace {

// The holders of this PC that keep an embedded database file's write lock for a while, by file,
// each with the transaction it holds it on.
struct LocalHolder {
    QString holder;
    const Transaction *holding = nullptr;
    bool operator==(const LocalHolder &) const = default;
};

struct LocalHolders {
    std::mutex mutex;
    QMultiHash<QString, LocalHolder> byDatabase;
};

LocalHolders &localHolders()
{
    static LocalHolders holders;
    return holders;
}

} // namespace

Transaction::LocalHold::LocalHold(const ConnectionSpec &where, QString holder, const Transaction &holding)
{
    if (Dialect::forDriver(where.driver).backend() != Dialect::Backend::Sqlite)
        return;
    m_database = where.database;
    m_holder = std::move(holder);
    m_holding = &holding;
    const std::lock_guard<std::mutex> hold(localHolders().mutex);
    localHolders().byDatabase.insert(m_database, {m_holder, m_holding});
}

Transaction::LocalHold::~LocalHold()
{
    if (m_database.isNull())
        return;
    LocalHolders &holders = localHolders();
    const std::lock_guard<std::mutex> hold(holders.mutex);
    if (const auto found = holders.byDatabase.find(m_database, {m_holder, m_holding}); found != holders.byDatabase.end())
        holders.byDatabase.erase(found);
}

QString Transaction::failureReason() const
{
    if (failure == Failure::Busy && m_dialect.backend() == Dialect::Backend::Sqlite) {
        LocalHolders &holders = localHolders();
        const std::lock_guard<std::mutex> hold(holders.mutex);
        for (const LocalHolder &other : holders.byDatabase.values(m_spec.database)) {
            if (other.holding != this)
                return QStringLiteral("数据库正忙：这些数据正被本机%1使用，请先结束它再试！").arg(other.holder);
        }
    }
    const QString plain = failureText(failure);
    return plain.isEmpty() ? sqlerrtext : plain;
}

QString Transaction::failureReason(const QString &what) const
{
    return what + QLatin1Char('\n') + failureReason();
}

void Transaction::setOk(int code, qint64 rows)
{
    sqlcode = code;
    sqlnrows = rows;
    sqlnrowsKnown = true;
    sqlerrtext.clear();
    failure = Failure::None;
}

bool Transaction::runControl(const QString &sql)
{
    if (!requireNotHalted() || !requireLiveTransaction())
        return false;
    QSqlQuery query(database());
    if (!query.exec(sql)) {
        setError(query.lastError());
        return false;
    }
    setOk(0, 0);
    return true;
}

bool Transaction::requireConnection()
{
    // A connection the driver has found broken is lost as well.
    if (!m_renew && QSqlDatabase::contains(m_connectionName) && !isConnected())
        connectionLost(Failure::Unreachable);
    // A connection found lost (or an embedded file found read-only) is opened anew by the next
    // action, never inside the operation that met it.
    if (m_renew && !m_inTransaction && !m_endedByDatabase && !renew())
        return false;
    if (isConnected())
        return true;
    setError(QStringLiteral("%1: not connected").arg(m_name), Failure::Unreachable);
    return false;
}

bool Transaction::requireLiveTransaction()
{
    if (!m_endedByDatabase)
        return true;
    setError(QStringLiteral("%1: the database has rolled the transaction back").arg(m_name),
             m_renew ? Failure::Unreachable : Failure::Statement);
    return false;
}

bool Transaction::finishDriverCall(bool ok)
{
    if (ok)
        setOk(0, 0);
    else
        setError(database().lastError());
    return ok;
}

bool Transaction::begin()
{
    if (!requireNotHalted() || !requireConnection() || !requireLiveTransaction())
        return false;
    if (m_inTransaction)
        return finishDriverCall(true);
    bool ok;
    if (m_dialect.backend() == Dialect::Backend::Sqlite) {
        // Take the write lock at once so that two PCs never dead-lock upgrading a read lock.
        ok = runControl(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        ok = finishDriverCall(database().transaction());
    }
    m_inTransaction = ok;
    if (ok)
        holdBusyCursor();
    return ok;
}

bool Transaction::commit()
{
    if (!requireNotHalted() || !requireConnection() || !requireLiveTransaction())
        return false;
    if (!m_inTransaction)
        return finishDriverCall(true);
    const bool injected = injectCommitFault();
    if (injected && !m_faults->plan.committedFirst)
        return false;
    // The embedded database's driver drops the result code of a refused commit (another PC
    // reading keeps it from writing); the statement keeps it.
    const bool ok = m_dialect.backend() == Dialect::Backend::Sqlite ? runControl(QStringLiteral("COMMIT"))
                                                                    : finishDriverCall(database().commit());
    if (!ok)
        return false;
    m_inTransaction = false;
    settleBusyCursor();
    if (injected) {
        // Committed, yet told as a connection lost during COMMIT: ended until rollback(), and
        // opened anew after it.
        m_inTransaction = true;
        m_endedByDatabase = true;
        m_renew = true;
        setError(kInjectedFault, Failure::Unreachable);
        const std::function<void()> after = m_faults->plan.afterCommit;
        if (after)
            after();
        return false;
    }
    return true;
}

bool Transaction::rollback()
{
    const auto settle = qScopeGuard([this] { settleBusyCursor(); });
    if (m_endedByDatabase) {
        // Already rolled back when the database's end was found.
        m_endedByDatabase = false;
        m_inTransaction = false;
        setOk(0, 0);
        return true;
    }
    if (!requireConnection())
        return false;
    if (!m_inTransaction)
        return finishDriverCall(true);
    m_inTransaction = false;
    return finishDriverCall(database().rollback());
}

bool Transaction::readTogether(const std::function<bool()> &read)
{
    return m_inTransaction ? read() : readOnly(read);
}

bool Transaction::readOnly(const std::function<bool()> &read)
{
    if (m_inTransaction) {
        setError(QStringLiteral("%1: a read-only read cannot run inside an open transaction").arg(m_name));
        return false;
    }
    if (!requireConnection())
        return false;
    const Dialect::Backend backend = m_dialect.backend();
    // One moment for all the reads: on the server a snapshot taken at the first read (a read-only
    // one never fails to serialise); on SQLite a deferred transaction, which takes no write lock
    // and, in WAL mode, reads the database as it stood at its first read until it ends.
    bool begun = false;
    switch (backend) {
    case Dialect::Backend::Sqlite:
        begun = runControl(QStringLiteral("BEGIN"));
        break;
    case Dialect::Backend::Postgres:
        begun = runControl(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
        break;
    case Dialect::Backend::SqlServer:
        begun = finishDriverCall(database().transaction());
        break;
    }
    if (!begun)
        return false;
    m_inTransaction = true;
    holdBusyCursor();
    const bool switched = backend != Dialect::Backend::Sqlite || runControl(QStringLiteral("PRAGMA query_only = 1"));
    bool result = false;
    if (switched) {
        m_readOnlyRead = true;
        result = read();
        m_readOnlyRead = false;
    }
    const KeptStatus readStatus(*this);
    if (backend == Dialect::Backend::Sqlite && !m_endedByDatabase)
        runControl(QStringLiteral("PRAGMA query_only = 0"));
    rollback();
    readStatus.restore(*this);
    return switched && result;
}

Transaction::Stop Transaction::stopper() const
{
    return [slot = m_stop] {
        // The connection stays open until the stop has reached it.
        const std::lock_guard<std::mutex> hold(slot->mutex);
        if (slot->stop)
            slot->stop();
    };
}

Transaction::Stop Transaction::halter() const
{
    return [slot = m_stop] {
        const std::lock_guard<std::mutex> hold(slot->mutex);
        slot->halted = true;
        if (slot->stop)
            slot->stop();
    };
}

bool Transaction::requireNotHalted()
{
    if (!m_stop->halted)
        return true;
    setError(QStringLiteral("%1: the statement was stopped").arg(m_name));
    return false;
}

void Transaction::setStopper(Stop stop)
{
    const std::lock_guard<std::mutex> hold(m_stop->mutex);
    m_stop->stop = std::move(stop);
}

bool Transaction::savepoint(const QString &name)
{
    if (!begin())
        return false;
    return runControl(QStringLiteral("SAVEPOINT ") + name);
}

bool Transaction::releaseSavepoint(const QString &name)
{
    return runControl(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

bool Transaction::rollbackToSavepoint(const QString &name)
{
    if (runControl(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name))
        return true;
    if (m_endedByDatabase || !m_inTransaction)
        return false;
    const QString text = sqlerrtext;
    const Failure kind = failure;
    if (isConnected())
        database().rollback();
    m_endedByDatabase = true;
    setError(text, kind);
    return false;
}

void Transaction::armFaults(FaultPlan plan)
{
    *m_faults = Faults{.armed = true, .plan = std::move(plan)};
}

void Transaction::disarmFaults()
{
    m_faults->armed = false;
}

bool Transaction::injectStatementFault()
{
    Faults &faults = *m_faults;
    if (!faults.armed || (m_operations <= 0 && !(m_readOnlyRead && faults.plan.countReads)))
        return false;
    if (++faults.counted != faults.plan.failStatement)
        return false;
    faults.hit = true;
    if (faults.plan.atStatement) {
        const auto before = faults.plan.atStatement;
        before();
        return false;
    }
    setError(kInjectedFault);
    return true;
}

bool Transaction::injectCommitFault()
{
    Faults &faults = *m_faults;
    if (!faults.armed || m_operations <= 0)
        return false;
    ++faults.commitsCounted;
    if (!faults.plan.failCommit || (faults.plan.firstCommitOnly && faults.commitsCounted > 1))
        return false;
    faults.hit = true;
    setError(kInjectedFault);
    return true;
}

std::shared_ptr<Transaction::Prepared> Transaction::prepared(const QString &sql, qsizetype bindCount)
{
    const auto kept = m_prepared.constFind(sql);
    if (kept != m_prepared.cend() && !(*kept)->inUse && (*kept)->bindCount == bindCount)
        return *kept;
    auto statement = std::make_shared<Prepared>(database());
    statement->bindCount = bindCount;
    statement->ready = statement->query.prepare(sql);
    if (statement->ready && kept == m_prepared.cend()) {
        if (m_prepared.size() >= kPreparedKept)
            m_prepared.clear();
        m_prepared.insert(sql, statement);
    }
    return statement;
}

// Statements with values are prepared once per text on this connection and bound anew on each
// run, and so are selects without values on SQLite, which would parse them again each time. On
// a server a select without values runs as it stands the first time (preparing a statement run
// once costs a round trip more); run again, it is prepared when its last run read few rows,
// sparing the server its planning. A large read stays as it stands: the driver takes a plain
// select's rows while the server still sends them, a prepared one's only once all have come.
// Other statements without values run as they stand (servers cannot prepare DDL).
bool Transaction::keepsPrepared(const QString &sql, bool withValues) const
{
    if (withValues)
        return true;
    if (!isSelect(sql, m_dialect.backend()))
        return false;
    if (m_dialect.backend() == Dialect::Backend::Sqlite)
        return true;
    const auto last = m_rowsReadWithoutValues.constFind(sql);
    return last != m_rowsReadWithoutValues.cend() && *last <= kFewRows;
}

void Transaction::noteRowsRead(const QString &sql, qsizetype rows)
{
    if (m_rowsReadWithoutValues.size() >= kPreparedKept && !m_rowsReadWithoutValues.contains(sql))
        m_rowsReadWithoutValues.clear();
    m_rowsReadWithoutValues.insert(sql, rows);
}

Transaction::Outcome Transaction::run(const QString &sql, const QVariantList &binds, bool fetchRows, const RowSink *take)
{
    Outcome outcome;
    if (!requireNotHalted() || !requireConnection() || !requireLiveTransaction())
        return outcome;
    // The busy cursor while the statement runs, and on until its operation or transaction ends.
    const busy_cursor::Scope whileRunning;
    if (m_operations > 0)
        holdBusyCursor();
    if (!isRead(sql, m_dialect.backend()) && !begin())
        return outcome;
    if (injectStatementFault())
        return outcome;

    std::shared_ptr<Prepared> statement;
    std::optional<QSqlQuery> plain;
    bool ran;
    if (!keepsPrepared(sql, !binds.isEmpty())) {
        if (isDefinition(sql, m_dialect.backend()))
            m_prepared.clear();
        plain.emplace(database());
        plain->setForwardOnly(true);
        plain->setNumericalPrecisionPolicy(QSql::HighPrecision);
        ran = plain->exec(sql);
    } else {
        statement = prepared(sql, binds.size());
        ran = statement->ready;
        if (ran) {
            for (qsizetype i = 0; i < binds.size(); ++i)
                statement->query.bindValue(int(i), boundValue(binds.at(i)));
            ran = statement->query.exec();
        }
    }
    QSqlQuery &query = plain ? *plain : statement->query;
    std::optional<PreparedUse> use;
    if (statement)
        use.emplace(*statement);
    if (!ran) {
        setError(query.lastError());
        return outcome;
    }
    if (fetchRows && query.isSelect()) {
        // The names once per statement, shared by every row read.
        const QSqlRecord record = query.record();
        const int columnCount = record.count();
        QStringList names;
        names.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i)
            names.append(record.fieldName(i));
        QSharedPointer<const RowColumns> columns;
        QVector<QVariant> values;
        while (query.next()) {
            // A sink that kept nothing of the last row gets its buffer again.
            if (take && values.size() == columnCount) {
                for (int i = 0; i < columnCount; ++i)
                    values[i] = query.value(i);
            } else {
                values.clear();
                values.reserve(columnCount);
                for (int i = 0; i < columnCount; ++i)
                    values.append(query.value(i));
            }
            if (take) {
                (*take)(names, values);
            } else {
                if (!columns)
                    columns = QSharedPointer<const RowColumns>::create(names);
                outcome.rows.append(Row(columns, std::move(values)));
            }
            ++outcome.affected;
        }
        if (query.lastError().isValid()) {
            setError(query.lastError());
            return outcome;
        }
        if (binds.isEmpty() && m_dialect.backend() != Dialect::Backend::Sqlite)
            noteRowsRead(sql, outcome.affected);
    } else if (query.isSelect()) {
        // A change that gives rows back (RETURNING) runs to its end as they are read; its count
        // is theirs.
        while (query.next())
            ++outcome.affected;
        if (query.lastError().isValid()) {
            setError(query.lastError());
            return outcome;
        }
    } else if (m_dialect.backend() == Dialect::Backend::Sqlite
               && !sql::changesRows(sql::statementKeywords(sql, Dialect::Backend::Sqlite))) {
        // The embedded driver's count is that of the last insert, update or delete on the
        // connection, also after a statement that changed no row.
        outcome.affected = 0;
        outcome.counted = false;
    } else {
        outcome.affected = query.numRowsAffected();
        outcome.counted = serverGaveCount(query).value_or(true);
    }
    outcome.ok = true;
    return outcome;
}

bool Transaction::isOneCommand(const QString &sql, bool &several)
{
    several = false;
    if (!requireNotHalted() || !requireConnection() || !requireLiveTransaction())
        return false;
    void *connection = serverConnection(database().driver());
    if (!connection) {
        setOk(0, 0);
        return true;
    }
    QSqlError error;
    switch (parsedByServer(connection, sql, error)) {
    case Parsed::One:
        setOk(0, 0);
        return true;
    case Parsed::Several:
        several = true;
        setError(QStringLiteral("more than one command"));
        return false;
    case Parsed::Failed:
        break;
    }
    setError(error);
    return false;
}

bool Transaction::execute(const QString &sql, const QVariantList &binds)
{
    const Outcome outcome = run(sql, binds, false);
    if (!outcome.ok)
        return false;
    const bool changedNothing = outcome.counted && isUpdateOrDelete(sql, m_dialect.backend()) && outcome.affected == 0;
    setOk(changedNothing ? 100 : 0, outcome.affected);
    sqlnrowsKnown = outcome.counted;
    return true;
}

std::optional<Row> Transaction::selectOne(const QString &sql, const QVariantList &binds)
{
    Outcome outcome = run(sql, binds, true);
    if (!outcome.ok)
        return std::nullopt;
    if (outcome.rows.size() > 1) {
        setError(QStringLiteral("the query gave more than one row"));
        return std::nullopt;
    }
    if (outcome.rows.isEmpty()) {
        setOk(100, 0);
        return std::nullopt;
    }
    setOk(0, 1);
    return outcome.rows.first();
}

QList<Row> Transaction::select(const QString &sql, const QVariantList &binds)
{
    Outcome outcome = run(sql, binds, true);
    if (!outcome.ok)
        return {};
    setOk(outcome.rows.isEmpty() ? 100 : 0, outcome.rows.size());
    return outcome.rows;
}

std::optional<QStringList> Transaction::selectTexts(const QString &sql, const QVariantList &binds)
{
    QStringList texts;
    if (!selectEach(sql, binds, [&](const QStringList &, QVector<QVariant> &values) {
            texts << (values.isEmpty() ? QString() : values.first().toString());
        }))
        return std::nullopt;
    return texts;
}

bool Transaction::selectEach(const QString &sql, const QVariantList &binds, const RowSink &take)
{
    const Outcome outcome = run(sql, binds, true, &take);
    if (!outcome.ok)
        return false;
    setOk(outcome.affected == 0 ? 100 : 0, outcome.affected);
    return true;
}

namespace db {
namespace {
Transaction *memberTransaction = nullptr;
}

// The program's transactions live until the process ends; main() disconnects them first.
Transaction &sqlca()
{
    static Transaction *transaction = new Transaction(QStringLiteral("sqlca"));
    return *transaction;
}

Transaction &sqlhy()
{
    return memberTransaction ? *memberTransaction : sqlca();
}

Transaction &sqlcy()
{
    static Transaction *transaction = new Transaction(QStringLiteral("sqlcy"));
    return *transaction;
}

void setMemberTransaction(Transaction *headOffice)
{
    memberTransaction = headOffice;
}

} // namespace db
