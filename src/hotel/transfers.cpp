#include "hotel/transfers.h"

#include "hotel/cash_journal.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/text.h"

namespace transfers {

namespace {

// Why a hand-over is refused when the terminal took money after the hand-over's time.
const QString kMovedSinceText = QStringLiteral("交班时间之后本终端又有款项发生，请重新打开交班窗口核对金额后再交班!");

QVariant money(Money amount)
{
    return QVariant::fromValue(amount);
}

// Text columns get '' rather than NULL for empty text.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// The transfer's business time; the server clock's now when the caller gave none.
QDateTime businessTime(const QDateTime &at)
{
    return at.isValid() ? at : f_getdate();
}

QString terminal()
{
    return session::current().g_zd;
}

const QString kInsertRecord = QStringLiteral("INSERT INTO 交缴接表 (交缴时间, 交缴方式, 交班人员, 接班人员, 预付款, 营业款, 说明, zdh) ");

// The values of a journal row, with the terminal and the operator on duty.
QVariantList recordValues(Kind kind, const QDateTime &at, const QString &receiver, Money deposits, Money takings,
                          const QString &remark)
{
    const QString zdh = terminal();
    return {businessTime(at), int(kind), text(session::current().login_front_name), text(receiver), money(deposits),
            money(takings), text(remark), zdh.isEmpty() ? QVariant() : QVariant(zdh)};
}

// The journal row; its key.
std::optional<qint64> insertRecord(Operation &op, Kind kind, const QDateTime &at, const QString &receiver,
                                   Money deposits, Money takings, const QString &remark, const QString &failText)
{
    const auto row = op.selectOne(kInsertRecord + QStringLiteral("VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING 交缴编号"),
                                  recordValues(kind, at, receiver, deposits, takings, remark), failText);
    if (op.failed())
        return std::nullopt;
    if (!row) {
        op.fail(failText);
        return std::nullopt;
    }
    return row->integer(QStringLiteral("交缴编号"));
}

// An update of the terminal's u_zbyb row (`sets` with its binds); changing no row fails.
bool changeAccount(Operation &op, const QString &sets, QVariantList binds, const QString &failText)
{
    binds << terminal();
    return op.executeChanging(QStringLiteral("UPDATE u_zbyb SET %1 WHERE zdh = ?").arg(sets), binds, failText,
                              cash_journal::noShiftRowText(failText, terminal()));
}

// changeAccount for a transfer timed `at`, refused when the terminal was handed over at or after
// that time while it waited for the row (the shift it names is carried already).
bool changeShiftAccount(Operation &op, const QDateTime &at, const QString &sets, QVariantList binds,
                        const QString &failText)
{
    return changeAccount(op, sets, std::move(binds), failText)
           && cash_journal::refuseIfHandedOverSince(op, at, failText);
}

// The deposits handed up from the terminal and not yet handed down (u_zdszb.zsjyf); a terminal
// without a row keeps none.
bool changeHandedUpDeposits(Operation &op, Money change, const QString &failText)
{
    return op.execute(QStringLiteral("UPDATE u_zdszb SET zsjyf = round(coalesce(zsjyf, 0) + ?, 2) WHERE zdh = ?"),
                      {money(change), terminal()}, failText);
}

std::optional<qint64> financeTransfer(Operation &op, Kind kind, const FinanceTransfer &transfer,
                                      const QString &failText)
{
    const QDateTime at = businessTime(transfer.at);
    const auto key = insertRecord(op, kind, at, text::trimSpaces(transfer.finance), transfer.deposits,
                                  transfer.takings, text::trimSpaces(transfer.remark), failText);
    if (!key)
        return std::nullopt;
    const bool up = kind == Kind::HandUp;
    const QString sets = up ? QStringLiteral("sjyf = round(coalesce(sjyf, 0) + ?, 2), sjyy = round(sjyy + ?, 2)")
                            : QStringLiteral("xfyf = round(coalesce(xfyf, 0) + ?, 2), xfyy = round(xfyy + ?, 2)");
    if (!changeShiftAccount(op, at, sets, {money(transfer.deposits), money(transfer.takings)}, failText))
        return std::nullopt;
    if (!changeHandedUpDeposits(op, up ? transfer.deposits : -transfer.deposits, failText))
        return std::nullopt;
    return key;
}

const char *columnOf(Figure figure)
{
    switch (figure) {
    case Figure::CarriedTakings:
        return "jyy";
    case Figure::PeriodTakings:
        return "qyy";
    case Figure::HandedUp:
        return "sjyy";
    case Figure::HandedDown:
        return "xfyy";
    }
    return "qyy";
}

// The hand-over's change of the terminal's account, guarded on the shift this PC's session holds
// (its operator on duty and his start): a shift another PC handed over meanwhile is refused.
bool takeShift(Operation &op, const QString &receiver, const QDateTime &at, Money shiftWriteOffs,
               const QString &failText)
{
    const Session &s = session::current();
    if (!op.execute(QStringLiteral("UPDATE u_zbyb SET zby = ?, jbsj = ?, jyf = round(jyf + qyf + xfyf - sjyf, 2), "
                                   "jyy = round(jyy + qyy + xfyy - sjyy + ?, 2), "
                                   "qyf = 0, qyy = 0, sjyf = 0, sjyy = 0, xfyf = 0, xfyy = 0 "
                                   "WHERE zdh = ? AND zby = ? AND jbsj = ?"),
                    {receiver, at, money(shiftWriteOffs), terminal(), s.login_front_name, s.login_front_time}, failText))
        return false;
    if (op.transaction().sqlcode != 100)
        return true;
    const auto account = op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM u_zbyb WHERE zdh = ?"), {terminal()},
                                      failText);
    if (op.failed())
        return false;
    return op.fail(account && account->integer(QStringLiteral("n")) > 0
                       ? failText + QLatin1Char('\n') + kHandedOverElsewhereText
                       : cash_journal::noShiftRowText(failText, terminal()));
}

} // namespace

