/*
 * Reads and writes the rooms, room types and floors in SQL and defines the three room lists. Reads
 * run on the caller's Transaction and report failure in their result: an empty optional, a cleared
 * flag or a number of boxes. Writes come in pairs: a step that works on a given Operation without
 * committing, and an action that opens an Operation on db::sqlca(), runs the step and commits only
 * when it succeeded. Rules that span tables, such as a type still being used by a room, are tested
 * inside the writing statement rather than by an earlier query.
 */
#include "settings/rooms/rooms_data.h"

#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace rooms {

using namespace room_state;

namespace {

// The INSERT in insertRoomType binds the prices by position, so this order must match that of
// Prices, where index 0 is 价格一.
const QString kPriceColumns = QStringLiteral("价格一, 价格二, 价格三, 价格四, 价格五, 价格六, 价格七, 价格八");
// The same columns one by one, since readTypePrices looks each value up by name: prices[2] comes
// from 价格三.
const std::array<QString, 8> kPriceColumn = {
    QStringLiteral("价格一"), QStringLiteral("价格二"), QStringLiteral("价格三"), QStringLiteral("价格四"),
    QStringLiteral("价格五"), QStringLiteral("价格六"), QStringLiteral("价格七"), QStringLiteral("价格八"),
};

const QColor kOccupiedCell(255, 227, 231);

// A state column's code table entry: the state and the words that list shows for it.
std::pair<QVariant, QString> code(State state, const QString &text)
{
    return {int(state), text};
}

// The keys are texts, unlike the integer state codes, to go with the jjfs and 记价方式 columns, which
// are not declared as Long. The table is built on the first call and then shared by the three
// lists.
const dw::CodeTable &pricingCodes()
{
    static const dw::CodeTable codes{{QStringLiteral("1"), QStringLiteral("按天")},
                                     {QStringLiteral("2"), QStringLiteral("按小时")}};
    return codes;
}

// When selectTexts gives no result, the list is empty and `complete` is false. An empty list with
// `complete` still true means the read worked and yielded no names, so callers have to look at the
// flag and not at the length.
NameList readNames(Transaction &t, const QString &sql, bool trimmed)
{
    NameList list;
    const auto names = t.selectTexts(sql);
    if (!names) {
        list.complete = false;
        return list;
    }
    for (const QString &name : *names)
        list.names << (trimmed ? text::trimSpaces(name) : name);
    return list;
}

// The SQL must name its count `n`. A missing row or a non-zero sqlcode gives none, which keeps a
// failed read apart from a real count of 0.
std::optional<qint64> count(Transaction &t, const QString &sql, const QVariantList &binds)
{
    const auto row = t.selectOne(sql, binds);
    if (!row || t.sqlcode != 0)
        return std::nullopt;
    return row->integer(QStringLiteral("n"));
}

// Text is stored as typed, an empty text as empty (never null).
QVariant textValue(const QString &value)
{
    // A default-constructed QString is null and could be bound as SQL NULL. The guards in
    // updateRoom compare with `= ?`, which is never true for NULL, so an unconverted null would
    // make an unchanged room look changed.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// Gives eight binds in the order 价格一 to 价格八. The callers place the type name where their SQL has
// it: insertRoomType before the prices, updateTypePrices after them for the WHERE clause.
QVariantList priceBinds(const Prices &prices)
{
    QVariantList binds;
    for (const Money &price : prices)
        binds << QVariant::fromValue(price);
    return binds;
}

} // namespace

QStringList hourlyRules()
{
    return {kHourlyBaseFee, kHourlyRolling, kNoHourly};
}

// Leaves out only PartlyOccupied. Occupied is still offered here, and checkNewRoom turns it down.
QStringList newRoomStateTexts()
{
    QStringList texts;
    for (State s : kAll) {
        if (s != PartlyOccupied)
            texts << name(s);
    }
    return texts;
}

// Lists every state in the order of kAll without gaps, so item i stands for kAll[i]; editStateItem
// relies on this.
QStringList editStateTexts()
{
    QStringList texts;
    for (State s : kAll)
        texts << name(s);
    return texts;
}

// Searches for the position instead of using the code as an index, so the state codes need not
// match the order of kAll.
int editStateItem(int state)
{
    for (size_t i = 0; i < kAll.size(); ++i) {
        if (kAll[i] == state)
            return int(i);
    }
    return 0;
}

// The lambda builds the definition on the first call, and the static keeps it, so the returned
// reference stays valid afterwards. The inner join supplies the price and therefore leaves out a
// room whose type has no row in 客房规格表. Note the aliases: `typename` is the room type and `type` is
// the state code.
const dw::Definition &dw_room_add()
{
    static const dw::Definition d = [] {
        dw::Definition def(QStringLiteral("dw_room_add"));
        def.select(QStringLiteral(
               "SELECT r.房间名称 AS roomname, r.规格名称 AS typename, r.楼层名称 AS floorname, "
               "r.当前状态 AS type, s.价格一 AS price, r.zdfjf AS zdfjf, r.记价方式 AS jjfs "
               "FROM 客房信息表 r INNER JOIN 客房规格表 s ON r.规格名称 = s.规格名称"))
            .column(dw::Column(QStringLiteral("roomname")).heading(QStringLiteral("房号")).width(80))
            .column(dw::Column(QStringLiteral("typename")).heading(QStringLiteral("类型")).width(100))
            .column(dw::Column(QStringLiteral("floorname")).heading(QStringLiteral("楼层")).width(70))
            .column(dw::Column(QStringLiteral("type"), dw::Type::Long)
                        .heading(QStringLiteral("状态"))
                        .width(70)
                        // No 未满房: a partly occupied room shows its code.
                        .codeTable({code(Vacant, name(Vacant)), code(Occupied, name(Occupied)),
                                    code(ToClean, name(ToClean)), code(Held, name(Held)),
                                    code(OutOfOrder, name(OutOfOrder)), code(HouseUse, name(HouseUse))}))
            .column(dw::Column(QStringLiteral("price"), dw::Type::Decimal)
                        .heading(QStringLiteral("单价"))
                        .display(QStringLiteral("0.00"))
                        .width(70))
            .column(dw::Column(QStringLiteral("zdfjf")).heading(QStringLiteral("钟点房计费方式")).width(110))
            .column(dw::Column(QStringLiteral("jjfs")).codeTable(pricingCodes()).hidden());
        return def;
    }();
    return d;
}

// The aliases differ from those of dw_room_add: here `type` is the name of the room type, and the
// state code is called `size`. Code that reads cells by name cannot be shared between the two
// lists unchanged.
const dw::Definition &dw_room_del()
{
    static const dw::Definition d = [] {
        dw::Definition def(QStringLiteral("dw_room_del"));
        // The columns fit the list beside its vertical scroll bar.
        def.select(QStringLiteral("SELECT 房间名称 AS name, 规格名称 AS type, 楼层名称 AS floor, 当前状态 AS size, "
                                  "床位数 AS bed, 记价方式 AS jjfs FROM 客房信息表"))
            .column(dw::Column(QStringLiteral("name")).heading(QStringLiteral("房间名称")).width(90))
            .column(dw::Column(QStringLiteral("type")).heading(QStringLiteral("规格名称")).width(98))
            .column(dw::Column(QStringLiteral("floor")).heading(QStringLiteral("楼层名称")).width(60))
            .column(dw::Column(QStringLiteral("size"), dw::Type::Long)
                        .heading(QStringLiteral("当前状态"))
                        .width(77)
                        // The short words, but 自用房 in full and no 未满 (a partly occupied
                        // room shows its code).
                        .codeTable({code(Vacant, word(Vacant)), code(Occupied, word(Occupied)),
                                    code(ToClean, word(ToClean)), code(Held, word(Held)),
                                    code(OutOfOrder, word(OutOfOrder)), code(HouseUse, name(HouseUse))}))
            .column(dw::Column(QStringLiteral("bed"), dw::Type::Long).heading(QStringLiteral("床位数")).width(51))
            .column(dw::Column(QStringLiteral("jjfs")).codeTable(pricingCodes()).hidden());
        return def;
    }();
    return d;
}

// The columns keep their database names, with no aliases. Of the three lists, this is the one
// whose code table has a word for PartlyOccupied.
const dw::Definition &dw_room_chg()
{
    static const dw::Definition d = [] {
        dw::Definition def(QStringLiteral("dw_room_chg"));
        def.select(QStringLiteral("SELECT 房间名称, 规格名称, 楼层名称, 当前状态, 床位数, 记价方式, zdfjf FROM 客房信息表"))
            .column(dw::Column(QStringLiteral("房间名称")).heading(QStringLiteral("房间名称")).width(90))
            .column(dw::Column(QStringLiteral("规格名称")).heading(QStringLiteral("规格名称")).width(100))
            .column(dw::Column(QStringLiteral("楼层名称")).heading(QStringLiteral("楼层")).width(60))
            .column(dw::Column(QStringLiteral("当前状态"), dw::Type::Long)
                        .heading(QStringLiteral("当前状态"))
                        .width(70)
                        // The short words, but 自用房 in full.
                        .codeTable({code(Vacant, word(Vacant)), code(Occupied, word(Occupied)),
                                    code(ToClean, word(ToClean)), code(Held, word(Held)),
                                    code(OutOfOrder, word(OutOfOrder)), code(PartlyOccupied, word(PartlyOccupied)),
                                    code(HouseUse, name(HouseUse))}))
            .column(dw::Column(QStringLiteral("床位数"), dw::Type::Long).heading(QStringLiteral("床位数")).width(55))
            .column(dw::Column(QStringLiteral("记价方式")).codeTable(pricingCodes()).hidden())
            .column(dw::Column(QStringLiteral("zdfjf")).heading(QStringLiteral("钟点房计费方式")).width(110));
        return def;
    }();
    return d;
}

QColor occupiedCellColour()
{
    return kOccupiedCell;
}

// Name n sits in settings row n + 2 and goes to names[n - 1]: n = 6 reads row 8 into names[5]. A
// failed read leaves the default in place, 0 or an empty text, and does not stop the reads that
// follow.
PriceTypes readPriceTypes(Transaction &t)
{
    PriceTypes result;
    const QString integerValue = QStringLiteral("SELECT 整型值 FROM 系统设置表 WHERE 编号 = ?");
    const QString nameValue = QStringLiteral("SELECT 字串值30 FROM 系统设置表 WHERE 编号 = ?");

    bool allRead = true;
    if (const auto row = t.selectOne(integerValue, {2}); row && t.sqlcode == 0)
        result.typenum = int(row->integer(QStringLiteral("整型值")));
    else
        allRead = false;
    for (int n = 1; n <= 8; ++n) {
        const auto row = t.selectOne(nameValue, {n + 2});
        const bool read = row && t.sqlcode == 0;
        if (read)
            result.names[size_t(n - 1)] = row->text(QStringLiteral("字串值30"));
        // Rows 2 to 7 share one check; rows 8, 9 and 10 are checked one by one.
        if (n <= 5) {
            // Collects the result of row 2 and rows 3 to 7, and the box is counted once, at n = 5.
            // If rows 2, 4 and 9 fail, errorBoxes ends at 2: one for the shared group and one for
            // row 9.
            allRead = allRead && read;
            if (n == 5 && !allRead)
                ++result.errorBoxes;
        } else if (!read) {
            ++result.errorBoxes;
        }
    }
    return result;
}

NameList readTypeNames(Transaction &t)
{
    return readNames(t, QStringLiteral("SELECT 规格名称 FROM 客房规格表"), true);
}

// With `trimmed` false the names keep their spaces as stored, which matters when a name is later
// compared with the column, as countRoomsOnFloor and removeFloor do.
NameList readFloorNames(Transaction &t, bool trimmed)
{
    return readNames(t, QStringLiteral("SELECT 楼层名称 FROM 房间楼层表"), trimmed);
}

// The two counts are separate queries and can fail separately, so ok() must hold before either is
// used. It tests presence and not value: a total of 0 is a good read. The counts can be out of
// date by the time of a delete, which is why removeRoomType tests for rooms again in its own
// statement.
RoomCounts countRoomsOfType(Transaction &t, const QString &type)
{
    RoomCounts counts;
    counts.total = count(t, QStringLiteral("SELECT COUNT(房间名称) AS n FROM 客房信息表 WHERE 规格名称 = ?"), {type});
    counts.occupied = count(
        t, QStringLiteral("SELECT COUNT(房间名称) AS n FROM 客房信息表 WHERE 规格名称 = ? AND 当前状态 = ?"),
        {type, int(Occupied)});
    return counts;
}

RoomCounts countRoomsOnFloor(Transaction &t, const QString &floor)
{
    RoomCounts counts;
    counts.total = count(t, QStringLiteral("SELECT COUNT(房间名称) AS n FROM 客房信息表 WHERE 楼层名称 = ?"), {floor});
    counts.occupied = count(
        t, QStringLiteral("SELECT COUNT(房间名称) AS n FROM 客房信息表 WHERE 楼层名称 = ? AND 当前状态 = ?"),
        {floor, int(Occupied)});
    return counts;
}

// A type without a row and a failed read both give none. Only the constant column list is put into
// the SQL text; the type name is bound.
std::optional<Prices> readTypePrices(Transaction &t, const QString &type)
{
    const auto row = t.selectOne(QStringLiteral("SELECT %1 FROM 客房规格表 WHERE 规格名称 = ?").arg(kPriceColumns), {type});
    if (!row || t.sqlcode != 0)
        return std::nullopt;
    Prices prices;
    for (size_t i = 0; i < prices.size(); ++i)
        prices[i] = row->money(kPriceColumn[i]);
    return prices;
}

// Type and floor are each bound twice, once as values to store and once for the EXISTS tests. The
// casts give state and beds an explicit type, because a parameter in a SELECT list may not take
// one from the target column.
Outcome insertRoom(Operation &op, const NewRoom &room)
{
    // The type and floor are tested in the insert itself: a room never names a type or floor
    // that another PC has just deleted.
    if (!op.execute(QStringLiteral("INSERT INTO 客房信息表 (房间名称, 规格名称, 楼层名称, 当前状态, 床位数, 电话号码, 说明, zdfjf) "
                                   "SELECT ?, ?, ?, CAST(? AS INTEGER), CAST(? AS INTEGER), ?, ?, ? "
                                   "WHERE EXISTS (SELECT 1 FROM 客房规格表 WHERE 规格名称 = ?) "
                                   "AND EXISTS (SELECT 1 FROM 房间楼层表 WHERE 楼层名称 = ?)"),
                    {textValue(room.name), textValue(room.type), textValue(room.floor), room.state, room.beds,
                     textValue(room.phone), textValue(room.note), textValue(room.hourlyRule), textValue(room.type),
                     textValue(room.floor)},
                    kAddRoomFailed))
        return Outcome::Failed;
    // A failed EXISTS test is no SQL error: the statement succeeds and inserts 0 rows. Without
    // this test a room that was never written would be reported as Done.
    if (op.transaction().sqlnrows == 0) {
        op.fail(kTypeOrFloorGone);
        return Outcome::TypeOrFloorGone;
    }
    return Outcome::Done;
}

// Any outcome but Done returns before the commit, with the message already reported by insertRoom.
// A commit that fails turns Done into Failed.
Outcome addRoom(const NewRoom &room)
{
    Operation op(db::sqlca());
    const Outcome outcome = insertRoom(op, room);
    if (outcome != Outcome::Done)
        return outcome;
    return op.commit() ? Outcome::Done : Outcome::Failed;
}

// The name and the eight prices fill the nine placeholders in that order. Another price column
// would need a change to kPriceColumns, kPriceColumn, Prices, the placeholders here and the UPDATE
// in updateTypePrices.
bool insertRoomType(Operation &op, const QString &name, const Prices &prices)
{
    QVariantList binds{textValue(name)};
    binds << priceBinds(prices);
    return op.execute(QStringLiteral("INSERT INTO 客房规格表 (规格名称, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kPriceColumns),
                      binds, kAddTypeFailed);
}

// The && keeps commit() from being called when the insert has failed; the other actions that
// return bool work the same way.
bool addRoomType(const QString &name, const Prices &prices)
{
    Operation op(db::sqlca());
    return insertRoomType(op, name, prices) && op.commit();
}

// Runs through executeChanging because an UPDATE that matches no row is not an SQL error; with
// plain execute a type deleted meanwhile would pass as a successful change.
bool updateTypePrices(Operation &op, const QString &type, const Prices &prices)
{
    QVariantList binds = priceBinds(prices);
    binds << type;
    return op.executeChanging(QStringLiteral("UPDATE 客房规格表 SET 价格一 = ?, 价格二 = ?, 价格三 = ?, 价格四 = ?, "
                                             "价格五 = ?, 价格六 = ?, 价格七 = ?, 价格八 = ? WHERE 规格名称 = ?"),
                              binds, kChangeTypeFailed, kChangeTypeFailed);
}

bool changeTypePrices(const QString &type, const Prices &prices)
{
    Operation op(db::sqlca());
    return updateTypePrices(op, type, prices) && op.commit();
}

// The type is bound once for the row to delete and once for the search for rooms. If a room still
// names it, the DELETE matches nothing and counts as a failure, so a type in use and a type
// already gone give the same message.
bool removeRoomType(Operation &op, const QString &type)
{
    return op.executeChanging(QStringLiteral("DELETE FROM 客房规格表 WHERE 规格名称 = ? "
                                             "AND NOT EXISTS (SELECT 1 FROM 客房信息表 WHERE 规格名称 = ?)"),
                              {type, type}, kDeleteTypeFailed, kDeleteTypeFailed);
}

bool deleteRoomType(const QString &type)
{
    Operation op(db::sqlca());
    return removeRoomType(op, type) && op.commit();
}

// Plain execute is enough here: an INSERT with VALUES either adds its row or fails, unlike the
// conditional insert in insertRoom.
bool insertFloor(Operation &op, const QString &name)
{
    return op.execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES (?)"), {textValue(name)}, kAddFloorFailed);
}

bool addFloor(const QString &name)
{
    Operation op(db::sqlca());
    return insertFloor(op, name) && op.commit();
}

// Guarded like removeRoomType, but by floor: a single room on the floor keeps it, whatever state
// that room is in.
bool removeFloor(Operation &op, const QString &floor)
{
    return op.executeChanging(QStringLiteral("DELETE FROM 房间楼层表 WHERE 楼层名称 = ? "
                                             "AND NOT EXISTS (SELECT 1 FROM 客房信息表 WHERE 楼层名称 = ?)"),
                              {floor, floor}, kDeleteFloorFailed, kDeleteFloorFailed);
}

bool deleteFloor(const QString &floor)
{
    Operation op(db::sqlca());
    return removeFloor(op, floor) && op.commit();
}

// Name and type are kept as passed in. The record later serves as the guard in updateRoom, so
// every column an edit can overwrite has to be read here; one left out could be overwritten
// without notice.
std::optional<RoomRecord> readRoom(Transaction &t, const QString &name, const QString &type)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 当前状态, 楼层名称, 床位数, 电话号码, 说明, zdfjf FROM 客房信息表 "
                                                "WHERE 房间名称 = ? AND 规格名称 = ?"),
                                 {name, type});
    if (!row || t.sqlcode != 0)
        return std::nullopt;
    RoomRecord room;
    room.name = name;
    room.type = type;
    room.state = int(row->integer(QStringLiteral("当前状态")));
    room.floor = row->text(QStringLiteral("楼层名称"));
    room.beds = int(row->integer(QStringLiteral("床位数")));
    room.phone = row->text(QStringLiteral("电话号码"));
    room.note = row->text(QStringLiteral("说明"));
    room.hourlyRule = row->text(QStringLiteral("zdfjf"));
    return room;
}

