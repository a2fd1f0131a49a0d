#include "finance/shift/write_offs_data.h"

#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace write_offs {

namespace {

QVariant textOrNull(const QString &value)
{
    return value.isEmpty() ? QVariant() : QVariant(value);
}

QVariant amountOrNull(const std::optional<Money> &amount)
{
    return amount ? QVariant::fromValue(*amount) : QVariant();
}

// The line is still open while no terminal named here handed over at or after its czsj: its own
// (the stored zdh) and, for a change, the one bound as the statement's last value.
const QString kOpenLine = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM u_zbyb z WHERE (z.zdh = 冲帐费用表.zdh OR z.zdh = ?) AND z.jbsj >= 冲帐费用表.czsj)");

// After a guarded statement changed no row: the line is gone, or a terminal handed over since.
bool refuse(Operation &op, qint64 id, const QString &movedTo)
{
    const auto row = op.selectOne(QStringLiteral("SELECT c.zdh, (SELECT MIN(z.zdh) FROM u_zbyb z WHERE (z.zdh = c.zdh OR z.zdh = ?) "
                                                 "AND z.jbsj >= c.czsj) AS closed "
                                                 "FROM 冲帐费用表 c WHERE c.u_id = ?"),
                                  {movedTo, id}, kSaveFailed);
    if (op.failed())
        return false;
    if (!row)
        return op.fail(kSaveFailed + QLatin1Char('\n') + kGone);
    return op.fail(kSaveFailed + QLatin1Char('\n') + kHandedOver.arg(text::trimSpaces(row->text(QStringLiteral("closed")))));
}

} // namespace

std::optional<Saved> save(Operation &op, const Changes &changes, const QDateTime &at)
{
    for (qint64 id : changes.deleted) {
        if (!op.execute(QStringLiteral("DELETE FROM 冲帐费用表 WHERE u_id = ? AND ") + kOpenLine, {id, QVariant()},
                        kSaveFailed))
            return std::nullopt;
        // Gone already is deleted; present but kept is a line of a closed shift.
        if (op.transaction().sqlnrows == 0) {
            const auto still = op.selectOne(QStringLiteral("SELECT u_id FROM 冲帐费用表 WHERE u_id = ?"), {id}, kSaveFailed);
            if (op.failed() || (still && !refuse(op, id, QString())))
                return std::nullopt;
        }
    }
    for (const Change &change : changes.changed) {
        const Line &l = change.line;
        const QVariant movedTo = textOrNull(l.terminal);
        if (!op.execute(QStringLiteral("UPDATE 冲帐费用表 SET zdh = ?, cznr = ?, je = ? WHERE u_id = ? AND ") + kOpenLine,
                        {movedTo, textOrNull(l.content), amountOrNull(l.amount), change.id, movedTo}, kSaveFailed))
            return std::nullopt;
        if (op.transaction().sqlnrows == 0) {
            refuse(op, change.id, l.terminal);
            return std::nullopt;
        }
    }
    Saved saved;
    saved.at = at;
    for (const Line &l : changes.added) {
        const auto row = op.selectOne(QStringLiteral("INSERT INTO 冲帐费用表 (zdh, cznr, je, czr, czsj) VALUES (?, ?, ?, ?, ?) "
                                                     "RETURNING u_id"),
                                      {textOrNull(l.terminal), textOrNull(l.content), amountOrNull(l.amount),
                                       textOrNull(l.enteredBy), at},
                                      kSaveFailed);
        if (op.failed())
            return std::nullopt;
        if (!row) {
            op.fail(kSaveFailed);
            return std::nullopt;
        }
        saved.ids << row->integer(QStringLiteral("u_id"));
        // Saved in the second of its terminal's hand-over, the line would count in neither shift.
        if (!l.terminal.isEmpty()) {
            const auto closing = op.selectOne(QStringLiteral("SELECT zdh FROM u_zbyb WHERE zdh = ? AND jbsj >= ?"),
                                              {l.terminal, at}, kSaveFailed);
            if (op.failed())
                return std::nullopt;
            if (closing) {
                op.fail(kSaveFailed + QLatin1Char('\n') + kHandingOver.arg(text::trimSpaces(l.terminal)));
                return std::nullopt;
            }
        }
    }
    return saved;
}

std::optional<QStringList> terminals(Transaction &t)
{
    return t.selectTexts(QStringLiteral("SELECT zdh FROM u_zbyb"));
}

QString lockedReason(Transaction &t, qint64 id)
{
    const auto row = t.selectOne(QStringLiteral("SELECT z.zdh FROM 冲帐费用表 c JOIN u_zbyb z ON z.zdh = c.zdh "
                                                "WHERE c.u_id = ? AND z.jbsj >= c.czsj"),
                                 {id});
    return row ? kHandedOver.arg(text::trimSpaces(row->text(QStringLiteral("zdh")))) : QString();
}

} // namespace write_offs
