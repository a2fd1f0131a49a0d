/*
 * Reads a terminal's cash figures and sums its write-offs, each in two forms: one on a plain
 * transaction for display, one as a step of an operation that reports failure. Both forms share
 * the same SQL text and row conversion, so a window and a hand-over calculate alike.
 */
#include "hotel/shift_account.h"

#include "platform/operation.h"
#include "platform/transaction.h"

namespace shift_account {

namespace {

const QString kFiguresSql =
    QStringLiteral("SELECT jyf, jyy, qyf, qyy, sjyf, sjyy, xfyf, xfyy FROM u_zbyb WHERE zdh = ?");

// Without a row the figures keep their zeros and found stays false, which tells a missing terminal
// from one whose sums are all 0.
Figures figuresOf(const std::optional<Row> &row)
{
    Figures figures;
    if (!row)
        return figures;
    figures.found = true;
    figures.carriedDeposits = row->money(QStringLiteral("jyf"));
    figures.carriedTakings = row->money(QStringLiteral("jyy"));
    figures.periodDeposits = row->money(QStringLiteral("qyf"));
    figures.periodTakings = row->money(QStringLiteral("qyy"));
    figures.upDeposits = row->money(QStringLiteral("sjyf"));
    figures.upTakings = row->money(QStringLiteral("sjyy"));
    figures.downDeposits = row->money(QStringLiteral("xfyf"));
    figures.downTakings = row->money(QStringLiteral("xfyy"));
    return figures;
}

// Only the comparison at the start varies. With shifts meeting at 16:00, a write-off entered at
// exactly 16:00 belongs to the earlier shift under AfterStart; under Inclusive it would count in
// both.
QString correctionsSql(Bounds bounds)
{
    return QStringLiteral("SELECT sum(je) AS total FROM 冲帐费用表 WHERE zdh = ? AND czsj %1 ? AND czsj <= ?")
        .arg(bounds == Bounds::Inclusive ? QStringLiteral(">=") : QStringLiteral(">"));
}

} // namespace

Figures read(Transaction &t, const QString &terminal)
{
    return figuresOf(t.selectOne(kFiguresSql, {terminal}));
}

std::optional<Figures> read(Operation &op, const QString &terminal, const QString &failText)
{
    const auto row = op.selectOne(kFiguresSql, {terminal}, failText);
    // An empty row alone does not tell a failed read from a terminal without a row, so the
    // operation itself is asked.
    if (op.failed())
        return std::nullopt;
    return figuresOf(row);
}

Money corrections(Transaction &t, const QString &terminal, const QDateTime &from, const QDateTime &to, Bounds bounds)
{
    // An invalid start means there is no period to sum, and the database is not queried.
    if (!from.isValid())
        return {};
    const auto row = t.selectOne(correctionsSql(bounds), {terminal, from, to});
    return row ? row->money(QStringLiteral("total")) : Money();
}

std::optional<Money> corrections(Operation &op, const QString &terminal, const QDateTime &from, const QDateTime &to,
                                 Bounds bounds, const QString &failText)
{
    if (!from.isValid())
        return Money();
    const auto row = op.selectOne(correctionsSql(bounds), {terminal, from, to}, failText);
    if (op.failed())
        return std::nullopt;
    // A sum over no write-offs still returns one row, with a null total that reads as 0.
    return row ? row->money(QStringLiteral("total")) : Money();
}

} // namespace shift_account
