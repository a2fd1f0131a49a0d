#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

// What differs between the database servers, kept in one place. Everything else is written as
// portable SQL. Date-times are bound and stored in one canonical text form so that comparisons
// and ranges give the same answer on every server.
class Dialect {
public:
    enum class Backend { Sqlite, Postgres, SqlServer };
    enum class DatePart { Year, Month, Day, Hour, Minute, Second };

    explicit Dialect(Backend backend = Backend::Sqlite) : m_backend(backend) {}
    static Dialect forDriver(const QString &qtDriverName);

    Backend backend() const { return m_backend; }
    QString name() const;

    // SQL expression for the server's current local date and time, to the second.
    QString now() const;
    // The same, taken afresh for every row a statement reads where the server can (PostgreSQL
    // gives now() once a transaction; the others once a row or a statement, as now()).
    QString nowOfRow() const;
    // `select` with only its first `n` rows.
    QString topN(const QString &select, int n) const;
    // Type and constraint of an identity primary key column.
    QString identityColumn() const;
    // Column type of binary data.
    QString blobType() const;
    // A select giving one row when table `?` (bound) exists in the connected database.
    QString tableExistsQuery() const;
    // A statement run first in a transaction that changes the schema, so that two PCs starting
    // on one new server database do not both create it (empty where the transaction itself locks).
    QString schemaLockStatement() const;
    // Integer value of one part of a date-time expression.
    QString datePart(DatePart part, const QString &expr) const;
    // The date of a date-time expression as "yyyy-MM-dd" text.
    QString dateText(const QString &expr) const;
    // A date-time expression as canonical text, to the second: a server's driver reads a
    // date-time value through the local zone, which costs far more than the text on long reads.
    QString dateTimeText(const QString &expr) const;
    // The calendar day of a date-time expression, to compare and group by (read back by
    // toDay), and its time of day as "HH:mm:ss" text (seconds cut).
    QString dayOf(const QString &expr) const;
    QString timeOfDayText(const QString &expr) const;
    // Whole seconds from `fromExpr` to `toExpr` (negative when `toExpr` is earlier).
    QString secondsBetween(const QString &fromExpr, const QString &toExpr) const;
    // Calendar days from the day of `fromExpr` to the day of `toExpr` (negative when `toExpr`
    // is earlier), the times of day left out.
    QString daysBetween(const QString &fromExpr, const QString &toExpr) const;
    // Where the text `needle` first stands in the text `haystack`, counted from 1; 0 when it is
    // not there, null when either is null. Exact on the embedded database and PostgreSQL.
    QString position(const QString &needle, const QString &haystack) const;
    // A condition `low` <= `expr` < `high` that narrows `expr LIKE pattern` to the pattern's
    // plain beginning through an index, for a server that does not narrow a bound pattern by
    // itself: the embedded database, whose index on the name ignores ASCII letter case as its
    // LIKE does. Empty where the server narrows the LIKE itself.
    QString likePrefixRange(const QString &expr, const QString &low, const QString &high) const;
    // A condition that the text `expr` is one of the texts bound as one value, written by
    // boundTexts(): a list of any length in one statement text, which the server takes through
    // its index on `expr` however long the list is.
    QString inBoundTexts(const QString &expr) const;
    static QString boundTexts(const QStringList &texts);

    // Canonical stored and bound form: "yyyy-MM-dd HH:mm:ss". A date is midnight of that day.
    static QString canonical(const QDateTime &value);
    static QString canonical(const QDate &value);
    // Reads back what a server returns for a date-time column (a date-time, a date, or text in
    // the canonical form, with or without time or a 'T'). Null or unreadable gives an invalid value.
    static QDateTime toDateTime(const QVariant &value);
    // The day of what dayOf() gives (a date or its "yyyy-MM-dd" text), or of any value
    // toDateTime() reads; invalid for null.
    static QDate toDay(const QVariant &value);
    // The wall-clock day and time of any value toDateTime() reads, the stored text read without
    // building a date-time (long reads hold thousands); none for null or unreadable.
    static std::optional<std::pair<QDate, QTime>> toDayAndTime(const QVariant &value);

private:
    Backend m_backend;
};
