#include "frontdesk/check_in_cancel/check_in_cancel_data.h"

#include "hotel/cash_journal.h"
#include "hotel/room_leaving.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/transaction.h"


namespace check_in_cancel {

namespace {

const QString kRoomLockFailed = QStringLiteral("锁定客房信息表出错!");
const QString kStayLockFailed = QStringLiteral("锁定客房客人入住表出错!");
const QString kAccountLockFailed = QStringLiteral("锁定客人信息表出错!");
const QString kChargesReadFailed = QStringLiteral("读取附加费用表出错!");
const QString kFeesReadFailed = QStringLiteral("读取房费记录出错!");
const QString kStayReadFailed = QStringLiteral("读取客房客人入住表出错!");
const QString kStayDeleteFailed = QStringLiteral("删除客房客人入住表出错!");
const QString kWakeUpDeleteFailed = QStringLiteral("删除电话提醒服务出错!");
const QString kRoomStateFailed = QStringLiteral("更新客房状态出错!");
const QString kRoomMissing = QStringLiteral("房间%1不在客房信息表中!");
const QString kHoldingsReadFailed = QStringLiteral("读取客人入住记录出错!");
const QString kAccountFailed = QStringLiteral("写入 \"user information\" 出错!");
const QString kAccountReadFailed = QStringLiteral("读取客人信息表出错!");
const QString kLogFailed = QStringLiteral("写入取消入住表出错!");
const QString kShareFailed = QStringLiteral("写入客人押金出错!");
const QString kCommitFailed = QStringLiteral("提交取消入住数据出错!");

// Text columns get '' rather than NULL for empty text.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// The stay as read under the room's hold, with the room's type.
struct Stay {
    QString name;       // 姓名 of the stay row
    QDateTime checkIn;  // 入住时间
    QString roomType;   // 规格名称 of 客房信息表
    Money share;        // 预付款: the stay's share of the deposit
};

// The guest's account as read when his last stay is cancelled (no row: all empty, deposit 0).
struct Account {
    QString name;
    QString category;  // 客人类别
    Money deposit;     // 预付款
};

Outcome refused(const QString &text)
{
    Outcome o;
    o.kind = Outcome::Kind::Refused;
    o.title = kRefusedTitle;
    o.text = text;
    return o;
}

Outcome failed(const Operation &op)
{
    Outcome o;
    o.kind = Outcome::Kind::Failed;
    o.title = kFailTitle;
    o.text = op.failureText();
    return o;
}

// The open charge rows of the guest in the room; none when the read failed.
std::optional<qint64> openCharges(Operation &op, const Request &r)
{
    const auto row = op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 附加费用表 WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 0"),
                                  {r.guest, r.room}, kChargesReadFailed);
    if (op.failed())
        return std::nullopt;
    return row ? row->integer(QStringLiteral("n")) : 0;
}

// The room fees posted for the stay (jd_gffb rows of the guest and room since the check-in);
// none when the read failed.
std::optional<qint64> postedFees(Operation &op, const Request &r, const QDateTime &checkIn)
{
    const auto row = checkIn.isValid()
                         ? op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM jd_gffb WHERE krbh = ? AND fjh = ? AND gfrq >= ?"),
                                        {r.guest, r.room, checkIn}, kFeesReadFailed)
                         : op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM jd_gffb WHERE krbh = ? AND fjh = ?"),
                                        {r.guest, r.room}, kFeesReadFailed);
    if (op.failed())
        return std::nullopt;
    return row ? row->integer(QStringLiteral("n")) : 0;
}

