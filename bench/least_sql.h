// The least SQL of an operation, written by hand: statements through the driver alone, each
// prepared once on the connection and run again with new values, every value of every row read,
// and counted.
#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace bench {

class LeastSql {
public:
    explicit LeastSql(QSqlDatabase db) : m_db(std::move(db)) {}
    LeastSql(const LeastSql &) = delete;
    LeastSql &operator=(const LeastSql &) = delete;

    // The rows of the statement; none once a statement failed (ok() false from then on).
    QList<QVariantList> run(const QString &sql, const QVariantList &binds = {});
    bool begin();
    // Commits when every statement ran, else rolls back; true when committed.
    bool commit();
    // A refusal of the operation's own (a row missing, a room taken): rolled back, false from then on.
    bool fail();
    bool ok() const { return m_ok; }

    // The statements run since the last reset(), and a clean status.
    int statements() const { return m_statements; }
    void reset()
    {
        m_ok = true;
        m_statements = 0;
    }

    QSqlDatabase database() const { return m_db; }

private:
    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_prepared;
    bool m_ok = true;
    bool m_open = false;  // a transaction begun here
    int m_statements = 0;
};

} // namespace bench
