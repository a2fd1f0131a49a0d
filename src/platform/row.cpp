#include "platform/row.h"

#include "platform/dialect.h"

RowColumns::RowColumns(QStringList names) : m_names(std::move(names))
{
}

int RowColumns::scan(const QString &column) const
{
    // Names equal in any case have the same length.
    for (int i = 0; i < m_names.size(); ++i) {
        const QString &name = m_names.at(i);
        if (name.size() == column.size() && name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void RowColumns::buildIndex() const
{
    m_index.reserve(m_names.size());
    for (const QString &name : m_names) {
        if (!m_index.contains(name))
            m_index.insert(name, scan(name));
    }
}

int RowColumns::indexOf(const QString &column) const
{
    // Until the rows have asked for as many names as there are columns (a row or two read by
    // name), the scan costs less than building the index.
    if (m_lookups.fetch_add(1, std::memory_order_relaxed) < m_names.size())
        return scan(column);
    std::call_once(m_indexBuilt, [this] { buildIndex(); });
    const auto found = m_index.constFind(column);
    return found != m_index.cend() ? *found : scan(column);
}

Row::Row(QSharedPointer<const RowColumns> columns, QVector<QVariant> values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
}

int Row::indexOf(const QString &column) const
{
    return m_columns ? m_columns->indexOf(column) : -1;
}

QVariant Row::value(int index) const
{
    return index >= 0 && index < m_values.size() ? m_values.at(index) : QVariant();
}

QVariant Row::value(const QString &column) const
{
    const int index = indexOf(column);
    if (index < 0)
        qWarning("Row: the query has no column %s", qPrintable(column));
    return value(index);
}

bool Row::isNull(const QString &column) const
{
    return value(column).isNull();
}

QString Row::text(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

qint64 Row::integer(const QString &column) const
{
    return value(column).toLongLong();
}

Money Row::money(const QString &column) const
{
    return Money::fromVariant(value(column));
}

QDateTime Row::dateTime(const QString &column) const
{
    return Dialect::toDateTime(value(column));
}
