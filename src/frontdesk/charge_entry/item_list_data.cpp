/*
 * Reads the items for sale, either as rows of a list or as a single look-up, and gives each one
 * the price the cash point's code selects. layoutFor() supplies a list definition whose query has
 * no condition; showCategory() and showMnemonicMatches() add one for a single read through
 * showWhere(). itemAt() then turns a list row into an Item, while the barcode and mnemonic
 * look-ups query the table directly. Both routes choose the price through priceOf(), so they agree
 * on it.
 */
#include "frontdesk/charge_entry/item_list_data.h"

#include "charges/cash_points/cash_points_data.h"
#include "platform/dw_store.h"
#include "platform/row.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <functional>

namespace item_list {

namespace {

// The argument name the layouts declare; the conditions given to showWhere() must refer to it as
// :value.
const QString kValue = QStringLiteral("value");

// One layout: the columns read, in order, and the one of them shown under "单价".
dw::Definition makeLayout(const char *name, const QStringList &prices, const QString &shownPrice, const QString &format)
{
    using dw::Column;
    using dw::Type;
    // Headings are Chinese and need decoding as UTF-8; column names are plain ASCII.
    auto text = [](const char *column, const char *heading, int width) {
        return Column(QLatin1String(column)).heading(QString::fromUtf8(heading)).width(width);
    };
    QString select = QStringLiteral("SELECT u_id, xmmc, jc, ggsm, xmlb, txm");
    for (const QString &price : prices)
        select += QStringLiteral(", ") + price;
    dw::Definition d = dw::Definition(QLatin1String(name))
                           .select(select + QStringLiteral(" FROM u_xfxmb"), {kValue})
                           .column(Column(QStringLiteral("u_id"), Type::Long).hidden())
                           .column(text("xmlb", "项目类别", 100))
                           .column(text("xmmc", "消费项目", 150))
                           .column(text("jc", "助记符", 80))
                           .column(text("txm", "条码", 120))
                           .column(text("ggsm", "规格", 100));
    for (const QString &price : prices) {
        Column column(price, Type::Decimal);
        // The other price columns are read but hidden, so just one column appears under the price
        // heading.
        if (price == shownPrice)
            column.heading(QStringLiteral("单价")).display(format).width(80);
        else
            column.hidden();
        d.column(column);
    }
    return d.sortedBy({QStringLiteral("xmlb")});
}

// The list's rows where `condition` holds for the bound value; the list's own query is kept.
int showWhere(dw::DataStore &list, Transaction &t, const QString &condition, const QVariant &value)
{
    // The plain query has to come back after the read: if the narrowed text stayed, the next call
    // would append a second WHERE to it and the statement would be invalid.
    const QString own = list.sqlSelect();
    list.setSqlSelect(own + QStringLiteral(" WHERE ") + condition + QStringLiteral(" ORDER BY xmlb, u_id"));
    const int rows = list.retrieve(t, {value});
    // This runs before the result is looked at, so a failed read restores the query too.
    list.setSqlSelect(own);
    return rows;
}

// The reader is passed in so that database rows and list rows share one choice of column. An empty
// column name gives no price at all, which EntryForm::takeItem() treats differently from a price
// of zero.
std::optional<Money> priceOf(const QString &priceColumn, const std::function<Money(const QString &)> &read)
{
    const QString column = cash_points::salePriceColumn(priceColumn);
    if (column.isEmpty())
        return std::nullopt;
    return read(column);
}

Item itemOf(const Row &row, const QString &priceColumn)
{
    Item item;
    item.id = row.integer(QStringLiteral("u_id"));
    item.name = row.text(QStringLiteral("xmmc"));
    item.model = row.text(QStringLiteral("ggsm"));
    item.price = priceOf(priceColumn, [&row](const QString &column) { return row.money(column); });
    return item;
}

// All three prices are fetched because the column is picked by code only after the read. The
// trailing blank lets a WHERE follow directly.
const QString kItemColumns = QStringLiteral("SELECT u_id, xmmc, ggsm, jg, jg2, jg3 FROM u_xfxmb ");

} // namespace

const dw::Definition &layoutFor(const QString &priceColumn)
{
    const QString jg = QStringLiteral("jg");
    const QString jg2 = QStringLiteral("jg2");
    const QString jg3 = QStringLiteral("jg3");
    // Built once, at the first call, and kept until the program ends, so the returned references
    // stay valid.
    static const dw::Definition first = makeLayout("d_xfxmb5", {jg}, jg, QStringLiteral("0.00"));
    static const dw::Definition second = makeLayout("d_xfxmb52", {jg, jg2, jg3}, jg2, QString());
    static const dw::Definition third = makeLayout("d_xfxmb53", {jg, jg3}, jg3, QString());
    if (priceColumn == cash_points::kPriceTwo)
        return second;
    if (priceColumn == cash_points::kPriceThree)
        return third;
    return first;
}

// Pass the same code the list's layout was chosen with: the first layout holds neither jg2 nor
// jg3, and the third has no jg2.
Item itemAt(const dw::DataStore &list, int row, const QString &priceColumn)
{
    Item item;
    item.id = list.itemLong(row, QStringLiteral("u_id"));
    item.name = list.itemString(row, QStringLiteral("xmmc"));
    item.model = list.itemString(row, QStringLiteral("ggsm"));
    item.price = priceOf(priceColumn, [&](const QString &column) { return list.itemMoney(row, column); });
    return item;
}

int showCategory(dw::DataStore &list, Transaction &t, const QString &category)
{
    return showWhere(list, t, QStringLiteral("xmlb = :value"), category);
}

int showMnemonicMatches(dw::DataStore &list, Transaction &t, const QString &typed)
{
    // Both sides are put in upper case, so "ab" finds "AB1" and "ab2". An item whose jc is null
    // never matches LIKE.
    return showWhere(list, t, QStringLiteral("UPPER(jc) LIKE :value ESCAPE '\\'"),
                     text::beginsWithPattern(typed.toUpper()));
}

std::optional<QStringList> categories(Transaction &t)
{
    return t.selectTexts(QStringLiteral("SELECT xmlb FROM u_xmlb ORDER BY u_id"));
}

std::optional<Item> itemByBarcode(Transaction &t, const QString &barcode, const QString &priceColumn)
{
    // Two items sharing a barcode give no result, so neither is sold by chance.
    const QList<Row> rows = t.select(kItemColumns + QStringLiteral("WHERE txm = ?"), {barcode});
    if (t.sqlcode != 0 || rows.size() != 1)
        return std::nullopt;
    return itemOf(rows.first(), priceColumn);
}

std::optional<Item> itemByMnemonic(Transaction &t, const QString &typed, const QString &priceColumn)
{
    // Several items may share a mnemonic; the lowest u_id wins, which keeps the choice the same
    // each time.
    const QList<Row> rows = t.select(kItemColumns + QStringLiteral("WHERE jc = ? ORDER BY u_id"), {typed});
    if (t.sqlcode != 0 || rows.isEmpty())
        return std::nullopt;
    return itemOf(rows.first(), priceColumn);
}

} // namespace item_list
