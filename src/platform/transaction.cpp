#include "platform/transaction.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString databaseErrorText(const QSqlError &error)
{
    QString textValue = error.databaseText().trimmed();
    if (textValue.isEmpty())
        textValue = error.text().trimmed();
    return textValue;
}

bool isRead(const QString &sql)
{
    static const QRegularExpression head(QStringLiteral(R"(^\s*(select|with|pragma)\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return head.match(sql).hasMatch();
}

bool isUpdateOrDelete(const QString &sql)
{
    static const QRegularExpression head(QStringLiteral(R"(^\s*(update|delete)\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return head.match(sql).hasMatch();
}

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
};

Transaction::Transaction(QString name) : m_name(std::move(name))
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
        options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000") + (options.isEmpty() ? QString() : QStringLiteral(";") + options);
    database.setConnectOptions(options);
    if (!database.open()) {
        setError(databaseErrorText(database.lastError()));
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        return false;
    }
    if (m_dialect.backend() == Dialect::Backend::Postgres) {
        QSqlQuery setup(database);
        setup.exec(QStringLiteral("SET client_min_messages TO warning"));
    }
    setOk(0, 0);
    return true;
}

void Transaction::disconnect()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        if (database.isOpen() && m_inTransaction)
            database.rollback();
        database.close();
    }
    m_inTransaction = false;
    QSqlDatabase::removeDatabase(m_connectionName);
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

void Transaction::setError(const QString &textValue)
{
    sqlcode = -1;
    sqlnrows = 0;
    sqlerrtext = textValue;
}

void Transaction::setOk(int code, qint64 rows)
{
    sqlcode = code;
    sqlnrows = rows;
    sqlerrtext.clear();
}

bool Transaction::runControl(const QString &sql)
{
    QSqlQuery query(database());
    if (!query.exec(sql)) {
        setError(databaseErrorText(query.lastError()));
        return false;
    }
    setOk(0, 0);
    return true;
}

bool Transaction::requireConnection()
{
    if (isConnected())
        return true;
    setError(QStringLiteral("%1: not connected").arg(m_name));
    return false;
}

bool Transaction::finishDriverCall(bool ok)
{
    if (ok)
        setOk(0, 0);
    else
        setError(databaseErrorText(database().lastError()));
    return ok;
}

bool Transaction::begin()
{
    if (!requireConnection())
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
    return ok;
}

bool Transaction::commit()
{
    if (!requireConnection())
        return false;
    if (!m_inTransaction)
        return finishDriverCall(true);
    // A refused commit leaves the transaction open; the caller rolls it back.
    if (!finishDriverCall(database().commit()))
        return false;
    m_inTransaction = false;
    return true;
}

bool Transaction::rollback()
{
    if (!requireConnection())
        return false;
    if (!m_inTransaction)
        return finishDriverCall(true);
    m_inTransaction = false;
    return finishDriverCall(database().rollback());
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
    return runControl(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

Transaction::Outcome Transaction::run(const QString &sql, const QVariantList &binds, bool fetchRows)
{
    Outcome outcome;
    if (!requireConnection())
        return outcome;
    if (!isRead(sql) && !begin())
        return outcome;

    QSqlQuery query(database());
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // Statements without values run as they stand (servers cannot prepare DDL).
    bool ran;
    if (binds.isEmpty()) {
        ran = query.exec(sql);
    } else {
        ran = query.prepare(sql);
        for (const QVariant &value : binds)
            query.addBindValue(boundValue(value));
        ran = ran && query.exec();
    }
    if (!ran) {
        setError(databaseErrorText(query.lastError()));
        return outcome;
    }
    if (fetchRows && query.isSelect()) {
        const QSqlRecord record = query.record();
        QStringList names;
        for (int i = 0; i < record.count(); ++i)
            names.append(record.fieldName(i));
        const auto columns = QSharedPointer<const QStringList>::create(names);
        while (query.next()) {
            QVector<QVariant> values(record.count());
            for (int i = 0; i < record.count(); ++i)
                values[i] = query.value(i);
            outcome.rows.append(Row(columns, std::move(values)));
        }
        if (query.lastError().isValid()) {
            setError(databaseErrorText(query.lastError()));
            return outcome;
        }
        outcome.affected = outcome.rows.size();
    } else {
        outcome.affected = query.numRowsAffected();
    }
    outcome.ok = true;
    return outcome;
}

bool Transaction::execute(const QString &sql, const QVariantList &binds)
{
    const Outcome outcome = run(sql, binds, false);
    if (!outcome.ok)
        return false;
    const bool changedNothing = isUpdateOrDelete(sql) && outcome.affected == 0;
    setOk(changedNothing ? 100 : 0, outcome.affected);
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
