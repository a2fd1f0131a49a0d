#pragma once

#include "schema/migrations.h"
#include "settings/database/local_backup.h"
#include "settings/database/server_backup.h"
#include "test_database.h"

#include <QMap>
#include <QString>

// A backup of a hotel's database at schema version 1, holding the rows that the upgrade test
// fills into version 1, on the backend under test: the dump of the server or the embedded file.
namespace earlier_backup {

// Each table of the connected database and its rows: what a restore gives back exactly.
inline QMap<QString, qint64> tablesAndRows(Transaction &t)
{
    const QString query = t.dialect().backend() == Dialect::Backend::Postgres
        ? QStringLiteral("SELECT table_name FROM information_schema.tables "
                         "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'")
        : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    QMap<QString, qint64> tables;
    for (const Row &row : t.select(query)) {
        const QString table = row.value(0).toString();
        const auto count = t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\"").arg(table));
        tables.insert(table, count ? count->integer(QStringLiteral("n")) : -1);
    }
    t.rollback();
    return tables;
}

// The backup, what its database held and what that database holds once upgraded in place (what
// a restore of the backup and the upgrade at the next start must give).
struct Made {
    QString file;
    QMap<QString, qint64> held;
    QMap<QString, qint64> upgraded;
    QString problem;
};

// Made in `folder`. sqlca is connected to the earlier database meanwhile and disconnected after.
inline Made make(const QString &folder)
{
    Made made;
    TestDatabase early(false);
    if (!early.isReady()) {
        made.problem = early.problem();
        return made;
    }
    Transaction &t = early.sqlca();
    QList<schema::Version> first;
    for (const schema::Version &version : schema::versions())
        if (version.number == 1)
            first.append(version);
    QString error;
    if (!schema::upgrade(t, first, &error)) {
        made.problem = error;
        return made;
    }
    const QString rows = QStringLiteral(HOTEL_SOURCE_DIR "/tests/schema/rows/v0002.sql");
    for (const QString &statement : schema::statementsOf(rows, t.dialect(), &error))
        if (!t.execute(statement)) {
            made.problem = t.sqlerrtext;
            return made;
        }
    if (!error.isEmpty() || !t.commit()) {
        made.problem = error.isEmpty() ? t.sqlerrtext : error;
        return made;
    }
    const bool server = TestDatabase::backend() == QLatin1String("postgres");
    const backup_files::Result backup = server
        ? server_backup::dump(early.connectionSpec(), folder + QStringLiteral("/early.backup"), {})
        : local_backup::backup(early.connectionSpec().database, folder + QStringLiteral("/early.MKB"), {});
    if (!backup.ok) {
        made.problem = backup.reason;
        return made;
    }
    made.held = tablesAndRows(t);
    if (!schema::upgrade(t, &error)) {
        made.problem = error;
        return made;
    }
    made.file = backup.file;
    made.upgraded = tablesAndRows(t);
    return made;
}

} // namespace earlier_backup
