#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QHash>
#include <QSharedPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <atomic>
#include <mutex>
#include <utility>

// A whole number as a driver gives it: read in place where the value holds one (a conversion
// costs more than the rest of a row of a long read), else converted (0 for none).
inline qint64 wholeNumberOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: return *static_cast<const int *>(value.constData());
    case QMetaType::LongLong: return *static_cast<const qlonglong *>(value.constData());
    default: return value.toLongLong();
    }
}

// The column names of one select, shared by all its rows. A name is found by comparing it with
// each column in turn until the rows have asked for as many names as there are columns; from
// then on (long lists read the same names row after row) through an index built once.
class RowColumns {
public:
    explicit RowColumns(QStringList names);
    RowColumns(const RowColumns &) = delete;
    RowColumns &operator=(const RowColumns &) = delete;

    const QStringList &names() const { return m_names; }
    // The first column whose name equals `column` ignoring case; -1 when there is none.
    int indexOf(const QString &column) const;

private:
    int scan(const QString &column) const;
    void buildIndex() const;

    QStringList m_names;
    mutable std::atomic<qsizetype> m_lookups{0};
    mutable std::once_flag m_indexBuilt;
    // Each name as the select gives it, with the column the scan finds for it.
    mutable QHash<QString, int> m_index;
};

// One row of a query result, read by column name. Names compare case-insensitively, because
// servers differ in the case they give back for unquoted names.
class Row {
public:
    Row() = default;
    Row(QSharedPointer<const RowColumns> columns, QVector<QVariant> values);

    int columnCount() const { return int(m_values.size()); }
    QStringList columns() const { return m_columns ? m_columns->names() : QStringList(); }
    bool hasColumn(const QString &column) const { return indexOf(column) >= 0; }

    QVariant value(int index) const;
    // The values in the select's order, moved out: the row is left without values.
    QVector<QVariant> takeValues() { return std::exchange(m_values, {}); }
    QVariant value(const QString &column) const;
    bool isNull(const QString &column) const;

    // Typed reads; a null value reads as empty text, 0, zero money or an invalid date-time.
    QString text(const QString &column) const;
    qint64 integer(const QString &column) const;
    Money money(const QString &column) const;
    QDateTime dateTime(const QString &column) const;

private:
    int indexOf(const QString &column) const;

    QSharedPointer<const RowColumns> m_columns;
    QVector<QVariant> m_values;
};
