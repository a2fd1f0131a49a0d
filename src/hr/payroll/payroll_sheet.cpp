/*
 * Ties the pay items to the numbered amount columns of a sheet. read loads the items, the
 * constructor fixes their order and cuts the list, and from then on an item's position decides
 * both the heading its column gets in label and the sign its amount gets in total. Headings and
 * signs therefore move together when the order changes, so one mapping should serve a sheet from
 * labelling to totalling.
 */
#include "hr/payroll/payroll_sheet.h"

#include "platform/dw_store.h"
#include "platform/transaction.h"

#include <algorithm>

namespace payroll {

ItemColumns::ItemColumns(QList<PayItem> items) : m_items(std::move(items))
{
    // Text order of the numbers as stored (not their numeric value): "10" comes before "2".
    std::stable_sort(m_items.begin(), m_items.end(), [](const PayItem &a, const PayItem &b) {
        const int order = QString::compare(a.number, b.number, Qt::CaseSensitive);
        // The id settles equal numbers, so the mapping does not hang on the order in which the
        // select, which has no ORDER BY, returns the rows.
        return order != 0 ? order < 0 : a.id < b.id;
    });
    if (m_items.size() > kItemColumns)
        m_items.resize(kItemColumns);
}

std::optional<ItemColumns> ItemColumns::read(Transaction &t)
{
    const QList<Row> rows = t.select(QStringLiteral("SELECT u_id, bh, gzxm, flag FROM u_rsgzxm"));
    if (t.sqlcode < 0)
        return std::nullopt;
    QList<PayItem> items;
    items.reserve(rows.size());
    for (const Row &row : rows)
        items.append({row.value(0).toLongLong(), row.text(QStringLiteral("bh")), row.text(QStringLiteral("gzxm")),
                      row.text(QStringLiteral("flag")).trimmed() == QLatin1String("1")});
    return ItemColumns(std::move(items));
}

QString ItemColumns::column(int k)
{
    return QStringLiteral("xm%1").arg(k);
}

QString ItemColumns::heading(int k)
{
    return QStringLiteral("xm%1_t").arg(k);
}

Money ItemColumns::total(const dw::DataStore &sheet, int row) const
{
    Money sum;
    for (int k = 1; k <= count(); ++k) {
        const Money amount = sheet.itemMoney(row, column(k));
        // With 3000 under an adding item and 200 under a deducting one, sum runs 0, 3000, 2800.
        sum = item(k).adds ? sum + amount : sum - amount;
    }
    return sum;
}

void ItemColumns::setTotals(dw::DataStore &sheet) const
{
    for (int row = 1; row <= sheet.rowCount(); ++row)
        sheet.setItem(row, QStringLiteral("hj"), QVariant::fromValue(total(sheet, row)));
}

void ItemColumns::label(dw::DataStore &sheet) const
{
    // Goes through all 13 columns and not just count(): with 5 items, xm6 to xm13 are hidden
    // explicitly.
    for (int k = 1; k <= kItemColumns; ++k) {
        const bool shown = k <= count();
        if (shown)
            sheet.setHeading(column(k), item(k).name);
        sheet.setColumnVisible(column(k), shown);
    }
}

} // namespace payroll
