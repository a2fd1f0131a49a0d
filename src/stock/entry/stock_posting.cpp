/*
 * Stores one document line and moves its stock as a single unit of work. The three post functions
 * share a pattern: open an Operation, set how failures are shown, insert the line, move the stock
 * through stock_moves, and commit last. A return before the commit leaves the work to be rolled
 * back when the Operation ends, so a line is not kept without its stock movement. Outcome tells
 * the caller which way it went.
 */
#include "stock/entry/stock_posting.h"

#include "hotel/guest_numbers.h"
#include "hotel/stock_moves.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace stock_posting {
namespace {

using stock_moves::Quantity;

// Batch numbers: "K", the PC's date as yymmdd, the day's running number.
const guest_numbers::Series kBatches{QStringLiteral("u_rkb"), QStringLiteral("kh"), QStringLiteral("yyMMdd"),
                                     QStringLiteral("K")};

const QString kErrorTitle = QStringLiteral("错误");
const QString kRefusalTitle = QStringLiteral("提示:");
const QString kNotEnough = QStringLiteral("所输数量超出了库存量!");

// A text longer than its column is cut to the column's width in GBK bytes. The warehouse, which
// finds the stock row, is never cut.
const auto cut = stock_moves::fitColumn;

// An invalid date gives an empty QVariant, which is bound as NULL.
QVariant orNull(const QDateTime &value)
{
    return value.isValid() ? QVariant(value) : QVariant();
}

// Only an unset value becomes NULL; an alarm quantity of 0 is stored as 0.
QVariant orNull(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// An operation whose failures show "错误" and the database's text, before the rollback.
void reportAsDocuments(Operation &op)
{
    op.reportFailures(kErrorTitle, Operation::Order::MessageThenRollback);
}

// The take the stock cannot cover: the refusal, then the operation rolls back as it ends.
Outcome refuse()
{
    msg::messageBox(kRefusalTitle, kNotEnough, msg::Icon::Information);
    return Outcome::NotEnough;
}

// A value that matches no case ends as Failed, so an unexpected result can't be taken for a stored
// line.
Outcome outcomeOf(stock_moves::Receipt receipt)
{
    switch (receipt) {
    case stock_moves::Receipt::Received: return Outcome::Stored;
    case stock_moves::Receipt::NotEnough: return Outcome::NotEnough;
    case stock_moves::Receipt::Failed: break;
    }
    return Outcome::Failed;
}

// Works on the Transaction rather than the Operation because postReceipt hands it to
// insertUnderNextNumber, which may call it again with a new number when the first was taken.
bool insertReceiptLine(Transaction &t, const ReceiptLine &line, const QString &batch)
{
    // There are 17 columns but 16 values, since xfxmid is a literal NULL; the values must keep the
    // order of the placeholders.
    return t.execute(QStringLiteral("INSERT INTO u_rkb (rkdh, kh, spmc, gg, cd, jxs, sl, dw, dj, cfck, jsr, jhrq, gjsl, bz, "
                                    "xfxmid, czr, flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?)"),
                     {cut(line.documentNumber, 20), batch, cut(line.name, 42), cut(line.model, 36), cut(line.origin, 16),
                      cut(line.supplier, 36), line.quantity, cut(line.unit, 10), QVariant::fromValue(line.price),
                      line.warehouse, cut(line.handler, 20), orNull(line.received), orNull(line.alarm),
                      cut(line.remark, 50), cut(line.operatorName, 20), cut(line.kind, 10)});
}

bool insertIssueLine(Operation &op, const IssueLine &line)
{
    // The quantity is stored with its sign, so a line that gives goods back stays negative in
    // u_ckb although the stock grows.
    return op.execute(QStringLiteral("INSERT INTO u_ckb (ckmc, spmc, ckdh, gg, dw, sl, cd, fhrq, jsr, shr, czr, shbm, bz, kh, "
                                     "xfxmid, flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?)"),
                      {line.warehouse, cut(line.name, 42), cut(line.documentNumber, 20), cut(line.model, 36),
                       cut(line.unit, 10), line.quantity, cut(line.origin, 16), orNull(line.issued),
                       cut(line.issuer, 20), cut(line.receiver, 20), cut(line.operatorName, 20),
                       cut(line.department, 36), cut(line.remark, 50), cut(line.batch, 20), cut(line.kind, 10)},
                      QString());
}

bool insertTransferLine(Operation &op, const TransferLine &line)
{
    // The remark is cut at 36 bytes here, against 50 on the other two kinds of line. An invalid
    // day makes an invalid date-time and is stored as NULL.
    return op.execute(QStringLiteral("INSERT INTO u_ckdbb (dcck, drck, spmc, dbdh, gg, dw, sl, cd, rq, czr, bz, xfxmid) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)"),
                      {line.source, line.target, cut(line.name, 42), cut(line.documentNumber, 20), cut(line.model, 36),
                       cut(line.unit, 10), line.quantity.toSql(), cut(line.origin, 16),
                       orNull(QDateTime(line.day, QTime(0, 0))), cut(line.operatorName, 20), cut(line.remark, 36)},
                      QString());
}

} // namespace

QString nextBatchNumber(Operation &op, const QDate &day)
{
    const QString number = guest_numbers::nextNumber(op.transaction(), kBatches, day);
    // An empty number with sqlcode -1 is a database failure and fails the operation; the empty
    // text is returned either way, so the caller has to check for it. On 7 March 2024 the twelfth
    // number would be K240307012.
    if (number.isEmpty() && op.transaction().sqlcode == -1)
        op.failWithDatabaseText(QString());
    return number;
}

Outcome postReceipt(Transaction &t, const ReceiptLine &line)
{
    Operation op(t);
    reportAsDocuments(op);
    // Yields the number the line was really stored under, which the new stock row below must carry
    // as well.
    const auto batch = guest_numbers::insertUnderNextNumber(
        op, kBatches, [&](Transaction &tx, const QString &number) { return insertReceiptLine(tx, line, number); },
        QString(), pcNow().date());
    if (!batch)
        return Outcome::Failed;
    const stock_moves::NewRow row{*batch,       line.name, line.model,    line.origin,
                                  line.supplier, line.unit, line.received, line.alarm};
    // The sign is passed on: 5 adds five units, while -5 takes five out, which is why even a
    // receipt can end as NotEnough.
    const Outcome moved =
        outcomeOf(stock_moves::receive(op, line.itemId, line.warehouse, Quantity::wholeUnits(line.quantity), row, QString()));
    if (moved == Outcome::NotEnough)
        return refuse();
    // The commit is tried only when the move succeeded, and a failed commit counts as Failed too.
    if (moved == Outcome::Failed || !op.commit(QString()))
        return Outcome::Failed;
    return Outcome::Stored;
}

Outcome postIssue(Transaction &t, const IssueLine &line)
{
    Operation op(t);
    reportAsDocuments(op);
    if (!insertIssueLine(op, line))
        return Outcome::Failed;
    const Quantity quantity = Quantity::wholeUnits(line.quantity);
    Outcome moved = Outcome::Failed;
    // The sign picks the direction: -3 receives a magnitude of 3 into the stock, while 3 issues
    // three units. The line was inserted before this with the quantity as entered.
    if (quantity.isNegative()) {
        // Given back: the stock grows, as a receipt of the line's goods would make it.
        const stock_moves::NewRow row{line.batch, line.name, line.model, line.origin, QString(), line.unit, line.issued, {}};
        moved = outcomeOf(stock_moves::receive(op, line.itemId, line.warehouse, quantity.magnitude(), row, QString()));
    } else {
        // The Failed case only breaks, because moved already starts as Failed.
        switch (stock_moves::issue(op, line.itemId, line.warehouse, quantity, QString())) {
        case stock_moves::Issue::Issued: moved = Outcome::Stored; break;
        case stock_moves::Issue::NotEnough: moved = Outcome::NotEnough; break;
        case stock_moves::Issue::Failed: break;
        }
    }
    if (moved == Outcome::NotEnough)
        return refuse();
    if (moved == Outcome::Failed || !op.commit(QString()))
        return Outcome::Failed;
    return Outcome::Stored;
}

Outcome postTransfer(Transaction &t, const TransferLine &line)
{
    Operation op(t);
    reportAsDocuments(op);
    if (!insertTransferLine(op, line))
        return Outcome::Failed;
    // Taking from the source comes first, so an uncovered quantity ends the transfer before the
    // target is touched. With the same warehouse on both sides, the stock must still cover the
    // quantity before it is added back.
    switch (stock_moves::issue(op, line.itemId, line.source, line.quantity, QString())) {
    case stock_moves::Issue::Issued: break;
    case stock_moves::Issue::NotEnough: return refuse();
    case stock_moves::Issue::Failed: return Outcome::Failed;
    }
    // Describes the target's row in case it has to be made: no batch, no alarm quantity, and the
    // transfer's day at midnight as its date.
    const stock_moves::NewRow row{QString(), line.name, line.model, line.origin, line.supplier, line.unit,
                                  QDateTime(line.day, QTime(0, 0)), {}};
    // Anything but Received counts as Failed here, and the take from the source is then undone
    // with the rest.
    if (stock_moves::receive(op, line.itemId, line.target, line.quantity, row, QString()) != stock_moves::Receipt::Received
        || !op.commit(QString()))
        return Outcome::Failed;
    return Outcome::Stored;
}

} // namespace stock_posting
