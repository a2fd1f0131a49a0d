/*
 * Defines the goods list, reads its categories and builds the predicates that narrow it. The
 * predicates name columns of dataw_sp, so the select there and the filters must change together.
 */
#include "members/onecard/goods_data.h"

#include "platform/transaction.h"

namespace goods {

const dw::Definition &dataw_sp()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid. The
    // hidden columns xmlb and xmjp must stay in the select, because inCategory() and
    // initialsStartWith() filter on them.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dataw_sp"))
            .select(QStringLiteral("SELECT xmbm, sfjs, xmlb, xmmc, xmjp, ysdj FROM xy_splb_spxmsz WHERE sfgy = '是'"))
            .column(dw::Column(QStringLiteral("xmbm")).heading(QStringLiteral("项目编码")).width(72))
            .column(dw::Column(QStringLiteral("xmmc")).heading(QStringLiteral("项目名称")).width(118))
            .column(dw::Column(QStringLiteral("ysdj"), dw::Type::Decimal).heading(QStringLiteral("预设单价")).display(QStringLiteral("0.0")).width(62))
            .column(dw::Column(QStringLiteral("sfjs"), dw::Type::Decimal).heading(QStringLiteral("最低折扣")).display(QStringLiteral("0.0")).width(62))
            .column(dw::Column(QStringLiteral("xmjp")).heading(QStringLiteral("Xmjp")).hidden())
            .column(dw::Column(QStringLiteral("xmlb")).hidden());
    return d;
}

QStringList categories(Transaction &sqlca)
{
    // A failed read becomes an empty list, which the caller cannot tell from a table without
    // categories.
    QStringList names = sqlca.selectTexts(QStringLiteral("SELECT lbmc FROM xy_splb WHERE lbmc IS NOT NULL")).value_or(QStringList());
    return names;
}

dw::Predicate inCategory(const QString &category)
{
    return dw::where(QStringLiteral("xmlb"), dw::Op::Eq, category);
}

dw::Predicate codeStartsWith(const QString &typed)
{
    return dw::where(QStringLiteral("xmbm"), dw::Op::StartsWith, typed);
}

dw::Predicate initialsStartWith(const QString &typed)
{
    // Typed "kl" is looked up as "KL"; the code filter above leaves the case as typed.
    return dw::where(QStringLiteral("xmjp"), dw::Op::StartsWith, typed.toUpper());
}

} // namespace goods
