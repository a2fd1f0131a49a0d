#include "platform/connection_guard.h"

#include "platform/transaction.h"

#include <QSet>
#include <QSqlDriver>

#include <dlfcn.h>
#include <sqlite3.h>

namespace {

using SetAuthorizer = decltype(&sqlite3_set_authorizer);

// The embedded library the Qt driver has loaded (the program links no copy of its own).
SetAuthorizer setAuthorizer()
{
    void *library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
    return library ? reinterpret_cast<SetAuthorizer>(dlsym(library, "sqlite3_set_authorizer")) : nullptr;
}

// The pragmas whose argument names what they read (a table, an index, a schema, a count of
// faults to list) and sets nothing.
bool readsWithArgument(const char *pragma)
{
    static const QSet<QByteArray> reads{"table_info", "table_xinfo",       "table_list",      "index_info",
                                        "index_xinfo", "index_list",       "foreign_key_list", "foreign_key_check",
                                        "integrity_check", "quick_check"};
    return pragma && reads.contains(QByteArray(pragma).toLower());
}

} // namespace

ConnectionGuard::ConnectionGuard(Transaction &t, const QStringList &byTriggersOnly)
{
    for (const QString &table : byTriggersOnly)
        m_byTriggersOnly.insert(table.toLower());
    if (t.dialect().backend() != Dialect::Backend::Sqlite || !t.isConnected())
        return;
    const QSqlDriver *driver = t.database().driver();
    const QVariant handle = driver ? driver->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0 || !handle.data())
        return;
    void *connection = *static_cast<void *const *>(handle.constData());
    const SetAuthorizer set = setAuthorizer();
    if (!connection || !set || set(static_cast<sqlite3 *>(connection), &ConnectionGuard::authorize, this) != SQLITE_OK)
        return;
    m_connection = connection;
}

ConnectionGuard::~ConnectionGuard()
{
    if (m_connection)
        setAuthorizer()(static_cast<sqlite3 *>(m_connection), nullptr, nullptr);
}

int ConnectionGuard::authorize(void *guard, int action, const char *first, const char *second, const char *database,
                               const char *trigger)
{
    auto *self = static_cast<ConnectionGuard *>(guard);
    QString refused;
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        if (!trigger && first && self->m_byTriggersOnly.contains(QString::fromUtf8(first).toLower())) {
            self->m_refusedWrite = QString::fromUtf8(first);
            return SQLITE_DENY;
        }
        break;
    case SQLITE_PRAGMA:
        // A pragma read alone is let be; one given a value sets it, but for the reads that take
        // the name of what they read (as their table-valued forms, pragma_table_info('x'), do).
        if (second && !readsWithArgument(first))
            refused = QStringLiteral("PRAGMA");
        break;
    case SQLITE_ATTACH:
        refused = QStringLiteral("ATTACH");
        break;
    case SQLITE_DETACH:
        refused = QStringLiteral("DETACH");
        break;
    case SQLITE_TRANSACTION:
        refused = first ? QString::fromUtf8(first).toUpper() : QStringLiteral("BEGIN");
        break;
    case SQLITE_SAVEPOINT:
        refused = QStringLiteral("SAVEPOINT");
        break;
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
        refused = QStringLiteral("CREATE TEMP");
        break;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
        // Named into the temporary schema ("temp.name") rather than made TEMP.
        if (database && qstrcmp(database, "temp") == 0)
            refused = QStringLiteral("CREATE TEMP");
        break;
    default:
        break;
    }
    if (refused.isEmpty())
        return SQLITE_OK;
    self->m_refused = refused;
    return SQLITE_DENY;
}
