/*
 * Gives each test a database of its own, normally by copying a template that already holds the
 * migrated schema. On the server the copy is a CREATE DATABASE with a TEMPLATE clause; on SQLite
 * it is a file copy into the test's temporary folder. The constructor then connects the shared
 * sqlca, and a failing step leaves its text in m_problem with m_ready false. The destructor
 * removes the test's database, while a server template lasts until the application ends.
 */
#include "test_database.h"

#include "schema/migrations.h"
#include "test_server.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <optional>

namespace {

QString stateFolder()
{
    return qEnvironmentVariable("HOTEL_TEST_STATE", QDir::tempPath() + QStringLiteral("/hotel-test-state"));
}

// Server database names: the process id recurs on a busy machine and a crashed program leaves its
// databases behind, so a random suffix keeps a later program from meeting an earlier one's name.
QString uniqueName(const QString &prefix)
{
    // Made once per program, so only the counter tells its names apart: with process id 4711 the
    // first test might get t_4711_0a1b2c3d_0 and the template built for it tpl_4711_0a1b2c3d_1.
    // Lower-case letters, digits and underscores let the SQL use the names without quotes.
    static const QString program = QStringLiteral("%1_%2")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    static QAtomicInt counter;
    return QStringLiteral("%1_%2_%3").arg(prefix, program).arg(counter.fetchAndAddRelaxed(1));
}

// The server template of this program, dropped when the application ends so that a run of many
// programs does not fill the server's disk with them.
ConnectionSpec templateServer;
QString templateDatabase;

void dropServerTemplate()
{
    QString ignored;
    test_server::runOnServer(templateServer, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(templateDatabase), &ignored);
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
        if (!test_server::runOnServer(base, QStringLiteral("CREATE DATABASE %1").arg(result.location), &result.problem))
            return result;
        // The post routine takes no arguments, so it finds its target in these globals.
        // Registering it before the schema is built means a half-built template is dropped too.
        templateServer = base;
        templateDatabase = result.location;
        qAddPostRoutine(dropServerTemplate);
        target.database = result.location;
    } else {
        result.location = folder + QStringLiteral("/template.db");
        target.database = result.location;
    }
    // Local, so that the connection ends with this function: PostgreSQL refuses to copy a template
    // database while another session is connected to it.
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
    // Built by the first call only; later calls get the same result whatever they pass. A failure
    // is kept as well, so each later test that wants the schema reports the same problem without
    // another attempt.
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
        const auto target = test_server::connection(stateFolder(), &m_problem);
        if (!target) {
            // Set only when no server is found, which makes REQUIRE_DATABASE skip the test; any
            // other problem makes it fail.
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
        if (!test_server::runOnServer(m_spec, createSql, &m_problem)) {
            // Nothing was created, and an empty name tells the destructor that there is nothing to
            // drop.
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
            // The template's connection has closed: its write-ahead log is folded into the file.
            if (QFile::exists(tpl.location + QStringLiteral("-wal")) || !QFile::copy(tpl.location, m_spec.database)) {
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
    // sqlca lets go first; the FORCE in the drop then ends sessions a test may have left open,
    // which would otherwise block it.
    db::sqlca().disconnect();
    db::setMemberTransaction(nullptr);
    if (!m_serverDatabase.isEmpty()) {
        QString ignored;
        test_server::runOnServer(m_spec, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_serverDatabase), &ignored);
    }
}

ConnectionSpec TestDatabase::superuserTarget() const
{
    ConnectionSpec target = m_spec;
    if (target.driver != QLatin1String("QPSQL"))
        return target;
    // Only the user is replaced, so the target stays this test's database. If the server lookup
    // gives nothing, the ordinary login is returned.
    if (const auto server = test_server::connection(stateFolder(), nullptr, test_server::Login::Superuser))
        target.user = server->user;
    return target;
}

Transaction &TestDatabase::sqlca()
{
    return db::sqlca();
}

// Reads through a new connection, so changes sqlca has not committed do not show. Failures come
// back as text in angle brackets, which makes a comparison fail with the reason visible; a query
// without rows gives an invalid QVariant.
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
