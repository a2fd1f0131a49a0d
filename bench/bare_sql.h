// Statements through the driver alone, as an operation's least SQL written by hand runs them: each
// text prepared once on the connection and run again with new values (bench::preparedBare), the
// values bound as the program binds them (bench::boundAsTheProgram), every value of every row
// read, and every statement sent counted (begin and commit not). A statement that fails is told
// with its error and fails the run.
#pragma once

#include "platform/dialect.h"
#include "platform/transaction.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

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
    // A refusal of the operation's own (a row missing, a room taken): rolled back; false.
    bool fail();

    QList<QVariantList> rows(const QString &sql, const QVariantList &binds = {});
    // The first row (empty when there is none).
    QVariantList row(const QString &sql, const QVariantList &binds = {}) { return rows(sql, binds).value(0); }
    // A write: the rows it changed, -1 when it failed.
    int change(const QString &sql, const QVariantList &binds = {});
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
    bool m_ok = true;
    bool m_open = false;  // a transaction begun here
    int m_statements = 0;
};

} // namespace bench
