/*
 * Keeps the baskets in 入住临时表 and lists the rooms that may still go into one. Adding runs through
 * insertAll, which holds the room rows, inserts those in no basket and then reports the first
 * refused entry in the caller's order. The steps that take an Operation leave the commit to their
 * caller, so they can be part of a larger run; addRoom, removeRoom and emptyBasket wrap one step
 * each and commit it. The yd mark separates check-in from reservation lines when reading and
 * deleting, but the test for a room standing in a basket ignores it.
 */
#include "frontdesk/check_in/basket_data.h"

#include "frontdesk/check_in/stays_data.h"
#include "hotel/room_state.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include <QSet>
#include <algorithm>
#include <functional>

namespace basket {

namespace {

// Qt binds a null QString as SQL NULL, and a comparison with NULL matches no row. A null value is
// therefore swapped for a non-null string before it is bound in an insert or a delete.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// The yd mark of an admission's lines.
QString markOf(Admission admission)
{
    return admission == Admission::Reservation ? QStringLiteral("1") : QStringLiteral("0");
}

// The actions' operations: failures go to the given reporter under the basket's title.
bool inOperation(FailureReporter *reporter, const std::function<bool(Operation &)> &steps)
{
    Operation op(db::sqlca(), kAddTitle, reporter);
    // The commit is reached only when the steps succeeded, so a refused step is never committed.
    return steps(op) && op.commit();
}

} // namespace

QString inBasketText(const QString &room)
{
    return QStringLiteral("房间%1已被选入入住房间（本客人或其他客人的），请另选房间！").arg(room);
}

QString notLettableText(const QString &room)
{
    return QStringLiteral("房间%1已不是空闲房或未满房，请另选房间！").arg(room);
}

QString unknownRoomText(const QString &room)
{
    return QStringLiteral("房间%1不存在（可能刚被删除），请另选房间！").arg(room);
}

std::optional<Contents> read(Transaction &t, const QString &guest, Admission admission)
{
    const QList<Row> rows = t.select(QStringLiteral("SELECT 房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, krbh, "
                                                    "(SELECT g.姓名 FROM 客人信息表 g WHERE g.客人编号 = ?) AS guest_name "
                                                    "FROM 入住临时表 WHERE krbh = ? AND yd = ? AND 房间名称 IS NOT NULL AND 房间名称 <> '' "
                                                    "ORDER BY 房间名称"),
                                     {guest, guest, markOf(admission)});
    // Separates a failed read from an empty basket, which returns Contents without entries or
    // guest name.
    if (t.sqlcode == -1)
        return std::nullopt;
    Contents contents;
    for (const Row &row : rows) {
        Entry entry;
        entry.room = row.text(QStringLiteral("房间名称")).trimmed();
        entry.type = row.text(QStringLiteral("规格名称"));
        entry.days = int(row.integer(QStringLiteral("预住天数")));
        entry.price = row.money(QStringLiteral("预定价格"));
        entry.discount = int(row.integer(QStringLiteral("折扣")));
        entry.note = row.text(QStringLiteral("说明"));
        entry.beds = int(row.integer(QStringLiteral("使用床位数")));
        entry.pricing = row.text(QStringLiteral("记价方式"));
        entry.guest = row.text(QStringLiteral("krbh"));
        contents.guestName = row.text(QStringLiteral("guest_name"));
        contents.total += entry.price;
        contents.entries.append(entry);
    }
    return contents;
}

bool holdRoom(Operation &op, const QString &room, const QString &failText)
{
    // Writing the state back to itself is enough to lock the row, and the count of changed rows
    // shows whether the room exists.
    return op.executeChanging(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 = ?"), {room}, failText,
                              unknownRoomText(room));
}

bool insert(Operation &op, const Entry &entry, Admission admission)
{
    // A list of one keeps the rules and the refusal texts in a single place, insertAll.
    return insertAll(op, {entry}, admission);
}

bool insertAll(Operation &op, const QList<Entry> &entries, Admission admission)
{
    // A second PC adding the same room waits at the hold and then finds the first one's row.
    QStringList rooms;
    for (const Entry &entry : entries)
        rooms << entry.room;
    // No result means the hold itself failed, and the operation already carries the reason. A room
    // merely absent from the result is not an error yet: it is reported in the last loop, so that
    // an earlier entry's refusal comes first.
    const auto held = stays::holdRooms(op, rooms,
                                       admission == Admission::Reservation ? stays::Holding::AnyState : stays::Holding::Lettable,
                                       kAddFailed);
    if (!held)
        return false;
    // The rows before the first room refused, each room once; the casts tell the server the
    // types of the values.
    QList<Entry> inserting;
    QSet<QString> once;
    // Stops at the first room not held or already seen, since nothing after it can matter. The
    // repeat has to be caught here: NOT EXISTS in the insert does not see rows the same statement
    // is adding, so both copies would go in. For A, B, A only A and B are inserted.
    for (const Entry &entry : entries) {
        if (!held->contains(entry.room) || once.contains(entry.room))
            break;
        once.insert(entry.room);
        inserting << entry;
    }
    QSet<QString> inserted;
    constexpr qsizetype kRowsAtOnce = 100;
    const QString row = QStringLiteral("(?, ?, CAST(? AS INTEGER), CAST(? AS NUMERIC(14,4)), CAST(? AS INTEGER), ?, "
                                       "CAST(? AS INTEGER), ?, ?, ?)");
    // 250 rows go out as statements of 100, 100 and 50, each row binding ten values in the order
    // of the column list. With nothing to insert, no statement is sent.
    for (qsizetype from = 0; from < inserting.size(); from += kRowsAtOnce) {
        const qsizetype count = std::min(kRowsAtOnce, inserting.size() - from);
        QVariantList values;
        for (qsizetype i = from; i < from + count; ++i) {
            const Entry &entry = inserting[i];
            values << text(entry.room) << text(entry.type) << entry.days << QVariant::fromValue(entry.price) << entry.discount
                   << text(entry.note) << entry.beds << text(entry.pricing) << text(entry.guest) << markOf(admission);
        }
        // A room that already stands in a basket is skipped by the WHERE without an error.
        // RETURNING names the rows that really went in, and the difference is what reveals the
        // refused ones.
        const QList<Row> rows = op.select(
            QStringLiteral("INSERT INTO 入住临时表 (房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, krbh, yd) "
                           "SELECT v.column1, v.column2, v.column3, v.column4, v.column5, v.column6, v.column7, v.column8, "
                           "v.column9, v.column10 FROM (VALUES %1) v "
                           "WHERE NOT EXISTS (SELECT 1 FROM 入住临时表 b WHERE b.房间名称 = v.column1) RETURNING 房间名称")
                .arg(QStringList(count, row).join(QStringLiteral(", "))),
            values, kAddFailed);
        if (op.failed())
            return false;
        for (const Row &r : rows)
            inserted.insert(r.text(QStringLiteral("房间名称")));
    }
    // Walks the entries in the caller's order to find the first refusal. Each inserted name is
    // used up by remove(), so for A, B, A the second A finds nothing left and fails as already in
    // a basket. If A stood in a basket before and X is not held, A, X reports A, not X. Rows
    // inserted before the refusal are left for the failed operation to undo.
    for (const Entry &entry : entries) {
        if (!held->contains(entry.room))
            return op.fail(admission == Admission::Reservation ? unknownRoomText(entry.room) : notLettableText(entry.room));
        if (!inserted.remove(entry.room))
            return op.fail(inBasketText(entry.room));
    }
    return true;
}

bool remove(Operation &op, const QString &guest, const QString &room, const QString &type, Admission admission)
{
    // The type has to match as well as the room, so a line stored under another type stays.
    // Deleting no row still counts as success.
    return op.execute(QStringLiteral("DELETE FROM 入住临时表 WHERE krbh = ? AND 房间名称 = ? AND 规格名称 = ? AND yd = ?"),
                      {text(guest), text(room), text(type), markOf(admission)}, kRemoveFailed);
}

bool removeAll(Operation &op, const QString &guest, Admission admission)
{
    return op.execute(QStringLiteral("DELETE FROM 入住临时表 WHERE krbh = ? AND yd = ?"), {text(guest), markOf(admission)},
                      kRemoveFailed);
}

bool addRoom(const Entry &entry, FailureReporter *reporter, Admission admission)
{
    return inOperation(reporter, [&](Operation &op) { return insert(op, entry, admission); });
}

bool removeRoom(const QString &guest, const QString &room, const QString &type, FailureReporter *reporter,
                Admission admission)
{
    return inOperation(reporter, [&](Operation &op) { return remove(op, guest, room, type, admission); });
}

bool emptyBasket(const QString &guest, FailureReporter *reporter, Admission admission)
{
    return inOperation(reporter, [&](Operation &op) { return removeAll(op, guest, admission); });
}

Query freeRoomQuery(const std::optional<QString> &type, Admission admission)
{
    Query query;
    query.sql = QStringLiteral("SELECT r.房间名称 AS room, r.规格名称 AS type, r.床位数 AS bed, r.记价方式 AS jjfs "
                               "FROM 客房信息表 r WHERE NOT EXISTS (SELECT 1 FROM 入住临时表 b WHERE b.房间名称 = r.房间名称)");
    // Only a check-in is limited by the room's present state. The list holds no lock, so a room in
    // it may be taken before it is added; insertAll makes the same tests again under its hold.
    if (admission == Admission::CheckIn)
        query.sql += QStringLiteral(" AND ") + room_state::lettableSql(QStringLiteral("r.当前状态"));
    // Without a type all types are listed, whereas an empty type is still a filter. The ordering
    // has to be appended after this last condition.
    if (type) {
        query.sql += QStringLiteral(" AND r.规格名称 = ?");
        query.binds << *type;
    }
    query.sql += QStringLiteral(" ORDER BY r.房间名称");
    return query;
}

std::optional<QList<FreeRoom>> readFreeRooms(Transaction &t, const std::optional<QString> &type, Admission admission)
{
    const Query query = freeRoomQuery(type, admission);
    const QList<Row> rows = t.select(query.sql, query.binds);
    // An empty list means that no room is free, so a failed read needs its own answer.
    if (t.sqlcode == -1)
        return std::nullopt;
    QList<FreeRoom> rooms;
    for (const Row &row : rows)
        rooms.append({row.text(QStringLiteral("room")), row.text(QStringLiteral("type")),
                      int(row.integer(QStringLiteral("bed"))), row.text(QStringLiteral("jjfs"))});
    return rooms;
}

// The jjfs codes here are those of the room table, where "2" is by the hour; basket rows use "0"
// for that. A value carried from this list into an Entry must be translated, not copied.
dw::Definition freeRoomList(const QString &object, const Headings &heading)
{
    const auto column = [&heading](const char *name) { return dw::Column(QLatin1String(name)).heading(heading(QLatin1String(name))); };
    return dw::Definition(object)
        // The three columns show side by side in the list's width, the beds included.
        .column(column("room").width(56))
        .column(column("type").width(100))
        .column(dw::Column(QStringLiteral("bed"), dw::Type::Long).heading(heading(QStringLiteral("bed"))).width(48))
        .column(dw::Column(QStringLiteral("jjfs"))
                    .codeTable(dw::CodeTable{{QStringLiteral("1"), QStringLiteral("按天")},
                                             {QStringLiteral("2"), QStringLiteral("按小时")}},
                               dw::EditStyle::Edit)
                    .hidden());
}

// The headings come from the calling window, while column names, order and widths are shared.
// Prices show two decimals although insertAll sends them with four, so 189.5 appears as 189.50.
dw::Definition basketList(const QString &object, const Headings &heading)
{
    const auto column = [&heading](const char *name, dw::Type type = dw::Type::String) {
        return dw::Column(QLatin1String(name), type).heading(heading(QLatin1String(name)));
    };
    // The eight columns show side by side in the list's width, the note's heading included.
    return dw::Definition(object)
        .column(column("room").width(60))
        .column(column("type").width(90))
        .column(column("yudate", dw::Type::Long).width(85))
        .column(column("jjfs")
                    .codeTable(dw::CodeTable{{QStringLiteral("1"), QStringLiteral("按天")},
                                             {QStringLiteral("0"), QStringLiteral("按小时")}},
                               dw::EditStyle::Edit)
                    .width(70))
        .column(column("qws", dw::Type::Long).width(80))
        .column(column("yuprice", dw::Type::Decimal).display(QStringLiteral("0.00")).width(90))
        .column(column("zhe", dw::Type::Long).width(60))
        .column(column("text").width(80))
        .column(dw::Column(QStringLiteral("krbh")).hidden());
}

} // namespace basket
