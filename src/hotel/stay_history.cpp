/*
 * Writes the history rows and undo copies of closed stays, and reads and deletes them again when a
 * check-out is undone. On check-out a stay row becomes a StayCopy, which is stored as the undo
 * copy and, through ofCheckOut, as a history row. Undoing goes the other way: readUndoCopy gives
 * the copy, checkOutAuditMark reads the mark from the history row, and removeCheckOut then deletes
 * both. The single and the multiple writers share the same column lists and bind functions, so
 * those must change together.
 */
#include "hotel/stay_history.h"

#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/row.h"

#include <cmath>

namespace stay_history {

// Rows are read back by column name in fromRow, so a column added here must also be read there,
// and be added to kUndoCopyInsert, its values and addUndoCopy to survive an undo.
const QString StayCopy::kColumns = QStringLiteral("房间名称, 床位使用数, 入住时间, 预住天数, 客人编号, 姓名, 折扣, 预定价格, "
                                                  "入住处理服务员, 入住说明, 预付款, 记价方式");

StayCopy StayCopy::fromRow(const Row &row)
{
    StayCopy stay;
    stay.room = row.text(QStringLiteral("房间名称"));
    stay.bedsUsed = int(row.integer(QStringLiteral("床位使用数")));
    stay.checkIn = row.dateTime(QStringLiteral("入住时间"));
    stay.plannedDays = int(row.integer(QStringLiteral("预住天数")));
    stay.guest = row.text(QStringLiteral("客人编号"));
    stay.name = row.text(QStringLiteral("姓名"));
    stay.discount = int(row.integer(QStringLiteral("折扣")));
    stay.bookedPrice = row.money(QStringLiteral("预定价格"));
    stay.checkInClerk = row.text(QStringLiteral("入住处理服务员"));
    stay.checkInNote = row.text(QStringLiteral("入住说明"));
    stay.deposit = row.money(QStringLiteral("预付款"));
    stay.pricing = row.text(QStringLiteral("记价方式"));
    return stay;
}

namespace {

// Text columns get '' rather than null for empty text (a null QString binds as null).
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QVariant timeOrNull(const QDateTime &time)
{
    return time.isValid() ? QVariant(time) : QVariant();
}

QVariant money(Money amount)
{
    return QVariant::fromValue(amount);
}

// Days to the tenth as decimal text, so that every server stores the same value.
QVariant tenths(double days)
{
    // 1.25 days become 12.5, round to 13 and are stored as "1.3"; a whole 2 is stored as "2.0".
    return QString::number(std::round(days * 10.0) / 10.0, 'f', 1);
}

} // namespace

// Leaves kind, changeNote and continuedIn empty, so czflag is written as ''. That is how
// kOwnCheckOutRow later tells this row from room-change and extension rows. The audit mark is set
// here even when it is empty, so ys_flag becomes '' and not null.
ClosedStay ClosedStay::ofCheckOut(const StayCopy &stay, const QString &roomType, double daysCharged, Money due,
                                  const QString &auditMark, const QDateTime &checkOut)
{
    ClosedStay row;
    row.room = stay.room;
    row.roomType = roomType;
    row.bedsUsed = stay.bedsUsed;
    row.checkIn = stay.checkIn;
    row.checkOut = checkOut;
    row.plannedDays = stay.plannedDays;
    row.daysCharged = daysCharged;
    row.guest = stay.guest;
    row.name = stay.name;
    row.discount = stay.discount;
    row.bookedPrice = stay.bookedPrice;
    row.due = due;
    row.checkInClerk = stay.checkInClerk;
    row.note = stay.checkInNote;
    row.deposit = stay.deposit;
    row.pricing = stay.pricing;
    row.auditMark = auditMark;
    return row;
}

namespace {

const QString kClosedStayInsert = QStringLiteral(
    "INSERT INTO 客房客人入住历史表 (房间名称, 规格名称, 床位使用数, 入住时间, 退房时间, 预住天数, 实住天数, "
    "客人编号, 姓名, 折扣, 预定价格, 应付价格, 已结账, 开房处理服务员, 退房处理服务员, 说明, 已提成, "
    "预付款, 记价方式, czflag, czsm, hffj, ys_flag) VALUES ");
// 23 columns but 21 placeholders: 已结账 and 已提成 are the two literal zeros. addClosedStay must append
// exactly 21 values in this order, as a swapped pair would land in the wrong columns.
const QString kClosedStayValues = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)");

void addClosedStay(const ClosedStay &row, QVariantList &binds)
{
    // The clock is asked per row, so rows written together without a check-out time may differ
    // slightly; pass the time to have them agree.
    const QDateTime checkOut = row.checkOut.isValid() ? row.checkOut : f_getdate();
    // No mark is stored as null and an empty mark as '', a difference checkOutAuditMark keeps when
    // it reads the row back.
    const QVariant auditMark = row.auditMark ? text(*row.auditMark) : QVariant();
    binds << text(row.room) << text(row.roomType) << row.bedsUsed << timeOrNull(row.checkIn) << checkOut
          << row.plannedDays << tenths(row.daysCharged) << text(row.guest) << text(row.name) << row.discount
          << money(row.bookedPrice) << money(row.due) << text(row.checkInClerk)
          << text(session::current().login_name) << text(row.note) << money(row.deposit) << text(row.pricing)
          << text(row.kind) << text(row.changeNote) << text(row.continuedIn) << auditMark;
}

// Same columns in the same order as StayCopy::kColumns, with addUndoCopy binding one value for
// each of the twelve.
const QString kUndoCopyInsert = QStringLiteral("INSERT INTO 客房客人入住表备份 (房间名称, 床位使用数, 入住时间, 预住天数, 客人编号, 姓名, "
                                               "折扣, 预定价格, 入住处理服务员, 入住说明, 预付款, 记价方式) VALUES ");
const QString kUndoCopyValues = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

void addUndoCopy(const StayCopy &stay, QVariantList &binds)
{
    binds << text(stay.room) << stay.bedsUsed << timeOrNull(stay.checkIn) << stay.plannedDays << text(stay.guest)
          << text(stay.name) << stay.discount << money(stay.bookedPrice) << text(stay.checkInClerk)
          << text(stay.checkInNote) << money(stay.deposit) << text(stay.pricing);
}

} // namespace

