/*
 * Adds up what each cash point took per payment kind and lays it out as report rows. build()
 * empties the store, has read() turn the database's rows, one per point and kind, into one Takings
 * per point, and copies these into the columns d_sytj() defines. The kinds become columns through
 * column(), so a new kind needs a change there, in the query's list, in Takings and in the
 * definition.
 */
#include "charges/cash_point_reports/cash_point_income_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"

namespace cash_point_income {

namespace {

// Each point with its sums by payment kind (none when it took nothing), grouped once.
const QString kTakingsSql = QStringLiteral(
    "SELECT s.u_id AS u_id, s.syd AS syd, t.jzfs AS jzfs, t.je AS je FROM u_syd s "
    "LEFT JOIN (SELECT syd, jzfs, SUM(je) AS je FROM u_xfsyb WHERE rq BETWEEN ? AND ? "
    "AND jzfs IN ('1', '2', '3') GROUP BY syd, jzfs) t ON t.syd = s.syd "
    "ORDER BY s.u_id");

// Gives the address of the sum a kind belongs to, so that read() can fill it in place. A null
// pointer means no such column, as for the row of a point that took nothing, whose kind is null.
Money *column(Takings &row, const QString &kind)
{
    if (kind == kCash)
        return &row.cash;
    if (kind == kRoomAccount)
        return &row.roomAccount;
    if (kind == kCard)
        return &row.card;
    return nullptr;
}

} // namespace

std::optional<QList<Takings>> read(Transaction &t, const reports::Span &span)
{
    const QList<Row> rows = t.select(kTakingsSql, span.binds());
    if (t.sqlcode == -1)
        return std::nullopt;
    QList<Takings> takings;
    qint64 point = 0;
    for (const Row &row : rows) {
        const qint64 id = row.integer(QStringLiteral("u_id"));
        // Works only because the query orders by u_id, which keeps a point's rows together. A
        // point with 120 in kind 1 and 30 in kind 3 comes as two rows: the first appends the point
        // and sets cash, the second finds the same id and sets card. The isEmpty() test lets the
        // first row start a point even if its id is 0.
        if (takings.isEmpty() || id != point) {
            takings.append({row.text(QStringLiteral("syd")), {}, {}, {}});
            point = id;
        }
        if (Money *sum = column(takings.last(), row.text(QStringLiteral("jzfs"))))
            *sum = row.money(QStringLiteral("je"));
    }
    return takings;
}

const dw::Definition &d_sytj()
{
    using dw::Column;
    using dw::Type;
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_sytj"))
            .column(Column(QStringLiteral("syd")).heading(QStringLiteral("收银点名称")).width(160).display(QStringLiteral("[general]")))
            .column(Column(QStringLiteral("xj"), Type::Decimal).heading(QStringLiteral("现金金额")).width(110))
            .column(Column(QStringLiteral("jz"), Type::Decimal).heading(QStringLiteral("记帐金额")).width(110).display(QStringLiteral("0.00")))
            .column(Column(QStringLiteral("ykt"), Type::Decimal).heading(QStringLiteral("储值卡")).width(110).display(QStringLiteral("[general]")));
    return d;
}

bool build(Transaction &t, const reports::Span &span, dw::DataStore &store)
{
    // Emptied before the read, so a failed read cannot leave the rows of an earlier span on show.
    store.reset();
    const auto takings = read(t, span);
    if (!takings)
        return false;
    for (const Takings &point : *takings) {
        const int row = store.insertRow(0);
        store.setItem(row, QStringLiteral("syd"), point.cashPoint);
        store.setItem(row, QStringLiteral("xj"), QVariant::fromValue(point.cash));
        store.setItem(row, QStringLiteral("jz"), QVariant::fromValue(point.roomAccount));
        store.setItem(row, QStringLiteral("ykt"), QVariant::fromValue(point.card));
    }
    return true;
}

} // namespace cash_point_income
