/*
 * Runs hand-written SQL with a sticky failure flag: once a statement, the transaction or a
 * caller's check fails, m_ok stays false and run() sends nothing more until start(). rows() and
 * change() both go through run(), and commit() turns an earlier failure into a rollback.
 */
#include "bare_sql.h"

#include "bench_support.h"

#include <QSqlError>
#include <QSqlRecord>

namespace bench {

namespace {

void tell(const QString &sql, const QString &error)
{
    sayFailure(QString(), QStringLiteral("the least SQL's statement ") + sql, error);
}

} // namespace

void BareSql::start()
{
    m_ok = true;
    m_statements = 0;
}

bool BareSql::begin()
{
    m_ok = m_ok && m_db.transaction();
    m_open = m_ok;
    return m_ok;
}

bool BareSql::commit()
{
    if (!m_ok)
        return fail();
    // Without a successful begin() m_open is false, so the commit counts as a failure.
    m_ok = m_open && m_db.commit();
    m_open = false;
    return m_ok;
}

bool BareSql::fail()
{
    if (m_open)
        m_db.rollback();
    m_open = false;
    return m_ok = false;
}

QSqlQuery *BareSql::run(const QString &sql, const QVariantList &binds)
{
    if (!m_ok)
        return nullptr;
    // Counted before preparing, so a statement that fails is included but a skipped one is not.
    ++m_statements;
    QSqlQuery *query = preparedBare(m_db, sql);
    if (!query) {
        tell(sql, m_db.lastError().text());
        m_ok = false;
        return nullptr;
    }
    for (qsizetype i = 0; i < binds.size(); ++i)
        query->bindValue(int(i), boundAsTheProgram(binds.at(i)));
    if (!query->exec()) {
        tell(sql, query->lastError().text());
        m_ok = false;
        return nullptr;
    }
    return query;
}

QList<QVariantList> BareSql::rows(const QString &sql, const QVariantList &binds)
{
    QSqlQuery *query = run(sql, binds);
    // An empty list means no rows or a failure; ok() tells them apart.
    return query ? readAllRows(*query) : QList<QVariantList>();
}

int BareSql::change(const QString &sql, const QVariantList &binds)
{
    QSqlQuery *query = run(sql, binds);
    if (!query)
        return -1;
    // Read before finish(), since an inactive query reports -1, the failure value here.
    const int changed = query->numRowsAffected();
    query->finish();
    return changed;
}

QString BareSql::now()
{
    return Dialect::canonical(
        row(QStringLiteral("SELECT %1 AS now FROM 系统设置表 WHERE 编号 = 1").arg(m_dialect.now())).value(0).toDateTime());
}

} // namespace bench
