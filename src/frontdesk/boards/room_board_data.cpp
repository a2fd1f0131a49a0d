#include "frontdesk/boards/room_board_data.h"

#include "hotel/behaviour.h"
#include "hotel/room_release.h"
#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/operation.h"
#include "platform/row.h"
#include "platform/text.h"

#include <QHash>

namespace room_board {
namespace {

const QString kPictureRoot = QStringLiteral("e:\\tavrinel\\images\\");

const char *const kPictureFiles[kPictureCount] = {
    "room_null.jpg",  "room_full.jpg",     "room_dirty.jpg", "room_book.jpg",  "room_fix.jpg",  "room_partfull.jpg",
    "room.jpg",       "room_nullY.jpg",    "room_fullY.jpg", "room_nullZ.jpg", "room_fullZ.jpg", "room_dirtyy.jpg",
};

// A column of a select that may come back with a null value, as text without surrounding spaces.
QString trimmed(const Row &row, const QString &column)
{
    return text::trimSpaces(row.text(column));
}

} // namespace

QString pictureKey(int position)
{
    if (position < 1 || position > kPictureCount)
        return {};
    return kPictureRoot + QString::fromLatin1(kPictureFiles[position - 1]);
}

QString hourlyMarkKey()
{
    return kPictureRoot + QStringLiteral("ZF.gif");
}

QString reservedMarkKey()
{
    return kPictureRoot + QStringLiteral("YD.gif");
}

QString pictureResource(const QString &key)
{
    if (!key.startsWith(kPictureRoot, Qt::CaseInsensitive))
        return {};
    const QString file = key.mid(kPictureRoot.size());
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || file.contains(QLatin1Char('\\')))
        return {};
    return QStringLiteral(":/frontdesk/boards/") + file.left(dot) + QStringLiteral(".png");
}

