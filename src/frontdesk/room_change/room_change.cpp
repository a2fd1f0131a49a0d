#include "frontdesk/room_change/room_change.h"

#include "frontdesk/room_change/room_change_data.h"
#include "hotel/charge_moves.h"
#include "hotel/room_fee_postings.h"
#include "hotel/room_leaving.h"
#include "hotel/room_prices.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel/stay_segments.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace room_change {

namespace {

using Kind = Outcome::Kind;

constexpr int kNoteWidth = 200;  // 入住说明 and 说明

Outcome refused(const QString &text)
{
    return {Kind::Refused, kRefusalTitle, text};
}

// The stay's remark followed by "yy-MM-dd hh:mm由A换房为B", the remark cut so that both fit.
QString remarkWithChange(const QString &remark, const QDateTime &at, const QString &oldRoom, const QString &newRoom)
{
    const QString note = at.toString(QStringLiteral("yy-MM-dd hh:mm")) + QStringLiteral("由") + oldRoom
        + QStringLiteral("换房为") + newRoom;
    return remark.left(std::max<qsizetype>(0, kNoteWidth - note.size())) + note;
}

struct Terms {
    QDateTime checkIn;
    int days = 0;
    Money price;
    QString remark;
};

bool insertStay(Operation &op, const Request &r, const StayToMove &old, int beds, const Terms &terms)
{
    const stay_history::StayCopy &s = old.stay;
    return op.execute(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, "
                                     "入住时间, 预住天数, 折扣, 预定价格, 记价方式, 入住说明, 预付款, sfbm, ys_flag, ystf_flag) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {r.newRoom, beds, beds, r.guest, s.name, session::current().login_name, terms.checkIn, terms.days,
                       s.discount, QVariant::fromValue(terms.price), s.pricing, terms.remark, QVariant::fromValue(s.deposit),
                       old.privacy.isNull() ? QVariant() : QVariant(old.privacy), old.auditMark, old.releaseMark},
                      kStayWriteFailed);
}

bool logChange(Operation &op, const Request &r, const StayToMove &old, const QString &newType, const Terms &terms,
               const QDateTime &at)
{
    const Money oldRate = old.stay.bookedPrice.times(1, room_prices::chargedDays(old.stay.plannedDays));
    const Money newRate = terms.price.times(1, room_prices::chargedDays(terms.days));
    return op.execute(QStringLiteral("INSERT INTO 客人换房表 (krbh, xm, krlb, old_fjh, new_fjh, old_gg, new_gg, old_fj, new_fj, "
                                     "czy, sj) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {r.guest, old.stay.name, old.category, r.oldRoom, r.newRoom, old.roomType, newType,
                       QVariant::fromValue(oldRate), QVariant::fromValue(newRate), session::current().login_name, at},
                      kLogWriteFailed);
}

// The guest's deposit rows name the room, or all the rooms of a booking ("101;102"): the old
// room is replaced by the new one, the other rooms kept. The rows of one room move in one
// statement; those of several are read only when the stay's read found one.
bool repointDeposits(Operation &op, const Request &r, bool severalRooms)
{
    if (!op.execute(QStringLiteral("UPDATE jd_yjb SET fjh = ? WHERE krbh = ? AND TRIM(fjh) = ? AND fjh NOT LIKE '%;%'"),
                    {r.newRoom, r.guest, r.oldRoom}, kRoomWriteFailed))
        return false;
    if (!severalRooms)
        return true;
    const QList<Row> rows =
        op.select(QStringLiteral("SELECT u_id, fjh FROM jd_yjb WHERE krbh = ? AND fjh LIKE '%;%'"), {r.guest}, kRoomWriteFailed);
    if (op.failed())
        return false;
    for (const Row &row : rows) {
        QStringList rooms = row.text(QStringLiteral("fjh")).split(QLatin1Char(';'));
        bool named = false;
        for (QString &room : rooms) {
            if (text::trimSpaces(room) == r.oldRoom) {
                room = r.newRoom;
                named = true;
            }
        }
        if (named
            && !op.execute(QStringLiteral("UPDATE jd_yjb SET fjh = ? WHERE u_id = ?"),
                           {rooms.join(QLatin1Char(';')), row.value(QStringLiteral("u_id"))}, kRoomWriteFailed))
            return false;
    }
    return true;
}

// The time the terms were proposed for: the dialog's, when it lies within the day before the
// change; else the change's own.
QDateTime proposedAt(const Proposal &terms, const QDateTime &at)
{
    if (terms.at.isValid() && terms.at <= at && terms.at.secsTo(at) <= 24 * 60 * 60)
        return terms.at;
    return at;
}

} // namespace

QString roomTakenText(const QString &room)
{
    return QStringLiteral("%1房已被占用,请重新选择!").arg(room);
}

QString changeNote(const QString &oldRoom, const QString &newRoom, bool english)
{
    return oldRoom + (english ? QStringLiteral(" to ") : QStringLiteral("换为")) + newRoom;
}

