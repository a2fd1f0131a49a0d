/*
 * Reads the guests not yet settled whose name matches a typed text, together with their rooms,
 * using bare SQL in several alternative shapes. forms() pairs each shape with a label and a
 * number. A shape first gets a Match for the name, runs one to three statements, collects the room
 * names per guest number and lets merge() build the rows. The two texts() overloads turn such
 * rows, and those of a dw::DataStore, into sorted lines of one format, so that the results can be
 * compared as string lists.
 */
#include "guest_finder_floor.h"

#include "bench_support.h"
#include "platform/dw_store.h"
#include "platform/money.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace guest_finder_floor {

namespace {

// The name condition on `g`, and its value for `typed`: the text anywhere in the name, letter
// case ignored (SQLite's LIKE ignores the case of ASCII letters, as its LOWER folds only them;
// PostgreSQL's ILIKE), or the text's position in the lower-cased name.
struct Match {
    // Holds exactly one placeholder, so a statement must bind `value` once for each place where
    // the condition stands.
    QString condition;
    QVariant value;
};

Match containing(const Dialect &dialect, const QString &typed)
{
    return {dialect.backend() == Dialect::Backend::Sqlite ? QStringLiteral("g.姓名 LIKE ?") : QStringLiteral("g.姓名 ILIKE ?"),
            QLatin1Char('%') + typed + QLatin1Char('%')};
}

// Both functions count positions from 1 and give 0 when the text is absent, hence the `> 0`. Only
// the column is lowered in SQL, so the typed text is lowered here: "Li" is bound as "li". Unlike
// in a LIKE pattern, % and _ stand for themselves.
Match atPosition(const Dialect &dialect, const QString &typed)
{
    return {dialect.backend() == Dialect::Backend::Sqlite ? QStringLiteral("instr(LOWER(g.姓名), ?) > 0")
                                                          : QStringLiteral("strpos(LOWER(g.姓名), ?) > 0"),
            typed.toLower()};
}

// The guests not settled that `match` finds, with the columns the list holds.
QString guestsOf(const Match &match)
{
    // The column order is a contract: merge() reads these seven values by position, and inParts()
    // repeats them in the same order. A guest whose 离开 is NULL is left out, since NULL <> 1 is not
    // true in SQL.
    return QStringLiteral("SELECT g.客人编号, g.姓名, g.性别, g.登记时间, g.客人类型, g.预付款, g.证件号码 FROM 客人信息表 g "
                          "WHERE g.离开 <> 1 AND ")
        + match.condition;
}

// Each guest's rooms as the list joins them, from his stays in order.
using Rooms = QHash<QString, QStringList>;

// Rooms are joined later in the order of these calls, so the caller must pass a guest's current
// stays before his past ones, each in sequence. A past room gets a star: 101 now and 205 earlier
// become "101" and "205*". A stay without a room adds nothing.
void addRoom(Rooms &rooms, const QVariant &guest, const QVariant &room, bool past)
{
    if (!room.isNull())
        rooms[guest.toString()] << room.toString() + (past ? QStringLiteral("*") : QString());
}

// The list's rows: each guest's values with his rooms in the third place.
void merge(const QList<QVariantList> &guests, const Rooms &rooms, Rows &rows)
{
    // The caller's list may still hold the rows of an earlier run.
    rows.clear();
    rows.reserve(guests.size());
    for (const QVariantList &g : guests)
        rows << QVariantList{g.at(0), g.at(1), rooms.value(g.at(0).toString()).join(QLatin1Char(';')), g.at(2), g.at(3), g.at(4),
                             g.at(5), g.at(6)};
}

// How the numbers read are bound for the rooms' reads: each a value of its own, or all as one
// JSON list (the statement's text the same whatever the number of guests).
enum class Numbers { EachBound, OneList };

// The guests, then the current and the past stays of the numbers read.
bool roomsOfNumbers(QSqlDatabase &db, const Dialect &dialect, const Match &match, Numbers bound, Rows &rows)
{
    bool ok = true;
    const QList<QVariantList> guests = bench::runBare(db, guestsOf(match), {match.value}, ok);
    Rooms rooms;
    // With no guest the IN list would be empty, which PostgreSQL rejects as a syntax error, and
    // there are no rooms to read anyway.
    if (!guests.isEmpty()) {
        QVariantList numbers;
        QJsonArray list;
        for (const QVariantList &g : guests) {
            numbers << g.at(0);
            list.append(g.at(0).toString());
        }
        // One placeholder per guest: three guests give "?,?,?", so the statement's text changes
        // with their number.
        QString listed = QStringList(numbers.size(), QStringLiteral("?")).join(QLatin1Char(','));
        if (bound == Numbers::OneList) {
            listed = dialect.backend() == Dialect::Backend::Sqlite ? QStringLiteral("SELECT value FROM json_each(?)")
                                                                   : QStringLiteral("SELECT json_array_elements_text(CAST(? AS json))");
            // The subselect has a single placeholder, so the separate values give way to one text
            // such as ["A1","A2"]. Both room reads below bind it.
            numbers = {QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))};
        }
        // The order runs over all guests at once, which is enough: addRoom() sorts the stays out
        // by guest and keeps their sequence.
        for (const QVariantList &stay : bench::runBare(
                 db, QStringLiteral("SELECT 客人编号, 房间名称 FROM 客房客人入住表 WHERE 客人编号 IN (%1) ORDER BY 序号").arg(listed), numbers, ok))
            addRoom(rooms, stay.at(0), stay.at(1), false);
        for (const QVariantList &stay : bench::runBare(
                 db, QStringLiteral("SELECT 客人编号, 房间名称 FROM 客房客人入住历史表 WHERE 客人编号 IN (%1) ORDER BY 历史编号").arg(listed),
                 numbers, ok))
            addRoom(rooms, stay.at(0), stay.at(1), true);
    }
    merge(guests, rooms, rows);
    return ok;
}

