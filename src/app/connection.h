#pragma once

#include "platform/transaction.h"

#include <QString>
#include <optional>

// Connecting the program's transactions. The local database is the embedded SQLite file named
// by the data source `tavrinel`, a connection profile kept with the per-PC settings (key
// HKEY_CURRENT_USER\Software\ODBC\ODBC.INI\tavrinel); a server is described by section DATA
// of an ini file (DBMS, DATABASE, SERVERNAME, LOGID, DBPARM, USERID, LOGPASS, DBPASS).
// A connection that succeeds also brings the database's schema up to date.
//
// The functions return false when the program must end: they have then shown their message.
namespace connection {

inline const QString kDataSourceKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\tavrinel");
inline const QString kDataSourcesKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\ODBC Data Sources");

// The profile of the data source as it is now; nullopt when it is missing.
std::optional<ConnectionSpec> dataSource();
// Writes the data source afresh for the program folder.
void registerDataSource();
// The embedded database file the local connection opens: the data source's, or the program
// folder's one that a repair registers when there is none. Empty when the data source names
// another kind of database.
QString localDatabaseFile();
// The server of section DATA of `iniFile`; `serverName` and `databaseName` replace its
// SERVERNAME and DATABASE when given.
ConnectionSpec serverFrom(const QString &iniFile, const std::optional<QString> &serverName = std::nullopt,
                          const std::optional<QString> &databaseName = std::nullopt);

// The head office's member database of chain mode.
Transaction &headOffice();

// Connects and upgrades; false with the reason in `error`, which never holds the password. The
// operator's views the upgrade kept aside (schema/operator_views.h) are named in one message box.
bool open(Transaction &transaction, const ConnectionSpec &target, QString *error = nullptr);

} // namespace connection

// The start-up connection: `site` 1 the local data source (one repair and retry), anything
// else the server of `ls_ini`, with the program's keys set right there
// (program_keys::setRight); then the member transaction (head office in chain mode)
// and, when the restaurant link is on, the restaurant transaction. A program database that cannot
// be connected or upgraded says "数据库连接失败" with the reason on the line under it.
bool f_connect(const QString &ls_ini, std::optional<int> site);
// The chain-store connection: drops sqlca and sqlhy and connects again, in server mode to
// `server`, the keys set right as at the start; no restaurant step.
bool f_connect_ls(const QString &ls_ini, std::optional<int> site, const QString &server);
// Reconnects sqlca after the maintenance window copied the database file: `site` 1 the local
// data source (offering a repair on failure), anything else the server of dbconfig.ini.
// Returns 0 when connected. A failed connection ends the program (program::end()) and returns -1,
// so a caller that goes on after it never works unconnected.
int conn(std::optional<qint64> site);
