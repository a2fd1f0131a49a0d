#pragma once

#include "platform/transaction.h"

#include <QString>
#include <functional>
#include <optional>

// How the multi-store summary reaches each store's own database. The settings are the
// installation's, the same for every store, in section [MD] of log.ini:
//   DBMS      "PostgreSQL" (also when missing) or "SQL Server" (also "MSS" or "ODBC": through
//             ODBC's SQL Server driver); with any other value no store is reached
//   DATABASE  the store database (default "sarnidy")
//   LOGID, LOGPASS  the login every store accepts; handed to the driver only, never logged or
//             shown; a file holding LOGPASS is kept readable by its owner only
//   TIMEOUT   seconds a connect attempt may take before the store counts as not reached
//             (default 5)
// A store's server is its jd_mdmc.ip: a host name or address, optionally with ",port" or
// ":port" (an SQL Server instance as host\instance).
namespace store_link {

inline const QString kIni = QStringLiteral("log.ini");
inline const QString kSection = QStringLiteral("MD");
constexpr int kDefaultTimeoutSeconds = 5;

struct Settings {
    QString dbms;
    QString database;
    QString user;
    QString password;
    int timeoutSeconds = kDefaultTimeoutSeconds;
};
Settings settings();

// Where the store at `address` keeps its database; none when the address is not a plain host
// (such a store is not reached).
std::optional<ConnectionSpec> target(const Settings &settings, const QString &address);

// What a run connects to for a store's address. Tests plug in their own; nullptr restores the
// settings' target().
using Connector = std::function<std::optional<ConnectionSpec>(const QString &address)>;
void setConnector(Connector connector);

// Connects `link` to the store at `address`; false when the store was not reached.
bool connect(Transaction &link, const QString &address);

} // namespace store_link
