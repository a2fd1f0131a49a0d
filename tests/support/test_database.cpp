#include "test_database.h"

#include "schema/migrations.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <optional>

namespace {

QString stateFolder()
{
    return qEnvironmentVariable("HOTEL_TEST_STATE", QDir::tempPath() + QStringLiteral("/hotel-test-state"));
}

// Connection of the throwaway server, from the file the start script writes; nullopt with a
// reason when the server is not there.
std::optional<ConnectionSpec> serverSpec(QString *reason)
{
    QFile file(stateFolder() + QStringLiteral("/postgres.env"));
    if (!file.open(QIODevice::ReadOnly)) {
        QFile why(stateFolder() + QStringLiteral("/postgres.unavailable"));
        *reason = QStringLiteral("PostgreSQL test server not running: ")
            + (why.open(QIODevice::ReadOnly) ? QString::fromUtf8(why.readAll()).trimmed()
                                             : QStringLiteral("no server was started for this run"));
        return std::nullopt;
    }
    ConnectionSpec target;
    target.driver = QStringLiteral("QPSQL");
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const QString value = line.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            target.host = value;
        else if (key == QLatin1String("port"))
            target.port = value.toInt();
        else if (key == QLatin1String("user"))
            target.user = value;
    }
    return target;
}

// Runs statements that cannot run in a transaction (CREATE/DROP DATABASE) on the server's
// maintenance database.
bool serverCommand(const ConnectionSpec &server, const QString &sql, QString *error)
{
    Transaction admin(QStringLiteral("pgadmin"));
    ConnectionSpec target = server;
    target.database = QStringLiteral("postgres");
    if (!admin.connect(target)) {
        *error = admin.sqlerrtext;
        return false;
    }
    QSqlQuery query(admin.database());
    if (!query.exec(sql)) {
        *error = query.lastError().text();
        return false;
    }
    return true;
}

QString uniqueName(const QString &prefix)
{
    static QAtomicInt counter;
    return QStringLiteral("%1_%2_%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
}

// The schema is built once per test program into a template; each test copies it.
struct Template {
    bool ready = false;
    QString problem;
    QString location;  // SQLite file or server database name
};

Template buildTemplate(const ConnectionSpec &base, bool server, const QString &folder)
{
    Template result;
    ConnectionSpec target = base;
    if (server) {
        result.location = uniqueName(QStringLiteral("tpl"));
        if (!serverCommand(base, QStringLiteral("CREATE DATABASE %1").arg(result.location), &result.problem))
            return result;
        target.database = result.location;
    } else {
        result.location = folder + QStringLiteral("/template.db");
        target.database = result.location;
    }
    Transaction builder(QStringLiteral("template"));
    if (!builder.connect(target)) {
        result.problem = builder.sqlerrtext;
        return result;
    }
    QString error;
    if (!schema::upgrade(builder, &error)) {
        result.problem = QStringLiteral("schema: ") + error;
        return result;
    }
    result.ready = true;
    return result;
}

const Template &sharedTemplate(const ConnectionSpec &base, bool server)
{
    static QTemporaryDir folder;
    static const Template result = buildTemplate(base, server, folder.path());
    return result;
}

} // namespace

QString TestDatabase::backend()
{
    const QString value = qEnvironmentVariable("HOTEL_TEST_BACKEND");
    return value.isEmpty() ? QStringLiteral("sqlite") : value;
}

TestDatabase::TestDatabase(bool withSchema)
{
    const bool server = backend() == QLatin1String("postgres");
    if (server) {
        const auto target = serverSpec(&m_problem);
        if (!target) {
            m_serverMissing = true;
            return;
        }
        m_spec = *target;
        m_serverDatabase = uniqueName(QStringLiteral("t"));
        QString createSql = QStringLiteral("CREATE DATABASE %1").arg(m_serverDatabase);
        if (withSchema) {
            const Template &tpl = sharedTemplate(m_spec, true);
            if (!tpl.ready) {
                m_problem = tpl.problem;
                return;
            }
            createSql += QStringLiteral(" TEMPLATE ") + tpl.location;
        }
        if (!serverCommand(m_spec, createSql, &m_problem)) {
            m_serverDatabase.clear();
            return;
        }
        m_spec.database = m_serverDatabase;
    } else {
        m_spec.driver = QStringLiteral("QSQLITE");
        m_spec.database = m_folder.filePath(QStringLiteral("hotel.db"));
        if (withSchema) {
            const Template &tpl = sharedTemplate(m_spec, false);
            if (!tpl.ready) {
                m_problem = tpl.problem;
                return;
            }
            if (!QFile::copy(tpl.location, m_spec.database)) {
                m_problem = QStringLiteral("cannot copy the template database");
                return;
            }
        }
    }
    if (!db::sqlca().connect(m_spec)) {
        m_problem = db::sqlca().sqlerrtext;
        return;
    }
    m_ready = true;
}

TestDatabase::~TestDatabase()
{
    db::sqlca().disconnect();
    db::setMemberTransaction(nullptr);
    if (!m_serverDatabase.isEmpty()) {
        QString ignored;
        serverCommand(m_spec, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_serverDatabase), &ignored);
    }
}

Transaction &TestDatabase::sqlca()
{
    return db::sqlca();
}

QVariant TestDatabase::scalar(const QString &sql, const QVariantList &binds) const
{
    Transaction reader(QStringLiteral("reader"));
    if (!reader.connect(m_spec))
        return QStringLiteral("<no connection: %1>").arg(reader.sqlerrtext);
    const auto row = reader.selectOne(sql, binds);
    if (reader.sqlcode == -1)
        return QStringLiteral("<error: %1>").arg(reader.sqlerrtext);
    return row ? row->value(0) : QVariant();
}
