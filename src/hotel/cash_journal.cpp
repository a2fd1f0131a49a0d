/*
 * Turns front-desk money into SQL steps inside the caller's Operation, each step stopping at the
 * first failure so the caller sees false or no value. Cash goes through record(), which writes the
 * journal rows, then adds to the terminal's running totals, then checks for a hand-over; bank card
 * money goes through insertCardRow() and bypasses those totals. Deposits are first written to the
 * deposit journal, whose row key is handed on to the card row. Giving a deposit back splits it
 * into a card and a cash part and sends each down its own path. Terminal and operator are read
 * from the current session.
 */
#include "hotel/cash_journal.h"

#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/operation.h"

#include <algorithm>

namespace cash_journal {

namespace {

// An absent amount becomes an invalid QVariant, which keeps "not part of this movement" apart from
// an amount of 0.
QVariant amountOrNull(const std::optional<Money> &amount)
{
    return amount ? QVariant::fromValue(*amount) : QVariant();
}

// Text columns get '' rather than NULL for empty text (a null QString binds as NULL).
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// The operation's business time; the server clock's now when the caller gave none.
QDateTime businessTime(const QDateTime &at)
{
    return at.isValid() ? at : f_getdate();
}

// Adds the movements' amounts to the terminal's row in one update; changing no row fails.
bool changeShift(Operation &op, const QList<Movement> &movements, const FailTexts &texts)
{
    // The sums are optional so that a column enters the UPDATE only when some movement names it.
    // Takings of 30 and 20 without deposits give the single change qyy + 50 and leave qyf out.
    std::optional<Money> deposits;
    std::optional<Money> takings;
    for (const Movement &movement : movements) {
        if (movement.deposits)
            deposits = deposits.value_or(Money()) + *movement.deposits;
        if (movement.takings)
            takings = takings.value_or(Money()) + *movement.takings;
    }
    // Each SET fragment and its value are appended together, and the terminal is bound last for
    // the WHERE, so the placeholders keep their order. At least one movement must carry an amount
    // or the SET list would be empty; record() sees to that.
    QStringList sets;
    QVariantList binds;
    if (deposits) {
        sets << QStringLiteral("qyf = round(qyf + ?, 2)");
        binds << QVariant::fromValue(*deposits);
    }
    if (takings) {
        sets << QStringLiteral("qyy = round(qyy + ?, 2)");
        binds << QVariant::fromValue(*takings);
    }
    const QString terminal = session::current().g_zd;
    binds << terminal;
    return op.executeChanging(QStringLiteral("UPDATE u_zbyb SET %1 WHERE zdh = ?").arg(sets.join(QStringLiteral(", "))),
                              binds, texts.shift, noShiftRowText(texts.shift, terminal));
}

// A card row; a card deposit row names the deposit journal's row it was written with.
bool insertCardRow(Operation &op, const Party &party, Money amount, const QDateTime &at, const QString &failText,
                   std::optional<qint64> depositRow, const QString &flag = kCardDepositFlag)
{
    return op.execute(QStringLiteral("INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag, yjid) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {text(party.guest), text(party.name), text(party.roomList()), QVariant::fromValue(amount),
                       businessTime(at), text(session::current().login_name), flag,
                       depositRow ? QVariant(*depositRow) : QVariant()},
                      failText);
}

} // namespace

Party Party::meetingRoom(const QString &customer, const QString &room)
{
    return {kMeetingRoomGuest, customer, {room}};
}

// The department stands in the name column, and the empty room list joins to empty text.
Party Party::signedBills(const QString &department)
{
    return {kSignedBillsGuest, department, {}};
}

Movement Movement::depositIn(const Party &party, Money amount, const QDateTime &at)
{
    return {party, amount, std::nullopt, at};
}

// Takes the amount as a positive figure and turns the sign here: 200 paid back is booked as −200
// in deposits.
Movement Movement::depositOut(const Party &party, Money amount, const QDateTime &at)
{
    return {party, -amount, std::nullopt, at};
}

Movement Movement::takingsIn(const Party &party, Money amount, const QDateTime &at)
{
    return {party, std::nullopt, amount, at};
}

// With a deposit of 300 and a fee of 180, the one row carries −300 in deposits and +180 in
// takings.
Movement Movement::settledWithDeposit(const Party &party, Money deposit, Money fee, const QDateTime &at)
{
    return {party, -deposit, fee, at};
}

// Deposit and fee are the same figure, so 200 leaves the deposits and 200 enters the takings; the
// sum of both totals does not change.
Movement Movement::skipOut(const Party &party, Money cashDeposit, const QDateTime &at)
{
    return settledWithDeposit(party, cashDeposit, cashDeposit, at);
}

QString noShiftRowText(const QString &shiftText, const QString &terminal)
{
    const QString reason = terminal.isEmpty() ? QStringLiteral("本机不是登记的前台终端。")
                                              : QStringLiteral("前台终端“%1”没有当班款项记录。").arg(terminal);
    return shiftText + QLatin1Char('\n') + reason;
}

// The comparison includes the exact time: a hand-over at the same instant as `at` also fails the
// operation.
bool refuseIfHandedOverSince(Operation &op, const QDateTime &at, const QString &failText)
{
    const auto handedOver = op.selectOne(
        QStringLiteral("SELECT COUNT(*) AS n FROM 交缴接表 WHERE zdh = ? AND 交缴方式 = 0 AND 交缴时间 >= ?"),
        {session::current().g_zd, at}, failText);
    if (op.failed())
        return false;
    if (handedOver && handedOver->integer(QStringLiteral("n")) > 0)
        return op.fail(failText + QLatin1Char('\n') + kHandedOverText);
    return true;
}

bool record(Operation &op, const Movement &movement, const FailTexts &texts)
{
    return record(op, QList<Movement>{movement}, texts);
}

// The hand-over check comes last because the UPDATE before it holds the terminal's row; checked
// earlier, a hand-over could still commit between the check and the change. A failure there comes
// after the journal rows are written, so the caller must not commit a failed operation.
bool record(Operation &op, const QList<Movement> &movements, const FailTexts &texts)
{
    QList<Movement> moving;
    for (const Movement &movement : movements) {
        if (movement.deposits || movement.takings)
            moving << movement;
    }
    // An empty list, or one whose movements all lack amounts, succeeds without touching the
    // database, so no hand-over check runs either.
    if (moving.isEmpty())
        return true;
    const QString terminal = session::current().g_zd;
    const QVariant zdh = terminal.isEmpty() ? QVariant() : QVariant(terminal);
    QStringList rows;
    QVariantList binds;
    // The earliest time decides: with movements at 10:00 and 10:05 and a hand-over at 10:02, a
    // check at 10:05 would miss it, one at 10:00 finds it.
    QDateTime earliest;
    for (const Movement &movement : std::as_const(moving)) {
        const Party &party = movement.party;
        const QDateTime at = businessTime(movement.at);
        if (!earliest.isValid() || at < earliest)
            earliest = at;
        // Each group of eight placeholders must match the eight values bound below, in the column
        // order of the INSERT.
        rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
        binds << text(party.guest) << text(party.name) << text(party.roomList()) << amountOrNull(movement.deposits)
              << amountOrNull(movement.takings) << at << text(session::current().login_name) << zdh;
    }
    if (!op.execute(QStringLiteral("INSERT INTO 期内发生明细表 (客人编号, 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员, zdh) "
                                   "VALUES ")
                        + rows.join(QStringLiteral(", ")),
                    binds, texts.journal))
        return false;
    // With the row held, the check at the earliest time covers every later one.
    return changeShift(op, moving, texts) && refuseIfHandedOverSince(op, earliest, texts.shift);
}

std::optional<qint64> writeDepositJournal(Operation &op, const Party &party, Money amount, const QString &note,
                                          const QDateTime &at, const FailTexts &texts)
{
    const auto row = op.selectOne(QStringLiteral("INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES (?, ?, ?, ?, ?, ?, ?) "
                                                 "RETURNING u_id"),
                                  {text(party.guest), text(party.name), text(party.roomList()), QVariant::fromValue(amount),
                                   businessTime(at), text(session::current().login_name), text(note)},
                                  texts.depositJournal);
    if (op.failed())
        return std::nullopt;
    // A statement that succeeds but returns no key is made a failure too, so an empty result tells
    // callers that the operation has failed.
    if (!row) {
        op.fail(texts.depositJournal);
        return std::nullopt;
    }
    return row->integer(QStringLiteral("u_id"));
}

bool bookDeposit(Operation &op, const Deposit &deposit, const FailTexts &texts)
{
    if (deposit.amount <= Money())
        return true;
    const Party &party = deposit.party;
    // Resolved once, so that the deposit journal row and the card or cash row carry the same time
    // even when the caller gave none.
    const QDateTime at = businessTime(deposit.at);
    const std::optional<qint64> row = writeDepositJournal(op, party, deposit.amount, deposit.note, at, texts);
    if (!row)
        return false;
    if (deposit.paidBy == PaidBy::BankCard)
        return insertCardRow(op, party, deposit.amount, at, texts.cardJournal, row);
    return record(op, Movement::depositIn(party, deposit.amount, at), texts);
}

bool cardDepositBack(Operation &op, const Party &party, Money amount, const QDateTime &at,
                     std::optional<qint64> depositRow, const FailTexts &texts)
{
    if (amount.isZero())
        return true;
    return insertCardRow(op, party, -amount, at, texts.cardJournal, depositRow);
}

// Moving 500 of which 200 was paid by card writes −500 and +500 in the deposit journal, and −200
// and +200 as card deposits. The card rows shift what splitDepositBack() later finds for each
// guest.
bool moveDeposit(Operation &op, const Party &from, const Party &to, Money amount, Money card, const QString &note,
                 const QDateTime &at, const FailTexts &texts)
{
    const QDateTime when = businessTime(at);
    const std::optional<qint64> out = writeDepositJournal(op, from, -amount, note, when, texts);
    if (!out)
        return false;
    const std::optional<qint64> in = writeDepositJournal(op, to, amount, note, when, texts);
    if (!in)
        return false;
    if (card.isZero())
        return true;
    return insertCardRow(op, from, -card, when, texts.cardJournal, out)
        && insertCardRow(op, to, card, when, texts.cardJournal, in);
}

// The settlement flag keeps this row out of the sum in splitDepositBack(), which would otherwise
// count a paid bill as a card deposit to give back.
bool cardPayment(Operation &op, const Party &party, Money amount, const QDateTime &at, const FailTexts &texts)
{
    return insertCardRow(op, party, amount, at, texts.cardJournal, std::nullopt, kCardSettlementFlag);
}

bool returnDeposit(Operation &op, const DepositBack &back, const FailTexts &texts)
{
    const QDateTime at = businessTime(back.at);
    // Tested for zero, not for above zero: depositBackOf() can give a negative cash part, which is
    // booked with its sign turned.
    if (!back.cash.isZero() && !record(op, Movement::depositOut(back.party, back.cash, at), texts))
        return false;
    return cardDepositBack(op, back.party, back.card, at, back.depositRow, texts);
}

std::optional<DepositBack> splitDepositBack(Operation &op, const Party &party, Money deposit, const QDateTime &at,
                                            const FailTexts &texts)
{
    // The rows are signed, so card deposits already given back or moved away lower the sum. Rows
    // are matched by guest number and flag alone, not by name or room.
    const auto row = op.selectOne(QStringLiteral("SELECT SUM(je) AS held FROM jd_yhjz WHERE krbh = ? AND flag = ?"),
                                  {party.guest, kCardDepositFlag}, texts.cardDepositsRead);
    if (op.failed())
        return std::nullopt;
    return depositBackOf(party, deposit, row ? row->money(QStringLiteral("held")) : Money(), at);
}

DepositBack depositBackOf(const Party &party, Money deposit, Money held, const QDateTime &at)
{
    // For a deposit of 500, held 200 gives 200 by card and 300 in cash; held 800 gives 500 by card
    // and no cash; held −50 gives all 500 in cash. The test for a deposit not above 0 must come
    // first, since std::clamp needs its upper bound not below its lower one.
    const Money card = deposit <= Money() ? Money() : std::clamp(held, Money(), deposit);
    return DepositBack{party, deposit - card, card, at};
}

bool returnWholeDeposit(Operation &op, const Party &party, Money deposit, const QDateTime &at, qint64 depositRow,
                        const FailTexts &texts)
{
    std::optional<DepositBack> back = splitDepositBack(op, party, deposit, at, texts);
    if (!back)
        return false;
    // The split leaves the key empty; set here, it reaches only the card row, as a cash movement
    // has no place for it.
    back->depositRow = depositRow;
    return returnDeposit(op, *back, texts);
}

} // namespace cash_journal
