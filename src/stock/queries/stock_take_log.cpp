/*
 * Describes the list of logged stock-take corrections between two moments, with the old and new
 * quantity, the operator and the time.
 */
#include "stock/queries/stock_take_log.h"

namespace stock_take_log {

const dw::Definition &d_pccx()
{
    using dw::Column;
    using dw::Type;
    // Both bounds are included and compared with the time of day, so a whole last day needs a_rq2
    // at its end: with 00:00:00 a correction made at 15:30 that day would be missed. No order is
    // set, so the rows come as the database returns them. The widths are plain pixels, unlike
    // those of dw_kcb2, which are converted from layout units.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_pccx"))
            .select(QStringLiteral("SELECT u_id, xfxmid, spmc, gg, cd, ykc, xkc, czr, rq, bz, cjf, ckmc FROM u_bsb "
                                   "WHERE rq >= :a_rq1 AND rq <= :a_rq2"),
                    {QStringLiteral("a_rq1"), QStringLiteral("a_rq2")})
            .column(Column(QStringLiteral("ckmc")).heading(QStringLiteral("仓库名称")).width(77))
            .column(Column(QStringLiteral("spmc")).heading(QStringLiteral("商品名称")).width(101))
            .column(Column(QStringLiteral("gg")).heading(QStringLiteral("规格")).width(61))
            .column(Column(QStringLiteral("cd")).heading(QStringLiteral("产地")).width(47))
            .column(Column(QStringLiteral("ykc"), Type::Decimal).heading(QStringLiteral("原库存")).width(65))
            .column(Column(QStringLiteral("xkc"), Type::Decimal).heading(QStringLiteral("新库存")).width(64))
            .column(Column(QStringLiteral("czr")).heading(QStringLiteral("操作人")).width(55))
            .column(Column(QStringLiteral("rq"), Type::DateTime)
                        .heading(QStringLiteral("操作日期"))
                        .display(QStringLiteral("yy-mm-dd hh:mm"))
                        .width(91))
            .column(Column(QStringLiteral("u_id"), Type::Long).hidden())
            .column(Column(QStringLiteral("xfxmid"), Type::Long).hidden())
            .column(Column(QStringLiteral("bz")).hidden())
            .column(Column(QStringLiteral("cjf")).hidden());
    return d;
}

} // namespace stock_take_log
