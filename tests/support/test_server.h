#pragma once

#include "platform/transaction.h"

#include <QString>
#include <optional>

// The throwaway PostgreSQL server a test run (or a benchmark) starts with
// scripts/pg-test-server.sh: its address is in <stateFolder>/postgres.env.
namespace test_server {

// The server's connection (no database chosen); none, with the reason, when it is not running.
std::optional<ConnectionSpec> connection(const QString &stateFolder, QString *reason = nullptr);

// Runs a statement that cannot run in a transaction (CREATE/DROP DATABASE) on the server's
// maintenance database. False with the server's text in `error`.
bool runOnServer(const ConnectionSpec &server, const QString &sql, QString *error = nullptr);

} // namespace test_server
