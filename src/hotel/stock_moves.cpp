/*
 * Moves goods in and out of the stock table u_kcb, where a row holds the quantity kc of one item
 * in one warehouse. Quantities are whole hundredths in memory and decimal text in SQL, so no
 * binary fraction creeps in. Callers find the warehouse and the item first, then issue, receive or
 * set a count through an Operation. Issues check and deduct in a single statement, and their
 * result tells a database failure from too little stock.
 */
#include "hotel/stock_moves.h"

#include "platform/operation.h"
#include "platform/text.h"
#include "platform/row.h"
#include "platform/transaction.h"

#include <QRegularExpression>
#include <algorithm>

namespace stock_moves {
namespace {

// The kc of a stock row read; no row or a null kc is 0. kc has two places, as Quantity: its
// cents are hundredths.
Quantity kcOf(const std::optional<Row> &row)
{
    return Quantity::fromHundredths(row ? row->money(QStringLiteral("kc")).cents() : 0);
}

} // namespace

std::optional<Quantity> Quantity::parsePositive(const QString &text)
{
    const std::optional<Quantity> quantity = parseCount(text);
    // Zero is refused here though parseCount accepts it: a count may find nothing, but a quantity
    // to move must be more than nothing.
    if (!quantity || quantity->m_hundredths <= 0)
        return std::nullopt;
    return quantity;
}

std::optional<Quantity> Quantity::parseCount(const QString &text)
{
    // Whole digits (at most ten, as u_kcb.kc holds), then at most two places.
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d{0,10})(?:\.(\d{0,2}))?$)"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString whole = match.captured(1);
    const QString places = match.captured(2);
    // The pattern lets both parts be empty, so an empty text and a lone "." match and are turned
    // away here.
    if (whole.isEmpty() && places.isEmpty())
        return std::nullopt;
    // The places are padded to two digits: "1.5" gives 100 + 50 = 150 hundredths, "1.05" gives 105
    // and ".5" gives 50.
    return Quantity(whole.toLongLong() * 100 + (places + QStringLiteral("00")).left(2).toLongLong());
}

QString Quantity::toSql() const
{
    // The sign is written separately because integer division would lose it: -5 hundredths divided
    // by 100 is 0, yet the text must be "-0.05".
    const qint64 size = magnitude().m_hundredths;
    return QStringLiteral("%1%2.%3")
        .arg(isNegative() ? QStringLiteral("-") : QString())
        .arg(size / 100)
        .arg(size % 100, 2, 10, QLatin1Char('0'));
}

QString warehouseOf(Transaction &t, const QString &cashPoint)
{
    const auto row = t.selectOne(QStringLiteral("SELECT ckck FROM u_syd WHERE syd = ?"), {cashPoint});
    const QString warehouse = row ? row->text(QStringLiteral("ckck")) : QString();
    // A name of blanks counts as no warehouse. Any other name is returned untrimmed, because the
    // stock queries compare ckmc with it as stored.
    return warehouse.trimmed().isEmpty() ? QString() : warehouse;
}

std::optional<StockItem> itemNamed(Transaction &t, const QString &name)
{
    // Items may share a name; ordering by u_id makes the lowest number win every time.
    const QList<Row> rows = t.select(QStringLiteral("SELECT u_id, kcjs FROM u_xfxmb WHERE xmmc = ? ORDER BY u_id"), {name.trimmed()});
    if (rows.isEmpty())
        return std::nullopt;
    const Row &row = rows.first();
    return StockItem{row.integer(QStringLiteral("u_id")), row.text(QStringLiteral("kcjs")).trimmed() == QStringLiteral("是")};
}

std::optional<StockItem> itemWithId(Transaction &t, qint64 id)
{
    const auto row = t.selectOne(QStringLiteral("SELECT u_id, kcjs FROM u_xfxmb WHERE u_id = ?"), {id});
    if (!row)
        return std::nullopt;
    return StockItem{row->integer(QStringLiteral("u_id")), row->text(QStringLiteral("kcjs")).trimmed() == QStringLiteral("是")};
}