// The guests, and in one more statement the rooms of all their stays (part 0 current, 1 past).
bool roomsOfMatch(QSqlDatabase &db, const Match &match, Rows &rows)
{
    bool ok = true;
    const QList<QVariantList> guests = bench::runBare(db, guestsOf(match), {match.value}, ok);
    // arg() replaces both occurrences of %1 with the condition, so its value is bound twice. The
    // final ORDER BY covers the whole union and puts current stays before past ones, as the joined
    // list needs.
    const QString sql = QStringLiteral(
                            "SELECT s.客人编号, s.房间名称, 0 AS part, s.序号 AS seq FROM 客人信息表 g "
                            "JOIN 客房客人入住表 s ON s.客人编号 = g.客人编号 WHERE g.离开 <> 1 AND %1 "
                            "UNION ALL SELECT h.客人编号, h.房间名称, 1, h.历史编号 FROM 客人信息表 g "
                            "JOIN 客房客人入住历史表 h ON h.客人编号 = g.客人编号 WHERE g.离开 <> 1 AND %1 "
                            "ORDER BY part, seq")
                            .arg(match.condition);
    Rooms rooms;
    for (const QVariantList &stay : bench::runBare(db, sql, {match.value, match.value}, ok))
        addRoom(rooms, stay.at(0), stay.at(1), stay.at(2).toInt() == 1);
    merge(guests, rooms, rows);
    return ok;
}

// One statement: the guests (part -1), then the rooms of their current and past stays.
bool inParts(QSqlDatabase &db, const Match &match, Rows &rows)
{
    bool ok = true;
    // All three branches must yield the same ten columns, so the stay branches fill the guest's
    // columns with NULL. The room is at index 7, the part at 8 and the sequence at 9; the
    // condition stands three times and so does its value.
    const QString sql = QStringLiteral(
                            "SELECT g.客人编号, g.姓名, g.性别, g.登记时间, g.客人类型, g.预付款, g.证件号码, NULL AS room, "
                            "-1 AS part, 0 AS seq FROM 客人信息表 g WHERE g.离开 <> 1 AND %1 "
                            "UNION ALL SELECT s.客人编号, NULL, NULL, NULL, NULL, NULL, NULL, s.房间名称, 0, s.序号 FROM 客人信息表 g "
                            "JOIN 客房客人入住表 s ON s.客人编号 = g.客人编号 WHERE g.离开 <> 1 AND %1 "
                            "UNION ALL SELECT h.客人编号, NULL, NULL, NULL, NULL, NULL, NULL, h.房间名称, 1, h.历史编号 FROM 客人信息表 g "
                            "JOIN 客房客人入住历史表 h ON h.客人编号 = g.客人编号 WHERE g.离开 <> 1 AND %1 "
                            "ORDER BY part, seq")
                            .arg(match.condition);
    QList<QVariantList> guests;
    Rooms rooms;
    for (QVariantList &row : bench::runBare(db, sql, {match.value, match.value, match.value}, ok)) {
        const int part = row.at(8).toInt();
        if (part < 0) {
            // Cuts off room, part and sequence, leaving the seven columns that merge() expects.
            // The loop variable is a non-const reference so that the row can be shortened and
            // moved instead of copied.
            row.resize(7);
            guests << std::move(row);
        } else {
            addRoom(rooms, row.at(0), row.at(7), part == 1);
        }
    }
    // Must wait until the loop ends, because a guest's rooms arrive in later rows than the guest
    // himself.
    merge(guests, rooms, rows);
    return ok;
}

