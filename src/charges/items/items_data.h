#pragma once

#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QString>

class Operation;

// The consumption items (u_xfxmb) as the items list and the entry form read and write them,
// without widgets.
namespace charge_items {

// Input limits in GBK bytes: the widths of the columns.
constexpr int kNameBytes = 42;      // xmmc
constexpr int kMnemonicBytes = 20;  // jc
constexpr int kModelBytes = 36;      // ggsm
constexpr int kBarcodeBytes = 26;   // txm
constexpr int kStockFlagBytes = 10; // kcjs

// The stock flag: the item takes part in stock keeping ("是") or not ("否").
inline const QString kInStock = QStringLiteral("是");
inline const QString kNotInStock = QStringLiteral("否");

// The items list: every item, by category (compared as text), saved on u_xfxmb by u_id.
// The name, barcode, model, prices and stock flag are edited in place; the category
// and the mnemonic are not.
const dw::Definition &d_xfxmb();

// The mnemonic of an item name: the pinyin initials of the name without surrounding blanks,
// lower case, cut to the column's 20 bytes. Empty for a blank name.
QString mnemonicOf(const QString &name);
// A typed price: its value, 0 when blank or not a number.
Money priceOf(const QString &typed);

// The question before a row of a list is removed: "确认删除" + the name + "的记录吗?"; for a row
// without a name, "确认删除该记录吗?".
QString deleteQuestion(const QString &name);

// What the entry form's fields hold, as typed.
struct ItemEntry {
    QString category;
    QString name;
    QString model;
    QString price1;
    QString price2;
    QString price3;
    QString barcode;
    QString stockFlag;
};

// An item as it is written: texts without surrounding blanks, the mnemonic of the name, and
// blank prices as 0.
struct NewItem {
    QString category;
    QString name;
    QString model;
    QString mnemonic;
    Money price1;
    Money price2;
    Money price3;
    QString barcode;
    QString stockFlag;
};
NewItem newItemFrom(const ItemEntry &typed);

// The field a new item still needs, checked in this order; the form shows kFieldRequired and
// puts the focus there.
enum class MissingField { None, Category, Name };
MissingField missingField(const NewItem &item);
inline const QString kFieldRequired = QStringLiteral("该项不能为空!");

// Writes one new item (the database numbers it); the step runs in the caller's operation, the
// action in one of its own on sqlca and commits. A failure shows the database's text and
// writes nothing.
inline const QString kSaveFailed = QStringLiteral("保存数据不成功!");
bool insertItem(Operation &op, const NewItem &item);
bool addItem(const NewItem &item);

} // namespace charge_items
