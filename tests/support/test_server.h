#pragma once

#include "platform/transaction.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// The throwaway PostgreSQL server a test run (or a benchmark) starts with
// scripts/pg-test-server.sh: its address is in <stateFolder>/postgres.env.
namespace test_server {

// Who connects: the program's login (it owns the databases it makes and is no superuser, as a
// hotel's login), or the server's superuser, for what only it may do.
enum class Login { Program, Superuser };

// The server's connection (no database chosen); none, with the reason, when it is not running.
std::optional<ConnectionSpec> connection(const QString &stateFolder, QString *reason = nullptr,
                                         Login login = Login::Program);

// Runs a statement that cannot run in a transaction (CREATE/DROP DATABASE) on the server's
// maintenance database. False with the server's text in `error`.
bool runOnServer(const ConnectionSpec &server, const QString &sql, QString *error = nullptr);

// A throwaway server of the test program's own, which the test may halt (as a crash or a lost
// network does) and start again; what was committed before the halt is kept. While it lives, the TestDatabase objects made after it are
// databases on this server.
//
//     test_server::OwnServer server;
//     if (!server.isRunning()) QSKIP(qPrintable(server.problem()));
//     TestDatabase database;
//     QVERIFY(server.halt()); ... QVERIFY(server.resume());
class OwnServer {
public:
    OwnServer();
    ~OwnServer();
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;

    bool isRunning() const { return m_running; }
    QString problem() const { return m_problem; }
    // Stops the server at once (pg_ctl stop -m immediate); its connections are cut.
    bool halt();
    // Starts the halted server again at the same address.
    bool resume();

private:
    bool script(const QString &action, const QStringList &more = {});

    QTemporaryDir m_state;
    QByteArray m_oldState;
    QByteArray m_oldBackend;
    bool m_running = false;
    QString m_problem;
};

} // namespace test_server
