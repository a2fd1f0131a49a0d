/*
 * Carries out a check-out as a chain of steps on a running operation, each returning false or
 * nullopt once the operation has failed, so that commit() can stop at once and let the rollback
 * undo the rest. The rooms are locked before the stays are read, and the stays are copied into
 * history before they are deleted. Lists are matched by position: stays[i], rooms[i] and
 * checkOuts[i] belong together, which holds because the stays are returned in the order of the
 * request. Door cards and police records come after the commit, where a failure can add a notice
 * but no longer change the result.
 */
#include "frontdesk/check_out/check_out_commit.h"

#include "charges/members/members_data.h"
#include "hotel/door_locks.h"
#include "hotel/police_reports_data.h"
#include "hotel/room_leaving.h"
#include "hotel/stored_value.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include <QHash>


namespace check_out {

namespace {

const QString kLockFailed = QStringLiteral("锁定退房房间出错!");
const QString kStayReadFailed = QStringLiteral("读取客房客人入住表出错!");
const QString kStayGone = QStringLiteral("房间 %1 没有该客人的入住记录（可能已在其他电脑退房）!");
const QString kStayDeleteFailed = QStringLiteral("删除客房客人入住表出错!");
const QString kWakeUpDeleteFailed = QStringLiteral("删除电话提醒服务出错!");
const QString kRoomStateFailed = QStringLiteral("更新客房状态出错!");
const QString kRoomMissing = QStringLiteral("房间 %1 不在客房信息表中!");
const QString kCommitFailed = QStringLiteral("提交退房数据出错!");
const QString kCardCommitFailed = QStringLiteral("退房已完成，但一卡通消费提交出错!");
const QString kCardGone = QStringLiteral("一卡通卡号 %1 不存在!");

// A null QString makes a null QVariant, which would be bound as NULL; this stores an empty text
// instead.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

Outcome failed(const QString &title, const QStringList &texts)
{
    Outcome outcome;
    outcome.kind = Outcome::Kind::Failed;
    outcome.title = title;
    outcome.text = failureMessage(texts);
    return outcome;
}

// Keeps the order of the request, on which the matching by position in moveStays() rests.
QStringList roomsOf(const Request &request)
{
    QStringList rooms;
    for (const LeavingRoom &room : request.leaving)
        rooms << room.room;
    return rooms;
}

// Days are counted in halves: 3 halves give 1.5, exact in a double.
double daysOf(room_charge::Count count)
{
    return double(count.halves) / 2.0;
}

// What the operator is told once the rooms are written: luggage left in each room, then the
// stay's check-in note.
void gatherNotices(const Request &request, const LeavingStay &stay, QList<Notice> &notices)
{
    // The language chooses the luggage texts; the check-in note has the same title in both.
    const bool english = request.language == Language::English;
    if (stay.luggage > 0)
        notices.append({english ? kLuggageTitleEnglish : kLuggageTitle, english ? kLuggageEnglish : kLuggage});
    if (!stay.copy.checkInNote.isEmpty())
        notices.append({kNoteTitle, stay.copy.checkInNote});
}

// After the commit: the door cards of the rooms and (Chinese front desk) the police records.
void afterCommit(const Request &request, Outcome &outcome)
{
    const QStringList rooms = roomsOf(request);
    QStringList cardsLeft;
    for (const QString &room : rooms)
        cardsLeft << door_locks::cancelCard(room);
    // Told once for all rooms, after every card has been tried.
    door_locks::tellRoomsLeft(cardsLeft, door_locks::CardStep::Cancel);
    // The English front desk stops here, with policeFiles left empty.
    if (request.language == Language::English)
        return;
    for (const QString &room : rooms) {
        const police_reports::Written written = police_reports::reportCheckOut(db::sqlca(), request.guest, room);
        outcome.policeFiles << written.files;
        // A failed record becomes an error notice; the outcome stays Committed, as the stays have
        // already moved.
        for (const QString &failure : written.failures)
            outcome.notices.append({kFailedTitle, failure, true});
    }
}

} // namespace

// The count follows the last text without a break: for the texts A and B the result is kFailed, an
// empty line, A, then B2.
QString failureMessage(const QStringList &texts)
{
    QString collected;
    for (const QString &line : texts)
        collected += QLatin1Char('\n') + line;
    return kFailed + QLatin1Char('\n') + collected + QString::number(texts.size());
}

bool lockRooms(Operation &op, const QStringList &rooms)
{
    return room_leaving::holdRooms(op, rooms, kLockFailed);
}

std::optional<LeavingStays> readLeavingStays(Operation &op, const QString &guest, const QStringList &rooms)
{
    // An empty room list returns early, since IN () with no placeholder is not valid SQL.
    LeavingStays result;
    if (rooms.isEmpty())
        return result;
    // The binds follow the placeholders: the guest first, then one per room, so two rooms give IN
    // (?, ?) and three binds.
    QVariantList binds{guest};
    for (const QString &room : rooms)
        binds << room;
    // Luggage is matched by room and by the name on the stay, not by guest number, and counts
    // articles not yet collected.
    const QList<Row> rows = op.select(
        QStringLiteral("SELECT ") + stay_history::StayCopy::kColumns
            + QStringLiteral(", ys_flag, (SELECT COUNT(*) FROM 物品寄存表 l WHERE l.房间号 = s.房间名称 AND l.寄存者姓名 = s.姓名 "
                             "AND l.已取回 = 0) AS luggage FROM 客房客人入住表 s WHERE s.客人编号 = ? AND s.房间名称 IN (%1)")
                  .arg(QStringList(rooms.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
        binds, kStayReadFailed);
    // nullopt means that the read failed; a room without a stay is no failure here but goes into
    // `missing`, and the caller decides.
    if (op.failed())
        return std::nullopt;
    QHash<QString, LeavingStay> byRoom;
    for (const Row &row : rows) {
        LeavingStay stay;
        stay.copy = stay_history::StayCopy::fromRow(row);
        // A NULL mark stays unset, so the history row can tell it from an empty one.
        if (!row.isNull(QStringLiteral("ys_flag")))
            stay.auditMark = row.text(QStringLiteral("ys_flag"));
        stay.luggage = row.integer(QStringLiteral("luggage"));
        // If a room comes back more than once, the first row is kept.
        if (!byRoom.contains(stay.copy.room))
            byRoom.insert(stay.copy.room, stay);
    }
    // The query has no ORDER BY, so the order is restored by walking the rooms asked for. With
    // 101, 102 and 103 asked and 102 gone, stays holds 101 and 103, and missing holds one text.
    for (const QString &room : rooms) {
        const auto found = byRoom.constFind(room);
        if (found == byRoom.cend())
            result.missing << kStayGone.arg(room);
        else
            result.stays << *found;
    }
    return result;
}

// Wraps its arguments in lists of one, so a single stay passes the same steps and tests as
// several.
bool moveStay(Operation &op, const LeavingRoom &room, const LeavingStay &stay, const QDateTime &checkOut)
{
    return moveStays(op, {room}, {stay}, {checkOut});
}

bool moveStays(Operation &op, const QList<LeavingRoom> &rooms, const QList<LeavingStay> &stays,
               const QList<QDateTime> &checkOuts)
{
    if (stays.isEmpty())
        return true;
    QList<stay_history::StayCopy> copies;
    QList<stay_history::ClosedStay> closed;
    QStringList names;
    // One guest number is bound for the whole delete, so all the stays passed in must belong to
    // the same guest; rooms and checkOuts must be at least as long as stays.
    QVariantList binds{stays.first().copy.guest};
    for (qsizetype i = 0; i < stays.size(); ++i) {
        const LeavingStay &stay = stays[i];
        copies << stay.copy;
        stay_history::ClosedStay row = stay_history::ClosedStay::ofCheckOut(stay.copy, rooms[i].type, daysOf(rooms[i].days),
                                                                            rooms[i].amount, QString(), checkOuts[i]);
        // Set separately, because ofCheckOut() is not given the mark.
        row.auditMark = stay.auditMark;
        closed << row;
        names << stay.copy.room;
        binds << stay.copy.room;
    }
    // Both copies are written before the delete; if either fails, the stays are not touched.
    if (!stay_history::writeUndoCopies(op, copies) || !stay_history::writeClosedStays(op, closed))
        return false;
    // Exactly the stays read: one gone meanwhile fails the move.
    const QList<Row> deleted = op.select(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 IN (%1) RETURNING 房间名称")
                                             .arg(QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                                         binds, kStayDeleteFailed);
    if (op.failed())
        return false;
    // Deleted rows are counted per room and used up by name: with 101 and 102 expected and just
    // 101 returned, 102 finds 0 and the operation fails with its text.
    QHash<QString, int> gone;
    for (const Row &row : deleted)
        ++gone[row.text(QStringLiteral("房间名称"))];
    for (const QString &name : std::as_const(names)) {
        if (gone.value(name) == 0)
            return op.fail(kStayGone.arg(name));
        --gone[name];
    }
    const QString &guest = stays.first().copy.guest;
    // The rooms are settled after the delete, because a room's new state depends on whether
    // another stay is left in it.
    return room_leaving::dropWakeUpCalls(op, guest, names, kWakeUpDeleteFailed)
           && room_leaving::settleRooms(op, names, kRoomStateFailed, [](const QString &name) { return kRoomMissing.arg(name); });
}

bool bookOneCard(Operation &op, const QString &card, Money amount, const QDateTime &at)
{
    const QString number = card.trimmed();
    // The card's kind with the points rule, in one read.
    // No rule reads as null: no points.
    const auto account = op.selectOne(QStringLiteral("SELECT hyklx, (SELECT jfjf FROM xy_hysz_hyzc LIMIT 1) AS jfjf "
                                                     "FROM xy_hygl WHERE hybh = ?"),
                                      {number}, QString());
    // Tested before the missing row: an empty result can mean a failed read, which must return
    // false, or an unknown card, which returns true and books nothing.
    if (op.failed())
        return false;
    if (!account || account->text(QStringLiteral("hyklx")).trimmed() != kDiscountCard)
        return true;
    // Worked out once, so the points added to the card and those in its journal row agree.
    const qint64 points = stored_value::pointsFor(amount, account->text(QStringLiteral("jfjf")));
    const QVariant spent = QVariant::fromValue(amount);
    // COALESCE lets a counter that is still NULL start from 0, so a first use sets xfcs to 1. The
    // journal row is written after the card's update has succeeded, so neither stands alone.
    return op.executeChanging(QStringLiteral("UPDATE xy_hygl SET dqjf = COALESCE(dqjf, 0) + ?, xfje = ROUND(COALESCE(xfje, 0) "
                                             "+ ?, 2), xfcs = COALESCE(xfcs, 0) + 1 WHERE hybh = ?"),
                              {points, spent, number}, QString(), kCardGone.arg(number))
        && op.execute(QStringLiteral("INSERT INTO xy_hyxf (hykh, zj, rq, xfze, czy, czd, mdmc, bcjf) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {number, spent, at, spent, text(session::current().login_name), kFrontDeskPlace,
                       text(session::current().g_mdmc), points},
                      QString());
}

Outcome commit(const Request &request)
{
    // A default Outcome has the kind NoRooms.
    if (request.leaving.isEmpty())
        return {};
    const bool english = request.language == Language::English;
    const QString title = english ? kFailedTitleEnglish : kFailedTitle;
    // One total serves both the member's spend and the one-card booking.
    const Money total = request.total();

    Transaction &main = db::sqlca();
    Transaction &member = db::sqlhy();
    CollectingReporter reporter;
    Operation op(main, title, &reporter);
    // Outside chain mode the one-card tables are on the main connection and in its operation.
    CollectingReporter cardReporter;
    // The reporters are declared before the operations that point to them, so they are destroyed
    // after them.
    std::optional<Operation> ownCardOp;
    if (&member != &main)
        ownCardOp.emplace(member, kFailedTitle, &cardReporter);
    Operation &cardOp = ownCardOp ? *ownCardOp : op;
    // Reads the failure text when called, so it reports whichever step has just failed.
    const auto opFailed = [&] { return failed(title, {op.failureText()}); };

    const QStringList rooms = roomsOf(request);
    if (!lockRooms(op, rooms))
        return opFailed();
    const auto stays = readLeavingStays(op, request.guest, rooms);
    if (!stays)
        return opFailed();
    // The operation is failed so that nothing is committed, while the message is built from the
    // list: two missing rooms give two texts and the count 2.
    if (!stays->missing.isEmpty()) {
        op.fail(stays->missing.join(QLatin1Char('\n')));
        return failed(title, stays->missing);
    }

    if (request.memberCard && !members::addSpend(op, *request.memberCard, total))
        return opFailed();
    // Booked before the stays move. A failure here has its own kind, which keeps the dialog open
    // instead of closing it.
    if (request.oneCard && !bookOneCard(cardOp, *request.oneCard, total, f_getdate())) {
        Outcome refused;
        refused.kind = Outcome::Kind::CardRefused;
        refused.title = kFailedTitle;
        refused.text = kCardFailed + cardOp.failureText();
        return refused;  // the operations going out of scope roll both connections back
    }

    // Each room's check-out time is the server's as its turn comes, in the list's order; the
    // rooms then move in one statement a step.
    QList<QDateTime> checkOuts;
    for (qsizetype i = 0; i < stays->stays.size(); ++i)
        checkOuts << f_getdate();
    // Nothing is missing at this point, so stays->stays has one entry for each leaving room, in
    // the same order.
    if (!moveStays(op, request.leaving, stays->stays, checkOuts))
        return opFailed();
    Outcome outcome;
    for (const LeavingStay &stay : std::as_const(stays->stays))
        gatherNotices(request, stay, outcome.notices);
    // The main connection commits first; if that fails, ownCardOp has not been committed and is
    // rolled back with it.
    if (!op.commit(kCommitFailed))
        return opFailed();
    // The check-out can no longer be taken back here, so a failed card commit is told as an error
    // notice and the kind is still Committed.
    if (ownCardOp && !ownCardOp->commit(kCardCommitFailed))
        outcome.notices.append({kFailedTitle, ownCardOp->failureText(), true});
    outcome.kind = Outcome::Kind::Committed;
    afterCommit(request, outcome);
    return outcome;
}

} // namespace check_out
