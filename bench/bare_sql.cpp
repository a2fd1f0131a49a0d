#include "bare_sql.h"

#include <QSqlRecord>

namespace bench {

void BareSql::start()
{
    m_ok = true;
    m_statements = 0;
}

bool BareSql::begin()
{
    m_ok = m_ok && m_db.transaction();
    return m_ok;
}

bool BareSql::commit()
{
    if (!m_ok) {
        m_db.rollback();
        return false;
    }
    m_ok = m_db.commit();
    return m_ok;
}

QSqlQuery *BareSql::run(const QString &sql, const QVariantList &binds)
{
    ++m_statements;
    if (!m_ok)
        return nullptr;
    std::shared_ptr<QSqlQuery> &query = m_prepared[sql];
    if (!query) {
        query = std::make_shared<QSqlQuery>(m_db);
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            query.reset();
            m_ok = false;
            return nullptr;
        }
    }
    for (qsizetype i = 0; i < binds.size(); ++i)
        query->bindValue(int(i), binds.at(i));
    if (!query->exec()) {
        m_ok = false;
        return nullptr;
    }
    return query.get();
}

QList<QVariantList> BareSql::rows(const QString &sql, const QVariantList &binds)
{
    QList<QVariantList> rows;
    QSqlQuery *query = run(sql, binds);
    if (!query)
        return rows;
    // The record is asked for once: the PostgreSQL driver builds it anew on each call.
    const int columns = query->record().count();
    while (query->next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << query->value(c);
        rows << row;
    }
    query->finish();
    return rows;
}

int BareSql::change(const QString &sql, const QVariantList &binds)
{
    QSqlQuery *query = run(sql, binds);
    if (!query)
        return -1;
    const int changed = query->numRowsAffected();
    query->finish();
    return changed;
}

void BareSql::control(const QString &sql)
{
    ++m_statements;
    QSqlQuery query(m_db);
    m_ok = m_ok && query.exec(sql);
}

QString BareSql::now()
{
    return Dialect::canonical(
        row(QStringLiteral("SELECT %1 AS now FROM 系统设置表 WHERE 编号 = 1").arg(m_dialect.now())).value(0).toDateTime());
}

} // namespace bench
