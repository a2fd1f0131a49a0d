/*
 * Describes the SQLite file in the program folder as a ConnectionSpec, connects a transaction to
 * it and upgrades the schema. SQLite creates a missing file on connecting, so the upgrade also
 * serves a new, empty database.
 */
#include "app/embedded_database.h"

#include "platform/paths.h"
#include "schema/migrations.h"

namespace app {

QString embeddedDatabaseFile()
{
    return paths::inProgramFolder(QStringLiteral("tavrinel.db"));
}

ConnectionSpec embeddedDatabaseSpec()
{
    ConnectionSpec target;
    target.driver = QStringLiteral("QSQLITE");
    target.database = embeddedDatabaseFile();
    return target;
}

bool openEmbeddedDatabase(Transaction &transaction, QString *error)
{
    if (!transaction.connect(embeddedDatabaseSpec())) {
        if (error)
            *error = transaction.sqlerrtext;
        return false;
    }
    return schema::upgrade(transaction, error);
}

} // namespace app
