#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QHash>
#include <QSharedPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>

// One row of a query result, read by column name. Names compare case-insensitively, because
// servers differ in the case they give back for unquoted names.
class Row {
public:
    Row() = default;
    Row(QSharedPointer<const QStringList> columns, QVector<QVariant> values);

    int columnCount() const { return int(m_values.size()); }
    QStringList columns() const { return m_columns ? *m_columns : QStringList(); }
    bool hasColumn(const QString &column) const { return indexOf(column) >= 0; }

    QVariant value(int index) const;
    QVariant value(const QString &column) const;
    bool isNull(const QString &column) const;

    // Typed reads; a null value reads as empty text, 0, zero money or an invalid date-time.
    QString text(const QString &column) const;
    qint64 integer(const QString &column) const;
    Money money(const QString &column) const;
    QDateTime dateTime(const QString &column) const;

private:
    int indexOf(const QString &column) const;

    QSharedPointer<const QStringList> m_columns;
    QVector<QVariant> m_values;
};
