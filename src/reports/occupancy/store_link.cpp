/*
 * Turns a store's address and the [MD] section of log.ini into a database connection. connect()
 * asks the plugged connector if there is one; otherwise it hands settings() and the address to
 * target(), which picks the driver and builds its options. When either gives no target, connect()
 * returns false without trying the link. The plugged connector is the only state kept between
 * calls.
 */
#include "reports/occupancy/store_link.h"

#include "platform/inifile.h"
#include "platform/paths.h"

#include <QRegularExpression>

namespace store_link {

namespace {

Connector &pluggedConnector()
{
    static Connector connector;
    return connector;
}

QString value(const QString &key, const QString &fallback = {})
{
    return ini::profileString(kIni, kSection, key, fallback);
}

} // namespace

Settings settings()
{
    Settings s;
    s.dbms = value(QStringLiteral("DBMS"), QStringLiteral("PostgreSQL"));
    s.database = value(QStringLiteral("DATABASE"), QStringLiteral("sarnidy"));
    s.user = value(QStringLiteral("LOGID"));
    s.password = value(QStringLiteral("LOGPASS"));
    if (!s.password.isEmpty())
        paths::restrictToOwner(paths::inProgramFolder(kIni));
    bool number = false;
    const int seconds = value(QStringLiteral("TIMEOUT")).toInt(&number);
    // "12" gives 12; a missing or non-numeric value, "0" and "-3" all give the default of 5.
    s.timeoutSeconds = number && seconds > 0 ? seconds : kDefaultTimeoutSeconds;
    return s;
}

std::optional<ConnectionSpec> target(const Settings &settings, const QString &address)
{
    // "shop1\SQL2,1433" gives host shop1, instance \SQL2 with its backslash, and port 1433.
    // Semicolons, equals signs and inner spaces do not match, so an address cannot add keys to the
    // ODBC string built below.
    static const QRegularExpression plainHost(
        QStringLiteral(R"(^([A-Za-z0-9._-]+)(\\[A-Za-z0-9_$]+)?(?:[:,]([0-9]{1,5}))?$)"));
    const QRegularExpressionMatch host = plainHost.match(address.trimmed());
    if (!host.hasMatch())
        return std::nullopt;
    ConnectionSpec to;
    to.user = settings.user;
    to.password = settings.password;
    const QString seconds = QString::number(settings.timeoutSeconds);
    const QString kind = settings.dbms.trimmed().toUpper();
    if (kind.contains(QLatin1String("SQL SERVER")) || kind.startsWith(QLatin1String("MSS"))
        || kind.startsWith(QLatin1String("ODBC"))) {
        QString server = host.captured(1) + host.captured(2);
        // SQL Server expects a comma before the port, so "shop1:1433" becomes SERVER=shop1,1433.
        if (!host.captured(3).isEmpty())
            server += QLatin1Char(',') + host.captured(3);
        to.driver = QStringLiteral("QODBC");
        // The server goes into the connection string, so host and port stay unset here. One arg()
        // call fills both places, so a "%1" inside the database name is not replaced in turn.
        to.database = QStringLiteral("DRIVER={ODBC Driver 17 for SQL Server};SERVER=%1;DATABASE=%2")
                            .arg(server, settings.database);
        to.options = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(seconds);
        return to;
    }
    const bool postgres = kind.isEmpty() || kind.contains(QLatin1String("POSTGRES")) || kind == QLatin1String("QPSQL")
                          || kind == QLatin1String("PG");
    // An instance name means nothing to PostgreSQL; another kind of server is not known here.
    if (!postgres || !host.captured(2).isEmpty())
        return std::nullopt;
    to.driver = QStringLiteral("QPSQL");
    to.host = host.captured(1);
    // Without a port in the address, ConnectionSpec's own default stands.
    if (!host.captured(3).isEmpty())
        to.port = host.captured(3).toInt();
    to.database = settings.database;
    to.options = QStringLiteral("connect_timeout=%1").arg(seconds);
    return to;
}

void setConnector(Connector connector)
{
    pluggedConnector() = std::move(connector);
}

bool connect(Transaction &link, const QString &address)
{
    const Connector &plugged = pluggedConnector();
    const std::optional<ConnectionSpec> to = plugged ? plugged(address) : target(settings(), address);
    return to && link.connect(*to);
}

} // namespace store_link
