/*
 * Finds, uses and controls the PostgreSQL server of a test run. connection() turns the key=value
 * lines of the state file into a ConnectionSpec, and runOnServer() runs one statement over a
 * connection of its own. OwnServer drives the shell script and points two environment variables at
 * its server, putting the former values back when it ends.
 */
#include "test_server.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace test_server {

std::optional<ConnectionSpec> connection(const QString &stateFolder, QString *reason, Login login)
{
    QFile file(stateFolder + QStringLiteral("/postgres.env"));
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason) {
            QFile why(stateFolder + QStringLiteral("/postgres.unavailable"));
            *reason = QStringLiteral("PostgreSQL test server not running: ")
                + (why.open(QIODevice::ReadOnly) ? QString::fromUtf8(why.readAll()).trimmed()
                                                 : QStringLiteral("no server was started for this run"));
        }
        return std::nullopt;
    }
    ConnectionSpec target;
    target.driver = QStringLiteral("QPSQL");
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        const QString key = line.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first '=', so a value may hold that sign itself: "user=a=b"
        // gives "a=b".
        const QString value = line.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            target.host = value;
        else if (key == QLatin1String("port"))
            target.port = value.toInt();
        else if (key == QLatin1String(login == Login::Program ? "user" : "superuser"))
            target.user = value;
    }
    return target;
}

bool runOnServer(const ConnectionSpec &server, const QString &sql, QString *error)
{
    Transaction admin(QStringLiteral("pgadmin"));
    ConnectionSpec target = server;
    // Works on a copy, so the caller's choice of database is left as it was.
    target.database = QStringLiteral("postgres");
    if (!admin.connect(target)) {
        if (error)
            *error = admin.sqlerrtext;
        return false;
    }
    // Run on the bare database handle, outside any transaction the Transaction class would manage.
    QSqlQuery query(admin.database());
    if (!query.exec(sql)) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    return true;
}

OwnServer::OwnServer()
{
    m_oldState = qgetenv("HOTEL_TEST_STATE");
    m_oldBackend = qgetenv("HOTEL_TEST_BACKEND");
    if (!m_state.isValid()) {
        m_problem = QStringLiteral("no folder for the server's state");
        return;
    }
    // The connection is read only to prove that the script left a usable state file; if not,
    // m_problem gets the reason and the environment stays untouched.
    if (!script(QStringLiteral("start"), {QStringLiteral("durable")}) || !connection(m_state.path(), &m_problem))
        return;
    qputenv("HOTEL_TEST_STATE", m_state.path().toLocal8Bit());
    qputenv("HOTEL_TEST_BACKEND", "postgres");
    m_running = true;
}

OwnServer::~OwnServer()
{
    // Nothing was changed unless the start succeeded, so there is nothing to stop or put back
    // otherwise.
    if (m_running) {
        script(QStringLiteral("stop"));
        qputenv("HOTEL_TEST_STATE", m_oldState);
        qputenv("HOTEL_TEST_BACKEND", m_oldBackend);
    }
}

bool OwnServer::halt()
{
    return script(QStringLiteral("halt"));
}

bool OwnServer::resume()
{
    return script(QStringLiteral("resume"));
}

bool OwnServer::script(const QString &action, const QStringList &more)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral(HOTEL_SCRIPTS_DIR "/pg-test-server.sh"), QStringList{action, m_state.path()} + more);
    // Waits up to two minutes (120000 ms). Output and errors are merged, so m_problem carries
    // whatever the script wrote.
    if (!run.waitForFinished(120000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        m_problem = QStringLiteral("pg-test-server.sh %1: %2").arg(action, QString::fromLocal8Bit(run.readAll()).trimmed());
        return false;
    }
    return true;
}

} // namespace test_server