namespace {

// The columns of what a board reads, in their order: first the types' prices and the change count
// (servers that keep one; as text in the floor's column, so that the states stay plain integers),
// read once for all rooms and joined with them here, then the rooms, each with its marks when the
// pictures have variants. A room is the row with a name; of the others, a type's price is the
// one with a type.
enum Column { Name, Floor, State, Beds, Type, Price, Marks };
// The marks a room's row gives, added.
enum Mark { ReservedMark = 1, HourlyMark = 2 };

// The rooms of a known state the filter keeps, with its bound values; `known` is the state as
// the condition on every known state names it.
QString roomConditions(const RoomFilter &filter, QVariantList &binds, const QString &known = QStringLiteral("r.当前状态"))
{
    QString sql = room_state::knownSql(known);
    if (filter.state) {
        sql += QStringLiteral(" AND r.当前状态 = ?");
        binds << *filter.state;
    }
    if (filter.type) {
        sql += QStringLiteral(" AND r.规格名称 = ?");
        binds << *filter.type;
    }
    if (filter.floor) {
        sql += QStringLiteral(" AND r.楼层名称 = ?");
        binds << *filter.floor;
    }
    return sql;
}

// The count of changes a board shows, kept by triggers in one settings row; a missing row reads
// as none. The row is `row`: its number, or a placeholder for it.
constexpr int kChangeCountRow = 1;
QString changeCountSql(const QString &row)
{
    return QStringLiteral("SELECT MAX(房态变更次数) FROM 系统设置表 WHERE 编号 = ") + row;
}

// All a board reads in one statement, so as of one moment, with its bound values. The first part
// types every column, so that the nulls of the others take their types; the rows come in the order
// of the parts. A room is reserved when vacant, occupied or to be cleaned and a reservation names
// it, hourly when occupied with a stay priced by anything but the day ("1"): each mark's rooms are
// looked up in a list the database makes once. Every known state is read in the order of the
// table: the state index would add a lookup a room. Without a filter nothing is bound: the
// server then sends the rooms as it reads them.
QString boardSql(const RoomFilter &filter, bool withCount, bool variants, QVariantList &binds)
{
    // The marks' column, of a part whose marks are `none`.
    const auto marks = [variants](const QString &none) { return variants ? QStringLiteral(", ") + none : QString(); };
    QString sql = QStringLiteral("SELECT CAST(NULL AS VARCHAR(20)), CAST(NULL AS VARCHAR(20)), CAST(NULL AS INTEGER),"
                                 " CAST(NULL AS INTEGER), 规格名称, 价格一%1 FROM 客房规格表")
                      .arg(marks(QStringLiteral("CAST(NULL AS INTEGER)")));
    if (withCount)
        sql += QStringLiteral(" UNION ALL SELECT NULL, CAST((%1) AS VARCHAR(20)), NULL, NULL, NULL, NULL%2")
                   .arg(changeCountSql(QString::number(kChangeCountRow)), marks(QStringLiteral("NULL")));
    sql += QStringLiteral(" UNION ALL SELECT r.房间名称, r.楼层名称, r.当前状态, r.床位数, r.规格名称, NULL");
    if (variants) {
        // Reservations mark vacant, occupied and to-be-cleaned rooms only.
        const QString reservable =
            room_state::inSql(QStringLiteral("r.当前状态"), {room_state::Vacant, room_state::Occupied, room_state::ToClean});
        sql += QStringLiteral(", CASE WHEN %1 AND r.房间名称 IN (SELECT fjh FROM u_kfydb) THEN %2 ELSE 0 END"
                              " + CASE WHEN r.当前状态 = %3 AND r.房间名称 IN (SELECT 房间名称 FROM 客房客人入住表"
                              " WHERE COALESCE(记价方式, '') <> '1') THEN %4 ELSE 0 END")
                   .arg(reservable)
                   .arg(ReservedMark)
                   .arg(room_state::Occupied)
                   .arg(HourlyMark);
    }
    return sql + QStringLiteral(" FROM 客房信息表 r WHERE ") + roomConditions(filter, binds, QStringLiteral("+r.当前状态"));
}

// Whether the server keeps the count of changes (the others poll readPollMark()).
bool countsChanges(const Transaction &t)
{
    return t.dialect().backend() != Dialect::Backend::SqlServer;
}

} // namespace

RoomRead RoomRead::of(const RoomEntry &room)
{
    return {room.name, room.type, room.floor, room.beds, room.state, room.price, room.reserved, room.hourly};
}

RoomEntry RoomRead::entry() const
{
    return {name.toString(), type.toString(), floor.toString(), beds.toString(), state, price, reserved, hourly};
}

