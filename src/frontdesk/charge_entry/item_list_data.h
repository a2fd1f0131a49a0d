#pragma once

#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QString>
#include <QStringList>
#include <optional>

class Transaction;
namespace dw {
class DataStore;
}

// The items the entry window (w_xflr) sells, without widgets: the item list at the cash
// point's price, its narrowing by category and by mnemonic, and the look-ups by barcode and by
// exact mnemonic. Everything typed reaches the database as a bound value. Reads only.
namespace item_list {

// The list layout of a price column code (u_syd.jgxh): "2" d_xfxmb52 (jg2), "3" d_xfxmb53
// (jg3), anything else d_xfxmb5 (jg). Item, category, mnemonic, barcode, model and the
// price under "单价", sorted by category. It reads nothing until it is narrowed.
const dw::Definition &layoutFor(const QString &priceColumn);

// An item as the entry fields take it. `price` is the item's price in the cash point's price
// column (a null price is 0); none when the code names no column ("1" to "3").
struct Item {
    qint64 id = 0;
    QString name;
    QString model;
    std::optional<Money> price;
};

// The item of a row of the list (from 1) at the price column.
Item itemAt(const dw::DataStore &list, int row, const QString &priceColumn);

// The list holds the items of the category (the name compared as a value); the number of
// rows, -1 when the read failed (list.errorText()).
int showCategory(dw::DataStore &list, Transaction &t, const QString &category);
// The list holds the items whose mnemonic begins with the text as typed, letter case aside;
// '%', '_' and '\' stand for themselves. An empty text lists every item with a mnemonic.
int showMnemonicMatches(dw::DataStore &list, Transaction &t, const QString &typed);

// The category names (u_xmlb), in the order they were made; none when the read failed.
std::optional<QStringList> categories(Transaction &t);

// The one item whose barcode is the text exactly as typed; none when no item or several have
// it, or the read failed.
std::optional<Item> itemByBarcode(Transaction &t, const QString &barcode, const QString &priceColumn);
// The first item whose mnemonic is the text exactly as typed (letter case and blanks count);
// none when there is none or the read failed.
std::optional<Item> itemByMnemonic(Transaction &t, const QString &typed, const QString &priceColumn);

} // namespace item_list
