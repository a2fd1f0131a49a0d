#include "platform/server_session.h"

#include "platform/transaction.h"

namespace server_session {
namespace {

struct Known {
    Setting setting;
    int since = 0;  // the first server version that knows it
};

QString quoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// A start-up option's value: its spaces and backslashes escaped.
QString escaped(QString text)
{
    return text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char(' '), QStringLiteral("\\ "));
}

// Every PC of a hotel reads one clock (LOCALTIMESTAMP is the program's business time), whatever
// the login's, the database's or the PC's own zone: the zone is kept with the program's data, the
// zone of the session that made the database, and every connection takes it. A database whose
// schema is not made yet keeps the session's zone until the next connection.
const QString kStoredTimeZone = QStringLiteral(
    "DO $$ BEGIN"
    " IF pg_catalog.to_regclass('%1.db_session_settings') IS NOT NULL THEN"
    " PERFORM pg_catalog.set_config('TimeZone', s.value, false) FROM %1.db_session_settings s WHERE s.name = 'TimeZone';"
    " END IF; END $$");

} // namespace

QList<Setting> settings(int serverVersion)
{
    // It acts as its login and finds its tables in its own schema alone; it writes, reads
    // committed data and waits for a lock as long as the embedded database does; no statement,
    // open or idle transaction, idle session or error ends its work; a commit is on the server's
    // disk before it returns; texts and intervals are written and read as the program does.
    static const QList<Known> known{
        {{QStringLiteral("role"), QStringLiteral("none")}},
        {{QStringLiteral("search_path"), kSchema}},
        {{QStringLiteral("default_transaction_read_only"), QStringLiteral("off")}},
        {{QStringLiteral("default_transaction_isolation"), QStringLiteral("read committed")}},
        {{QStringLiteral("default_transaction_deferrable"), QStringLiteral("off")}},
        {{QStringLiteral("lock_timeout"), QStringLiteral("%1ms").arg(Transaction::kLockWaitMs)}},
        {{QStringLiteral("statement_timeout"), QStringLiteral("0")}},
        {{QStringLiteral("idle_in_transaction_session_timeout"), QStringLiteral("0")}},
        {{QStringLiteral("idle_session_timeout"), QStringLiteral("0")}, 140000},
        {{QStringLiteral("transaction_timeout"), QStringLiteral("0")}, 170000},
        {{QStringLiteral("exit_on_error"), QStringLiteral("off")}},
        {{QStringLiteral("synchronous_commit"), QStringLiteral("on")}},
        {{QStringLiteral("client_encoding"), QStringLiteral("UTF8")}},
        {{QStringLiteral("standard_conforming_strings"), QStringLiteral("on")}},
        {{QStringLiteral("IntervalStyle"), QStringLiteral("postgres")}},
        {{QStringLiteral("client_min_messages"), QStringLiteral("warning")}},
        // For speed alone. Statements kept prepared are still planned for their values, as fresh
        // ones were; no JIT compiles a statement (a month's report over thousands of index
        // look-ups crosses its cost thresholds and spends longer compiling than reading).
        {{QStringLiteral("plan_cache_mode"), QStringLiteral("force_custom_plan")}, 120000},
        {{QStringLiteral("jit"), QStringLiteral("off")}, 110000},
    };
    QList<Setting> result;
    for (const Known &entry : known) {
        if (entry.since <= serverVersion)
            result.append(entry.setting);
    }
    return result;
}

QString setupStatements(const QList<Setting> &settings)
{
    QStringList statements;
    for (const Setting &setting : settings)
        statements << QStringLiteral("SET %1 TO %2").arg(setting.name, quoted(setting.value));
    statements << kStoredTimeZone.arg(kSchema);
    return statements.join(QStringLiteral("; "));
}

QString startupOptions(const QList<Setting> &settings)
{
    QStringList options;
    for (const Setting &setting : settings)
        options << QStringLiteral("-c %1=%2").arg(setting.name, escaped(setting.value));
    return options.join(QLatin1Char(' '));
}

} // namespace server_session
