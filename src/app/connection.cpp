/*
 * Opens the program's database connections and, for the program and head office databases,
 * upgrades the schema. A registry profile or an ini section becomes a ConnectionSpec, which
 * connection::open() connects and upgrades, reporting a failure with the password masked.
 * f_connect() and f_connect_ls() follow a fixed order: program database, head office, then the
 * choice of member transaction, which depends on how the head office step ended. They share the
 * global transactions and the flags in tavrinel(). conn() stands apart: it reopens only the
 * program database and ends the program on failure.
 */
#include "app/connection.h"

#include "app/first_run.h"
#include "app/program_keys.h"
#include "platform/globals.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "platform/registry.h"
#include "schema/migrations.h"
#include "schema/operator_views.h"

#include <QRegularExpression>

namespace connection {
namespace {

const QString kSqliteDriver = QStringLiteral("QSQLITE");

QString dataKey(const QString &iniFile, const QString &key)
{
    return ini::profileString(iniFile, QStringLiteral("DATA"), key);
}

// "Connectstring='DSN=name;UID=user;PWD=secret'" -> its parts.
QString connectStringPart(const QString &dbparm, const QString &part)
{
    // The part must stand at the start or after a semicolon or quote: in
    // Connectstring='DSN=hotel;UID=desk' DSN gives hotel, because a quote precedes it, and UID
    // gives desk. The value runs to the next semicolon or quote, and case is ignored.
    const QRegularExpression pattern(QStringLiteral("(?:^|[;'\"])\\s*%1\\s*=\\s*([^;'\"]*)").arg(part),
                                     QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(dbparm);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

QString programFolderDatabase()
{
    return paths::inProgramFolder(QStringLiteral("tavrinel.db"));
}

// Why a connection failed as the screen and the log may show it: never with the login's password.
QString withoutPassword(QString reason, const QString &password)
{
    // Replacing an empty string would insert the asterisks between all the characters, so a login
    // without a password leaves the reason untouched.
    if (!password.isEmpty())
        reason.replace(password, QStringLiteral("******"));
    return reason;
}

// The operator's views the upgrade had to take out of the database, named on screen.
void tellViewsSetAside(const QStringList &names)
{
    if (names.isEmpty())
        return;
    // The names are appended after arg() has run, so a percent sign in a view name stays as it is.
    msg::messageBox(QStringLiteral("提示"),
                    QStringLiteral("下列视图已不适用于升级后的数据表，已从数据库中移出，其定义保存在表 %1 中：\n")
                            .arg(schema::kViewsAsideTable)
                        + names.join(QLatin1Char('\n')));
}

} // namespace

Transaction &headOffice()
{
    // Created on first use and never deleted, so the order in which statics are destroyed at exit
    // does not affect it.
    static Transaction *transaction = new Transaction(QStringLiteral("sqlhy"));
    return *transaction;
}

std::optional<ConnectionSpec> dataSource()
{
    QString driver;
    QString file;
    // A missing driver entry, or a missing or blank file, counts as no profile, while a driver
    // entry that is present but blank means SQLite.
    if (registry::get(kDataSourceKey, QStringLiteral("Driver"), driver) != 1
        || registry::get(kDataSourceKey, QStringLiteral("DatabaseFile"), file) != 1 || file.trimmed().isEmpty())
        return std::nullopt;
    ConnectionSpec target;
    target.driver = driver.trimmed().isEmpty() ? kSqliteDriver : driver.trimmed();
    target.database = file.trimmed();
    return target;
}

void registerDataSource()
{
    registry::set(kDataSourceKey, QStringLiteral("Driver"), kSqliteDriver);
    registry::set(kDataSourceKey, QStringLiteral("DatabaseFile"), programFolderDatabase());
    registry::set(kDataSourcesKey, QStringLiteral("tavrinel"), QStringLiteral("SQLite 3"));
}

QString localDatabaseFile()
{
    const auto source = dataSource();
    if (!source)
        return programFolderDatabase();
    return source->driver == kSqliteDriver ? source->database : QString();
}

ConnectionSpec serverFrom(const QString &iniFile, const std::optional<QString> &serverName,
                          const std::optional<QString> &databaseName)
{
    const QString dbms = dataKey(iniFile, QStringLiteral("DBMS"));
    // A given name wins even when it is empty; only nullopt falls back to the ini file.
    const QString database = databaseName ? *databaseName : dataKey(iniFile, QStringLiteral("DATABASE"));
    const QString server = serverName ? *serverName : dataKey(iniFile, QStringLiteral("SERVERNAME"));
    const QString logId = dataKey(iniFile, QStringLiteral("LOGID"));
    const QString dbparm = dataKey(iniFile, QStringLiteral("DBPARM"));
    const QString logPass = dataKey(iniFile, QStringLiteral("LOGPASS"));

    ConnectionSpec target;
    target.user = logId;
    target.password = logPass;
    const QString kind = dbms.trimmed().toUpper();
    if (kind.startsWith(QLatin1String("ODBC"))) {
        target.driver = QStringLiteral("QODBC");
        target.database = connectStringPart(dbparm, QStringLiteral("DSN"));
        // LOGID and LOGPASS win; the connect string's UID and PWD only fill in what they leave
        // empty.
        if (target.user.isEmpty())
            target.user = connectStringPart(dbparm, QStringLiteral("UID"));
        if (target.password.isEmpty())
            target.password = connectStringPart(dbparm, QStringLiteral("PWD"));
    } else if (kind.startsWith(QLatin1String("MSS")) || kind.contains(QLatin1String("SQL SERVER"))) {
        target.driver = QStringLiteral("QODBC");
        // The two-value arg() fills both places in one pass, so a %2 inside the server name is not
        // replaced by the database name.
        target.database = QStringLiteral("DRIVER={ODBC Driver 17 for SQL Server};SERVER=%1;DATABASE=%2").arg(server, database);
    } else if (kind.contains(QLatin1String("POSTGRES")) || kind == QLatin1String("QPSQL") || kind == QLatin1String("PG")) {
        target.driver = QStringLiteral("QPSQL");
        target.database = database;
        // Both db1:5433 and db1,5433 give host db1 and port 5433; without a separator the port
        // keeps the default of ConnectionSpec.
        const QStringList hostAndPort = server.split(QRegularExpression(QStringLiteral("[:,]")));
        target.host = hostAndPort.value(0).trimmed();
        if (hostAndPort.size() > 1)
            target.port = hostAndPort.at(1).trimmed().toInt();
    } else {
        target.driver.clear();  // no usable interface named: the connection fails
    }
    return target;
}

bool open(Transaction &transaction, const ConnectionSpec &target, QString *error)
{
    if (target.driver.isEmpty()) {
        if (error)
            *error = QStringLiteral("no database interface is configured");
        return false;
    }
    if (!transaction.connect(target)) {
        if (error)
            *error = withoutPassword(transaction.sqlerrtext, target.password);
        return false;
    }
    QString upgradeError;
    QStringList setAside;
    const bool upgraded = schema::upgrade(transaction, &upgradeError, &setAside);
    // The versions that went through are kept, and so are the views they set aside.
    tellViewsSetAside(setAside);
    if (!upgraded) {
        // Dropped so that no caller goes on working with a schema that is only partly upgraded.
        // The reason is already held in upgradeError, apart from the transaction.
        transaction.disconnect();
        if (error)
            *error = withoutPassword(upgradeError, target.password);
        return false;
    }
    return true;
}

} // namespace connection

namespace {

// The reason under the message, on a line of its own.
bool mainConnectionFailed(const QString &reason)
{
    QString text = QStringLiteral("数据库连接失败");
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    msg::messageBox(QStringLiteral("提示"), text);
    // Lets a caller tell the failure and return it in one statement.
    return false;
}

// The first attempt's reason is dropped; only the one after the repair is logged and shown. The
// repair rewrites the profile, so a driver or file named there before gives way to SQLite and the
// program folder's database. If the profile still cannot be read back, the message appears without
// a reason.
bool connectLocal()
{
    Transaction &sqlca = db::sqlca();
    if (const auto source = connection::dataSource(); source && connection::open(sqlca, *source))
        return true;
    // One repair of the data source for the program folder, and one more attempt.
    tavrinel().curdir = paths::programFolder();
    connection::registerDataSource();
    const auto repaired = connection::dataSource();
    QString error;
    if (repaired && connection::open(sqlca, *repaired, &error))
        return true;
    qWarning("local database: %s", qPrintable(error));
    return mainConnectionFailed(error);
}

bool connectServer(const QString &ls_ini, const std::optional<QString> &server)
{
    QString error;
    if (connection::open(db::sqlca(), connection::serverFrom(ls_ini, server), &error))
        return true;
    qWarning("database server: %s", qPrintable(error));
    return mainConnectionFailed(error);
}

// The program's database, connected and up to date; the keys a statement of the SQL console left
// at their end or behind their tables' rows are set right. One that another PC's save keeps busy
// is told, and set right at a later login or connection.
bool connectProgramDatabase(const QString &ls_ini, bool local, const std::optional<QString> &server)
{
    if (local ? !connectLocal() : !connectServer(ls_ini, server))
        return false;
    program_keys::setRight(db::sqlca());
    return true;
}

// Chain mode: the head office's member database, or offline on the user's word.
bool connectHeadOffice()
{
    ApplicationState &g = tavrinel();
    // Outside chain mode there is nothing to connect, which counts as success.
    if (g.g_lsd != 1)
        return true;
    QString error;
    const ConnectionSpec target = connection::serverFrom(paths::inProgramFolder(g.gs_lsini));
    if (connection::open(connection::headOffice(), target, &error))
        return true;
    if (msg::messageBox(QStringLiteral("询问"), QStringLiteral("总部数据库连接失败,是否采用断网处理方式?"),
                        msg::Icon::Question, msg::Buttons::YesNo, 1) != 1)
        return false;
    // chooseMemberTransaction() reads this mark and then keeps the member tables on the main
    // database.
    g.g_lsdw = 1;
    return true;
}

void chooseMemberTransaction()
{
    const ApplicationState &g = tavrinel();
    // The isConnected() test matters for a local start in chain mode: the head office step is
    // skipped there, so g_lsd can be 1 without the offline mark being set.
    if (g.g_lsd == 1 && g.g_lsdw != 1 && connection::headOffice().isConnected())
        db::setMemberTransaction(&connection::headOffice());
    else
        db::setMemberTransaction(nullptr);  // the member tables are in the main database
}

// A failure here is told but does not stop the start, hence no return value. The transaction is
// connected directly rather than through connection::open(), so no schema upgrade is run on the
// restaurant database.
void connectRestaurant(const QString &ls_ini)
{
    if (tavrinel().g_zhb != 1)
        return;
    const ConnectionSpec target = connection::serverFrom(ls_ini, std::nullopt, QStringLiteral("pelvaro"));
    if (target.driver.isEmpty() || !db::sqlcy().connect(target))
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("连接餐饮数据库不成功!"), msg::Icon::StopSign);
}

} // namespace

bool f_connect(const QString &ls_ini, std::optional<int> site)
{
    // A site that is not given counts as server mode, like every value other than 1.
    const bool local = site && *site == 1;
    if (!connectProgramDatabase(ls_ini, local, std::nullopt))
        return false;
    if (!local && !connectHeadOffice())
        return false;
    chooseMemberTransaction();
    connectRestaurant(ls_ini);
    return true;
}

bool f_connect_ls(const QString &ls_ini, std::optional<int> site, const QString &server)
{
    // Both are dropped first, so that a head office connection left from before cannot be chosen
    // for the members when this time its step is skipped.
    db::sqlca().disconnect();
    connection::headOffice().disconnect();
    const bool local = site && *site == 1;
    if (!connectProgramDatabase(ls_ini, local, server))
        return false;
    if (!local && !connectHeadOffice())
        return false;
    chooseMemberTransaction();
    return true;
}

int conn(std::optional<qint64> site)
{
    Transaction &sqlca = db::sqlca();
    if (site && *site == 1) {
        QString error;
        if (const auto source = connection::dataSource()) {
            if (connection::open(sqlca, *source, &error))
                return 0;
        } else {
            // No connection was attempted: the reason is the missing data source, not
            // whatever the transaction reported last.
            error = QStringLiteral("data source tavrinel is not registered");
            sqlca.sqlcode = -1;
            sqlca.sqlerrtext = error;
        }
        const int answer = msg::messageBox(QStringLiteral("出错"),
                                           QStringLiteral("数据库连接失败，可能的原因：\n1、数据库文件已损坏。\n2、") + error
                                               + QStringLiteral("\n系统将对数据库连接修复？"),
                                           msg::Icon::Question, msg::Buttons::YesNo, 1);
        // The repair rewrites the profile and the per-PC settings but does not reconnect, so the
        // program ends whichever answer is given.
        if (answer == 1) {
            firstused();
            msg::messageBox(QStringLiteral("完成"), QStringLiteral("系统初始化完毕，请重新启动！"));
        }
        program::end();
        return -1;
    }
    const QString file = QStringLiteral("dbconfig.ini");
    auto key = [&](const char *name) { return ini::profileString(file, QStringLiteral("db"), QLatin1String(name)); };
    ConnectionSpec target;
    target.driver = QStringLiteral("QODBC");
    target.database = QStringLiteral("DRIVER={ODBC Driver 17 for SQL Server};SERVER=%1;DATABASE=%2;Language=English")
                        .arg(key("dbserver"), key("dbname"));
    target.user = key("dbuser");
    target.password = key("dbpass");
    // No reason is asked for, because the message below is the same for every cause.
    if (connection::open(sqlca, target))
        return 0;
    msg::messageBox(QStringLiteral("发生错误"), QStringLiteral("连接数据库失败"), msg::Icon::StopSign);
    program::end();
    return -1;
}