// Builds select columns that a caller can add to a query of its own, saving a separate read per
// item. The binds must go in where the columns stand in that query, and itemsAsRead then decodes
// the row by the same numbered aliases.
ItemColumns itemColumns(const QList<qint64> &ids)
{
    ItemColumns items{ids, QString(), {}};
    QStringList columns;
    // kcjs as '' when null: a null column is an item that is not there.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        columns << QStringLiteral("(SELECT COALESCE(kcjs, '') FROM u_xfxmb WHERE u_id = ?) AS stock_item_%1").arg(i);
        items.binds << ids.at(i);
    }
    items.columns = columns.join(QStringLiteral(", "));
    return items;
}

// Items come back in the order of the ids, without those that have no row, so positions in the
// result need not match positions in `ids`.
QList<StockItem> itemsAsRead(const ItemColumns &items, const Row &read)
{
    QList<StockItem> found;
    for (qsizetype i = 0; i < items.ids.size(); ++i) {
        const QString column = QStringLiteral("stock_item_%1").arg(i);
        if (!read.isNull(column))
            found.append({items.ids.at(i), read.text(column).trimmed() == QStringLiteral("是")});
    }
    return found;
}

std::optional<Quantity> onHand(Transaction &t, qint64 itemId, const QString &warehouse)
{
    const auto row = t.selectOne(QStringLiteral("SELECT kc FROM u_kcb WHERE xfxmid = ? AND ckmc = ?"), {itemId, warehouse});
    // A missing stock row means 0 on hand, whereas a failed read gives no quantity at all; the
    // code has to be checked because both may come without a row.
    if (t.sqlcode == -1)
        return std::nullopt;
    return kcOf(row);
}

Issue issue(Operation &op, qint64 itemId, const QString &warehouse, Quantity quantity, const QString &failText)
{
    const QString amount = quantity.toSql();
    // The condition kc >= ? sits in the update itself, so two issues at once cannot both take the
    // same stock. With 5.00 on hand, taking 3.00 leaves 2.00 and a second 3.00 changes no row.
    if (!op.execute(QStringLiteral("UPDATE u_kcb SET kc = round(kc - ?, 2) WHERE xfxmid = ? AND ckmc = ? AND kc >= ?"),
                    {amount, itemId, warehouse, amount}, failText))
        return Issue::Failed;
    // No row changed means too little stock, a null kc or no stock row for the item there; all
    // three are NotEnough.
    return op.transaction().sqlnrows > 0 ? Issue::Issued : Issue::NotEnough;
}

// Takes several items in one update and works out from the returned rows which ones were short.
// The takes need distinct items, since CASE uses the first WHEN that matches. On NotEnough the
// items that had enough are already deducted within the transaction, so the caller must not commit
// it. `shortItem` is set only then, to the first short item in the order of the takes.
Issue issueAll(Operation &op, const QString &warehouse, const QList<Take> &takes, const QString &failText, qint64 &shortItem)
{
    if (takes.isEmpty())
        return Issue::Issued;
    QString quantity = QStringLiteral("CASE xfxmid");
    QVariantList quantityBinds;
    QStringList marks;
    QVariantList ids;
    for (const Take &take : takes) {
        // The amounts are bound as text, so the cast is needed to make the CASE a number for the
        // subtraction and the comparison.
        quantity += QStringLiteral(" WHEN ? THEN CAST(? AS NUMERIC)");
        quantityBinds << take.itemId << take.quantity.toSql();
        marks << QStringLiteral("?");
        ids << take.itemId;
    }
    quantity += QStringLiteral(" END");
    // The CASE stands in the statement twice, so its binds are passed twice, around the warehouse
    // and the ids. Two takes bind 4 + 1 + 2 + 4 = 11 values.
    const QList<Row> issued = op.select(QStringLiteral("UPDATE u_kcb SET kc = round(kc - %1, 2) WHERE ckmc = ? AND xfxmid IN (%2) "
                                                       "AND kc >= %1 RETURNING xfxmid")
                                            .arg(quantity, marks.join(QStringLiteral(", "))),
                                        quantityBinds + QVariantList{warehouse} + ids + quantityBinds, failText);
    if (op.failed())
        return Issue::Failed;
    for (const Take &take : takes) {
        const bool done = std::any_of(issued.cbegin(), issued.cend(),
                                      [&](const Row &row) { return row.integer(QStringLiteral("xfxmid")) == take.itemId; });
        if (!done) {
            shortItem = take.itemId;
            return Issue::NotEnough;
        }
    }
    return Issue::Issued;
}