bool readRoomsEach(Transaction &t, const RoomFilter &filter, bool variants, const std::function<void(const RoomRead &)> &take,
                   std::optional<PollMark> *mark)
{
    // Columns by position (Column): a board reads thousands of rows, each looked at where it lies.
    // The text a value holds, seen in it (a null text is empty), else its text made in `converted`
    // (a null is empty); without surrounding spaces.
    const auto textOf = [](const QVariant &value, QString &converted) -> QStringView {
        if (value.typeId() == QMetaType::QString)
            return text::trimSpaces(QStringView(*static_cast<const QString *>(value.constData())));
        if (value.isNull())
            return {};
        converted = value.toString();
        return text::trimSpaces(QStringView(converted));
    };
    // Whole numbers the database gives as such are taken as they are (a conversion would cost
    // more than the rest of the row); the few bed counts are written as text once each, the
    // usual ones kept by their count.
    const auto number = [](const QVariant &value) { return int(wholeNumberOf(value)); };
    constexpr qlonglong kUsualBeds = 16;
    QString usualBedTexts[kUsualBeds];
    QHash<qlonglong, QString> bedTexts;
    QString converted[4];
    const auto bedsText = [&](const QVariant &beds) {
        const int type = beds.typeId();
        if ((type != QMetaType::LongLong && type != QMetaType::Int) || beds.isNull())
            return textOf(beds, converted[3]);
        const qlonglong count = wholeNumberOf(beds);
        QString *known = count >= 0 && count < kUsualBeds ? &usualBedTexts[count] : &bedTexts[count];
        if (known->isNull())
            *known = QString::number(count);
        return QStringView(*known);
    };
    // Servers without a count of changes give their mark before the rooms, as the poll reads it.
    const bool withCount = countsChanges(t);
    if (mark)
        *mark = withCount ? std::nullopt : readPollMark(t);
    QHash<QString, std::optional<Money>> priceOfType;
    std::optional<PollMark> counted;
    QVariantList binds;
    // A part that came after the rooms had begun would leave rooms read before it without what it
    // gives: the read then fails rather than show them so.
    bool roomsBegun = false;
    bool inOrder = true;
    const bool read = t.selectEach(boardSql(filter, withCount, variants, binds), binds, [&](const QStringList &, QVector<QVariant> &row) {
        if (row.at(Name).isNull()) {
            inOrder = inOrder && !roomsBegun;
            if (!row.at(Type).isNull()) {
                priceOfType.insert(row.at(Type).toString(),
                                   row.at(Price).isNull() ? std::nullopt : std::optional<Money>(Money::fromVariant(row.at(Price))));
            } else {
                counted = PollMark{};
                counted->changes = row.at(Floor).toLongLong();
            }
            return;
        }
        roomsBegun = true;
        RoomRead room;
        room.name = textOf(row.at(Name), converted[0]);
        room.floor = textOf(row.at(Floor), converted[1]);
        room.state = number(row.at(State));
        room.beds = bedsText(row.at(Beds));
        room.type = textOf(row.at(Type), converted[2]);
        if (const QVariant &type = row.at(Type); !type.isNull())
            room.price = priceOfType.value(type.toString());
        if (variants) {
            const int marks = number(row.at(Marks));
            room.reserved = (marks & ReservedMark) != 0;
            room.hourly = (marks & HourlyMark) != 0;
        }
        take(room);
    }) && inOrder;
    if (read && mark && withCount)
        *mark = counted;
    return read;
}

std::optional<QList<RoomEntry>> readRooms(Transaction &t, const RoomFilter &filter, bool variants)
{
    QList<RoomEntry> rooms;
    if (!readRoomsEach(t, filter, variants, [&](const RoomRead &room) { rooms.append(room.entry()); }))
        return std::nullopt;
    return rooms;
}

int occupancyRate(int vacant, int occupied, int toClean)
{
    const qint64 base = qint64(vacant) + occupied + toClean;
    if (base <= 0)
        return 0;
    // The share rounded to two places and given in percent: halves of a percent round up.
    return int((qint64(200) * occupied + base) / (2 * base));
}

int StateCounts::occupancyRate() const
{
    return room_board::occupancyRate(of(room_state::Vacant), of(room_state::Occupied), of(room_state::ToClean));
}

StateCounts countsOf(const QList<RoomEntry> &rooms)
{
    // Counted in place first: the map takes only the states found.
    constexpr int kStates = room_state::HouseUse + 1;
    int perState[kStates] = {};
    for (const RoomEntry &room : rooms) {
        if (room.state >= 0 && room.state < kStates && room_state::isKnown(room.state))
            ++perState[room.state];
    }
    StateCounts counts;
    for (int state = 0; state < kStates; ++state) {
        if (perState[state] > 0)
            counts.rooms.insert(state, perState[state]);
    }
    return counts;
}

std::optional<StateCounts> readCounts(Transaction &t)
{
    const QList<Row> rows =
        t.select(QStringLiteral("SELECT 当前状态, COUNT(*) AS n FROM 客房信息表 GROUP BY 当前状态"));
    if (t.sqlcode == -1)
        return std::nullopt;
    StateCounts counts;
    for (const Row &row : rows) {
        if (row.isNull(QStringLiteral("当前状态")))
            continue;
        const int state = int(row.integer(QStringLiteral("当前状态")));
        if (room_state::isKnown(state))
            counts.rooms.insert(state, int(row.integer(QStringLiteral("n"))));
    }
    return counts;
}

