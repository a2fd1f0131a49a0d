#include "test_server.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace test_server {

std::optional<ConnectionSpec> connection(const QString &stateFolder, QString *reason)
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

bool runOnServer(const ConnectionSpec &server, const QString &sql, QString *error)
{
    Transaction admin(QStringLiteral("pgadmin"));
    ConnectionSpec target = server;
    target.database = QStringLiteral("postgres");
    if (!admin.connect(target)) {
        if (error)
            *error = admin.sqlerrtext;
        return false;
    }
    QSqlQuery query(admin.database());
    if (!query.exec(sql)) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    return true;
}

} // namespace test_server
