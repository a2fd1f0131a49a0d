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


namespace check_out {

namespace {

const QString kLockFailed = QStringLiteral("锁定退房房间出错!");
const QString kStayReadFailed = QStringLiteral("读取客房客人入住表出错!");
const QString kStayGone = QStringLiteral("房间 %1 没有该客人的入住记录（可能已在其他电脑退房）!");
const QString kStayDeleteFailed = QStringLiteral("删除客房客人入住表出错!");
const QString kWakeUpDeleteFailed = QStringLiteral("删除电话提醒服务出错!");
const QString kRoomStateFailed = QStringLiteral("更新客房状态出错!");
const QString kRoomMissing = QStringLiteral("房间 %1 不在客房信息表中!");
const QString kLuggageReadFailed = QStringLiteral("读取物品寄存表出错!");
const QString kCommitFailed = QStringLiteral("提交退房数据出错!");
const QString kCardCommitFailed = QStringLiteral("退房已完成，但一卡通消费提交出错!");
const QString kCardGone = QStringLiteral("一卡通卡号 %1 不存在!");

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

QStringList roomsOf(const Request &request)
{
    QStringList rooms;
    for (const LeavingRoom &room : request.leaving)
        rooms << room.room;
    return rooms;
}

double daysOf(room_charge::Count count)
{
    return double(count.halves) / 2.0;
}

// What the operator is told once the rooms are written: luggage left in each room, then the
// stay's check-in note.
bool gatherNotices(Operation &op, const Request &request, const LeavingStay &stay, QList<Notice> &notices)
{
    const auto luggage = luggageCount(op, stay.copy.room, stay.copy.name);
    if (!luggage)
        return false;
    const bool english = request.language == Language::English;
    if (*luggage > 0)
        notices.append({english ? kLuggageTitleEnglish : kLuggageTitle, english ? kLuggageEnglish : kLuggage});
    if (!stay.copy.checkInNote.isEmpty())
        notices.append({kNoteTitle, stay.copy.checkInNote});
    return true;
}

// After the commit: the door cards of the rooms and (Chinese front desk) the police records.
void afterCommit(const Request &request, Outcome &outcome)
{
    const QStringList rooms = roomsOf(request);
    for (const QString &room : rooms)
        door_locks::cancelCard(room);
    if (request.language == Language::English)
        return;
    for (const QString &room : rooms) {
        const police_reports::Written written = police_reports::reportCheckOut(db::sqlca(), request.guest, room);
        outcome.policeFiles << written.files;
        for (const QString &failure : written.failures)
            outcome.notices.append({kFailedTitle, failure, true});
    }
}

} // namespace

QString failureMessage(const QStringList &texts)
{
    QString collected;
    for (const QString &line : texts)
        collected += QLatin1Char('\n') + line;
    return kFailed + QLatin1Char('\n') + collected + QString::number(texts.size());
}

bool lockRooms(Operation &op, const QStringList &rooms)
{
    QStringList ordered = rooms;
    ordered.sort();
    ordered.removeDuplicates();
    for (const QString &room : std::as_const(ordered)) {
        if (!room_leaving::hold(op, room, kLockFailed))
            return false;
    }
    return true;
}

std::optional<LeavingStays> readLeavingStays(Operation &op, const QString &guest, const QStringList &rooms)
{
    LeavingStays result;
    for (const QString &room : rooms) {
        const auto row = op.selectOne(QStringLiteral("SELECT ") + stay_history::StayCopy::kColumns
                                          + QStringLiteral(", ys_flag FROM 客房客人入住表 WHERE 房间名称 = ? AND 客人编号 = ?"),
                                      {room, guest}, kStayReadFailed);
        if (op.failed())
            return std::nullopt;
        if (!row) {
            result.missing << kStayGone.arg(room);
            continue;
        }
        LeavingStay stay;
        stay.copy = stay_history::StayCopy::fromRow(*row);
        if (!row->isNull(QStringLiteral("ys_flag")))
            stay.auditMark = row->text(QStringLiteral("ys_flag"));
        result.stays << stay;
    }
    return result;
}

bool moveStay(Operation &op, const LeavingRoom &room, const LeavingStay &stay, const QDateTime &checkOut)
{
    if (!stay_history::writeUndoCopy(op, stay.copy))
        return false;
    stay_history::ClosedStay row = stay_history::ClosedStay::ofCheckOut(stay.copy, room.type, daysOf(room.days),
                                                                        room.amount, QString(), checkOut);
    row.auditMark = stay.auditMark;
    if (!stay_history::writeClosedStay(op, row))
        return false;
    const QString &name = stay.copy.room;
    const QString &guest = stay.copy.guest;
    if (!op.executeChanging(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 房间名称 = ? AND 客人编号 = ?"), {name, guest},
                            kStayDeleteFailed, kStayGone.arg(name)))
        return false;
    if (!room_leaving::dropWakeUpCalls(op, guest, name, kWakeUpDeleteFailed))
        return false;
    return room_leaving::settle(op, name, kRoomStateFailed, kRoomMissing.arg(name));
}

std::optional<qint64> luggageCount(Operation &op, const QString &room, const QString &name)
{
    const auto row = op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 物品寄存表 WHERE 房间号 = ? AND 寄存者姓名 = ? "
                                                 "AND 已取回 = 0"),
                                  {room, name}, kLuggageReadFailed);
    if (op.failed())
        return std::nullopt;
    return row ? row->integer(QStringLiteral("n")) : 0;
}