std::optional<QStringList> readTypes(Transaction &t)
{
    return t.selectTexts(QStringLiteral("SELECT 规格名称 FROM 客房规格表"));
}

std::optional<QStringList> readFloors(Transaction &t)
{
    const QList<Row> rows = t.select(QStringLiteral("SELECT 楼层名称 FROM 房间楼层表"));
    if (t.sqlcode == -1)
        return std::nullopt;
    QStringList names;
    for (const Row &row : rows)
        names << trimmed(row, QStringLiteral("楼层名称"));
    return names;
}

std::optional<PollMark> readChangeMark(Transaction &t)
{
    if (!countsChanges(t))
        return readPollMark(t);
    // The row's number bound, so that the poll's statement is prepared once per connection.
    const auto row = t.selectOne(changeCountSql(QStringLiteral("?")), {kChangeCountRow});
    if (t.sqlcode != 0 || !row)
        return std::nullopt;
    PollMark mark;
    mark.changes = row->value(0).toLongLong();
    return mark;
}

std::optional<PollMark> readPollMark(Transaction &t)
{
    // Four index lookups in one round trip; nothing of the rooms is read.
    const auto row = t.selectOne(QStringLiteral(
        "SELECT (SELECT MAX(入住时间) FROM 客房客人入住表) AS newest_in,"
        " (SELECT COUNT(*) FROM 客房客人入住表) AS stays,"
        " (SELECT MAX(退房时间) FROM 客房客人入住历史表) AS newest_out,"
        " (SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 退房时间 ="
        " (SELECT MAX(退房时间) FROM 客房客人入住历史表)) AS outs"));
    if (t.sqlcode != 0 || !row)
        return std::nullopt;
    PollMark mark;
    mark.newestCheckIn = row->dateTime(QStringLiteral("newest_in"));
    mark.stays = row->integer(QStringLiteral("stays"));
    mark.newestCheckOut = row->dateTime(QStringLiteral("newest_out"));
    mark.checkOutsAtNewest = row->integer(QStringLiteral("outs"));
    return mark;
}

bool cleanedLongEnough(const QDateTime &lastCheckOut, const QDateTime &now, qint64 waitSeconds)
{
    if (!lastCheckOut.isValid() || !now.isValid())
        return false;
    return lastCheckOut.secsTo(now) > waitSeconds;
}

int waitMinutes(const QString &zkftime)
{
    bool ok = false;
    const int minutes = zkftime.trimmed().toInt(&ok);
    return ok ? minutes : 0;
}

std::optional<ReleaseOutcome> releaseCleanedRooms(Operation &op, const QDateTime &now, int waitMinutesValue)
{
    const QList<Row> rooms = op.select(
        QStringLiteral("SELECT r.房间名称,"
                       " (SELECT MAX(h.退房时间) FROM 客房客人入住历史表 h WHERE h.房间名称 = r.房间名称) AS last_out"
                       " FROM 客房信息表 r WHERE r.当前状态 = %1 ORDER BY r.房间名称")
            .arg(room_state::ToClean),
        {}, kReleaseFailed);
    if (op.failed())
        return std::nullopt;

    ReleaseOutcome outcome;
    const qint64 waitSeconds = qint64(waitMinutesValue) * 60;
    for (const Row &row : rooms) {
        if (!cleanedLongEnough(row.dateTime(QStringLiteral("last_out")), now, waitSeconds))
            continue;
        const QString room = row.text(QStringLiteral("房间名称"));
        const auto changed = room_release::releaseRoom(op, room, kReleaseFailed);
        if (!changed)
            return std::nullopt;
        if (!*changed)
            continue;
        const auto state = op.selectOne(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {room},
                                        kReleaseFailed);
        if (op.failed())
            return std::nullopt;
        const bool partly = state && state->integer(QStringLiteral("当前状态")) == room_state::PartlyOccupied;
        (partly ? outcome.partly : outcome.vacant) << room;
    }
    return outcome;
}