// None stands for a missing room as well as for a failed read. The code is returned as stored,
// without a check that it is a known state.
std::optional<int> readRoomState(Transaction &t, const QString &name, const QString &type)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ? AND 规格名称 = ?"),
                                 {name, type});
    if (!row || t.sqlcode != 0)
        return std::nullopt;
    return int(row->integer(QStringLiteral("当前状态")));
}

// The 17 binds follow the statement: seven new values, then name, type and state as read, five
// more values as read, and the new type and floor for the EXISTS tests. The text from
// notHeldByStaySql() stands between them and must bring no placeholder of its own, or the later
// binds would shift. Example: two windows read 2 beds and the first saves 3; the second still asks
// for 2, matches no row and ends as Changed.
Outcome updateRoom(Operation &op, const RoomRecord &asRead, const RoomEdit &edit)
{
    // Two PCs may edit one room at once. The update is guarded on every column the window read,
    // compared as read (a null as empty text or 0 beds), so the second save finds the row changed
    // and writes nothing instead of silently undoing the first one's change; its user sees the
    // room as it is now and edits again. The edit's type and floor must exist in the same
    // statement.
    const QString update = QStringLiteral(
        "UPDATE 客房信息表 SET 规格名称 = ?, 楼层名称 = ?, 当前状态 = ?, 床位数 = ?, 电话号码 = ?, 说明 = ?, zdfjf = ? "
        "WHERE 房间名称 = ? AND 规格名称 = ? AND 当前状态 = ? AND %1 "
        "AND COALESCE(楼层名称, '') = ? AND COALESCE(床位数, 0) = ? AND COALESCE(电话号码, '') = ? "
        "AND COALESCE(说明, '') = ? AND COALESCE(zdfjf, '') = ? "
        "AND EXISTS (SELECT 1 FROM 客房规格表 WHERE 规格名称 = ?) "
        "AND EXISTS (SELECT 1 FROM 房间楼层表 WHERE 楼层名称 = ?)")
                               .arg(notHeldByStaySql());
    if (!op.execute(update,
                    {textValue(edit.type), textValue(edit.floor), edit.state, edit.beds, textValue(edit.phone),
                     textValue(edit.note), textValue(edit.hourlyRule), asRead.name, asRead.type, asRead.state,
                     textValue(asRead.floor), asRead.beds, textValue(asRead.phone), textValue(asRead.note),
                     textValue(asRead.hourlyRule), textValue(edit.type), textValue(edit.floor)},
                    kEditRoomFailed))
        return Outcome::Failed;
    // Errors have returned above, so what remains is success or 100, the code for no row found.
    if (op.transaction().sqlcode != 100)
        return Outcome::Done;

    // Nothing written: say which of the guards stopped it.
    const auto found = op.selectOne(QStringLiteral("SELECT (SELECT COUNT(*) FROM 客房规格表 WHERE 规格名称 = ?) AS types, "
                                                   "(SELECT COUNT(*) FROM 房间楼层表 WHERE 楼层名称 = ?) AS floors"),
                                    {textValue(edit.type), textValue(edit.floor)}, kEditRoomFailed);
    // Tested before the counts are used, so that a failed query is not taken for a changed room.
    if (op.failed())
        return Outcome::Failed;
    // A count of 0 means the chosen type or floor is gone. If both exist, the update was stopped
    // by a changed column, a stay or a missing room, and these share the Changed outcome.
    if (found && (found->integer(QStringLiteral("types")) == 0 || found->integer(QStringLiteral("floors")) == 0)) {
        op.fail(kTypeOrFloorGone);
        return Outcome::TypeOrFloorGone;
    }
    op.fail(kEditedRoomChanged);
    return Outcome::Changed;
}

