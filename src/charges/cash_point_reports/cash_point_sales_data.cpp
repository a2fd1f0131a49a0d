#include "charges/cash_point_reports/cash_point_sales_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"

namespace cash_point_sales {

namespace {

// The point's lines grouped once by item name, joined to every item of that name; the point's
// name is compared as stored. The quantity is summed as a decimal and rounded to its one place,
// so that a net 0 is 0 on every server.
const QString kSalesSql = QStringLiteral(
    "SELECT i.xmmc AS xmmc, t.sl AS sl, t.je AS je FROM u_xfxmb i "
    "JOIN (SELECT xmmc, ROUND(SUM(sl), 1) AS sl, SUM(je) AS je FROM u_xfsyb "
    "WHERE syd = ? AND rq BETWEEN ? AND ? GROUP BY xmmc) t ON t.xmmc = i.xmmc "
    "WHERE t.sl <> 0 ORDER BY i.u_id");

} // namespace

std::optional<QList<ItemSales>> read(Transaction &t, const reports::Span &span, const QString &cashPoint)
{
    const QList<Row> rows = t.select(kSalesSql, QVariantList{cashPoint} + span.binds());
    if (t.sqlcode == -1)
        return std::nullopt;
    QList<ItemSales> sales;
    sales.reserve(rows.size());
    for (const Row &row : rows)
        sales.append({row.text(QStringLiteral("xmmc")), row.money(QStringLiteral("sl")), row.money(QStringLiteral("je"))});
    return sales;
}

const dw::Definition &d_sysptj()
{
    using dw::Column;
    using dw::Type;
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_sysptj"))
            .column(Column(QStringLiteral("xmmc")).heading(QStringLiteral("商品名称")).width(200))
            .column(Column(QStringLiteral("sl"), Type::Decimal).heading(QStringLiteral("数量")).width(90).display(QStringLiteral("[general]")))
            .column(Column(QStringLiteral("je"), Type::Decimal).heading(QStringLiteral("总金额")).width(110).display(QStringLiteral("0.0")));
    return d;
}

bool build(Transaction &t, const reports::Span &span, const QString &cashPoint, dw::DataStore &store)
{
    store.reset();
    const auto sales = read(t, span, cashPoint);
    if (!sales)
        return false;
    for (const ItemSales &item : *sales) {
        const int row = store.insertRow(0);
        store.setItem(row, QStringLiteral("xmmc"), item.item);
        store.setItem(row, QStringLiteral("sl"), QVariant::fromValue(item.quantity));
        store.setItem(row, QStringLiteral("je"), QVariant::fromValue(item.amount));
    }
    return true;
}

} // namespace cash_point_sales