// The stay of the guest in the room; a stay that is gone fails the operation.
std::optional<Stay> readStay(Operation &op, const Request &r)
{
    const auto row = op.selectOne(QStringLiteral("SELECT s.姓名, s.入住时间, s.预付款, k.规格名称 FROM 客房客人入住表 s "
                                                 "LEFT JOIN 客房信息表 k ON k.房间名称 = s.房间名称 "
                                                 "WHERE s.客人编号 = ? AND s.房间名称 = ?"),
                                  {r.guest, r.room}, kStayReadFailed);
    if (op.failed())
        return std::nullopt;
    if (!row) {
        op.fail(kStayGone.arg(r.room));
        return std::nullopt;
    }
    return Stay{row->text(QStringLiteral("姓名")), row->dateTime(QStringLiteral("入住时间")),
                row->text(QStringLiteral("规格名称")), row->money(QStringLiteral("预付款"))};
}

// The stay row and its wake-up calls go; the room is vacant, or partly occupied while another
// stay is left in it.
bool removeStay(Operation &op, const Request &r)
{
    return op.executeChanging(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"), {r.guest, r.room},
                              kStayDeleteFailed, kStayGone.arg(r.room))
        && room_leaving::dropWakeUpCalls(op, r.guest, r.room, kWakeUpDeleteFailed)
        && room_leaving::settle(op, r.room, kRoomStateFailed, kRoomMissing.arg(r.room), room_state::Vacant);
}

// Whether the guest still holds a stay row or any stay history row (an ended stay, settled or
// not); none when the read failed.
std::optional<bool> holdsMore(Operation &op, const QString &guest)
{
    const auto row = op.selectOne(QStringLiteral("SELECT (SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ?) "
                                                 "+ (SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 客人编号 = ?) AS n"),
                                  {guest, guest}, kHoldingsReadFailed);
    if (op.failed())
        return std::nullopt;
    return row && row->integer(QStringLiteral("n")) > 0;
}

// The share of a stay cancelled while the guest holds more stays with the account: his first
// other stay takes it, else his latest unsettled stay history row, else his latest stay history
// row (a room paid at an interim settlement), so that the shares still add up to the deposit the
// account keeps.
bool keepShare(Operation &op, const QString &guest, Money share)
{
    if (share.isZero())
        return true;
    if (!op.execute(QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = round(COALESCE(预付款, 0) + ?, 2) "
                                   "WHERE 序号 = (SELECT MIN(o.序号) FROM 客房客人入住表 o WHERE o.客人编号 = ?)"),
                    {share.toSql(), guest}, kShareFailed))
        return false;
    if (op.transaction().sqlnrows > 0)
        return true;
    return op.executeChanging(QStringLiteral("UPDATE 客房客人入住历史表 SET 预付款 = round(COALESCE(预付款, 0) + ?, 2) "
                                             "WHERE 历史编号 = COALESCE((SELECT MAX(h.历史编号) FROM 客房客人入住历史表 h "
                                             "WHERE h.客人编号 = ? AND h.已结账 = 0), "
                                             "(SELECT MAX(h.历史编号) FROM 客房客人入住历史表 h WHERE h.客人编号 = ?))"),
                              {share.toSql(), guest, guest}, kShareFailed, kShareFailed);
}

// The account back to registered (an account not in the house keeps its state), then read under
// that write.
std::optional<Account> closeAccount(Operation &op, const QString &guest)
{
    if (!op.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 3 WHERE 客人编号 = ? AND 离开 = 0"), {guest}, kAccountFailed))
        return std::nullopt;
    const auto row = op.selectOne(QStringLiteral("SELECT 姓名, 客人类别, 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {guest},
                                  kAccountReadFailed);
    if (op.failed())
        return std::nullopt;
    if (!row)
        return Account{};
    return Account{row->text(QStringLiteral("姓名")), row->text(QStringLiteral("客人类别")),
                   row->money(QStringLiteral("预付款"))};
}

// The whole deposit leaves the account (only while it still holds what was read) and goes back
// the way it came, with its deposit journal row `depositRow`.
bool payBack(Operation &op, const cash_journal::Party &party, Money deposit, const QDateTime &at, qint64 depositRow)
{
    return op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET 预付款 = round(预付款 - ?, 2) WHERE 客人编号 = ? AND 预付款 = ?"),
                              {deposit.toSql(), party.guest, deposit.toSql()}, kAccountFailed, kDepositChanged)
        && cash_journal::returnWholeDeposit(op, party, deposit, at, depositRow);
}

bool logCancellation(Operation &op, const Request &r, const Stay &stay, const Account &account, const QDateTime &at)
{
    return op.execute(QStringLiteral("INSERT INTO 取消入住表 (krbh, krlb, xm, fjh, gg, rzsj, qxsj, reason, czy) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {r.guest, text(account.category), text(stay.name), r.room, text(stay.roomType),
                       stay.checkIn.isValid() ? QVariant(stay.checkIn) : QVariant(), at, text(reasonOf(r.reason)),
                       text(session::current().login_name)},
                      kLogFailed);
}

} // namespace

