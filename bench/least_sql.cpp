/*
 * Runs statements on the driver and keeps one prepared query per SQL text, so a repeated text
 * skips the preparation. The first failure clears m_ok, after which run() returns no rows without
 * touching the database and commit() rolls back instead. A sequence of statements therefore needs
 * only one check, at its commit().
 */
#include "least_sql.h"

#include "bench_support.h"

#include <QSqlError>
#include <QSqlRecord>

namespace bench {

namespace {

void tell(const QString &sql, const QSqlQuery &query)
{
    out() << "least SQL: " << sql << ": " << query.lastError().text() << Qt::endl;
}

} // namespace

QList<QVariantList> LeastSql::run(const QString &sql, const QVariantList &binds)
{
    QList<QVariantList> rows;
    if (!m_ok)
        return rows;
    ++m_statements;
    auto found = m_prepared.find(sql);
    if (found == m_prepared.end()) {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (!query.prepare(sql)) {
            tell(sql, query);
            m_ok = false;
            return rows;
        }
        found = m_prepared.insert(sql, query);
    }
    QSqlQuery &query = *found;
    for (qsizetype i = 0; i < binds.size(); ++i)
        query.bindValue(int(i), binds.at(i));
    if (!query.exec()) {
        tell(sql, query);
        m_ok = false;
        return rows;
    }
    const int columns = query.isSelect() ? query.record().count() : 0;
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        rows << row;
    }
    // Frees the result while the statement stays prepared in the hash, so no open cursor is left
    // at the commit.
    query.finish();
    return rows;
}

bool LeastSql::begin()
{
    m_ok = m_ok && m_db.transaction();
    m_open = m_ok;
    return m_ok;
}

bool LeastSql::commit()
{
    // Without a successful begin() this is false too, and the status turns to failed.
    const bool committed = m_ok && m_open && m_db.commit();
    m_open = false;
    if (!committed)
        return fail();
    return true;
}

bool LeastSql::fail()
{
    if (m_open)
        m_db.rollback();
    m_open = false;
    return m_ok = false;
}

} // namespace bench
