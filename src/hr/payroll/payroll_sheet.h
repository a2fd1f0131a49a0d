#pragma once

#include "platform/money.h"

#include <QList>
#include <QString>
#include <optional>

class Transaction;
namespace dw {
class DataStore;
}

// The payroll sheet's pay item columns and totals, shared by the entry, its print layout and
// the query. The item at position k (from 1) of u_rsgzxm in text order of bh owns the sheet's
// amount column xm<k>; only xm1 to xm13 exist, so later items have no column.
namespace payroll {

inline constexpr int kItemColumns = 13;

struct PayItem {
    qint64 id = 0;
    QString number;  // bh
    QString name;    // gzxm: the heading of its column
    bool adds = true;  // flag "1": added to the total; any other flag deducts
};

// The column mapping, read once when a window opens.
class ItemColumns {
public:
    ItemColumns() = default;
    // The items in text order of bh (equal numbers in the order they were made), cut to 13.
    explicit ItemColumns(QList<PayItem> items);

    // Every item of u_rsgzxm; nothing when the read failed.
    static std::optional<ItemColumns> read(Transaction &t);

    int count() const { return int(m_items.size()); }
    // The item of column k, 1 <= k <= count().
    const PayItem &item(int k) const { return m_items.at(k - 1); }
    const QList<PayItem> &items() const { return m_items; }

    // "xm<k>" and its heading text object "xm<k>_t".
    static QString column(int k);
    static QString heading(int k);

    // The signed total of one sheet row: the amounts of the adding columns less those of the
    // deducting ones, an empty amount counting as 0. Columns without an item are left out.
    Money total(const dw::DataStore &sheet, int row) const;
    // Sets hj of every row to its total.
    void setTotals(dw::DataStore &sheet) const;
    // Shows the amount columns that have an item under the item's name and hides the others.
    void label(dw::DataStore &sheet) const;

private:
    QList<PayItem> m_items;
};

} // namespace payroll
