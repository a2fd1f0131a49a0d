#pragma once

#include <QList>
#include <QString>

// What the program's sessions on a PostgreSQL server rely on. The program sets it on its own
// connections as they open and hands the same to the server's dump and restore tools, so that no
// default of the login, of the database or of the PC changes how a session reads or writes or
// whether it lasts.
namespace server_session {

// The schema the program's tables are in, the only one its sessions look in.
inline const QString kSchema = QStringLiteral("public");

struct Setting {
    QString name;
    QString value;
};

// The settings a server of `serverVersion` (as server_version_num gives it; 0 when not known)
// knows, in the order they are set: the role first, so that the rest is the login's own.
QList<Setting> settings(int serverVersion);

// The statements that set `settings` on an open session and then the time zone kept with the
// database (db_session_settings), when the database has one: one text, one round trip.
QString setupStatements(const QList<Setting> &settings);

// The same settings as a new session's start-up options (libpq's PGOPTIONS).
QString startupOptions(const QList<Setting> &settings);

} // namespace server_session