// Cuts the time to whole seconds, so fractions make no difference between lines; an invalid time
// gives an empty text.
QString dateTimeText(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// The number closing each entry equals the statements its function runs when guests are found: one
// for the guests plus two for the rooms makes 3. The shapes reading by number run just one when
// nobody matches.
QList<Form> forms()
{
    return {
        {QStringLiteral("guests, then the rooms of the numbers read"),
         [](QSqlDatabase &db, const Dialect &dialect, const QString &typed, Rows &rows) {
             return roomsOfNumbers(db, dialect, containing(dialect, typed), Numbers::EachBound, rows);
         },
         3},
        {QStringLiteral("guests, then the rooms of the numbers read as one list"),
         [](QSqlDatabase &db, const Dialect &dialect, const QString &typed, Rows &rows) {
             return roomsOfNumbers(db, dialect, containing(dialect, typed), Numbers::OneList, rows);
         },
         3},
        {QStringLiteral("guests, and all their rooms in one more statement"),
         [](QSqlDatabase &db, const Dialect &dialect, const QString &typed, Rows &rows) {
             return roomsOfMatch(db, containing(dialect, typed), rows);
         },
         2},
        {QStringLiteral("guests and rooms in one statement"),
         [](QSqlDatabase &db, const Dialect &dialect, const QString &typed, Rows &rows) {
             return inParts(db, containing(dialect, typed), rows);
         },
         1},
        {QStringLiteral("guests by the text's position, then the rooms of the numbers read"),
         [](QSqlDatabase &db, const Dialect &dialect, const QString &typed, Rows &rows) {
             return roomsOfNumbers(db, dialect, atPosition(dialect, typed), Numbers::EachBound, rows);
         },
         3},
    };
}

// Reads the eight positions merge() writes, the rooms being third. A null 性别 is spelled out so
// that it differs from 0.
QStringList texts(const Rows &rows)
{
    QStringList lines;
    for (const QVariantList &g : rows)
        lines << QStringList{g.at(0).toString(),
                             g.at(1).toString(),
                             g.at(2).toString(),
                             g.at(3).isNull() ? QStringLiteral("<null>") : QString::number(g.at(3).toLongLong()),
                             dateTimeText(Dialect::toDateTime(g.at(4))),
                             g.at(5).toString(),
                             Money::fromVariant(g.at(6)).toPlain(),
                             g.at(7).toString()}
                     .join(QLatin1Char('|'));
    // The guest reads set no order among guests, so sorting keeps that order out of a comparison.
    lines.sort();
    return lines;
}

// Fields, their order and their formatting must stay in step with the overload above, or equal
// guests would give different lines. Rows are counted from 1 here.
QStringList texts(const dw::DataStore &guests)
{
    QStringList lines;
    for (int row = 1; row <= guests.rowCount(); ++row)
        lines << QStringList{guests.itemString(row, QStringLiteral("no")),
                             guests.itemString(row, QStringLiteral("name")),
                             guests.itemString(row, QStringLiteral("room")),
                             guests.item(row, QStringLiteral("sex")).isNull() ? QStringLiteral("<null>")
                                                                             : QString::number(guests.itemLong(row, QStringLiteral("sex"))),
                             dateTimeText(guests.itemDateTime(row, QStringLiteral("time"))),
                             guests.itemString(row, QStringLiteral("usert")),
                             guests.itemMoney(row, QStringLiteral("pay")).toPlain(),
                             guests.itemString(row, QStringLiteral("证件号码"))}
                     .join(QLatin1Char('|'));
    lines.sort();
    return lines;
}

} // namespace guest_finder_floor
