/*
 * Supplies the stock-in entry windows with their two fixed descriptions, the catalogue's list
 * definition and two database reads. The descriptions and the definition are function-local
 * statics, built on the first call and returned by reference, so callers may keep the reference.
 * The reads run on the caller's Transaction and give an empty result on failure.
 */
#include "stock/entry/receipt_entry_data.h"

#include "platform/row.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "stock/entry/names.h"
#include "stock/lists/names.h"

namespace receipt_entry {

const Kind &receipt()
{
    // The values follow the field order of Kind; four neighbouring fields are QStrings, so two
    // swapped texts would still compile.
    static const Kind kind{names::w_rklr,
                           QStringLiteral("入库单录入"),
                           QStringLiteral("入库单号："),
                           QStringLiteral("进货日期："),
                           QStringLiteral("rk"),
                           names::w_rk};
    return kind;
}

const Kind &departmentReturn()
{
    static const Kind kind{names::w_llthlr,
                           QStringLiteral("领料退货单录入"),
                           QStringLiteral("退货单号："),
                           QStringLiteral("退货日期："),
                           QStringLiteral("llth"),
                           names::w_llth};
    return kind;
}

const dw::Definition &dw_spb2()
{
    // The hidden columns are still read with each row, so code that is handed a row can use the
    // item id and short code.
    static const dw::Definition d = dw::Definition(QStringLiteral("dw_spb2"))
                                        .select(QStringLiteral("SELECT u_id, xmmc, ggsm, cd, jc FROM u_xfxmb ORDER BY u_id"))
                                        .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
                                        .column(dw::Column(QStringLiteral("xmmc")).heading(QStringLiteral("商品名称")).width(160))
                                        .column(dw::Column(QStringLiteral("ggsm")).heading(QStringLiteral("规格")).width(90))
                                        .column(dw::Column(QStringLiteral("cd")).heading(QStringLiteral("产地")).width(90))
                                        .column(dw::Column(QStringLiteral("jc")).hidden());
    return d;
}

QStringList supplierNames(Transaction &t)
{
    // A failed read becomes an empty list, which the caller can't tell from a table without rows.
    QStringList names = t.selectTexts(QStringLiteral("SELECT mc FROM jd_kfghsb ORDER BY u_id")).value_or(QStringList());
    for (QString &name : names)
        name = text::trimSpaces(name);
    return names;
}

std::optional<qint64> itemWithCode(Transaction &t, const QString &code)
{
    // The order settles duplicates: if items 12 and 40 share a code, 12 is the one found.
    const std::optional<Row> row = t.selectOne(QStringLiteral("SELECT u_id FROM u_xfxmb WHERE jc = ? ORDER BY u_id"), {code});
    if (!row || t.sqlcode != 0)
        return std::nullopt;
    return row->value(QStringLiteral("u_id")).toLongLong();
}

} // namespace receipt_entry
