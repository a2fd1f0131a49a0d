/*
 * Describes the item grid over u_xfxmb and turns the typed fields of the entry form into a row of
 * that table. A new item passes through newItemFrom, which trims and converts, then missingField,
 * then addItem, which runs insertItem in an operation of its own and commits. insertItem neither
 * checks required fields nor commits, so both are up to its caller.
 */
#include "charges/items/items_data.h"

#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "uikit/pinyin.h"

namespace charge_items {

namespace {

// Text is stored as typed, an empty text as empty (never null).
QVariant textValue(const QString &value)
{
    // A null QString would be bound as SQL NULL, so it is replaced by an empty text that is not
    // null.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

} // namespace

const dw::Definition &d_xfxmb()
{
    using dw::Column;
    using dw::Type;
    // Leaves the column read-only; editable() is added per column below, which is why category and
    // mnemonic cannot be typed over. The price helper adds it by itself.
    auto text = [](const char *name, const char *heading, int width) {
        return Column(QLatin1String(name)).heading(QString::fromUtf8(heading)).width(width);
    };
    auto price = [](const char *name, const char *heading) {
        return Column(QLatin1String(name), Type::Decimal).heading(QString::fromUtf8(heading)).width(90).editable();
    };
    // Stored value and shown text are the same word, so the flag reads the same in the table and
    // in the grid.
    const dw::CodeTable stockFlags{{kInStock, kInStock}, {kNotInStock, kNotInStock}};
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_xfxmb"))
            .select(QStringLiteral("SELECT u_id, xmmc, jc, jg, ggsm, xmlb, txm, cd, kcjs, jg2, jg3 "
                                   "FROM u_xfxmb ORDER BY u_id"))
            .column(Column(QStringLiteral("u_id"), Type::Long).hidden())
            .column(text("xmlb", "项目类别", 110))
            .column(text("xmmc", "消费项目名称", 170).editable(kNameBytes))
            .column(text("jc", "助记符", 90))
            .column(text("txm", "条形码", 130).editable(kBarcodeBytes))
            .column(text("ggsm", "规格", 110).editable(kModelBytes))
            .column(price("jg", "销售单价一").display(QStringLiteral("0.00")))
            .column(price("jg2", "销售单价二"))
            .column(price("jg3", "销售单价三"))
            .column(text("kcjs", "参与库存计算", 100).codeTable(stockFlags).editable(kStockFlagBytes))
            .column(Column(QStringLiteral("cd")).hidden())
            .sortedBy({QStringLiteral("xmlb")})
            .updateTable(QStringLiteral("u_xfxmb"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
    return d;
}

QString mnemonicOf(const QString &name)
{
    // The limit counts bytes, and an initial takes one: a name of 21 Chinese characters, the most
    // that 42 bytes hold, yields 21 letters and loses the last.
    return text::leftGbkBytes(uf_getfirstletter(text::trimSpaces(name)), kMnemonicBytes);
}

Money priceOf(const QString &typed)
{
    // " 12.5 " gives 12.5, while "abc" gives 0: a mistyped price is taken as zero and not
    // reported.
    return Money::parseOrZero(text::trimSpaces(typed));
}

QString deleteQuestion(const QString &name)
{
    const QString shown = text::trimSpaces(name);
    if (shown.isEmpty())
        return QStringLiteral("确认删除该记录吗?");
    return QStringLiteral("确认删除") + shown + QStringLiteral("的记录吗?");
}

NewItem newItemFrom(const ItemEntry &typed)
{
    NewItem item;
    item.category = text::trimSpaces(typed.category);
    item.name = text::trimSpaces(typed.name);
    item.model = text::trimSpaces(typed.model);
    // Worked out from the trimmed name, so it has to follow the assignment of item.name.
    item.mnemonic = mnemonicOf(item.name);
    item.price1 = priceOf(typed.price1);
    item.price2 = priceOf(typed.price2);
    item.price3 = priceOf(typed.price3);
    item.barcode = text::trimSpaces(typed.barcode);
    item.stockFlag = text::trimSpaces(typed.stockFlag);
    return item;
}

// Expects texts already trimmed by newItemFrom, since a name of blanks alone would count as
// filled. With both fields empty the category is reported; no other field is required.
MissingField missingField(const NewItem &item)
{
    if (item.category.isEmpty())
        return MissingField::Category;
    if (item.name.isEmpty())
        return MissingField::Name;
    return MissingField::None;
}

bool insertItem(Operation &op, const NewItem &item)
{
    // The values are bound by position and must keep the order of the column list: the mnemonic
    // goes to jc, after the three prices and before the barcode.
    return op.execute(QStringLiteral("INSERT INTO u_xfxmb (xmlb, xmmc, ggsm, jg, jg2, jg3, jc, txm, kcjs) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {textValue(item.category), textValue(item.name), textValue(item.model),
                       QVariant::fromValue(item.price1), QVariant::fromValue(item.price2),
                       QVariant::fromValue(item.price3), textValue(item.mnemonic), textValue(item.barcode),
                       textValue(item.stockFlag)},
                      kSaveFailed);
}

bool addItem(const NewItem &item)
{
    Operation op(db::sqlca(), QStringLiteral("错误："));
    // A failed insert skips the commit, so the operation ends uncommitted.
    return insertItem(op, item) && op.commit(kSaveFailed);
}

} // namespace charge_items