bool bookOneCard(Operation &op, const QString &card, Money amount, const QDateTime &at)
{
    const QString number = card.trimmed();
    const auto account = op.selectOne(QStringLiteral("SELECT hyklx FROM xy_hygl WHERE hybh = ?"), {number}, QString());
    if (op.failed())
        return false;
    if (!account || account->text(QStringLiteral("hyklx")).trimmed() != kDiscountCard)
        return true;
    const QList<Row> policy = op.select(QStringLiteral("SELECT jfjf FROM xy_hysz_hyzc"), {}, QString());
    if (op.failed())
        return false;
    const qint64 points = policy.isEmpty() ? 0 : stored_value::pointsFor(amount, policy.first().text(QStringLiteral("jfjf")));
    const QVariant spent = QVariant::fromValue(amount);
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
    if (request.leaving.isEmpty())
        return {};
    const bool english = request.language == Language::English;
    const QString title = english ? kFailedTitleEnglish : kFailedTitle;
    const Money total = request.total();

    Transaction &main = db::sqlca();
    Transaction &member = db::sqlhy();
    CollectingReporter reporter;
    Operation op(main, title, &reporter);
    // Outside chain mode the one-card tables are on the main connection and in its operation.
    CollectingReporter cardReporter;
    std::optional<Operation> ownCardOp;
    if (&member != &main)
        ownCardOp.emplace(member, kFailedTitle, &cardReporter);
    Operation &cardOp = ownCardOp ? *ownCardOp : op;
    const auto opFailed = [&] { return failed(title, {op.failureText()}); };

    const QStringList rooms = roomsOf(request);
    if (!lockRooms(op, rooms))
        return opFailed();
    const auto stays = readLeavingStays(op, request.guest, rooms);
    if (!stays)
        return opFailed();
    if (!stays->missing.isEmpty()) {
        op.fail(stays->missing.join(QLatin1Char('\n')));
        return failed(title, stays->missing);
    }

    if (request.memberCard && !members::addSpend(op, *request.memberCard, total))
        return opFailed();
    if (request.oneCard && !bookOneCard(cardOp, *request.oneCard, total, f_getdate())) {
        Outcome refused;
        refused.kind = Outcome::Kind::CardRefused;
        refused.title = kFailedTitle;
        refused.text = kCardFailed + cardOp.failureText();
        return refused;  // the operations going out of scope roll both connections back
    }

    Outcome outcome;
    for (qsizetype i = 0; i < request.leaving.size(); ++i) {
        const LeavingStay &stay = stays->stays[i];
        if (!moveStay(op, request.leaving[i], stay, f_getdate()) || !gatherNotices(op, request, stay, outcome.notices))
            return opFailed();
    }
    if (!op.commit(kCommitFailed))
        return opFailed();
    if (ownCardOp && !ownCardOp->commit(kCardCommitFailed))
        outcome.notices.append({kFailedTitle, ownCardOp->failureText(), true});
    outcome.kind = Outcome::Kind::Committed;
    afterCommit(request, outcome);
    return outcome;
}

} // namespace check_out
