/*
 * Describes the stock list once: its query over stock rows joined to their catalogue items, its
 * visible and hidden columns, and its sort order.
 */
#include "stock/queries/stock_list.h"

#include "platform/units.h"

namespace stock_list {

// The definition is only a description; filters such as those of stock_query::stockRows() are
// applied by the windows and rely on the columns ckmc, spmc, xmlb and cjf being present here.
const dw::Definition &dw_kcb2()
{
    using dw::Column;
    using dw::Type;
    // Built on the first call and shared afterwards, so the returned reference stays valid. The
    // hidden columns are still read: cjf is needed to find goods by mnemonic, and xfxmid and cjf
    // belong to the row a stock-take correction is given.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dw_kcb2"))
            .select(QStringLiteral("SELECT k.ckmc, k.spmc, x.xmlb, k.gg, k.cd, k.dw, k.kc, k.gjsl, k.u_id, k.kh, k.cjf, "
                                   "k.jxs, k.jhrq, k.xfxmid FROM u_kcb k JOIN u_xfxmb x ON x.u_id = k.xfxmid"))
            .column(Column(QStringLiteral("ckmc")).heading(QStringLiteral("仓库名称")).width(units::toPixelsX(347)))
            .column(Column(QStringLiteral("spmc")).heading(QStringLiteral("商品名称")).width(units::toPixelsX(425)))
            .column(Column(QStringLiteral("xmlb")).heading(QStringLiteral("类别")).width(units::toPixelsX(256)))
            .column(Column(QStringLiteral("gg")).heading(QStringLiteral("规格")).width(units::toPixelsX(247)))
            .column(Column(QStringLiteral("cd")).heading(QStringLiteral("产地")).width(units::toPixelsX(219)))
            .column(Column(QStringLiteral("dw")).heading(QStringLiteral("单位")).width(units::toPixelsX(197)))
            .column(Column(QStringLiteral("kc"), Type::Decimal).heading(QStringLiteral("库存量")).width(units::toPixelsX(347)))
            .column(Column(QStringLiteral("gjsl"), Type::Long).heading(QStringLiteral("告警数量")).width(units::toPixelsX(279)))
            .column(Column(QStringLiteral("u_id"), Type::Long).hidden())
            .column(Column(QStringLiteral("kh")).hidden())
            .column(Column(QStringLiteral("cjf")).hidden())
            .column(Column(QStringLiteral("jxs")).hidden())
            .column(Column(QStringLiteral("jhrq"), Type::DateTime).hidden())
            .column(Column(QStringLiteral("xfxmid"), Type::Long).hidden())
            .sortedBy({QStringLiteral("ckmc")});
    return d;
}

} // namespace stock_list
