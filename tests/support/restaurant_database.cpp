/*
 * Builds a second SQLite database in steps that stop at the first failure: connect sqlcy, read
 * each schema file's statements for the connection's dialect, run them, commit. Readiness is set
 * only after the commit; before that, the failing step leaves its text in m_problem.
 */
#include "restaurant_database.h"

#include "platform/transaction.h"
#include "schema/migrations.h"

namespace {

// The cash system's tables: its bills, lines and items, then its operators.
const QStringList kCashSystemFiles{QStringLiteral(":/schema/v0020_02_cash_bills.sql"),
                                   QStringLiteral(":/schema/v0024_02_cash_system_operators.sql")};

} // namespace

RestaurantDatabase::RestaurantDatabase()
{
    ConnectionSpec file;
    file.driver = QStringLiteral("QSQLITE");
    file.database = m_folder.filePath(QStringLiteral("restaurant.db"));
    Transaction &t = db::sqlcy();
    if (!t.connect(file)) {
        m_problem = t.sqlerrtext;
        return;
    }
    for (const QString &schemaFile : kCashSystemFiles) {
        QString error;
        const QStringList statements = schema::statementsOf(schemaFile, t.dialect(), &error);
        if (!error.isEmpty()) {
            m_problem = error;
            return;
        }
        for (const QString &statement : statements) {
            if (!t.execute(statement)) {
                m_problem = schemaFile + QStringLiteral(": ") + t.sqlerrtext;
                return;
            }
        }
    }
    if (!t.commit()) {
        m_problem = t.sqlerrtext;
        return;
    }
    m_ready = true;
}

// This body runs before m_folder is destroyed, so the connection is given up before the folder
// holding its file is removed.
RestaurantDatabase::~RestaurantDatabase()
{
    db::sqlcy().disconnect();
}
