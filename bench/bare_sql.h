// Statements through the driver alone, as a benchmark's bare side runs them: each text prepared
// once on the connection and run again with new values, every value of every row read, and
// every statement counted (savepoints too; begin and commit not).
#pragma once

#include "platform/dialect.h"
#include "platform/transaction.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <memory>

namespace bench {

class BareSql {
public:
    explicit BareSql(Transaction &t) : m_db(t.database()), m_dialect(t.dialect()) {}
    BareSql(const BareSql &) = delete;
    BareSql &operator=(const BareSql &) = delete;

    // A new run: the count at 0, nothing failed.
    void start();
    bool begin();
    // Commits what ran; rolls back instead when something failed. True when committed.
    bool commit();

    QList<QVariantList> rows(const QString &sql, const QVariantList &binds = {});
    // The first row (empty when there is none).
    QVariantList row(const QString &sql, const QVariantList &binds = {}) { return rows(sql, binds).value(0); }
    // A write: the rows it changed, -1 when it failed.
    int change(const QString &sql, const QVariantList &binds = {});
    // A statement that takes no values and cannot be prepared everywhere (SAVEPOINT, RELEASE).
    void control(const QString &sql);
    // The server's time as the program reads it (f_getdate), in the text it binds.
    QString now();

    // Fails the run unless `condition` holds.
    void check(bool condition) { m_ok = m_ok && condition; }
    bool ok() const { return m_ok; }
    int statements() const { return m_statements; }
    bool onPostgres() const { return m_dialect.backend() == Dialect::Backend::Postgres; }
    const Dialect &dialect() const { return m_dialect; }

private:
    QSqlQuery *run(const QString &sql, const QVariantList &binds);

    QSqlDatabase m_db;
    const Dialect &m_dialect;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_prepared;
    bool m_ok = true;
    int m_statements = 0;
};

} // namespace bench