std::optional<qint64> writeClosedStay(Operation &op, const ClosedStay &row, const FailTexts &texts)
{
    QVariantList binds;
    addClosedStay(row, binds);
    // RETURNING hands back the number in the same statement, so no second query could pick up
    // another row's number.
    const auto inserted =
        op.selectOne(kClosedStayInsert + kClosedStayValues + QStringLiteral(" RETURNING 历史编号"), binds, texts.history);
    if (op.failed())
        return std::nullopt;
    // An insert that reports no error but returns no row also fails the operation, so an empty
    // result here goes with a failed operation.
    if (!inserted) {
        op.fail(texts.history);
        return std::nullopt;
    }
    return inserted->integer(QStringLiteral("历史编号"));
}

bool writeClosedStays(Operation &op, const QList<ClosedStay> &rows, const FailTexts &texts)
{
    // With no rows the statement would end after VALUES and be invalid, so an empty list succeeds
    // without touching the database.
    if (rows.isEmpty())
        return true;
    QVariantList binds;
    for (const ClosedStay &row : rows)
        addClosedStay(row, binds);
    // One group of placeholders per row: two rows give "(...), (...)" and 42 binds. A single
    // statement means that the rows are inserted together or not at all.
    return op.execute(kClosedStayInsert + QStringList(rows.size(), kClosedStayValues).join(QStringLiteral(", ")), binds,
                      texts.history);
}

bool writeUndoCopy(Operation &op, const StayCopy &stay, const FailTexts &texts)
{
    return writeUndoCopies(op, {stay}, texts);
}