std::optional<qint64> handOver(Operation &op, const HandOver &handOver, const QString &failText)
{
    const QString receiver = text::trimSpaces(handOver.receiver);
    const QDateTime at = businessTime(handOver.at);
    if (!op.execute(QStringLiteral("UPDATE u_zdszb SET zby = ? WHERE zdh = ?"), {receiver, terminal()}, failText)
        || !takeShift(op, receiver, at, handOver.shiftWriteOffs, failText))
        return std::nullopt;
    // Money another PC at the terminal took or transferred after the hand-over's time (while the
    // amounts were being confirmed) was just carried, though its time names the next shift:
    // refused, tested by the journal row's insert, a statement after the account's lock was
    // taken. The other order, money timed up to the hand-over committing after it, is refused
    // by cash_journal::refuseIfHandedOverSince.
    const QString remark = text::trimSpaces(handOver.remark) + QStringLiteral("冲帐金额:")
                           + handOver.shownWriteOffs.toShortText() + QStringLiteral("元");
    QVariantList binds = recordValues(Kind::HandOver, at, receiver, handOver.shownDeposits, handOver.shownTakings, remark);
    binds << terminal() << at << terminal() << at;
    const auto row = op.selectOne(
        kInsertRecord
            + QStringLiteral("SELECT ?, ?, ?, ?, ?, ?, ?, ? "
                             "WHERE NOT EXISTS (SELECT 1 FROM 期内发生明细表 WHERE zdh = ? AND 发生时间 > ?) "
                             "AND NOT EXISTS (SELECT 1 FROM 交缴接表 WHERE zdh = ? AND 交缴方式 <> 0 AND 交缴时间 > ?) "
                             "RETURNING 交缴编号"),
        binds, failText);
    if (op.failed())
        return std::nullopt;
    if (!row) {
        op.fail(failText + QLatin1Char('\n') + kMovedSinceText);
        return std::nullopt;
    }
    return row->integer(QStringLiteral("交缴编号"));
}

std::optional<qint64> cashDrop(Operation &op, const CashDrop &drop, const QString &failText)
{
    const QDateTime at = businessTime(drop.at);
    const auto key = insertRecord(op, Kind::HandUp, at, QString(), Money(), drop.amount,
                                  text::trimSpaces(drop.remark) + kCashDropNote, failText);
    if (!key || !changeShiftAccount(op, at, QStringLiteral("sjyy = round(sjyy + ?, 2)"), {money(drop.amount)}, failText))
        return std::nullopt;
    return key;
}

std::optional<qint64> handUp(Operation &op, const FinanceTransfer &transfer, const QString &failText)
{
    return financeTransfer(op, Kind::HandUp, transfer, failText);
}

std::optional<qint64> handDown(Operation &op, const FinanceTransfer &transfer, const QString &failText)
{
    return financeTransfer(op, Kind::HandDown, transfer, failText);
}

std::optional<qint64> correct(Operation &op, const Correction &correction, const QString &failText)
{
    const QDateTime at = businessTime(correction.at);
    const auto key = insertRecord(op, Kind::Correction, at, text::trimSpaces(correction.finance), Money(),
                                  correction.amount, correction.note + text::trimSpaces(correction.remark), failText);
    if (!key)
        return std::nullopt;
    if (correction.figure) {
        const QString column = QString::fromLatin1(columnOf(*correction.figure));
        if (!changeShiftAccount(op, at, QStringLiteral("%1 = round(%1 - ?, 2)").arg(column), {money(correction.amount)},
                                failText))
            return std::nullopt;
    }
    return key;
}

} // namespace transfers
