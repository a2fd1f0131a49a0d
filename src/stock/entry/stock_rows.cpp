/*
 * Builds the query and column list of the warehouse stock rows on the first call and hands the
 * same object, by reference, to each later caller.
 */
#include "stock/entry/stock_rows.h"

namespace stock_rows {

const dw::Definition &dw_kcb()
{
    using dw::Column;
    using dw::Type;
    // A function-local static is initialised once, even if two threads make the first call
    // together. The columns follow the order of the select, hidden ones included, so keep the two
    // in step. The issue entry's pick() reads kh, dw, jxs and xfxmid by name although they are
    // hidden.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dw_kcb"))
            .select(QStringLiteral("SELECT u_id, kh, spmc, cjf, gg, cd, jxs, dw, jhrq, kc, gjsl, xfxmid, ckmc FROM u_kcb "
                                   "WHERE kc > 0 AND ckmc = :a_ckmc"),
                    {QStringLiteral("a_ckmc")})
            .column(Column(QStringLiteral("u_id"), Type::Long).hidden())
            .column(Column(QStringLiteral("kh")).hidden())
            .column(Column(QStringLiteral("spmc")).heading(QStringLiteral("商品名称")).width(150))
            .column(Column(QStringLiteral("cjf")).hidden())
            .column(Column(QStringLiteral("gg")).heading(QStringLiteral("规格")).width(90))
            .column(Column(QStringLiteral("cd")).heading(QStringLiteral("产地")).width(80))
            .column(Column(QStringLiteral("jxs")).hidden())
            .column(Column(QStringLiteral("dw")).hidden())
            .column(Column(QStringLiteral("jhrq"), Type::DateTime).hidden())
            .column(Column(QStringLiteral("kc"), Type::Decimal).heading(QStringLiteral("库存量")).width(70).display(QStringLiteral("0.00")))
            .column(Column(QStringLiteral("gjsl"), Type::Long).hidden())
            .column(Column(QStringLiteral("xfxmid"), Type::Long).hidden())
            .column(Column(QStringLiteral("ckmc")).hidden());
    return d;
}

} // namespace stock_rows
