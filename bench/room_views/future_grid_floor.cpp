#include "room_views/future_grid_floor.h"

#include "bench_support.h"
#include "frontdesk/room_views/wlft_data.h"
#include "hotel/room_state.h"
#include "platform/dw_store.h"

#include <QHash>

namespace future_grid_floor {

namespace {

// The day of `column` counted from the start date bound in its place, as the database counts.
QString dayOf(const Dialect &dialect, const QString &column)
{
    return dialect.backend() == Dialect::Backend::Sqlite
        ? QStringLiteral("CAST(julianday(date(%1)) - julianday(?) AS INTEGER)").arg(column)
        : QStringLiteral("(CAST(%1 AS DATE) - CAST(? AS DATE))").arg(column);
}

// The day of a stay's last planned second (its check-in plus its hours), from the start date.
QString lastHourDay(const Dialect &dialect)
{
    return dialect.backend() == Dialect::Backend::Sqlite
        ? QStringLiteral("CAST(julianday(date(s.入住时间, '+' || (s.预住天数 * 3600 - 1) || ' seconds')) - julianday(?) AS INTEGER)")
        : QStringLiteral("(CAST(s.入住时间 + (s.预住天数 * 3600 - 1) * INTERVAL '1 second' AS DATE) - CAST(? AS DATE))");
}

// The current stays that start before the end: room, first and last day covered (none when the
// stay covers no day). A stay priced by the day covers its nights, any other its planned hours.
QString staysSql(const Dialect &dialect, const QString &kind)
{
    return QStringLiteral("SELECT %1s.房间名称, %2, CASE WHEN s.记价方式 IS NULL OR TRIM(s.记价方式) = '1' THEN %2 + s.预住天数 - 1 "
                          "WHEN s.预住天数 > 0 THEN %3 END FROM 客房客人入住表 s WHERE s.入住时间 < ? AND s.预住天数 IS NOT NULL")
        .arg(kind, dayOf(dialect, QStringLiteral("s.入住时间")), lastHourDay(dialect));
}

// The reservations that touch the days: room, arrival day, departure day.
QString reservationsSql(const Dialect &dialect, const QString &kind)
{
    return QStringLiteral("SELECT %1fjh, %2, %3 FROM u_kfydb WHERE ksrq < ? AND jcrq >= ?")
        .arg(kind, dayOf(dialect, QStringLiteral("ksrq")), dayOf(dialect, QStringLiteral("jcrq")));
}

QString roomsSql()
{
    return QStringLiteral("SELECT 房间名称 FROM 客房信息表 WHERE 当前状态 <> %1 AND 当前状态 <> %2 ORDER BY 房间名称")
        .arg(room_state::OutOfOrder)
        .arg(room_state::HouseUse);
}

// The grid's rooms in order, each with its cells all free, and where each lies.
struct Grid {
    QStringList names;
    QList<QString> cells;
    QHash<QString, qsizetype> at;
};

bool readRooms(QSqlDatabase &db, Grid &grid)
{
    bool ok = true;
    const QList<QVariantList> rooms = bench::runBare(db, roomsSql(), {}, ok);
    grid.at.reserve(rooms.size());
    for (const QVariantList &room : rooms) {
        const QString name = room.at(0).toString().trimmed();
        grid.at.insert(name, grid.names.size());
        grid.names << name;
        grid.cells << QString(wlft::kDays, wlft::kFree);
    }
    return ok;
}

// Marks the days from `first` to `last` of `room`: a stay's always, a reservation's where no
// stay is.
void mark(Grid &grid, const QVariant &room, qint64 first, qint64 last, bool stay)
{
    const auto found = grid.at.constFind(room.toString().trimmed());
    if (found == grid.at.cend())
        return;
    QString &cells = grid.cells[*found];
    for (qint64 day = std::max<qint64>(0, first); day <= std::min<qint64>(wlft::kDays - 1, last); ++day) {
        if (stay || cells.at(day) != wlft::kOccupied)
            cells[day] = stay ? wlft::kOccupied : wlft::kReserved;
    }
}

// The same of a row read: room, first and last day from `column` on; nothing when a day is null.
void mark(Grid &grid, const QVariantList &row, qsizetype column, bool stay)
{
    if (!row.at(column + 1).isNull() && !row.at(column + 2).isNull())
        mark(grid, row.at(column), row.at(column + 1).toLongLong(), row.at(column + 2).toLongLong(), stay);
}

void rowsOf(const Grid &grid, Rows &rows)
{
    rows.clear();
    rows.reserve(grid.names.size());
    for (qsizetype i = 0; i < grid.names.size(); ++i)
        rows << grid.names.at(i) + QLatin1Char('|') + grid.cells.at(i);
}

struct Range {
    QDateTime from;
    QDateTime end;
};

Range rangeOf(const QDate &start)
{
    return {QDateTime(start, QTime(0, 0)), QDateTime(start.addDays(wlft::kDays), QTime(0, 0))};
}

bool apart(QSqlDatabase &db, const Dialect &dialect, const QDate &start, Rows &rows)
{
    const Range range = rangeOf(start);
    Grid grid;
    bool ok = readRooms(db, grid);
    for (const QVariantList &row : bench::runBare(db, staysSql(dialect, {}), {start, start, start, range.end}, ok))
        mark(grid, row, 0, true);
    for (const QVariantList &row : bench::runBare(db, reservationsSql(dialect, {}), {start, start, range.end, range.from}, ok))
        mark(grid, row, 0, false);
    rowsOf(grid, rows);
    return ok;
}

bool together(QSqlDatabase &db, const Dialect &dialect, const QDate &start, Rows &rows)
{
    const Range range = rangeOf(start);
    Grid grid;
    bool ok = readRooms(db, grid);
    const QString sql = staysSql(dialect, QStringLiteral("1, ")) + QStringLiteral(" UNION ALL ")
        + reservationsSql(dialect, QStringLiteral("0, "));
    for (const QVariantList &row :
         bench::runBare(db, sql, {start, start, start, range.end, start, start, range.end, range.from}, ok))
        mark(grid, row, 1, row.at(0).toInt() == 1);
    rowsOf(grid, rows);
    return ok;
}

// The whole days from the start bound in its place to `column`'s day: on the embedded database
// each moment's julian day half a day on, cut to its whole number (no date text made and read).
QString wholeDays(const Dialect &dialect, const QString &column)
{
    return dialect.backend() == Dialect::Backend::Sqlite
        ? QStringLiteral("(CAST(julianday(%1) + 0.5 AS INTEGER) - CAST(julianday(?) + 0.5 AS INTEGER))").arg(column)
        : QStringLiteral("(CAST(%1 AS DATE) - CAST(? AS DATE))").arg(column);
}

// The seconds from the start bound in its place to `column`.
QString secondsFrom(const Dialect &dialect, const QString &column)
{
    return dialect.backend() == Dialect::Backend::Sqlite
        ? QStringLiteral("CAST(round((julianday(%1) - julianday(?)) * 86400) AS INTEGER)").arg(column)
        : QStringLiteral("CAST(EXTRACT(EPOCH FROM (CAST(%1 AS TIMESTAMP) - CAST(? AS TIMESTAMP))) AS INTEGER)").arg(column);
}

// The day of a second counted from the start's midnight (before it: a day below 0).
qint64 dayOfSecond(qint64 second)
{
    constexpr qint64 kDay = 24 * 3600;
    return second >= 0 ? second / kDay : -((-second + kDay - 1) / kDay);
}

// The rooms, the stays and the reservations read apart, their days as whole numbers from the
// database; a stay priced by the hour with its check-in's second from the start, the days its
// planned hours touch counted here.
bool wholeDaysApart(QSqlDatabase &db, const Dialect &dialect, const QDate &start, Rows &rows)
{
    const Range range = rangeOf(start);
    Grid grid;
    bool ok = readRooms(db, grid);
    const QString stays =
        QStringLiteral("SELECT 房间名称, %1, 预住天数, CASE WHEN 记价方式 IS NULL OR TRIM(记价方式) = '1' THEN NULL ELSE %2 END "
                       "FROM 客房客人入住表 WHERE 入住时间 < ?")
            .arg(wholeDays(dialect, QStringLiteral("入住时间")), secondsFrom(dialect, QStringLiteral("入住时间")));
    for (const QVariantList &s : bench::runBare(db, stays, {range.from, range.from, range.end}, ok)) {
        if (s.at(1).isNull() || s.at(2).isNull())
            continue;
        const qint64 first = s.at(1).toLongLong(), planned = s.at(2).toLongLong();
        qint64 nights = planned;
        if (!s.at(3).isNull()) {
            const qint64 checkIn = s.at(3).toLongLong();
            nights = planned <= 0 ? 0 : dayOfSecond(checkIn + planned * 3600 - 1) - dayOfSecond(checkIn) + 1;
        }
        mark(grid, s.at(0), first, first + nights - 1, true);
    }
    const QString reservations = QStringLiteral("SELECT fjh, %1, %2 FROM u_kfydb WHERE ksrq < ? AND jcrq >= ?")
                                     .arg(wholeDays(dialect, QStringLiteral("ksrq")), wholeDays(dialect, QStringLiteral("jcrq")));
    for (const QVariantList &r : bench::runBare(db, reservations, {range.from, range.from, range.end, range.from}, ok))
        mark(grid, r, 0, false);
    rowsOf(grid, rows);
    return ok;
}

// A stored date-time as days from `start` and the second of its day: the canonical text read
// digit by digit (no zone lookup), a driver's date-time as it stands. False for a null.
bool dayAndSecond(const QVariant &value, const QDate &start, qint64 &day, qint64 &second)
{
    if (value.isNull())
        return false;
    QDate date;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        const auto digits = [&](int at, int count) {
            int n = 0;
            for (int i = at; i < at + count && i < text.size(); ++i)
                n = n * 10 + (text.at(i).unicode() - u'0');
            return n;
        };
        date = QDate(digits(0, 4), digits(5, 2), digits(8, 2));
        second = text.size() >= 19 ? digits(11, 2) * 3600 + digits(14, 2) * 60 + digits(17, 2) : 0;
    } else {
        const QDateTime at = value.toDateTime();
        date = at.date();
        second = at.time().msecsSinceStartOfDay() / 1000;
    }
    if (!date.isValid())
        return false;
    day = start.daysTo(date);
    return true;
}

// The rooms, the stays with their dates and pricing and the reservations with their dates
// read apart, the days counted here.
bool countedHere(QSqlDatabase &db, const Dialect &, const QDate &start, Rows &rows)
{
    const Range range = rangeOf(start);
    Grid grid;
    bool ok = readRooms(db, grid);
    qint64 first = 0, last = 0, second = 0;
    for (const QVariantList &s : bench::runBare(
             db,
             QStringLiteral("SELECT 房间名称, 入住时间, 预住天数, CASE WHEN 记价方式 IS NULL OR TRIM(记价方式) = '1' THEN 1 ELSE 0 END "
                            "FROM 客房客人入住表 WHERE 入住时间 < ? AND 预住天数 IS NOT NULL"),
             {range.end}, ok)) {
        if (!dayAndSecond(s.at(1), start, first, second))
            continue;
        const qint64 planned = s.at(2).toLongLong();
        if (s.at(3).toInt() == 1)
            mark(grid, s.at(0), first, first + planned - 1, true);
        else if (planned > 0)
            mark(grid, s.at(0), first, first + (second + planned * 3600 - 1) / 86400, true);
    }
    for (const QVariantList &r :
         bench::runBare(db, QStringLiteral("SELECT fjh, ksrq, jcrq FROM u_kfydb WHERE jcrq >= ? AND ksrq < ?"), {range.from, range.end}, ok)) {
        if (dayAndSecond(r.at(1), start, first, second) && dayAndSecond(r.at(2), start, last, second))
            mark(grid, r.at(0), first, last, false);
    }
    rowsOf(grid, rows);
    return ok;
}

} // namespace

QList<Form> forms()
{
    return {{QStringLiteral("rooms, stays and reservations apart, days counted by the database"), apart},
            {QStringLiteral("rooms, then stays and reservations in one statement, days counted by the database"), together},
            {QStringLiteral("rooms, stays and reservations apart, days counted here"), countedHere},
            {QStringLiteral("rooms, stays and reservations apart, whole days by the database, hours counted here"), wholeDaysApart}};
}

Rows texts(const dw::DataStore &grid)
{
    Rows rows;
    for (int row = 1; row <= grid.rowCount(); ++row) {
        QString line = grid.itemString(row, QStringLiteral("fh")) + QLatin1Char('|');
        for (int day = 1; day <= wlft::kDays; ++day)
            line += grid.itemString(row, wlft::dayColumn(day));
        rows << line;
    }
    return rows;
}

} // namespace future_grid_floor
