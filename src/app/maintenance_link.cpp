#include "app/maintenance_link.h"

#include "app/connection.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "settings/database/backup_service.h"

namespace {

QString logIni()
{
    const QString ini = tavrinel().g_ini;
    return ini.isEmpty() ? paths::inProgramFolder(QStringLiteral("log.ini")) : ini;
}

// The local mode connects as conn does; a server connection opens again where it was.
int reconnect()
{
    if (tavrinel().g_con == 1)
        return conn(1);
    Transaction &sqlca = db::sqlca();
    const ConnectionSpec where = sqlca.connectionSpec();
    QString error;
    if (connection::open(sqlca, where, &error))
        return 0;
    qWarning("database server: %s", qPrintable(error));
    msg::messageBox(QStringLiteral("发生错误"), QStringLiteral("连接数据库失败"), msg::Icon::StopSign);
    program::end();
    return -1;
}

} // namespace

void installMaintenanceLink()
{
    backup_service::installLink({
        .localDatabaseFile = [] { return connection::localDatabaseFile(); },
        .server = [] { return connection::serverFrom(logIni()); },
        .reconnect = reconnect,
    });
}