Outcome change(const Request &input)
{
    Request r = input;
    r.guest = text::trimSpaces(r.guest);
    r.oldRoom = text::trimSpaces(r.oldRoom);
    r.newRoom = text::trimSpaces(r.newRoom);
    if (r.oldRoom == r.newRoom)
        return refused(kSameRoom);

    CollectingReporter reporter;  // the window shows the outcome
    Operation op(db::sqlca(), kFailedTitle, &reporter);
    Transaction &t = op.transaction();
    // A read, the history, the fees, the charges or the commit failed; or a write of the stay,
    // the account, the log or the rooms, which says so under its own title.
    const auto failed = [&] { return Outcome{Kind::Failed, kFailedTitle, kFailed + QLatin1Char('\n') + op.failureText()}; };
    const auto writeFailed = [&] { return Outcome{Kind::Failed, kWriteFailedTitle, op.failureText()}; };
    const QDateTime at = f_getdate();

    // The old room's row is held before its stay leaves it, so that its state is worked out
    // after any other PC's stay has left it too; then the stay's row, before it is read, so that
    // a deposit another PC adds or refunds meanwhile is in the row that moves; then the guest's
    // account row (the stay-then-account order of the deposits), so that a charge another PC
    // posts waits and then finds the stay in its new room. The room's type and the account's
    // figures are read with their holds.
    const std::optional<Row> oldRoom = room_leaving::hold(op, r.oldRoom, QStringLiteral("规格名称"), kRoomWriteFailed);
    if (op.failed()
        || !op.execute(QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = 预付款 WHERE 客人编号 = ? AND 房间名称 = ?"),
                       {r.guest, r.oldRoom}, kStayWriteFailed))
        return writeFailed();
    const std::optional<Row> account = op.selectOne(
        QStringLiteral("UPDATE 客人信息表 SET 离开 = 离开 WHERE 客人编号 = ? RETURNING 客人类型, 客人类别"), {r.guest}, kAccountWriteFailed);
    if (op.failed())
        return writeFailed();
    ReadWithStay with;
    const std::optional<StayToMove> old = stayToMove(t, r.guest, r.oldRoom, oldRoom, account, r.newRoom, with);
    if (t.sqlcode < 0) {
        op.failWithDatabaseText(kReadFailed);
        return failed();
    }
    if (!old || text::trimSpaces(old->stay.pricing).isEmpty())
        return refused(kNoPricing);
    const QString newType = with.newType;
    const int beds = with.newBeds;
    // As changesType() tells it, from the types read with the stay.
    const bool typeChange = old->roomTypeKnown && with.newTypeKnown && old->roomType != newType;

    Terms terms{old->stay.checkIn, old->stay.plannedDays, old->stay.bookedPrice, old->stay.checkInNote};
    if (typeChange) {
        if (!r.terms)
            return refused(kNoTerms);
        if (r.terms->days < 1)
            return refused(kDaysBelowOne);
        if (session::current().g_xgfj != 1) {
            const std::optional<Proposal> proposal = proposeFor(t, *old, newType, beds, proposedAt(*r.terms, at));
            if (!proposal) {
                op.failWithDatabaseText(kReadFailed);
                return failed();
            }
            // With no price to propose the dialog offers 0, which only the price right may change.
            if (proposal->dailyPrice <= Money())
                return refused(old->stayType == room_prices::kContractStayType ? room_prices::kNoContractPrice : kNoNewPrice);
            if (r.terms->price != proposal->priceFor(r.terms->days) || r.terms->fee != proposal->fee)
                return refused(kNoPriceRight);
        }
        terms = {at, r.terms->days, r.terms->price, remarkWithChange(old->stay.checkInNote, at, r.oldRoom, r.newRoom)};
    }

    // The new room is taken only while still vacant: another PC that took it first wins.
    if (!op.executeChanging(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ? AND 当前状态 = ?"),
                            {int(room_state::Occupied), r.newRoom, int(room_state::Vacant)}, kRoomWriteFailed,
                            roomTakenText(r.newRoom))) {
        if (op.failureText() == roomTakenText(r.newRoom))
            return {Kind::RoomTaken, kRefusalTitle, roomTakenText(r.newRoom)};
        return writeFailed();
    }
    if (!stay_history::repointRoomChanges(op, r.guest, r.oldRoom, r.newRoom)
        || !room_fee_postings::moveToRoom(op, r.guest, r.oldRoom, r.newRoom)
        || !room_leaving::moveWakeUpCalls(op, r.guest, r.oldRoom, r.newRoom, kWakeUpWriteFailed))
        return failed();
    if (typeChange) {
        stay_segments::Segment segment;
        segment.stay = old->stay;
        segment.stay.checkInNote = terms.remark;
        segment.roomType = old->roomType;
        segment.end = at;
        // Counted when the fee was proposed, so that the days and the fee agree.
        segment.daysCharged = daysSoFar(old->stay.checkIn, proposedAt(*r.terms, at));
        segment.fee = r.terms->fee;
        segment.kind = stay_history::kRoomChange;
        segment.changeNote = changeNote(r.oldRoom, r.newRoom, r.english);
        segment.continuedIn = r.newRoom;
        segment.postingNote = room_fee_postings::kRoomChangeNote;
        if (!stay_segments::close(op, segment, tavrinel().g_gff))
            return failed();
    }
    if (!op.executeChanging(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"), {r.guest, r.oldRoom},
                            kStayWriteFailed, kStayWriteFailed)
        || !insertStay(op, r, *old, beds, terms))
        return writeFailed();
    // The guest's account is held: no charge opens a row in the new room before the commit.
    charge_moves::Move charges{{r.guest, r.oldRoom}, {r.guest, r.newRoom}, {}};
    charges.targetUnopened = !with.openChargesThere;
    if (!charge_moves::move(op, charges))
        return failed();
    if (!repointDeposits(op, r, with.severalRoomDeposits) || !logChange(op, r, *old, newType, terms, at)
        || !room_leaving::settle(op, r.oldRoom, kRoomWriteFailed, kRoomWriteFailed))
        return writeFailed();
    if (!op.commit())
        return failed();
    Outcome done{Kind::Changed, kChangedTitle, kChangedText};
    done.typeChanged = typeChange;
    return done;
}

} // namespace room_change