QString reasonOf(const QString &typed)
{
    return typed.trimmed();
}

Outcome cancel(Transaction &t, const Request &r)
{
    if (session::current().g_zd.trimmed().isEmpty())
        return refused(kNoTerminal);
    const QDateTime at = r.at.isValid() ? r.at : f_getdate();

    CollectingReporter reporter;  // the window shows the outcome
    Operation op(t, kFailTitle, &reporter);
    // The room's row first, so that another PC's change of the room's stays is committed before
    // this one reads them; then the stay's row and the guest's account (the order of a room
    // change and of the deposits), so that another PC cancelling the guest's other stay, or
    // posting a charge to him, has committed before the stay and the charges are read here, or
    // waits for this one.
    if (!room_leaving::hold(op, r.room, kRoomLockFailed)
        || !op.execute(QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = 预付款 WHERE 客人编号 = ? AND 房间名称 = ?"),
                       {r.guest, r.room}, kStayLockFailed)
        || !op.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 离开 WHERE 客人编号 = ?"), {r.guest}, kAccountLockFailed))
        return failed(op);
    const std::optional<qint64> charges = openCharges(op, r);
    if (!charges)
        return failed(op);
    if (*charges > 0) {
        op.fail(kOpenCharges.arg(r.room));
        return refused(op.failureText());
    }
    const std::optional<Stay> stay = readStay(op, r);
    if (!stay)
        return failed(op);
    const std::optional<qint64> fees = postedFees(op, r, stay->checkIn);
    if (!fees)
        return failed(op);
    if (*fees > 0) {
        op.fail(kFeesPosted.arg(r.room));
        return refused(op.failureText());
    }
    if (!removeStay(op, r))
        return failed(op);
    const std::optional<bool> more = holdsMore(op, r.guest);
    if (!more)
        return failed(op);

    Outcome outcome;
    outcome.kind = Outcome::Kind::Cancelled;
    if (*more && !keepShare(op, r.guest, stay->share))
        return failed(op);
    if (!*more) {
        const std::optional<Account> account = closeAccount(op, r.guest);
        if (!account)
            return failed(op);
        const Money refunded = account->deposit > Money() ? account->deposit : Money();
        // The deposit goes back out of this terminal's shift: only its operator on duty pays it.
        if (!refunded.isZero() && !session::onDuty()) {
            op.fail(kNotOnDuty);
            return refused(op.failureText());
        }
        const cash_journal::Party party{r.guest, stay->name, {r.room}};
        if (!logCancellation(op, r, *stay, *account, at))
            return failed(op);
        const std::optional<qint64> row =
            cash_journal::writeDepositJournal(op, party, -refunded, cash_journal::kDepositBackNote, at);
        if (!row || (!refunded.isZero() && !payBack(op, party, refunded, at, *row)))
            return failed(op);
        outcome.lastStay = true;
        if (!refunded.isZero())
            outcome.refund = Refund{r.guest, account->name, r.room, refunded};
    }
    if (!op.commit(kCommitFailed))
        return failed(op);
    return outcome;
}

} // namespace check_in_cancel