bool writeUndoCopies(Operation &op, const QList<StayCopy> &stays, const FailTexts &texts)
{
    if (stays.isEmpty())
        return true;
    QVariantList binds;
    for (const StayCopy &stay : stays)
        addUndoCopy(stay, binds);
    return op.execute(kUndoCopyInsert + QStringList(stays.size(), kUndoCopyValues).join(QStringLiteral(", ")), binds,
                      texts.undoCopy);
}

bool repointRoomChanges(Operation &op, const QString &guest, const QString &fromRoom, const QString &toRoom,
                        const FailTexts &texts)
{
    // A guest who went from A to B has a row with hffj B; moving on from B to C turns it into C.
    // The earlier rows thus all name the current room rather than forming a chain.
    return op.execute(QStringLiteral("UPDATE 客房客人入住历史表 SET hffj = ? WHERE 客人编号 = ? AND hffj = ?"),
                      {text(toRoom), guest, fromRoom}, texts.history);
}

std::optional<StayCopy> readUndoCopy(Operation &op, const QString &guest, const QString &room, const FailTexts &texts)
{
    const auto row = op.selectOne(QStringLiteral("SELECT ") + StayCopy::kColumns
                                      + QStringLiteral(" FROM 客房客人入住表备份 "
                                                 "WHERE 客人编号 = ? AND 房间名称 = ?"),
                                  {guest, room}, texts.undoCopyRead);
    if (op.failed())
        return std::nullopt;
    // Finding no row is no database error, so the operation has to be failed here for the caller's
    // step to stop.
    if (!row) {
        op.fail(texts.noUndoCopy);
        return std::nullopt;
    }
    return StayCopy::fromRow(*row);
}

namespace {

// The rows of the copy's stay: its guest, room and check-in time; `binds` gets their values.
QString sameStay(const StayCopy &copy, QVariantList &binds)
{
    // Replaces whatever `binds` held. The same list serves both deletes in removeCheckOut, which
    // works because kOwnCheckOutRow adds no placeholder.
    binds = {copy.guest, copy.room};
    QString where = QStringLiteral("客人编号 = ? AND 房间名称 = ? AND 入住时间 ");
    // In SQL "= NULL" matches no row, so a copy without a check-in time needs IS NULL and binds
    // two values instead of three.
    if (!copy.checkIn.isValid())
        return where + QStringLiteral("IS NULL");
    binds << copy.checkIn;
    return where + QStringLiteral("= ?");
}

// Of those, in the history, the check-out's own row: unsettled, no czflag.
const QString kOwnCheckOutRow = QStringLiteral(" AND 已结账 = 0 AND COALESCE(czflag, '') = ''");

} // namespace

// Has to run before removeCheckOut, which deletes the row that holds the mark.
QVariant checkOutAuditMark(Operation &op, const StayCopy &copy, const FailTexts &texts)
{
    QVariantList binds;
    const QString where = sameStay(copy, binds);
    const auto row = op.selectOne(QStringLiteral("SELECT ys_flag FROM 客房客人入住历史表 WHERE ") + where + kOwnCheckOutRow,
                                  binds, texts.historyRead);
    // The null result stands for a failed read, a missing row and a null mark alike; only
    // op.failed() tells the first from the others.
    if (op.failed() || !row || row->isNull(QStringLiteral("ys_flag")))
        return {};
    return row->text(QStringLiteral("ys_flag"));
}

bool removeCheckOut(Operation &op, const StayCopy &copy, const FailTexts &texts)
{
    QVariantList binds;
    const QString where = sameStay(copy, binds);
    // Kept in its own variable instead of being chained with &&, which would skip the second
    // delete after a failed first one.
    const bool copyGone = op.executeChanging(QStringLiteral("DELETE FROM 客房客人入住表备份 WHERE ") + where, binds,
                                             texts.undoCopyDelete, texts.noUndoCopy);
    const bool rowGone = op.executeChanging(QStringLiteral("DELETE FROM 客房客人入住历史表 WHERE ") + where + kOwnCheckOutRow,
                                            binds, texts.historyDelete, texts.settled);
    return copyGone && rowGone;
}

} // namespace stay_history