// The width counts GBK bytes, in which a Chinese character takes two: 20 bytes hold ten of them. A
// null text becomes '' so that the column does not get null.
QString fitColumn(const QString &value, int bytes)
{
    const QString fitted = text::leftGbkBytes(value, bytes);
    return fitted.isNull() ? QStringLiteral("") : fitted;
}

Receipt receive(Operation &op, qint64 itemId, const QString &warehouse, Quantity quantity, const NewRow &row,
                const QString &failText)
{
    // Receiving -2.00 is an issue of 2.00: it needs that much on hand and never creates a row. The
    // magnitude is passed because issue would add to the stock if given a negative quantity.
    if (quantity.isNegative()) {
        switch (issue(op, itemId, warehouse, quantity.magnitude(), failText)) {
        case Issue::Issued:
            return Receipt::Received;
        case Issue::NotEnough:
            return Receipt::NotEnough;
        case Issue::Failed:
            return Receipt::Failed;
        }
    }
    const QString amount = quantity.toSql();
    // A row already there only has its kc raised, with null counted as 0; batch, name, supplier
    // and the rest of `row` are used for a new row alone. itemId is bound twice in the insert,
    // once for the cjf lookup and once for xfxmid.
    const bool done = op.addOrInsert(
        QStringLiteral("UPDATE u_kcb SET kc = round(COALESCE(kc, 0) + ?, 2) WHERE xfxmid = ? AND ckmc = ?"),
        {amount, itemId, warehouse},
        QStringLiteral("INSERT INTO u_kcb (kh, spmc, cjf, xfxmid, gg, cd, jxs, dw, jhrq, kc, gjsl, ckmc) "
                       "VALUES (?, ?, (SELECT jc FROM u_xfxmb WHERE u_id = ?), ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        // The texts cut to u_kcb's widths.
        {fitColumn(row.batch, 20), fitColumn(row.name, 42), itemId, itemId, fitColumn(row.model, 36),
         fitColumn(row.origin, 16), fitColumn(row.supplier, 36), fitColumn(row.unit, 10),
         row.received.isValid() ? QVariant(row.received) : QVariant(), amount,
         row.alarm ? QVariant(*row.alarm) : QVariant(), warehouse},
        failText);
    return done ? Receipt::Received : Receipt::Failed;
}

// Replaces the stock with a counted quantity and returns what was held before, so the caller can
// work out the difference. If 7.00 is held and 5.00 counted, the row becomes 5.00 and 7.00 comes
// back. A count of zero is valid, a negative one is not.
Counted setCounted(Operation &op, qint64 itemId, const QString &warehouse, Quantity counted, const QString &failText)
{
    if (counted.isNegative())
        return {Count::NotSet};
    // Changing nothing, this takes the row's write lock: what is read next stays until the count.
    if (!op.execute(QStringLiteral("UPDATE u_kcb SET kc = kc WHERE xfxmid = ? AND ckmc = ?"), {itemId, warehouse}, failText))
        return {Count::Failed};
    // Anything but exactly one row is refused, so a count neither creates a stock row nor
    // overwrites several.
    if (op.transaction().sqlnrows != 1)
        return {Count::NotSet};
    const std::optional<Row> row =
        op.selectOne(QStringLiteral("SELECT kc FROM u_kcb WHERE xfxmid = ? AND ckmc = ?"), {itemId, warehouse}, failText);
    if (!row)
        return {op.failed() ? Count::Failed : Count::NotSet};
    const Quantity held = kcOf(row);
    if (!op.execute(QStringLiteral("UPDATE u_kcb SET kc = ? WHERE xfxmid = ? AND ckmc = ?"),
                    {counted.toSql(), itemId, warehouse}, failText))
        return {Count::Failed};
    return {op.transaction().sqlnrows == 1 ? Count::Set : Count::NotSet, held};
}

// Covers every warehouse. Rows with a null kc stay, because null = 0 is not true in SQL.
bool dropEmpty(Operation &op, const QString &failText)
{
    return op.execute(QStringLiteral("DELETE FROM u_kcb WHERE kc = 0"), {}, failText);
}

} // namespace stock_moves