bool releaseAtOpening(FailureReporter *reporter)
{
    MessageBoxReporter boxes;
    FailureReporter &report = reporter ? *reporter : boxes;
    const auto value = behaviour::stored(QStringLiteral("ifzkf"));
    if (!value) {
        report.report(QStringLiteral("出错"), QStringLiteral("打扫房转空房时间设置读取出错！"));
        return false;
    }
    if (*value != QLatin1String("1"))
        return true;
    const auto minutes = behaviour::stored(QStringLiteral("zkftime"));
    if (!minutes) {
        report.report(QStringLiteral("出错"), QStringLiteral("打扫房转空房时间原设置读取出错！"));
        return false;
    }
    // A failed release has been reported and undone; the window still opens.
    Operation op(db::sqlca(), QStringLiteral("错误"), &report);
    if (releaseCleanedRooms(op, f_getdate(), waitMinutes(*minutes)))
        op.commit(kReleaseFailed);
    return true;
}

QString stateText(Transaction &t, const QString &room)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {room});
    if (t.sqlcode != 0 || !row || row->isNull(QStringLiteral("当前状态")))
        return {};
    return QString::number(row->integer(QStringLiteral("当前状态")));
}

std::optional<RoomNote> readRoomNote(Transaction &t, const QString &room)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 当前状态, 说明 FROM 客房信息表 WHERE 房间名称 = ?"), {room});
    if (t.sqlcode != 0 || !row)
        return std::nullopt;
    RoomNote note;
    if (!row->isNull(QStringLiteral("当前状态")))
        note.state = int(row->integer(QStringLiteral("当前状态")));
    note.note = row->text(QStringLiteral("说明"));
    return note;
}

std::optional<Guest> readGuest(Transaction &t, const QString &room)
{
    const auto row = t.selectOne(
        t.dialect().topN(QStringLiteral("SELECT 客人编号, 姓名 FROM 客房客人入住表 WHERE 房间名称 = ?"
                                        " ORDER BY 入住时间, 序号"),
                         1),
        {room});
    if (t.sqlcode != 0 || !row)
        return std::nullopt;
    return Guest{row->text(QStringLiteral("客人编号")), row->text(QStringLiteral("姓名"))};
}

bool checkOutAllowed(Transaction &t, const QString &room)
{
    const auto flag = t.selectOne(QStringLiteral("SELECT MIN(COALESCE(ystf_flag, '0')) AS flag, COUNT(*) AS n"
                                                 " FROM 客房客人入住表 WHERE 房间名称 = ?"),
                                  {room});
    if (t.sqlcode != 0 || !flag || flag->integer(QStringLiteral("n")) == 0)
        return false;
    return flag->text(QStringLiteral("flag")) == QLatin1String("1");
}

bool storeStayColumn(Operation &op, const StayEdit &edit)
{
    // Only the two columns the detail pane lets the operator edit.
    if (edit.column != QLatin1String("sfbm") && edit.column != QStringLiteral("入住说明"))
        return false;
    Transaction &t = op.transaction();
    if (t.execute(QStringLiteral("UPDATE 客房客人入住表 SET %1 = ? WHERE 客人编号 = ? AND 房间名称 = ?").arg(edit.column),
                  {edit.value, edit.guest, edit.room}))
        return true;
    // The pane reports the database's own words, or the plain reason when another PC holds the
    // database, it cannot be written or it is gone.
    const QString text = t.failureReason();  // a copy: the rollback clears sqlerrtext
    return op.fail(text);
}

bool storeDetailEdit(Transaction &t, const StayEdit &edit, const QString &errorTitle, FailureReporter *reporter)
{
    Operation op(t, errorTitle, reporter);
    return storeStayColumn(op, edit) && op.commit();
}

} // namespace room_board
