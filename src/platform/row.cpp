#include "platform/row.h"

#include "platform/dialect.h"

Row::Row(QSharedPointer<const QStringList> columns, QVector<QVariant> values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
}

int Row::indexOf(const QString &column) const
{
    if (!m_columns)
        return -1;
    for (int i = 0; i < m_columns->size(); ++i) {
        if (m_columns->at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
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