// After Changed, `asRead` no longer describes the stored room, so saving again with the same
// record would be refused again; a new readRoom has to come first.
Outcome saveRoom(const RoomRecord &asRead, const RoomEdit &edit)
{
    Operation op(db::sqlca());
    const Outcome outcome = updateRoom(op, asRead, edit);
    if (outcome != Outcome::Done)
        return outcome;
    return op.commit() ? Outcome::Done : Outcome::Failed;
}

// A function and not a constant because the text carries the room number: "301" gives 删除房间301出错！
QString deleteRoomFailed(const QString &name)
{
    return QStringLiteral("删除房间") + name + QStringLiteral("出错！");
}

// `pickedState` is the state the room had when it was chosen. A room picked as Vacant that has
// become Occupied no longer matches, so nothing is deleted and the outcome is Changed. The guard
// is narrower than in updateRoom: a new note or bed count does not stop the delete.
Outcome removeRoom(Operation &op, const QString &name, const QString &type, int pickedState)
{
    if (!op.execute(QStringLiteral("DELETE FROM 客房信息表 WHERE 房间名称 = ? AND 规格名称 = ? AND 当前状态 = ? AND %1")
                        .arg(notHeldByStaySql()),
                    {name, type, pickedState}, deleteRoomFailed(name)))
        return Outcome::Failed;
    if (op.transaction().sqlcode == 100) {
        // Puts the reason on a second line below the message that names the room.
        op.fail(deleteRoomFailed(name) + QLatin1Char('\n') + kRoomChanged);
        return Outcome::Changed;
    }
    return Outcome::Done;
}

Outcome deleteRoom(const QString &name, const QString &type, int pickedState)
{
    Operation op(db::sqlca());
    const Outcome outcome = removeRoom(op, name, type, pickedState);
    if (outcome != Outcome::Done)
        return outcome;
    return op.commit() ? Outcome::Done : Outcome::Failed;
}

} // namespace rooms
