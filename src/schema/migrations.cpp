#include "schema/migrations.h"

#include <QFile>
#include <QRegularExpression>

namespace schema {
namespace {
const QString kVersionTable = QStringLiteral("db_schema_version");
}

const QList<Version> &versions()
{
    static const QList<Version> list = {
        {1, QStringLiteral("hotel tables and first rows"),
         {QStringLiteral("options.sql"), QStringLiteral("startup.sql"), QStringLiteral("operators.sql"),
          QStringLiteral("rooms.sql"), QStringLiteral("guests.sql"), QStringLiteral("stays.sql"),
          QStringLiteral("stay_history.sql"), QStringLiteral("settlement.sql"), QStringLiteral("charges.sql"),
          QStringLiteral("deposits.sql"), QStringLiteral("shift.sql"), QStringLiteral("credit.sql"),
          QStringLiteral("vip.sql"), QStringLiteral("onecard.sql"), QStringLiteral("charge_items.sql"),
          QStringLiteral("master_data.sql"), QStringLiteral("stock.sql"), QStringLiteral("seed.sql")}},
    };
    return list;
}

int latestVersion()
{
    return versions().isEmpty() ? 0 : versions().last().number;
}

QStringList statementsOf(const QString &file, const Dialect &dialect)
{
    QFile resource(QStringLiteral(":/schema/") + file);
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    QStringList statements;
    QString current;
    const QStringList lines = QString::fromUtf8(resource.readAll()).split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        current += (current.isEmpty() ? QString() : QStringLiteral("\n")) + line;
        if (line.endsWith(QLatin1Char(';'))) {
            current.chop(1);
            current.replace(QLatin1String("@ID@"), dialect.identityColumn());
            current.replace(QLatin1String("@NOW@"), QLatin1Char('(') + dialect.now() + QLatin1Char(')'));
            current.replace(QLatin1String("@BLOB@"), dialect.blobType());
            statements.append(current);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current);
    return statements;
}

int installedVersion(Transaction &transaction)
{
    const auto exists = transaction.selectOne(transaction.dialect().tableExistsQuery(), {kVersionTable});
    if (transaction.sqlcode == -1)
        return -1;
    if (!exists)
        return 0;
    const auto row = transaction.selectOne(QStringLiteral("SELECT MAX(version) AS v FROM ") + kVersionTable);
    if (transaction.sqlcode == -1)
        return -1;
    return row ? int(row->integer(QStringLiteral("v"))) : 0;
}

bool upgrade(Transaction &transaction, QString *error)
{
    auto failWith = [&](const QString &what) {
        if (error)
            *error = what + QStringLiteral(": ") + transaction.sqlerrtext;
        transaction.rollback();
        return false;
    };

    for (const Version &version : versions()) {
        if (!transaction.begin())
            return failWith(QStringLiteral("begin"));
        const QString lock = transaction.dialect().schemaLockStatement();
        if (!lock.isEmpty()) {
            transaction.selectOne(lock);
            if (transaction.sqlcode == -1)
                return failWith(QStringLiteral("schema lock"));
        }
        const int installed = installedVersion(transaction);
        if (installed < 0)
            return failWith(QStringLiteral("schema version"));
        if (installed >= version.number) {
            transaction.rollback();
            continue;
        }
        if (installed == 0) {
            if (!transaction.execute(QStringLiteral("CREATE TABLE %1 (version INTEGER NOT NULL PRIMARY KEY, "
                                                    "description TEXT, applied TIMESTAMP(0))").arg(kVersionTable)))
                return failWith(kVersionTable);
        }
        for (const QString &file : version.files) {
            const QStringList statements = statementsOf(file, transaction.dialect());
            if (statements.isEmpty()) {
                transaction.sqlerrtext = QStringLiteral("missing or empty");
                return failWith(file);
            }
            for (const QString &statement : statements) {
                if (!transaction.execute(statement))
                    return failWith(file + QStringLiteral(" [") + statement.section(QLatin1Char('\n'), 0, 0) + QLatin1Char(']'));
            }
        }
        if (!transaction.execute(QStringLiteral("INSERT INTO %1 (version, description, applied) VALUES (?, ?, %2)")
                                     .arg(kVersionTable, transaction.dialect().now()),
                                 {version.number, version.description}))
            return failWith(kVersionTable);
        if (!transaction.commit())
            return failWith(QStringLiteral("commit"));
    }
    return true;
}

} // namespace schema
